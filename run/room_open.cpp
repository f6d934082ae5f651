// Opening and closing the cells of the room.
#include <algorithm>
#include <map>
#include <vector>

#include "run/card.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool Holds(const Cell* cell, int cardId) { return cell->HeldCard() && cell->HeldCard()->ConfigId() == cardId; }

// What the groups below count as a danger: any monster, or the card kCard30030.
bool IsDanger(const Cell* cell) { return cell->GetMonster() || Holds(cell, UiTools::kCard30030); }

// A peeked cell is already known to the player, so it ends a group just as an open one does.
bool IsHidden(const Cell* cell) { return !cell->IsOpen() && !cell->IsPeeked(); }

}  // namespace

// One flood over the closed, unpeeked cells per group, however large the group is.
struct Room::DangerGroups {
  // Holds each cell the flood has reached, so a group is walked once even when several neighbours
  // lead to it.
  std::map<const Cell*, std::size_t> groupOf;
  std::vector<std::vector<Cell*>> cells;
  // True while every cell of the group is reachable and holds a danger.
  std::vector<bool> enclosed;
  // Keeps a group from being added to the result twice.
  std::vector<bool> collected;
};

// Opens one cell and updates the neighbours' reach and numbers. Null or an open cell is ignored,
// so repeated calls give no second experience point.
void Room::OpenCell(Cell* cell, bool peekEnclosed, bool giveExp) {
  if (!cell || cell->IsOpen()) return;
  for (Cell* next : CollectCrossCells(cell)) {
    if (next->IsOpen()) continue;
    if (!cell->IsWall()) {
      next->SetReachable(true);
      continue;
    }
    // Opening a wall cuts its closed neighbours off, unless another open side neighbour that is
    // neither wall nor stone heap still leads to them.
    bool anotherWay = false;
    for (Cell* way : CollectCrossCells(next))
      anotherWay = anotherWay || (!way->IsWall() && !Holds(way, UiTools::kCard30055) && way->IsOpen() && way != cell);
    if (!anotherWay) next->SetReachable(false);
  }
  cell->SetReachable(true);
  cell->SetOpen(true);
  cell->SetFlagged(false);
  cell->SetPeeked(false);
  RecountAround(cell);
  if (giveExp)
    if (RunManager* run = RunManager::current(); run && run->hero) run->hero->AddExp(1, cell);
  if (!peekEnclosed) return;
  std::vector<Cell*> collected;
  DangerGroups groups;
  for (Cell* around : CollectRoundCells(cell)) {
    if (around->IsPeeked()) continue;
    CollectEnclosedDangers(around, collected, groups);
  }
  for (Cell* found : collected) {
    if (found->IsPeeked()) continue;
    found->SetPeeked(true);
    UiTools::PlayFindEffect(found->GetWorldPos());
  }
}

// The door rule comes first, since it may change what the cell holds before it is shown.
void Room::RevealCell(Cell* cell, bool peekEnclosed, bool giveExp) {
  ApplyDoorRule(cell);
  OpenCell(cell, peekEnclosed, giveExp);
}

// Adds the groups touching x that consist wholly of reachable dangers. If x is hidden, only its
// own group is looked at; otherwise those of all hidden cells around it.
void Room::CollectEnclosedDangers(Cell* x, std::vector<Cell*>& collected, DangerGroups& groups) {
  auto groupAt = [&](Cell* start) {
    if (auto known = groups.groupOf.find(start); known != groups.groupOf.end()) return known->second;
    std::size_t id = groups.cells.size();
    groups.cells.emplace_back();
    groups.enclosed.push_back(true);
    groups.collected.push_back(false);
    std::vector<Cell*>& members = groups.cells.back();
    groups.groupOf[start] = id;
    members.push_back(start);
    // The list grows while it is walked, so the loop goes by index and reads the size anew each
    // time.
    for (std::size_t i = 0; i < members.size(); ++i) {
      Cell* at = members[i];
      // The flood goes on after a failure, so that every member is recorded and later lookups find
      // the finished answer.
      if (!at->IsReachable() || !IsDanger(at)) groups.enclosed[id] = false;
      for (Cell* next : CollectRoundCells(at)) {
        if (!IsHidden(next) || groups.groupOf.count(next)) continue;
        groups.groupOf[next] = id;
        groups.cells[id].push_back(next);
      }
    }
    return id;
  };
  std::vector<Cell*> starts;
  if (IsHidden(x))
    starts.push_back(x);
  else
    for (Cell* around : CollectRoundCells(x))
      if (IsHidden(around)) starts.push_back(around);
  for (Cell* start : starts) {
    std::size_t id = groupAt(start);
    // One group that fails ends the search for this x; groups collected before it stay.
    if (!groups.enclosed[id]) return;
    if (groups.collected[id]) continue;
    groups.collected[id] = true;
    collected.insert(collected.end(), groups.cells[id].begin(), groups.cells[id].end());
  }
}

// Keeps the door from showing too early and brings it out in time. With doorSteps {10, 20}, a door
// found with 5 cells open moves to a random closed cell, at 12 nothing moves, and from 20 on an
// empty cell about to open receives the door.
void Room::ApplyDoorRule(Cell* cell) {
  if (!cell || cell->IsOpen() || cell->IsPeeked()) return;
  if (cfg.doorSteps.size() < 2) return;
  int opened = CountOpenCells();
  if (opened < cfg.doorSteps[0]) {
    Card* door = cell->HeldCard();
    if (!door || !UiTools::IsRoamingCard(door->ConfigId())) return;
    // Without another empty closed cell the door stays and shows early.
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
  // A closed danger adds one to the number on each open cell around it.
  auto countOneMore = [&] {
    for (Cell* around : CollectRoundCells(cell))
      if (around->IsOpen()) around->SetShownValue(around->GetShownValue() + 1);
  };
  if (Monster* m = cell->GetMonster()) {
    m->OnCellClosed(cell);
    // Closing may kill the monster, and a dead one must not be counted.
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
