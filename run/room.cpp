/*
 * Holds the grid of cells and answers what stands or lies where, places and moves monsters and
 * cards, and passes round and room events on to them. Searches share one path: Filter gathers the
 * cells that are no wall and pass a state test and Matches, then PickRandom or Nearest takes one
 * from that list. Placing goes through the cell, which may refuse, so callers look at the answer
 * or fall back to another cell. contentSerial_ ties delayed work to the contents it began with: a
 * flight that ends after a clear finds another number and does not land.
 */
#include "run/room.h"

#include <cmath>
#include <limits>

#include "run/card.h"
#include "run/card_factory.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {


// A monster hides the card beneath it: a cell with both matches eMonstor or eNotNone, but not
// eSkill. The side is compared for monsters only, so eNotNone with the enemy side still accepts a
// cell holding just a card.
bool Matches(const Cell* c, CellFilter filter, TargetSide side) {
  if (filter == CellFilter::eAny) return true;
  if (Monster* m = c->GetMonster())
    return (filter == CellFilter::eMonstor || filter == CellFilter::eNotNone) &&
           (side == TargetSide::any || m->side == side);
  if (c->HeldCard()) return filter == CellFilter::eSkill || filter == CellFilter::eNotNone;
  return filter == CellFilter::eNone;
}

// Straight-line distance in grid steps: a side neighbour is 1 away, a diagonal one about 1.41, so
// side neighbours win when the nearest cell is sought.
float Distance(const Cell* a, const Cell* b) {
  return std::hypot(static_cast<float>(a->pos.x - b->pos.x), static_cast<float>(a->pos.y - b->pos.y));
}

}  // namespace

Room::Room() {
  cells_.reserve(Width * Height);
  // x outside and y inside gives the order GetCell computes its index from: with Height 8, the
  // cell at x 2, y 3 is number 2 * 8 + 3 = 19 of 56.
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y) cells_.push_back(std::make_unique<Cell>(*this, GridPos{x, y}));
}

void Room::ClearCells() {
  // Monsters on their way are recycled from a local list, so the loop stays valid whatever Recycle
  // does to movingMonsters.
  std::vector<Monster*> moving;
  moving.swap(movingMonsters);
  for (Monster* m : moving) m->Recycle();
  ForEachCell([](Cell* c) {
    if (Monster* m = c->GetMonster()) m->Recycle();
    if (Card* card = c->HeldCard()) {
      // The card's leave reaction runs before it enters the pool, while it still lies in its cell.
      card->OnRemove();
      CardFactory::Recycle(card);
    }
    c->Clear(true);
  });
  pickedMonster = nullptr;
  pickedCard = nullptr;
  infoMode_ = false;
  // Nothing of the old room's deal may act on the next one.
  ++contentSerial_;
  entryPositions.clear();
  freeCells.clear();
  wallCells.clear();
  monsters.clear();
  roomCards.clear();
  special = nullptr;
  coverDone = false;
  dealPending = false;
}

Cell* Room::GetCell(int x, int y) const {
  // The check must come before the index: x 0, y 8 would otherwise give index 8, which is the cell
  // at x 1, y 0.
  if (!IsInside({x, y})) return nullptr;
  return cells_[static_cast<std::size_t>(x * Height + y)].get();
}

Monster* Room::MonsterAt(GridPos pos) const {
  Cell* c = GetCell(pos);
  return c ? c->GetMonster() : nullptr;
}

Card* Room::GetCard(GridPos pos) const {
  Cell* c = GetCell(pos);
  return c ? c->HeldCard() : nullptr;
}

// Tries wanted, then two lists by distance, then from. The last step accepts a closed from even
// when onlyOpen kept it out of the lists, so a monster may return to where it started.
Cell* Room::LandingCell(Cell* wanted, Cell* from, bool inSight) const {
  auto free = [](const Cell* c) { return c && !c->IsWall() && !c->GetMonster(); };
  if (free(wanted)) return wanted;
  if (!wanted) return free(from) ? from : nullptr;
  bool onlyOpen = inSight && wanted->IsOpen();
  std::vector<Cell*> alike, others;
  for (Cell* c : AllCells(false)) {
    if (!free(c) || (onlyOpen && !c->IsOpen())) continue;
    (c->IsEmpty() && c->IsOpen() == wanted->IsOpen() ? alike : others).push_back(c);
  }
  if (Cell* c = Nearest(wanted, alike)) return c;
  if (Cell* c = Nearest(wanted, others)) return c;
  return free(from) ? from : nullptr;
}

bool Room::PutMonster(Cell* cell, Monster* m) { return cell && cell->SetMonster(m); }

// Beyond filling the cell, this overload tells the monster its new cell, and only once the cell
// has accepted it.
bool Room::PutMonster(GridPos pos, Monster* m) {
  Cell* cell = GetCell(pos);
  if (!cell || !cell->SetMonster(m)) return false;
  if (m) m->SetCell(cell);
  return true;
}

bool Room::PutCard(Cell* cell, Card* c) { return cell && cell->SetHeldCard(c); }

bool Room::PutCard(GridPos pos, Card* c) {
  Cell* cell = GetCell(pos);
  if (!cell || !cell->SetHeldCard(c)) return false;
  if (c) {
    // The card learns its cell and its owner only after the cell took it; without a current run
    // the owner is none.
    c->SetCell(cell);
    RunManager* run = RunManager::current();
    c->SetOwner(run ? run->hero : nullptr);
  }
  return true;
}

void Room::ReplaceCard(Cell* cell, Card* c) {
  if (!cell) return;
  // The old card has to be out first, since a cell that holds a card refuses another.
  cell->TakeCard();
  PutCard(cell, c);
}

Cell* Room::PlaceCard(Cell* wanted, Card* c) {
  if (!c) return nullptr;
  // Without a wanted cell the answer is none and the card stays untouched, unlike the none at the
  // end, where the card went to the pool. A card already lying in wanted stays there.
  if (!wanted || wanted->HeldCard() == c) return wanted;
  if (!wanted->HeldCard() && PutCard(wanted, c)) return wanted;
  std::vector<Cell*> alike, empty, withoutCard;
  for (Cell* cell : AllCells(false)) {
    // Cells that hold no card but are not empty, such as one with a monster, go to the last list
    // and are used only when both others offer nothing.
    if (cell->HeldCard()) continue;
    (!cell->IsEmpty() ? withoutCard : cell->IsOpen() == wanted->IsOpen() ? alike : empty).push_back(cell);
  }
  Cell* place = Nearest(wanted, alike);
  if (!place) place = Nearest(wanted, empty);
  if (!place) place = Nearest(wanted, withoutCard);
  if (place && PutCard(place, c)) return place;
  eng::LogError("No cell left for the card, recycled card id = " + std::to_string(c->ConfigId()));
  if (!CardFactory::IsPooled(c)) {
    c->OnRemove();
    CardFactory::Recycle(c);
  }
  return nullptr;
}

void Room::MoveCard(Card* card, Cell* from, Cell* to, float seconds, SimpleCallback done) {
  if (!card || !to) return;
  PutCard(from, nullptr);
  // Without a from cell the picture starts at the target itself.
  Vec3 start = from ? from->GetWorldPos() : to->GetWorldPos();
  // The number is copied now and compared on landing; when they differ, neither the laying down
  // nor done happens.
  int serial = contentSerial_;
  EffectPool::FlyImage(card->Row().icon, start, to->GetWorldPos(), seconds, [this, serial, card, to, done] {
    if (serial == contentSerial_) {
      PutCard(to, card);
      if (done) done();
    } else if (!card->GetCell() && !CardFactory::IsPooled(card)) {
      // The room was cleared or dealt while the card flew and nothing took it in: back to its pool.
      CardFactory::Recycle(card);
    }
  });
}

// Walks the 3 by 3 block around the cell without its centre; cross also drops the diagonals.
// Positions off the grid are skipped: an inner cell has 8 neighbours or 4 in cross, a corner cell
// 3 or 2.
std::vector<Cell*> Room::Collect(const Cell* cell, bool cross) const {
  std::vector<Cell*> out;
  if (!cell) return out;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || (cross && dx != 0 && dy != 0)) continue;
      if (Cell* c = GetCell(cell->pos.x + dx, cell->pos.y + dy)) out.push_back(c);
    }
  return out;
}

std::vector<Cell*> Room::CollectRoundCells(const Cell* cell) const { return Collect(cell, false); }
std::vector<Cell*> Room::CollectCrossCells(const Cell* cell) const { return Collect(cell, true); }

Cell* Room::FindCardCell(int cardId) const {
  for (const auto& c : cells_)
    if (c->HeldCard() && c->HeldCard()->ConfigId() == cardId) return c.get();
  return nullptr;
}

std::vector<Cell*> Room::FindOpenCardCells(int cardId) const {
  std::vector<Cell*> out;
  ForEachCell([&](Cell* c) {
    if (c->IsOpen() && c->HeldCard() && c->HeldCard()->ConfigId() == cardId) out.push_back(c);
  });
  return out;
}

Cell* Room::FindDoorCell() const {
  for (const auto& c : cells_)
    if (c->HeldCard() && UiTools::IsRoamingCard(c->HeldCard()->ConfigId())) return c.get();
  return nullptr;
}

int Room::CountOpenCells() const {
  int n = 0;
  ForEachCell([&](Cell* c) { n += c->IsOpen() ? 1 : 0; });
  return n;
}

// A cell adds at most one: a living monster standing on the trap card counts once, while a dead
// monster there leaves the trap to be counted. The monster's side plays no part, so friends count
// too.
int Room::CountDangerAround(const Cell* cell) const {
  int n = 0;
  for (Cell* c : CollectRoundCells(cell)) {
    if (c->IsOpen()) continue;
    Monster* m = c->GetMonster();
    if (m && !m->IsDead())
      ++n;
    else if (c->HeldCard() && c->HeldCard()->ConfigId() == UiTools::kCard30030)
      ++n;
  }
  return n;
}

void Room::RecountAround(const Cell* cell) {
  if (!cell) return;
  // The lookup by position yields the room's own changeable cell for the const one passed in.
  if (Cell* self = GetCell(cell->pos); self->IsOpen()) self->SetShownValue(CountDangerAround(self));
  for (Cell* around : CollectRoundCells(cell))
    if (around->IsOpen()) around->SetShownValue(CountDangerAround(around));
}

bool Room::IsOpenAnywhereActive() const {
  for (const auto& c : cells_) {
    Card* card = c->HeldCard();
    if (c->IsOpen() && card && card->ConfigId() == UiTools::kCard30039 && card->isActive && !c->IsGuarded())
      return true;
  }
  return false;
}

bool Room::IsSpecialRoomDue() const {
  RunManager* run = RunManager::current();
  // With a period of 5, levels 5 and 10 are due and 7 is not; outside endless mode the answer is
  // always no.
  return run && run->storyType == StoryType::endless &&
         run->normalRoomLevelIdx % SpecialRoomPeriod == 0;
}

std::vector<Cell*> Room::AllCells(bool withWalls) const {
  std::vector<Cell*> out;
  ForEachCell([&](Cell* c) {
    if (withWalls || !c->IsWall()) out.push_back(c);
  });
  return out;
}

// The state test runs before Matches, and walls drop out first, so no search built on this returns
// a wall. Results keep grid order, which settles ties in Nearest.
template <class Test>
std::vector<Cell*> Room::Filter(CellFilter filter, TargetSide side, Test&& test) const {
  std::vector<Cell*> out;
  ForEachCell([&](Cell* c) {
    if (!c->IsWall() && test(c) && Matches(c, filter, side)) out.push_back(c);
  });
  return out;
}

std::vector<Cell*> Room::FindCells(CellFilter filter, TargetSide side) const {
  return Filter(filter, side, [](Cell*) { return true; });
}
std::vector<Cell*> Room::FindOpenCells(CellFilter filter, TargetSide side) const {
  return Filter(filter, side, [](Cell* c) { return c->IsOpen(); });
}
// Peeked cells are left out here and have their own search, so open, closed and peeked split the
// cells without overlap.
std::vector<Cell*> Room::FindClosedCells(CellFilter filter, TargetSide side) const {
  return Filter(filter, side, [](Cell* c) { return !c->IsOpen() && !c->IsPeeked(); });
}
std::vector<Cell*> Room::FindPeekedCells(CellFilter filter, TargetSide side) const {
  return Filter(filter, side, [](Cell* c) { return !c->IsOpen() && c->IsPeeked(); });
}

Cell* Room::PickRandom(const std::vector<Cell*>& cells) {
  if (cells.empty()) return nullptr;
  // Range leaves out its upper bound, so the index runs from 0 to size - 1; the empty list is
  // answered before a number is drawn.
  return cells[static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(cells.size())))];
}

Cell* Room::RandomCell(CellFilter f, TargetSide s) const { return PickRandom(FindCells(f, s)); }
Cell* Room::RandomOpenCell(CellFilter f, TargetSide s) const { return PickRandom(FindOpenCells(f, s)); }
Cell* Room::RandomClosedCell(CellFilter f, TargetSide s) const { return PickRandom(FindClosedCells(f, s)); }
Cell* Room::RandomPeekedCell(CellFilter f, TargetSide s) const { return PickRandom(FindPeekedCells(f, s)); }

Cell* Room::Nearest(const Cell* from, const std::vector<Cell*>& cells) {
  Cell* best = nullptr;
  if (!from) return best;
  float bestDistance = std::numeric_limits<float>::max();
  for (Cell* c : cells) {
    float d = Distance(from, c);
    // The strict comparison keeps the earlier cell of two equally distant ones, so the order of
    // the list decides.
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

Cell* Room::NearestOpenCell(const Cell* from, CellFilter f, TargetSide s) const {
  return Nearest(from, FindOpenCells(f, s));
}
Cell* Room::NearestClosedCell(const Cell* from, CellFilter f, TargetSide s) const {
  return Nearest(from, FindClosedCells(f, s));
}
Cell* Room::NearestPeekedCell(const Cell* from, CellFilter f, TargetSide s) const {
  return Nearest(from, FindPeekedCells(f, s));
}

void Room::SetPickedMonster(Monster* m) {
  if (m)
    m->isPicked = true;
  else if (pickedMonster)
    pickedMonster->isPicked = false;
  pickedMonster = m;
}

void Room::SetPickedCard(Card* c) {
  if (c)
    c->SetSelected(true);
  else if (pickedCard)
    pickedCard->SetSelected(false);
  pickedCard = c;
}

void Room::BeginRound() {
  ForEachCell([](Cell* c) {
    if (Card* card = c->HeldCard()) card->BeginRound();
    if (Monster* m = c->GetMonster()) m->BeginRound();
  });
}

void Room::EndRound() {
  ForEachCell([](Cell* c) {
    if (Card* card = c->HeldCard()) card->EndRound();
    // The monster is read after the card has reacted, so one that the card removed is not called.
    if (Monster* m = c->GetMonster()) m->EndRound();
  });
  RunManager* run = RunManager::current();
  // Checked after all contents ended their round, so steps or a boss that changed during it are
  // taken into account.
  if (run && run->steps.GetValue() < 1 && !run->bossPresent) SummonStepBoss();
}

// One thing per cell hears of the leaving: the monster if there is one, otherwise the card, and
// that only in an open, unguarded cell.
void Room::OnNextRoom() {
  ForEachCell([](Cell* c) {
    if (Monster* m = c->GetMonster())
      m->OnNextRoom();
    else if (Card* card = c->HeldCard(); card && c->IsOpen() && !c->IsGuarded())
      card->OnNextRoom();
  });
}

// Monsters lose their buffs without being woken by it; a card is switched off only where no
// monster stands.
void Room::StopContents() {
  ForEachCell([](Cell* c) {
    if (Monster* m = c->GetMonster())
      m->ClearBuffsAsleep();
    else if (Card* card = c->HeldCard())
      card->isActive = false;
  });
}

void Room::MarkAllDirty() { Cell::MarkAllDirty(); }


}  // namespace dungeon
