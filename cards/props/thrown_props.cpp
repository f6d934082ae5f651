/*
 * Handles props aimed at a monster in sight and props that wait in their cell for a monster to set
 * them off. A thrown prop passes CanUse, flies, and in OnLanded lets its kind's ActOn work on the
 * monster before it is recycled. A trap notes its victim in OnMonsterMoved and fires its DoUse
 * from a timer. Because time passes between the aim or the trigger and the effect, the monster is
 * looked up or checked again before it is touched, and the prop is spent even if the monster is
 * gone.
 */
#include "cards/props/thrown_props.h"

#include <algorithm>
#include <string>

#include "cards/actions/action_support.h"
#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {

constexpr float kTrapDelay = 0.2f;
// With the pause at the monster, the thief's trip takes 0.5 + 0.5 + 0.5 = 1.5 s.
constexpr float kThiefFlightSeconds = 0.5f;
constexpr float kThiefWaitSeconds = 0.5f;
constexpr int kNothingCarriedText = 70106;

bool IsVisibleMonsterCell(const Cell* cell) { return cell && (cell->IsOpen() || cell->IsPeeked()) && cell->GetMonster(); }

// ---------------------------------------------------------------- thrown at a monster

ThrownAtMonster::ThrownAtMonster(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool ThrownAtMonster::CanUse(Cell* target, bool commit) {
  return PropCard::CanUse(target, commit) && IsVisibleMonsterCell(AimedCell(target));
}

void ThrownAtMonster::OnLanded(Cell*, Cell* target) {
  // Called on the base by name: this class's own DoUse would throw the prop again.
  PropCard::DoUse();
  // The monster may have died or left during the flight: the prop is spent all the same.
  if (Monster* monster = target->GetMonster(); monster && actions::InPlay(monster)) ActOn(monster, target);
  // A marked cell is still closed here. It opens after the act, whether or not the monster is
  // still there.
  if (!target->IsOpen() && target->IsPeeked()) {
    RunManager::GetRoom().OpenCell(target, true, false);
    actions::ShowDust(*target);
  }
  // Comes last, since ActOn reads the row and the owner of this prop.
  CardFactory::Recycle(this);
}

void ThrownBuffProp::ActOn(Monster* monster, Cell*) {
  skills::AddBuffWithArgs(monster, ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
}

void ShieldBreaker::ActOn(Monster* monster, Cell*) {
  int shield = monster->spareValue;
  // Cleared before the blow, so a shield of 12 becomes 12 damage that does not meet that same
  // shield.
  monster->spareValue = 0;
  if (Hero* hero = RunHero()) hero->DealMagicDamage(monster, shield, false, this);
  UiTools::ShakeScene(ShakeLevel::min);
}

void ThrownHex::ActOn(Monster* monster, Cell* target) {
  if (Hero* hero = RunHero()) hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
  // The damage may have killed the monster, so the cell is asked again instead of using the old
  // pointer.
  if (Monster* still = target->GetMonster()) still->AddBuff(ValueAt(Row(), 1), GetOwner());
}

void ThrownDrain::ActOn(Monster* monster, Cell* target) {
  Hero* hero = RunHero();
  if (!hero) return;
  // The heal is the row's full number, not the health the monster really loses: with 10 in the
  // row, a monster with 3 left still heals for 10.
  hero->AddHp(ValueAt(Row(), 0), target);
  hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
}

// ---------------------------------------------------------------- the shield crusher

ShieldCrusher::ShieldCrusher(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool ShieldCrusher::CanUse(Cell* target, bool) { return IsVisibleMonsterCell(AimedCell(target)); }

void ShieldCrusher::DoUse() {
  PropCard::DoUse();
  Cell* target = GetTargetCell();
  Monster* monster = target ? target->GetMonster() : nullptr;
  int amount = ValueAt(Row(), 0);
  // Without a monster or a shield nothing is taken off, but the prop is still spent.
  if (monster && monster->spareValue > 0) {
    // Never below zero: a shield of 5 against 8 ends at 0.
    monster->spareValue = std::max(0, monster->spareValue - amount);
    monster->OnDamageBlocked(GetOwner(), amount);
  }
  LeavePlay();
}

// ---------------------------------------------------------------- the card thief

CardThief::CardThief(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool CardThief::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  if (!IsVisibleMonsterCell(cell)) return false;
  // The visibility test above has made sure that there is a monster to ask.
  return cell->GetMonster()->GetCarriedCard() ? true : skills::Refuse(commit, kNothingCarriedText);
}

void CardThief::DoUse() {
  PropCard::DoUse();
  Cell* own = GetCell();
  Cell* target = GetTargetCell();
  RunManager* run = RunManager::current();
  if (!own || !target || !run) return;
  // The thief leaves its cell before it flies, which frees the place for the stolen card. From
  // here on no cell holds it, so the last callback has to recycle it.
  if (own->HeldCard() == this) own->TakeCard();
  std::string icon = Row().icon;
  run->BeginWait();
  auto bringBack = [this, run, own, target, icon](float) {
    Monster* monster = target->GetMonster();
    // Read on arrival and not at the aim. If the monster has gone by then, stolen is null and the
    // icon flies back all the same.
    Card* stolen = monster ? monster->GetCarriedCard() : nullptr;
    if (monster) monster->SetCarriedCard(nullptr);
    EffectPool::FlyImage(icon, target->GetWorldPos(), own->GetWorldPos(), kThiefFlightSeconds,
                         run->Guard([this, run, own, stolen] {
                           // The wait begun before the first flight lasts through the pause and
                           // the way back.
                           run->EndWait();
                           RunManager::GetRoom().PlaceCard(own, stolen);
                           CardFactory::Recycle(this);
                         }));
  };
  EffectPool::FlyImage(icon, own->GetWorldPos(), target->GetWorldPos(), kThiefFlightSeconds,
                       run->Guard([run, bringBack] { run->SetTimeOut(kThiefWaitSeconds, bringBack); }));
}

// ---------------------------------------------------------------- the hatching seed

HatchingProp::HatchingProp(int configId) : PropCard(configId) { ignoreGuard = true; }

void HatchingProp::OnAfterHitTaken(Actor* attacker) {
  PropCard::OnAfterHitTaken(attacker);
  auto* monster = dynamic_cast<Monster*>(attacker);
  Cell* at = GetCell();
  // Only a monster with isAmbush set hatches the seed; for another kind of actor the cast gives
  // null.
  if (!monster || !monster->isAmbush || !at) return;
  Room& room = RunManager::GetRoom();
  // The seed is taken out before the monster goes in. The cell is held in at, and the prop is
  // recycled only after its row and effect have been used.
  room.PutCard(at, nullptr);
  room.PutMonster(at, Monster::Get(ValueAt(Row(), 0)));
  PlayEffectAt(0, at->GetWorldPos());
  CardFactory::Recycle(this);
}

// ---------------------------------------------------------------- traps

SprungTrap::SprungTrap(int configId) : PropCard(configId) {
  isRevealable = false;
  ignoreGuard = true;
}

void SprungTrap::Init() {
  PropCard::Init();
  // Cleared at each Init, so that the trap can spring again and keeps no victim from an earlier
  // use.
  trapVictim = nullptr;
  sprung = false;
}

void SprungTrap::OnMonsterMoved(Monster* monster, Cell*) {
  RunManager* run = RunManager::current();
  // A trap springs once: a second hit before it has fired would spend it twice.
  if (sprung || !run) return;
  sprung = true;
  trapVictim = monster;
  PlayEffectAt(0, GetPosition());
  run->Lock();
  run->SetTimeOut(kTrapDelay, [this, run](float) {
    // The lock is given back even when the trap was recycled during the delay; only the firing is
    // skipped then.
    run->Unlock();
    if (!CardFactory::IsPooled(this)) DoUse();
  });
}

void BuffTrap::DoUse() {
  PropCard::DoUse();
  // The victim may have died within the delay; the trap is used up either way.
  if (trapVictim && actions::InPlay(trapVictim)) trapVictim->AddBuff(ValueAt(Row(), 0), GetOwner());
  LeavePlay();
}

void BlastTrap::DoUse() {
  PropCard::DoUse();
  Room& room = RunManager::GetRoom();
  Hero* hero = RunHero();
  if (Cell* at = GetCell())
    for (Cell* cell : room.CollectRoundCells(at)) {
      // Opened before the monster is looked up, so one that was hidden is hit like those in sight.
      if (!cell->IsOpen()) room.RevealCell(cell, true, false);
      if (Monster* monster = cell->GetMonster(); monster && hero) hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
    }
  LeavePlay();
}

}  // namespace dungeon
