/*
 * Runs the props that act from the cell they lie in: a use calls the base, takes its numbers and
 * ids from the row, changes the room or the hero and normally ends with the prop out of play,
 * unless a spawner has uses left. Work that outlasts the call, such as flights, spawn effects and
 * timed sweeps, sits in callbacks that capture cells, ids or the run but not the prop, which may
 * be gone by then. A callback that play has to wait for gives back the lock or wait taken before
 * it was set up.
 */
#include "cards/props/spawn_props.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "run/card_factory.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"

namespace dungeon {

// ---------------------------------------------------------------- the stone heap

BlockingProp::BlockingProp(int configId) : PropCard(configId) {
  isFriend = isRevealable = false;
  isUsable = true;
}

void BlockingProp::OnCellOpened(Cell* cell) {
  PropCard::OnCellOpened(cell);
  if (cell != GetCell()) return;
  Room& room = RunManager::GetRoom();
  // A closed neighbour stays reachable only through another open cell beside it that is no wall
  // and holds no prop of this same id. A closed cell between this heap and an open empty cell
  // stays reachable; one whose only open neighbours are two such heaps does not.
  for (Cell* next : room.CollectCrossCells(cell)) {
    if (next->IsOpen()) continue;
    bool anotherWay = false;
    for (Cell* way : room.CollectCrossCells(next)) {
      Card* held = way->HeldCard();
      anotherWay = anotherWay || (way != cell && way->IsOpen() && !way->IsWall() &&
                                  !(held && held->ConfigId() == ConfigId()));
    }
    if (!anotherWay) next->SetReachable(false);
  }
}

void BlockingProp::DoUse() {
  PropCard::DoUse();
  Cell* at = GetCell();
  if (!at) return;
  Room& room = RunManager::GetRoom();
  room.ReplaceCard(at, CardFactory::Get(ValueAt(Row(), 0)));
  // The chance is in thousandths: 250 in the row means one use in four. With no opened empty cell
  // the bonus card is not made.
  if (UiTools::RollPerMille(ValueAt(Row(), 1))) {
    if (Cell* to = room.NearestOpenCell(at, CellFilter::eNone, TargetSide::enemy)) {
      int bonus = ValueAt(Row(), 2);
      room.PutCard(to, CardFactory::Get(bonus));
      // The card is in its cell before the icon flies, so the place is taken from the start; only
      // its look waits for the landing.
      to->SetContentHidden(true);
      // The flight raises the dust where it lands.
      UiTools::FlySkillIcon(bonus, at->GetWorldPos(), to->GetWorldPos(), [to] { to->SetContentHidden(false); });
    }
  }
  UiTools::PlayDustEffect(at->GetWorldPos(), false);
  // The heap was replaced in its cell, so it hands itself back here, after the last read of its
  // row.
  CardFactory::Recycle(this);
}

// ---------------------------------------------------------------- the limited spawner

LimitedCardSpawner::LimitedCardSpawner(int configId) : PropCard(configId) { isUsable = true; }

void LimitedCardSpawner::Init() {
  PropCard::Init();
  // Set here and not in the constructor, so that each Init gives the full count again.
  uses = ValueAt(Row(), 0);
}

void LimitedCardSpawner::DoUse() {
  PropCard::DoUse();
  Cell* own = GetCell();
  if (!own) return;
  Cell* to = RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  if (!to) {
    // With uses at 0 the decrement below gives -1, so the spawner leaves play and its own cell is
    // free for the card.
    to = own;
    uses = 0;
  }
  const std::vector<int>& ids = ArgsAt(Row(), 0);
  int id = ids.empty() ? 0 : ids[eng::GameRandom().Range(0, static_cast<int>(ids.size()))];
  // With 3 uses, the first two calls leave 2 and 1 and the prop stays, hidden until the spawn; the
  // third leaves 0 and it goes.
  if (--uses < 1)
    LeavePlay();
  else
    own->SetContentHidden(true);
  // The card appears once the spawn effect is over; without that effect, at once.
  auto spawn = [own, to, id] {
    own->SetContentHidden(false);
    Vec3 place = to->GetWorldPos();
    UiTools::FlySkillIcon(id, place, place, [to, id] { RunManager::GetRoom().PlaceCard(to, CardFactory::Get(id)); });
  };
  EffectBase* effect = PlayEffectAt(0, to->GetWorldPos());
  if (!effect) return spawn();
  RunManager* run = RunManager::current();
  run->Lock();
  effect->SetOnComplete([run, spawn] {
    if (RunManager::current() == run) run->Unlock();
    spawn();
  });
}

// ---------------------------------------------------------------- the revive charm

ReviveProp::ReviveProp(int configId) : PropCard(configId) {
  isRevealable = false;
  isUsable = ignoreGuard = true;
}

void ReviveProp::Init() {
  PropCard::Init();
  marker = nullptr;
}

void ReviveProp::OnEnterCell(Cell* cell) {
  PropCard::OnEnterCell(cell);
  if (!cell) return;
  // One effect serves the prop for as long as it is in play: made at the first cell, then moved
  // along with the prop.
  if (!marker)
    marker = PlayEffectAt(0, cell->GetWorldPos());
  else
    marker->SetPosition(cell->GetWorldPos());
  if (marker) marker->SetVisible(cell->IsOpen() || cell->IsPeeked());
}

void ReviveProp::OnLeaveCell(Cell* cell) {
  PropCard::OnLeaveCell(cell);
  // Only hidden, not given back, so that the next OnEnterCell can move it and show it again.
  if (marker) marker->SetVisible(false);
}

void ReviveProp::OnCellOpened(Cell* cell) {
  PropCard::OnCellOpened(cell);
  if (marker && cell == GetCell()) marker->SetVisible(true);
}

void ReviveProp::Release() {
  PropCard::Release();
  // The effect goes back before the pointer is cleared; a pointer kept past this would move or
  // hide an effect that is no longer the prop's own.
  if (marker) marker->Back();
  marker = nullptr;
}

void ReviveProp::DoUse() {
  PropCard::DoUse();
  // The hero has the revive from this moment; the page is updated only when the icon lands.
  if (Hero* hero = RunHero()) hero->hasRevivePoint = true;
  Cell* at = GetCell();
  Vec3 to = RunView::Game().ReviveIconPos();
  // The row's first effect is the marker, the second plays on arrival. The name is copied because
  // the prop leaves play before the flight ends.
  std::string arrival = Row().effects.size() > 1 ? Row().effects[1] : std::string();
  UiTools::FlySkillIcon(ConfigId(), at ? at->GetWorldPos() : Vec3{}, to, [to, arrival] {
    if (!arrival.empty()) EffectPool::PlayAt(arrival, to, true);
    RunView::Game().UpdateRevive();
  });
  LeavePlay();
}

// ---------------------------------------------------------------- the scattering horn

MonsterScatterer::MonsterScatterer(int configId) : PropCard(configId) { isUsable = true; }

void MonsterScatterer::DoUse() {
  PropCard::DoUse();
  RunManager* run = RunManager::current();
  Room& room = RunManager::GetRoom();
  // A hidden cell chosen for one enemy is not given to the next.
  std::vector<Cell*> hidden = room.FindClosedCells(CellFilter::eNone, TargetSide::enemy);
  int k = 0;
  // The moves start 0.1 s apart, at 0, 0.1 and 0.2 s for three enemies, and each holds a lock of
  // its own until it starts. Once the hidden cells run out the loop ends and the other enemies
  // stay.
  for (Cell* from : room.FindOpenCells(CellFilter::eMonstor, TargetSide::enemy)) {
    Cell* to = Room::Nearest(from, hidden);
    if (!to || !run) break;
    hidden.erase(std::find(hidden.begin(), hidden.end(), to));
    run->Lock();
    run->SetTimeOut(0.1f * static_cast<float>(k++), [run, from, to](float) {
      run->Unlock();
      // Asked again when the timer fires, since the enemy may have died or left its cell during
      // the delay.
      Monster* monster = from->GetMonster();
      if (!monster) return;
      // The move counts the numbers around the cell it left and the one it landed in.
      monster->MoveTo(from, to, 0.3f, nullptr);
    });
  }
  LeavePlay();
}

// ---------------------------------------------------------------- the hourglass

CooldownSweeper::CooldownSweeper(int configId) : PropCard(configId) { isUsable = true; }

void CooldownSweeper::DoUse() {
  PropCard::DoUse();
  RunManager* run = RunManager::current();
  Hero* hero = RunHero();
  if (!run || !hero) return LeavePlay();
  // Shared with the timer, which goes on after this call has returned. The list is fixed now: a
  // card that starts cooling during the sweep gets no share.
  auto cooling = std::make_shared<std::vector<Card*>>();
  for (Card* card : hero->CopyCards())
    if (card && card->GetCdLeft() > 0) cooling->push_back(card);
  for (Cell* cell : RunManager::GetRoom().FindCells(CellFilter::eSkill, TargetSide::enemy))
    if (cell->IsOpen() && !cell->IsGuarded() && cell->HeldCard()->GetCdLeft() > 0) cooling->push_back(cell->HeldCard());
  // What one tick takes off a cooldown: an attribute sum of 2 gives 3.
  int step = hero->QueryAttribute(AttributeKind::eCdAddition, AttributeMergeMode::eAddUp, nullptr) + 1;
  // At least one tick, so that a row without a count still lets the round end.
  int ticks = ValueAt(Row(), 0);
  // Ten ticks come 0.15 s apart. The call after the last tick, here at 1.65 s, finds nothing left
  // and ends the wait. The max keeps a count of 0 from dividing by zero.
  float interval = 1.5f / static_cast<float>(std::max(1, ticks));
  auto left = std::make_shared<int>(ticks);
  // Boxed because the callback has to remove its own timer, whose id is known only once SetTimeOut
  // returns.
  auto timerId = std::make_shared<int>(0);
  run->BeginWait();
  *timerId = run->SetTimeOut(
      interval,
      [run, cooling, step, left, timerId](float) {
        if (*left < 1 || cooling->empty()) {
          TimerUtil::RemoveTimeOut(*timerId);
          run->EndWait();
          return;
        }
        auto pick = cooling->begin() + eng::GameRandom().Range(0, static_cast<int>(cooling->size()));
        Card* card = *pick;
        // A card recycled during the sweep is left untouched and dropped from the list, though the
        // tick is still spent. A card that has cooled down is dropped too, so later ticks go to
        // those still cooling.
        if (!CardFactory::IsPooled(card)) card->ReduceCooldown(step);
        if (CardFactory::IsPooled(card) || card->GetCdLeft() < 1) cooling->erase(pick);
        --*left;
      },
      -1);
  LeavePlay();
}

}  // namespace dungeon
