// Opening and closing the cells of the room.
#include <algorithm>

#include "cards/card.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool Holds(const Cell* cell, int cardId) { return cell->HeldCard() && cell->HeldCard()->ConfigId() == cardId; }

bool IsDanger(const Cell* cell) { return cell->GetMonster() || Holds(cell, UiTools::kCard30030); }

bool Contains(const std::vector<Cell*>& list, const Cell* cell) {
  return std::find(list.begin(), list.end(), cell) != list.end();
}

// The search below one opening visits at most this many cells: groups of dangers are small, and a
// room crowded with them must not stall the game.
constexpr int kEnclosedSearchBudget = 4096;

int& SearchBudget() {
  static int budget = 0;
  return budget;
}

}  // namespace

void Room::OpenCell(Cell* cell, bool peekEnclosed, bool giveExp) {
  if (!cell || cell->IsOpen()) return;
  for (Cell* next : CollectCrossCells(cell)) {
    if (next->IsOpen()) continue;
    if (!cell->IsWall()) {
      next->SetReachable(true);
      continue;
    }
    bool anotherWay = false;
    for (Cell* way : CollectCrossCells(next))
      anotherWay = anotherWay || (!way->IsWall() && !Holds(way, UiTools::kCard30055) && way->IsOpen() && way != cell);
    if (!anotherWay) next->SetReachable(false);
  }
  cell->SetReachable(true);
  cell->SetOpen(true);
  cell->SetFlagged(false);
  cell->SetPeeked(false);
  cell->SetShownValue(CountDangerAround(cell));
  for (Cell* around : CollectRoundCells(cell))
    if (around->IsOpen()) around->SetShownValue(CountDangerAround(around));
  if (giveExp)
    if (RunManager* run = RunManager::current(); run && run->hero) run->hero->AddExp(1, cell);
  if (!peekEnclosed) return;
  std::vector<Cell*> collected;
  std::vector<Cell*> path;
  SearchBudget() = kEnclosedSearchBudget;
  for (Cell* around : CollectRoundCells(cell)) {
    if (around->IsPeeked()) continue;
    bool ok = true;
    CollectEnclosedDangers(around, collected, path, ok);
  }
  for (Cell* found : collected) {
    if (found->IsPeeked()) continue;
    found->SetPeeked(true);
    UiTools::PlayFindEffect(found->GetWorldPos());
  }
}

void Room::RevealCell(Cell* cell, bool peekEnclosed, bool giveExp) {
  ApplyDoorRule(cell);
  OpenCell(cell, peekEnclosed, giveExp);
}

void Room::CollectEnclosedDangers(Cell* x, std::vector<Cell*>& collected, std::vector<Cell*>& path, bool& ok) {
  ok = true;
  if (--SearchBudget() < 0) {
    ok = false;
    return;
  }
  for (Cell* a : CollectRoundCells(x)) {
    if (a->IsOpen() || a->IsPeeked()) continue;
    if (a->IsReachable() && IsDanger(a)) {
      if (Contains(path, a)) continue;
      path.push_back(a);
      CollectEnclosedDangers(a, collected, path, ok);
      path.pop_back();
      if (!ok) return;
      collected.push_back(a);
      continue;
    }
    ok = false;
    return;
  }
}

void Room::ApplyDoorRule(Cell* cell) {
  if (!cell || cell->IsOpen() || cell->IsPeeked()) return;
  if (cfg.doorSteps.size() < 2) return;
  int opened = CountOpenCells();
  if (opened < cfg.doorSteps[0]) {
    Card* door = cell->HeldCard();
    if (!door || !UiTools::IsRoamingCard(door->ConfigId())) return;
    if (Cell* elsewhere = RandomClosedCell(CellFilter::eNone, TargetSide::enemy)) {
      cell->SetHeldCard(nullptr);
      elsewhere->SetHeldCard(door);
    }
    return;
  }
  if (opened < cfg.doorSteps[1] || !cell->IsEmpty()) return;
  Cell* doorCell = FindDoorCell();
  if (!doorCell || doorCell->IsOpen() || doorCell->IsPeeked()) return;
  Card* door = doorCell->HeldCard();
  doorCell->SetHeldCard(nullptr);
  cell->SetHeldCard(door);
}

void Room::CloseCell(Cell* cell) {
  if (!cell || !cell->IsOpen()) return;
  cell->SetOpen(false);
  cell->SetPeeked(false);
  cell->SetFlagged(false);
  auto countOneMore = [&] {
    for (Cell* around : CollectRoundCells(cell))
      if (around->IsOpen()) around->SetShownValue(around->GetShownValue() + 1);
  };
  if (Monster* m = cell->GetMonster()) {
    m->OnCellClosed(cell);
    if (m->IsDead()) return;
    for (Cell* around : CollectRoundCells(cell)) around->SetDirty(true);
    countOneMore();
    return;
  }
  if (Card* card = cell->HeldCard()) {
    card->OnCellClosed(cell);
    if (card->ConfigId() == UiTools::kCard30030) countOneMore();
  }
}

}  // namespace dungeon
