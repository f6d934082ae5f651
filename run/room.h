#pragma once
// The board of a run: a fixed grid of 7 columns by 8 rows of cells with the monsters and cards lying in
// them. One Room serves the whole process; every room of a run clears and refills it.
#include <memory>
#include <vector>

#include "data/place_tables.h"
#include "run/cell.h"

namespace dungeon {

class Card;
class Monster;

class Room {
 public:
  static constexpr int Height = 8;
  static constexpr int Width = 7;
  static constexpr int SpecialRoomPeriod = 5;

  Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Monsters and cards go back to their pools; every cell is cleared, walls too.
  void ClearCells();

  // Positions must lie inside the grid; outside it the lookups answer none.
  Cell* GetCell(int x, int y) const;
  Cell* GetCell(GridPos pos) const { return GetCell(pos.x, pos.y); }
  static bool IsInside(GridPos pos) { return pos.x >= 0 && pos.x < Width && pos.y >= 0 && pos.y < Height; }
  Monster* MonsterAt(GridPos pos) const;
  Card* GetCard(GridPos pos) const;
  // False when the cell refused (it holds a monster, or a card, already) or there is no such cell.
  bool PutMonster(Cell* cell, Monster* m);
  bool PutMonster(GridPos pos, Monster* m);
  bool PutCard(Cell* cell, Card* c);
  bool PutCard(GridPos pos, Card* c);
  // The card takes the place of the one lying in the cell, which goes on elsewhere or back to its pool
  // (it gets no leave reaction); with none lying there it is simply put in.
  void ReplaceCard(Cell* cell, Card* c);
  // Lays the card into wanted, or, when a card lies there already, into the nearest empty cell that is
  // open or closed as wanted is, else the nearest empty cell, else the nearest cell without a card; a card
  // that finds no place goes back to its pool (logged).
  // Answers the cell it went to, or none.
  Cell* PlaceCard(Cell* wanted, Card* c);
  // Takes the card out of from at once, flies its picture to to while the queue is held, then lays it
  // into to and runs done.
  void MoveCard(Card* card, Cell* from, Cell* to, float seconds, SimpleCallback done);

  std::vector<Cell*> CollectRoundCells(const Cell* cell) const;
  std::vector<Cell*> CollectCrossCells(const Cell* cell) const;
  Cell* FindCardCell(int cardId) const;
  std::vector<Cell*> FindOpenCardCells(int cardId) const;
  Cell* FindDoorCell() const;
  int CountOpenCells() const;
  // The number an open cell shows: closed neighbours holding a living monster or the spike trap.
  int CountDangerAround(const Cell* cell) const;
  // The cell (when open) and the open cells around it show their dangers counted afresh: after a monster
  // or a danger came, went or moved there.
  void RecountAround(const Cell* cell);
  bool IsOpenAnywhereActive() const;
  int CountEntryPositions() const { return static_cast<int>(entryPositions.size()); }
  void AddRoomCard(Card* card) { roomCards.push_back(card); }
  bool IsSpecialRoomDue() const;

  std::vector<Cell*> AllCells(bool withWalls) const;
  std::vector<Cell*> FindCells(CellFilter filter, TargetSide side) const;
  std::vector<Cell*> FindOpenCells(CellFilter filter, TargetSide side) const;
  std::vector<Cell*> FindClosedCells(CellFilter filter, TargetSide side) const;
  std::vector<Cell*> FindPeekedCells(CellFilter filter, TargetSide side) const;
  Cell* RandomCell(CellFilter filter, TargetSide side) const;
  Cell* RandomOpenCell(CellFilter filter, TargetSide side) const;
  Cell* RandomClosedCell(CellFilter filter, TargetSide side) const;
  Cell* RandomPeekedCell(CellFilter filter, TargetSide side) const;
  Cell* NearestOpenCell(const Cell* from, CellFilter filter, TargetSide side) const;
  Cell* NearestClosedCell(const Cell* from, CellFilter filter, TargetSide side) const;
  Cell* NearestPeekedCell(const Cell* from, CellFilter filter, TargetSide side) const;
  // Where a monster bound for wanted lands: wanted while no monster stands there and it is no wall;
  // otherwise the nearest empty cell that is open or closed as wanted is, then the nearest other cell
  // without a monster, then from when it is free; none when nothing is left. A monster bound for an open
  // cell stays in sight: with inSight it takes no closed cell but from.
  Cell* LandingCell(Cell* wanted, Cell* from, bool inSight = true) const;
  // The first cell of the list nearest to from; none for an empty list.
  static Cell* Nearest(const Cell* from, const std::vector<Cell*>& cells);
  // One cell of the list drawn by the game's generator; none for an empty list.
  static Cell* PickRandom(const std::vector<Cell*>& cells);

  // The look-only mode: a press on a cell shows what it holds on the information pages, and nothing
  // on the board or in the skill slots is used, aimed or dragged until the next lift leaves it.
  bool InfoMode() const { return infoMode_; }
  void EnterInfoMode() { infoMode_ = true; }
  void LeaveInfoMode() { infoMode_ = false; }

  void SetPickedMonster(Monster* m);
  Monster* GetPickedMonster() const { return pickedMonster; }
  void SetPickedCard(Card* c);
  Card* GetPickedCard() const { return pickedCard; }

  // Round and room events to every cell's content, in grid order.
  void BeginRound();
  void EndRound();
  void OnNextRoom();
  void StopContents();
  void MarkAllDirty();

  // Opens a closed cell: its content reacts, the closed cells around it become reachable, and the open
  // cells around it recount their dangers. With peekEnclosed, closed groups made only of dangers next to
  // it are peeked; with giveExp the hero gains one experience.
  void OpenCell(Cell* cell, bool peekEnclosed, bool giveExp);
  void OpenCellDirect(Cell* cell, bool peekEnclosed, bool giveExp) { OpenCell(cell, peekEnclosed, giveExp); }
  // The player's opening of a cell: the door rule, then the opening.
  void RevealCell(Cell* cell, bool peekEnclosed, bool giveExp);
  // Keeps the door from being found too early and brings it forward when many cells were opened.
  void ApplyDoorRule(Cell* cell);
  // Adds to collected the groups of closed, unpeeked cells at x (x's own group when it is closed, else the
  // groups next to it, in neighbour order until the first that fails) that are made only of reachable
  // dangers, so that only open or peeked cells surround them. Each group is searched once per opening:
  // groups holds what the searches of this opening found.
  struct DangerGroups;
  void CollectEnclosedDangers(Cell* x, std::vector<Cell*>& collected, DangerGroups& groups);
  // Closes an open cell again; the open cells around count a living monster (or the spike trap) again.
  void CloseCell(Cell* cell);

  // Fills the room for the run's depth (the fixed first room for a new player) and tells the pages and
  // the outside services that a room began.
  void BuildRoom();
  // A new player's room, laid out by "Config/FirstMap".
  void LoadFirstMap();

  // The deal of a generated room: the player's first touch shuffles and covers the open room, then deals
  // its contents at random into the closed cells and opens the opening area.
  bool IsDealPending() const { return dealPending; }
  void StartDeal();
  void PlayShuffle(SimpleCallback done);
  void PlayCover(SimpleCallback done);
  void DealContents();
  // The monster that comes through the door when the hero's steps run out.
  void SummonStepBoss();
  // The scene's entry animation has ended: the hero and the enemies are told the room has started.
  void StartRoom();

  // Every cell in grid order (x outer, y inner), walls included.
  template <class F>
  void ForEachCell(F&& f) const {
    for (const auto& c : cells_) f(c.get());
  }

  CheckpointRow cfg;
  std::vector<GridPos> entryPositions;
  std::vector<Cell*> freeCells;
  std::vector<Cell*> wallCells;
  std::vector<Monster*> monsters;
  std::vector<Card*> roomCards;
  // Monsters on their way between two cells; they go back to the pool with the room's contents.
  std::vector<Monster*> movingMonsters;
  // The cell the pressed finger is over.
  GridPos hoverPosition;
  const SpecialRow* special = nullptr;
  bool coverDone = false;
  bool dealPending = false;

 private:
  std::vector<Cell*> Collect(const Cell* cell, bool cross) const;
  template <class Test>
  std::vector<Cell*> Filter(CellFilter filter, TargetSide side, Test&& test) const;

  void ChooseSpecialRoom();
  void RandomFill();
  // Runs the callback later on the run's timers, unless the room was cleared or dealt meanwhile.
  void Later(float seconds, SimpleCallback callback);
  // A callback that does nothing once the room was cleared or dealt again.
  SimpleCallback WhileUnchanged(SimpleCallback callback) const;

  std::vector<std::unique_ptr<Cell>> cells_;  // grid order: index x * Height + y
  int contentSerial_ = 0;  // raised by every clear and deal: timers of the room's sequences stop then
  Monster* pickedMonster = nullptr;
  Card* pickedCard = nullptr;
  bool infoMode_ = false;
};

}  // namespace dungeon
