// Building a room: the special room, the random fill of a generated room and the new player's first map.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "run/card_factory.h"
#include "cards/families.h"
#include "data/hero_tables.h"
#include "data/layout_records.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// The range's end() goes in as the bound that Range leaves out, the same way DrawFrom passes a
// list's size to get a valid index.
int Draw(IntRange range) { return eng::GameRandom().Range(range.start, range.end()); }

// Takes one draw from the game's generator and returns a copy of the element. The list must not be
// empty, so callers test that first.
template <class T>
T DrawFrom(const std::vector<T>& list) {
  return list[static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(list.size())))];
}

// The random fill's working state: the free positions, the monsters that may carry cards and the counts
// of each id placed so far.
class Fill {
 public:
  // Only a row of kind spcialObject is kept, so Replacements yields nothing in other special
  // rooms. RandomFill still reads replaceNumber and clearOld from the room's own row, whatever its
  // kind.
  Fill(Room& room, const SpecialRow* special)
      : room_(room), special_(special && special->type == SpecialKind::spcialObject ? special : nullptr) {}

  // Positions outside the opening area that nothing has taken yet.
  std::vector<GridPos> free;
  // Monsters placed by PlaceMonster that carry nothing yet, served in the order they were placed.
  std::vector<Monster*> carriers;

  // HasFree(1) needs two positions, so a loop guarded by it leaves one over. The monster and hero
  // prop loops rely on this to keep a place for the door.
  bool HasFree(std::size_t more = 0) const { return free.size() > more; }

  // Needs a free position. Erasing the drawn one keeps two things from sharing a cell.
  GridPos TakePosition() {
    auto at = free.begin() + eng::GameRandom().Range(0, static_cast<int>(free.size()));
    GridPos pos = *at;
    free.erase(at);
    return pos;
  }

  // The monster stands in its cell deactivated and is also listed in the room's monsters.
  // DealContents works from that list when it clears the cells, deals again and activates.
  void PlaceMonster(int id) {
    Monster* m = Monster::Get(id);
    room_.PutMonster(TakePosition(), m);
    carriers.push_back(m);
    room_.monsters.push_back(m);
    m->Deactivate();
  }

  void PlaceCard(Card* card) {
    room_.PutCard(TakePosition(), card);
    room_.AddRoomCard(card);
    card->isActive = false;
  }

  // A carrier leaves the list once served, so it gets one card at most. On false the card still
  // belongs to the caller, who must place or recycle it.
  bool GiveToCarrier(Card* card) {
    if (carriers.empty()) return false;
    carriers.front()->SetCarriedCard(card);
    carriers.erase(carriers.begin());
    return true;
  }

  // A key or prop that finds no room goes to the first carrier, or back to its pool.
  void PlaceOrCarry(Card* card) {
    if (HasFree())
      PlaceCard(card);
    else if (!GiveToCarrier(card))
      CardFactory::Recycle(card);
  }

  // The special room's replacement for a drawn id, or none.
  const std::vector<int>* Replacements(const std::vector<int> SpecialRow::*list) const {
    return special_ && !(special_->*list).empty() ? &(special_->*list) : nullptr;
  }

  // An id may come once more when it has no maximum or has not reached it; counting it.
  bool TakeCount(std::map<int, int>& counts, const std::map<int, int>& max, int id) {
    // With a maximum of 2 the first two calls raise the count to 1 and 2, and the third is
    // refused. An id without a maximum is still counted.
    auto limit = max.find(id);
    if (limit != max.end() && (limit->second < 1 || counts[id] >= limit->second)) return false;
    ++counts[id];
    return true;
  }

  std::map<int, int> monsterCounts;
  // Default props and fixed objects are counted here too, so they use up part of the maximum that
  // the random props are held to.
  std::map<int, int> propCounts;

 private:
  Room& room_;
  const SpecialRow* special_;
};

}  // namespace

// The checkpoint row is loaded first because the fill draws its numbers from it. Without a run,
// checkpoint 1 is built and nothing is logged or reported.
void Room::BuildRoom() {
  RunManager* run = RunManager::current();
  cfg = CheckpointTable::GetById(run ? run->depth : 1);
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
    LoadFirstMap();
  } else {
    // Lets StartDeal run. The first map leaves it alone, as its contents are already where they
    // belong.
    dealPending = true;
    RandomFill();
  }
  for (Cell* c : FindCells(CellFilter::eMonstor, TargetSide::enemy)) c->GetMonster()->OnRoomChange(false);
  RunView::Scene().OnRoomBegin();
  RunView::Game().OnRoomBegin();
  if (!run) return;
  RunView::Services().LogEnterRoom(run->difficultyLevel, run->depth, run->hero ? run->hero->id : 0);
  if (run->storyType == StoryType::endless) RunView::Services().ReportScore(run->difficultyLevel, run->depth);
}

void Room::ChooseSpecialRoom() {
  special = nullptr;
  RunManager* run = RunManager::current();
  if (!run) return;
  // A continued run builds the room it was saved in as the special room it was, taking the one draw
  // that first chose it, so that the rest of the room comes out the same.
  if (int id = std::exchange(run->restoredSpecialId, 0); id > 0) {
    special = SpecialTable::GetById(id);
    eng::GameRandom().NextU32();
    return;
  }
  if (IsSpecialRoomDue()) {
    const SpecialRoomList* rows = SpecialTable::GetByNumber(run->specialRoomLevelIdx);
    if (!rows) return;
    std::vector<const SpecialRow*> candidates;
    for (const SpecialRow* row : *rows) {
      const auto& played = run->playedSpecialRoomLevels;
      bool playedAlready = std::find(played.begin(), played.end(), row->id) != played.end();
      // A room that frees a hero is a candidate only while there is a hero left to free.
      if (!playedAlready && (row->type != SpecialKind::unLockHero || HeroTable::HasRescuableHero()))
        candidates.push_back(row);
    }
    // With every row ruled out the room stays ordinary, and neither the counters nor the played
    // list change.
    if (candidates.empty()) return;
    special = DrawFrom(candidates);
    run->normalRoomLevelIdx = 0;
    ++run->specialRoomLevelIdx;
    run->playedSpecialRoomLevels.push_back(special->id);
  } else if (int id = run->BattleSpecialId(); id > 0) {
    special = SpecialTable::GetById(id);
  }
}

// Decides what the room holds; the places given here are provisional, since DealContents later
// draws new ones from freeCells. The steps share one generator and one stock of positions, so
// reordering them changes the room a seed gives and which contents go without a place.
void Room::RandomFill() {
  ChooseSpecialRoom();
  Fill fill(*this, special);
  entryPositions.clear();
  freeCells.clear();
  wallCells.clear();
  monsters.clear();
  roomCards.clear();

  // The opening area: a square, a wide or a tall rectangle.
  auto& random = eng::GameRandom();
  // Half the rooms get the square and a quarter each the wide and the tall shape. The ranges keep
  // each inside columns 0 to 6 and rows 0 to 7: the square's corner is at most (5, 6), so it ends
  // at (6, 7).
  int x = 0, y = 0;
  if (random.Range(0, 100) < 50) {
    x = random.Range(0, 6);
    y = random.Range(0, 7);
    entryPositions = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  } else if (random.Range(0, 100) < 50) {
    x = random.Range(0, 5);
    y = random.Range(0, 7);
    entryPositions = {{x, y}, {x + 1, y}, {x + 2, y}, {x, y + 1}, {x + 1, y + 1}, {x + 2, y + 1}};
  } else {
    x = random.Range(0, 6);
    y = random.Range(0, 6);
    entryPositions = {{x, y}, {x, y + 1}, {x, y + 2}, {x + 1, y}, {x + 1, y + 1}, {x + 1, y + 2}};
  }
  // Both lists start out the same, but only fill.free shrinks during the fill. freeCells stays
  // complete for the deal to draw from.
  ForEachCell([&](Cell* c) {
    if (std::find(entryPositions.begin(), entryPositions.end(), c->pos) == entryPositions.end()) {
      fill.free.push_back(c->pos);
      freeCells.push_back(c);
    }
    // Every cell stays open until PlayCover closes them ring by ring.
    c->SetOpen(true);
  });

  // Monsters.
  RunManager* run = RunManager::current();
  // A replacement number takes the place of the draw, so no random number is used for it.
  int count = special && special->replaceNumber >= 1 ? special->replaceNumber : Draw(cfg.monsterCount);
  double more = 1.0 + (run ? run->difficulty.monsterNum : 0) / 1000.0;
  // monsterNum is in thousandths and the result is rounded up: 5 monsters at 150 give 5 * 1.15 =
  // 5.75, so 6.
  count = static_cast<int>(std::ceil(count * more));
  if (count < 2) count = 1;
  // clearOld drops only the checkpoint's own monsters; the extra ones below still come.
  if (!(special && special->clearOld)) {
    int placed = 0;
    // An id already at its maximum costs an attempt and places nothing. The limit of 100 ends the
    // loop when all listed ids are used up.
    for (int attempt = 0; attempt < 100 && fill.HasFree(1) && placed < count; ++attempt) {
      int id = 0;
      if (const auto* replace = fill.Replacements(&SpecialRow::replaceMonsters)) id = DrawFrom(*replace);
      // A replacement of 0 falls back to the checkpoint's list. Other replacements skip the
      // maximum check.
      if (id == 0) {
        if (cfg.monsters.empty()) break;
        id = DrawFrom(cfg.monsters);
        if (!fill.TakeCount(fill.monsterCounts, cfg.monstersMax, id)) continue;
      }
      fill.PlaceMonster(id);
      ++placed;
    }
  }
  // The list holds pairs of id and number: {7, 2, 9, 1} places two of 7 and one of 9. A last entry
  // without a partner is ignored.
  if (const auto* extra = fill.Replacements(&SpecialRow::extraMonsters))
    for (std::size_t i = 0; i + 1 < extra->size() && fill.HasFree(1); i += 2)
      for (int n = 0; n < (*extra)[i + 1] && fill.HasFree(1); ++n) fill.PlaceMonster((*extra)[i]);

  // The hero's default props and the special room's extra props.
  Hero* hero = run ? run->hero : nullptr;
  for (int id : hero ? hero->Row().defaultProps : std::vector<int>{}) {
    if (!fill.HasFree(1)) break;
    // Only a default prop that was not replaced counts towards its maximum.
    if (const auto* replace = fill.Replacements(&SpecialRow::replaceProps))
      id = DrawFrom(*replace);
    else
      ++fill.propCounts[id];
    if (Card* card = CardFactory::Get(id)) fill.PlaceCard(card);
  }
  if (const auto* extra = fill.Replacements(&SpecialRow::extraProps))
    for (std::size_t i = 0; i + 1 < extra->size() && fill.HasFree(1); i += 2)
      for (int n = 0; n < (*extra)[i + 1] && fill.HasFree(1); ++n)
        if (Card* card = CardFactory::Get((*extra)[i])) fill.PlaceCard(card);

  // The door and its keys. A room without a door, or with no place for it, has no keys either.
  int floorKeys = Draw(cfg.keysInCells);
  auto newKey = [] { return CardFactory::Get(UiTools::kKeyCard); };
  Card* door = !cfg.doors.empty() && fill.HasFree() ? CardFactory::Get(DrawFrom(cfg.doors)) : nullptr;
  if (door) {
    fill.PlaceCard(door);
    // The second value of the door's row is its number of keys; a shorter row means a door without
    // keys.
    int keys = door->Row().values.size() > 1 ? door->Row().values[1] : 0;
    for (int k = 0; k < keys; ++k) {
      Card* key = newKey();
      if (!key) break;
      // floorKeys limits the keys lying in cells, and the rest go to monsters. With floorKeys 1,
      // three keys and two carriers, one key lies in a cell and two are carried. Without carriers
      // the keys go on to cells and floorKeys drops below zero.
      if ((floorKeys > 0 || fill.carriers.empty()) && fill.HasFree()) {
        fill.PlaceCard(key);
        --floorKeys;
      } else if (!fill.GiveToCarrier(key)) {
        eng::LogWarning("no place left for a key of the door " + std::to_string(door->ConfigId()));
        CardFactory::Recycle(key);
      }
    }
  } else if (cfg.doors.empty()) {
    eng::LogError("Checkpoint lists no door with id " + std::to_string(cfg.id));
  }

  // A locked hero to free, with its key.
  if (fill.HasFree() && special && special->type == SpecialKind::unLockHero && HeroTable::HasRescuableHero()) {
    if (Card* rescued = CardFactory::Get(UiTools::kRescuedHeroCard)) fill.PlaceCard(rescued);
    // A monster is asked first, then a free cell; failing both, the key returns to its pool.
    if (Card* key = newKey(); key && !fill.GiveToCarrier(key)) fill.PlaceOrCarry(key);
  }

  // Fixed objects: (id, least, most) triples.
  for (std::size_t i = 0; i + 2 < cfg.fixed.size(); i += 3) {
    int id = cfg.fixed[i];
    int n = random.Range(cfg.fixed[i + 1], cfg.fixed[i + 2]);
    for (int k = 0; k < n; ++k) {
      Card* card = CardFactory::Get(id);
      if (!card) break;
      // With neither a cell nor a carrier left, further copies of this id would fail as well, so
      // its loop ends.
      if (!fill.HasFree() && fill.carriers.empty()) {
        CardFactory::Recycle(card);
        break;
      }
      fill.PlaceOrCarry(card);
      ++fill.propCounts[id];
      // Each card of this id brings one key of its own, drawn from the same floorKeys allowance as
      // the door's keys.
      if (id != UiTools::kLockedCard30022) continue;
      Card* key = newKey();
      if (!key) continue;
      if (floorKeys <= 0 && fill.GiveToCarrier(key)) continue;
      if (fill.HasFree()) {
        fill.PlaceCard(key);
        --floorKeys;
      } else {
        CardFactory::Recycle(key);
      }
    }
  }

  // Random props, some of them carried by monsters.
  int left = Draw(cfg.propCount);
  int carry = Draw(cfg.propsCarried);
  for (int attempt = 0; attempt < 100 && left > 0 && !cfg.props.empty(); ++attempt) {
    int drawn = DrawFrom(cfg.props);
    // The maximum and the count belong to the drawn id, even when the special room puts another
    // prop in its place.
    bool counted = cfg.propsMax.count(drawn) > 0;
    if (counted && !fill.TakeCount(fill.propCounts, cfg.propsMax, drawn)) continue;
    int id = drawn;
    if (const auto* replace = fill.Replacements(&SpecialRow::replaceProps)) id = DrawFrom(*replace);
    Card* card = CardFactory::Get(id);
    if (!card) continue;
    auto* prop = dynamic_cast<PropCard*>(card);
    // GiveToCarrier stands last because it hands the card over; it must run only once the other
    // conditions hold.
    if (carry > 0 && prop && prop->IsFriend() && fill.GiveToCarrier(card)) {
      --carry;
    } else if (!fill.HasFree()) {
      CardFactory::Recycle(card);
      // Takes back what TakeCount booked, since the prop never entered the room.
      if (counted) --fill.propCounts[drawn];
      break;
    } else {
      fill.PlaceCard(card);
    }
    --left;
  }

  // Stone heaps and at most one wall.
  for (int n = Draw(cfg.stoneHeaps); n > 0 && fill.HasFree(); --n)
    if (Card* stone = CardFactory::Get(UiTools::kCard30055)) fill.PlaceCard(stone);
  // The chance is rolled only while a position is left, so a full room uses no draw here.
  if (fill.HasFree() && UiTools::RollPerMille(cfg.abyssChance)) {
    Cell* wall = GetCell(fill.TakePosition());
    wall->SetWall(true);
    wallCells.push_back(wall);
  }
}

// Sets the cells straight from the map file, without the lists that the deal works from. If the
// file is missing, the cells stay cleared.
void Room::LoadFirstMap() {
  if (RunManager* run = RunManager::current()) run->steps.Reset(15);
  ForEachCell([](Cell* c) { c->Clear(true); });
  std::optional<MapData> map = LoadMapData("Config/FirstMap");
  if (!map) {
    eng::LogError("Read New User Erro: file Config/FirstMapnot found.");
    return;
  }
  // Cells are opened only after the whole map is set, because OpenCell recounts around the cell
  // and needs the neighbours' contents in place.
  std::vector<Cell*> opened;
  for (const CellData& data : map->data) {
    Cell* cell = GetCell(data.x, data.y);
    if (!cell) continue;
    if (UiTools::IsMonstorId(data.id)) {
      Monster* m = Monster::Get(data.id);
      cell->SetMonster(m);
      if (data.carryId > 0) m->SetCarriedCard(CardFactory::Get(data.carryId));
    } else if (UiTools::IsSkillId(data.id)) {
      cell->SetHeldCard(CardFactory::Get(data.id));
    }
    if (data.isOpen) opened.push_back(cell);
  }
  for (Cell* cell : opened) OpenCell(cell, false, false);
}

}  // namespace dungeon
