/*
 * Resolves blows in two halves: the roll happens at once, the consequences when the animation
 * ends. Between the halves the run is held by BeginWait, and the end callback must release it.
 * Because a monster can die or return to its pool during that time, callbacks test it again before
 * touching it. Follow-up blows are queued as new actions, which check their monsters once more
 * when their turn comes. Callbacks are wrapped in Guard and Once, so they do nothing after the run
 * is over or when an animation ends twice.
 */
#include "cards/actions/attack_actions.h"

#include <memory>
#include <vector>

#include "cards/actions/action_support.h"
#include "cards/families.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

using actions::CurrentRun;
using actions::InPlay;
using actions::Once;

constexpr const char* kAttackEffect = "Effect/prefabe/FX_Com_Attack.prefab";
constexpr const char* kHeroNotFoundEffect = "Effect/MonstorCannotFindHero.prefab";

bool IsLure(Card* card) {
  // The cast gives null both for an empty cell's null card and for a card that is no prop, so
  // callers may pass HeldCard unchecked.
  auto* prop = dynamic_cast<PropCard*>(card);
  return prop && prop->IsUsableByMonster();
}

template <class T>
T* PickRandom(const std::vector<T*>& list) {
  // The list must not be empty. The size is passed as an exclusive upper bound: three entries need
  // an index of 0, 1 or 2.
  return list[static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(list.size())))];
}

// The monster's attack animation on its cell view; done runs when it ends, at once without a view.
void PlayMonsterAttack(Cell* cell, SimpleCallback done) {
  if (ICellView* view = RunView::CellView(cell))
    view->PlayMonstorAttack(std::move(done));
  else
    done();
}

// The attacker rolls its blow on the target and plays it; when the animation ends the blow is finished
// and then afterBlow runs. Nothing of it runs once the run has ended.
void MonsterStrike(RunManager& run, Monster* attacker, Actor* target, bool announce, SimpleCallback afterBlow) {
  // The flag is set before the roll, so it is already in place while Attack and the later
  // EndAttack run.
  attacker->isAmbush = announce;
  attacker->Attack(target, 0);
  AudioManager::PlayEffect(UiTools::UI_MonsterAttack);
  // The cell is read once, so the animation and the damage display go to the same view even if the
  // attacker loses its cell in between.
  Cell* cell = attacker->GetCell();
  // Either monster may have gone back to its pool during the animation. When the target is the
  // hero the cast gives null, and only the attacker is tested.
  SimpleCallback finish = run.Guard([attacker, target] {
    auto* defender = dynamic_cast<Monster*>(target);
    if (!Monster::IsPooled(attacker) && !(defender && Monster::IsPooled(defender))) attacker->EndAttack(target);
  });
  // afterBlow runs even when finish skipped the blow, because it releases the holds that the
  // caller took. Once keeps those holds from being released twice.
  PlayMonsterAttack(cell, Once([finish, after = run.Guard(std::move(afterBlow))] {
    finish();
    after();
  }));
  if (ICellView* view = RunView::CellView(cell)) {
    // The miss flag, damage and critical flag are the results of the Attack call above, so this
    // must come after it.
    if (attacker->isMiss)
      view->PlayMonstorAttackMiss();
    else
      view->PlayMonstorAttackDamage(attacker->damage, attacker->isCrit);
  }
}

}  // namespace

// ---------------------------------------------------------------- the hero strikes

void HeroAttackAction::Redirect() {
  Room& room = RunManager::GetRoom();
  for (Cell* around : room.CollectRoundCells(target_->GetCell())) {
    Monster* guard = around->GetMonster();
    // The first enemy with the ability takes the blow and ends the search. If its cell was still
    // closed it is uncovered, so that the struck monster can be seen.
    if (guard && guard->IsEnemy() && guard->GetCard(UiTools::kAbility10033)) {
      target_ = guard;
      if (!around->IsOpen()) {
        room.RevealCell(around, false, false);
        actions::ShowDust(*around);
      }
      return;
    }
    if (strikeBackAllowed_ && IsLure(around->HeldCard())) strikeBackAllowed_ = false;
  }
}

ActionResult HeroAttackAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // No guard has stepped in yet, so target_ and firstTarget_ are the same monster here, and this
  // test also ensures that the next line finds a cell.
  if (!ctx || !InPlay(target_) || target_->IsFriend()) return ActionResult::Done;
  // Taken before Redirect: the effect plays where the player struck, even when a guard on another
  // cell takes the blow.
  Vec3 effectAt = firstTarget_->GetCell()->GetWorldPos();
  Redirect();
  RunManager* run = ctx.run;
  Hero* hero = ctx.hero;
  run->BeginWait();
  hero->Attack(target_, bonus_);

  // The cell is remembered because the target may have left it by the time the tint is set or
  // removed.
  Cell* struck = target_->GetCell();
  // The blow may end before the tint begins; the picture must not stay red then.
  auto landed = std::make_shared<bool>(false);
  if (target_->isMiss) {
    if (ICellView* view = RunView::CellView(struck)) view->PlayAttackMonstorMiss();
  } else {
    run->SetTimeOut(0.1f, [struck, landed](float) {
      ICellView* view = RunView::CellView(struck);
      if (view && !*landed) view->SetContentRed(true);
    });
  }

  // The members are copied into locals so that the callback does not capture this; the action may
  // be gone when the effect ends.
  Monster* target = target_;
  Monster* first = firstTarget_;
  bool strikeBack = strikeBackAllowed_;
  int bonus = bonus_;
  bool free = free_;
  EffectPool::PlayThen(kAttackEffect, effectAt, true, Once(run->Guard([=] {
    *landed = true;
    if (ICellView* view = RunView::CellView(struck)) view->SetContentRed(false);
    run->EndWait();
    // A monster that left the board meanwhile is someone else's now: the blow is simply over.
    bool kept = !Monster::IsPooled(target);
    // The cost is read before EndAttack, while the blow has not yet changed the target.
    int cost = kept ? target->QueryAttribute(AttributeKind::eStepStaticCost, AttributeMergeMode::eMax, nullptr) : 0;
    if (kept) hero->EndAttack(target);
    // The repeat goes to the first target again, not to the guard, so Redirect looks for a guard
    // anew.
    if (hero->attackAgain && InPlay(first)) {
      run->EnqueueAction(std::make_shared<HeroAttackAction>(first, strikeBack, bonus, true));
      return;
    }
    if (free) return;
    // A blow costs at least one step: an attribute of 0 or 1 gives 1, an attribute of 3 gives 3.
    run->SpendSteps(cost > 1 ? cost : 1);
    // InPlay is asked again because EndAttack may have killed the target. A miss draws no strike
    // back, since wasHit is required.
    if (strikeBack && InPlay(target) && target->wasHit && target->isActive)
      run->EnqueueAction(std::make_shared<MonsterAttackAction>(target, false, true));
  })));
  return ActionResult::Done;
}

// ---------------------------------------------------------------- a monster strikes

ActionResult MonsterAttackAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // A strike queued for a monster that has died or left the board meanwhile does nothing.
  if (!ctx || !InPlay(monster_)) return ActionResult::Done;
  if (monster_->IsFriend()) return ActionResult::Halt;
  RunManager* run = ctx.run;
  Room& room = *ctx.room;
  Cell* cell = monster_->GetCell();

  std::vector<Monster*> occupied, nonEnemies;
  std::vector<Cell*> closed;
  std::vector<Cell*> around = room.CollectCrossCells(cell);
  // The reverse walk fixes the order of the lists, and with it which entry a random index picks.
  for (auto it = around.rbegin(); it != around.rend(); ++it) {
    Cell* c = *it;
    // A closed cell goes on its own list whatever it holds, so a monster still covered is not a
    // candidate for a blow.
    if (!c->IsOpen()) {
      closed.push_back(c);
    } else if (Monster* m = c->GetMonster()) {
      occupied.push_back(m);
      if (!m->IsEnemy()) nonEnemies.push_back(m);
    }
  }

  Monster* target = nullptr;
  // With this buff the choice falls on any neighbouring monster, enemy or not. With neither
  // monsters nor closed cells around, the target stays null and the blow goes on to the hero.
  if (monster_->HasBuff(UiTools::kBuff1020)) {
    if (occupied.empty() && !closed.empty()) {
      // With nobody next to it, the raging monster breaks a closed cell open instead.
      run->BeginWait();
      Cell* broken = PickRandom(closed);
      // No blow is rolled here; the animation only holds the run until it ends.
      PlayMonsterAttack(cell, Once(run->Guard([run] { run->EndWait(); })));
      room.RevealCell(broken, true, false);
      actions::ShowDust(*broken);
      return ActionResult::Done;
    }
    if (!occupied.empty()) target = PickRandom(occupied);
  }
  // This matters only without the buff: with it, a missing target means that occupied is empty,
  // and nonEnemies is a part of that list.
  if (!target && mayHitFriends_ && !nonEnemies.empty()) target = PickRandom(nonEnemies);

  if (target) {
    run->EnqueueAction(std::make_shared<MonsterFightAction>(monster_, target, announce_, true));
    return ActionResult::Done;
  }
  if (ctx.hero->IsHidden()) {
    EffectPool::PlayAt(kHeroNotFoundEffect, cell->GetWorldPos(), true);
    return ActionResult::Done;
  }
  // Both holds are taken before the strike, because without a cell view the callback that releases
  // them runs at once.
  run->BeginWait();
  run->Lock();
  MonsterStrike(*run, monster_, ctx.hero, announce_, [run] {
    run->EndWait();
    run->Unlock();
  });
  return ActionResult::Done;
}

// ---------------------------------------------------------------- a monster strikes another

ActionResult MonsterFightAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // Both monsters are tested again, since either may have died between queuing and execution.
  if (!ctx || !InPlay(attacker_) || !InPlay(defender_)) return ActionResult::Done;
  RunManager* run = ctx.run;
  run->BeginWait();
  Monster* attacker = attacker_;
  Monster* defender = defender_;
  bool strikeBack = strikeBackAllowed_;
  MonsterStrike(*run, attacker, defender, announce_, [run, attacker, defender, strikeBack] {
    run->EndWait();
    // The roles are swapped and the last argument forbids another answer, so an exchange ends
    // after two blows at most: A strikes B, B strikes A.
    if (strikeBack && InPlay(defender) && InPlay(attacker) && defender->wasHit && defender->isActive)
      run->EnqueueAction(std::make_shared<MonsterFightAction>(defender, attacker, false, false));
  });
  return ActionResult::Done;
}

}  // namespace dungeon
