/*
 * Plays one blow between two monsters while the run waits, then settles it and queues at most one
 * strike back.
 */
#include "cards/monster_actions.h"

#include "run/cell.h"
#include "run/monster.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// A monster that still stands on the board.
bool InPlay(Monster* m) { return m && !Monster::IsPooled(m) && !m->IsDead() && m->GetCell(); }

}  // namespace

ActionResult MonsterFightAction::Execute() {
  RunManager* run = RunManager::current();
  // Either monster may have died or left the board since the action was queued.
  if (!run || !InPlay(attacker_) || !InPlay(target_)) return ActionResult::Done;
  run->BeginWait();
  attacker_->isAmbush = ambush_;
  attacker_->Attack(target_, 0);
  AudioManager::PlayEffect(UiTools::UI_MonsterAttack);
  Monster* attacker = attacker_;
  Monster* target = target_;
  bool counter = allowCounter_;
  // Captures copies of the members, not the action, which may be gone when the animation ends.
  SimpleCallback finished = run->Guard([run, attacker, target, counter] {
    if (!Monster::IsPooled(attacker) && !Monster::IsPooled(target)) attacker->EndAttack(target);
    run->EndWait();
    // The strike back is queued with allowCounter false, so it is not answered in turn.
    if (counter && InPlay(target) && target->wasHit && target->isActive)
      run->EnqueueAction(std::make_shared<MonsterFightAction>(target, attacker, false, false));
  });
  ICellView* view = RunView::CellView(attacker->GetCell());
  if (!view) {
    // Without a view nothing would call back, and the wait begun above would never end.
    finished();
    return ActionResult::Done;
  }
  view->PlayMonstorAttack(finished);
  if (attacker->isMiss)
    view->PlayMonstorAttackMiss();
  else
    view->PlayMonstorAttackDamage(attacker->damage, attacker->isCrit);
  return ActionResult::Done;
}

}  // namespace dungeon
