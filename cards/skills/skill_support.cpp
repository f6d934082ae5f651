/*
 * Supplies the targeting and timing that the skills build on. AfterHold carries the timed work: it
 * takes a hold on the run, starts a timer, runs the work and then lets the hold go; without a
 * current run the work is dropped. An area attack chains the helpers: AreaOf lists the cells,
 * OpenTarget opens each one and answers a delay, and DelayedHit lands the blow after it under a
 * turn hold.
 */
#include "cards/skills/skill_support.h"

#include <cmath>
#include <memory>

#include "cards/actions/action_support.h"
#include "data/language_table.h"
#include "run/buff.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon::skills {
namespace {

constexpr float kUnseenHitDelay = 0.5f;
constexpr float kPopSeconds = 0.2f;

enum class Hold { turnEnd, queue };

void AfterHold(Hold hold, float seconds, SimpleCallback work) {
  RunManager* run = RunManager::current();
  if (!run) return;
  auto release = [hold](RunManager& r) { hold == Hold::turnEnd ? r.EndWait() : r.Unlock(); };
  hold == Hold::turnEnd ? run->BeginWait() : run->Lock();
  int serial = run->Serial();
  // The hold is released after the work, so a hold that the work takes itself overlaps this one
  // and leaves no gap in the waiting.
  run->SetTimeOut(seconds, [serial, release, work = std::move(work)](float) {
    work();
    // The work may have ended the run; a later run holds nothing of this one.
    RunManager* now = RunManager::current();
    if (now && now->Serial() == serial) release(*now);
  });
}

}  // namespace

bool Fits(TargetRule rule, const Cell* cell) {
  if (!cell) return false;
  bool monster = cell->GetMonster() != nullptr;
  switch (rule) {
    case TargetRule::A:
      // A closed cell passes whether or not it hides a monster, so the choice gives nothing away;
      // an opened empty cell fails all three rules.
      return cell->IsOpen() ? monster : cell->CanOpen();
    case TargetRule::B:
      return cell->CanOpen() && (!cell->IsOpen() || monster);
    case TargetRule::C:
      return (cell->IsOpen() || cell->IsPeeked()) && monster;
  }
  return false;
}

float OpenTarget(Cell* cell) {
  if (!cell || cell->IsOpen()) return 0;
  // Read before the reveal, which may change the mark that decides the delay.
  bool marked = cell->IsPeeked();
  RunManager::GetRoom().RevealCell(cell, true, false);
  actions::ShowDust(*cell);
  return marked ? 0 : kUnseenHitDelay;
}

void AfterTurnHold(float seconds, SimpleCallback work) {
  // Runs inside the caller's own call, with no hold and no need for a run, so the work is done
  // when this returns.
  if (seconds <= 0) {
    work();
    return;
  }
  AfterHold(Hold::turnEnd, seconds, std::move(work));
}

void AfterQueueHold(float seconds, SimpleCallback work) { AfterHold(Hold::queue, seconds, std::move(work)); }

void DelayedHit(Cell* cell, float delay, std::function<void(Monster*)> hit) {
  Monster* m = cell ? cell->GetMonster() : nullptr;
  if (!m) return;
  AfterTurnHold(delay, [cell, m, hit = std::move(hit)] {
    // The pointer alone is not enough: the monster may have been replaced in the cell or have left
    // play during the delay.
    if (cell->GetMonster() == m && actions::InPlay(m)) hit(m);
  });
}

std::vector<Cell*> AreaOf(Cell* cell) {
  if (!cell) return {};
  std::vector<Cell*> area = RunManager::GetRoom().CollectRoundCells(cell);
  area.push_back(cell);
  return area;
}

void SweepArea(Cell* centre, const std::function<void(Monster*)>& hit) {
  for (Cell* cell : AreaOf(centre)) {
    cell->SetHighlighted(false);
    // Each cell has its own delay: monsters already open or marked are hit during this loop, while
    // those just uncovered are hit half a second later.
    float delay = OpenTarget(cell);
    DelayedHit(cell, delay, hit);
  }
}

void MoveAreaHighlight(Cell* oldCell, Cell* newCell) {
  // The old area is cleared first because the two overlap: a step of one column inside the room
  // shares 6 of the 9 cells, which would go dark in the opposite order.
  for (Cell* cell : AreaOf(oldCell)) cell->SetHighlighted(false);
  for (Cell* cell : AreaOf(newCell)) cell->SetHighlighted(true);
}

Buff* AddBuffWithArgs(Actor* target, int buffId, const std::vector<int>& args, Actor* source) {
  Buff* buff = target ? target->AddBuff(buffId, source) : nullptr;
  // With no arguments the buff keeps the values it came with.
  if (buff && !args.empty()) buff->SetValues(args);
  return buff;
}

Cell* MarkRandomEnemy() {
  Room& room = RunManager::GetRoom();
  if (Cell* hidden = room.RandomClosedCell(CellFilter::eMonstor, TargetSide::enemy)) {
    // Only a hidden cell needs the mark; the two fallbacks below return their cell unchanged.
    hidden->SetPeeked(true);
    return hidden;
  }
  if (Cell* marked = room.RandomPeekedCell(CellFilter::eMonstor, TargetSide::enemy)) return marked;
  return room.RandomOpenCell(CellFilter::eMonstor, TargetSide::enemy);
}

bool Refuse(bool commit, int textId) {
  if (commit) UiTools::ShowFlyTips(LanguageTable::GetText(textId));
  return false;
}

void PopIntoCell(Cell* cell, const std::string& iconPath, SimpleCallback place) {
  IFlyImage* image = EffectPool::Shared().TakeImage(iconPath);
  if (image) {
    image->SetPosition(cell->GetWorldPos());
    // Zero seconds sets the double size at once; the next call shrinks it over the same 0.2 s that
    // the placing waits.
    image->ScaleTo(2.0f, 0);
    image->ScaleTo(1.0f, kPopSeconds);
  }
  // A missing picture changes nothing else: the placing still runs after the same wait.
  AfterTurnHold(kPopSeconds, [cell, image, place = std::move(place)] {
    place();
    if (image) EffectPool::Shared().ReturnImage(image);
    actions::ShowDust(*cell);
  });
}

void FlyArrow(EffectBase* fx, Vec3 from, Vec3 to, SimpleCallback landed) {
  float dx = to.x - from.x;
  float dy = to.y - from.y;
  fx->TurnToward(from, to);
  fx->SetPosition(from);
  RunManager* run = RunManager::current();
  if (!run) return;
  run->BeginWait();
  // The time follows the distance in x and y: 3 across and 4 up make 5 units, so 0.5 s.
  fx->MoveTo(to, 0.1f * std::hypot(dx, dy), run->Guard([run, landed = std::move(landed)] {
    run->EndWait();
    landed();
  }));
}

}  // namespace dungeon::skills
