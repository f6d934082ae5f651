#pragma once
// One square of the room's grid: at most one monster and one card, the flags the rules and the cell view
// read, and its neighbour lists.
#include <string>
#include <vector>

#include "run/run_types.h"

namespace dungeon {

class Card;
class Monster;
class Room;

class Cell {
 public:
  Cell(Room& room, GridPos at) : pos(at), room_(&room) {}
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  // Cells are one and the same when they sit at the same position.
  bool Equals(const Cell* other) const { return other && other->pos == pos; }
  static bool Same(const Cell* a, const Cell* b) { return a ? a->Equals(b) : b == nullptr; }
  static bool NotSame(const Cell* a, const Cell* b) { return !Same(a, b); }

  const std::vector<Cell*>& GetCrossNeighbours();
  const std::vector<Cell*>& GetRoundNeighbours();
  // Where this cell's view is on screen; the origin without a scene.
  Vec3 GetWorldPos() const;
  Room& GetRoom() const { return *room_; }

  Monster* GetMonster() const { return monster_; }
  Card* HeldCard() const { return card_; }
  bool IsEmpty() const { return !monster_ && !card_; }
  // A cell holds one monster and one card: putting one in over another is refused (and logged), and
  // answers false; none takes the content out.
  bool SetMonster(Monster* m);
  bool SetHeldCard(Card* c);
  // Empties the cell of its card without a leave reaction (the card is moving on and reacts itself).
  void TakeCard();

  bool IsOpen() const { return isOpen_; }
  bool IsWall() const { return isWall_; }
  bool IsReachable() const { return isReachable_; }
  bool IsFlagged() const { return isFlagged_; }
  bool IsPeeked() const { return isPeeked_; }
  bool IsHighlighted() const { return isHighlighted_; }
  bool HasSpecialMark() const { return hasSpecialMark_; }
  bool IsContentHidden() const { return isContentHidden_; }
  int GetShownValue() const { return value_; }

  // Opening notifies the monster, or else the card, every time (there is no test for an open cell).
  void SetOpen(bool open);
  void SetPeeked(bool peeked);
  void SetReachable(bool reachable);
  void SetHighlighted(bool highlighted);
  void SetFlagged(bool flagged);
  void SetShownValue(int value);
  void SetSpecialMark(bool mark);
  void SetContentHidden(bool hidden);
  void SetWall(bool wall);

  // Clearing to false also clears the dirty marks of the content.
  void SetDirty(bool dirty);
  bool IsDirty() const;
  // Sets the own change flag of every cell of the room, walls included.
  static void MarkAllDirty();
  void MarkChanged() { changed_ = true; }

  // The card here cannot be used (and the closed cell cannot be opened) because a guard stands next to it.
  bool IsGuarded() const;
  // The hero may open or touch this closed cell now.
  bool CanOpen() const;
  // The number is replaced by the hidden-number sign.
  bool IsValueHidden() const;

  // Empties the cell without any leave reactions; walls go only with clearWall.
  void Clear(bool clearWall);

  // Scratch mark of a breadth-first search over cells; only that search sets and clears it.
  bool visited = false;
  const GridPos pos;

 private:
  // " at (x, y)" for the log.
  std::string Place() const;

  Room* room_;
  std::vector<Cell*> crossNeighbours_;
  std::vector<Cell*> roundNeighbours_;
  bool crossCached_ = false;
  bool roundCached_ = false;
  bool isWall_ = false;
  bool changed_ = false;
  Monster* monster_ = nullptr;
  Card* card_ = nullptr;
  bool isReachable_ = false;
  bool isOpen_ = false;
  bool hasSpecialMark_ = false;
  int value_ = 0;
  bool isFlagged_ = false;
  bool isPeeked_ = false;
  bool isHighlighted_ = false;
  bool isContentHidden_ = false;
};

}  // namespace dungeon
