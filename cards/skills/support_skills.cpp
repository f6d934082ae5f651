/*
 * Carries out the skills that need no aimed cell, taking their numbers from the config row by
 * position. Healing, buffs and conjuring are started within DoUse. The barrier and the enchanted
 * blow instead leave state in the skill object, which later hooks read and use up and which Init
 * clears.
 */
#include "cards/skills/support_skills.h"

#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"

namespace dungeon {
namespace {

constexpr int kFewFriendsText = 70084;
constexpr int kNoFreeCellText = 70032;

Vec3 Portrait() { return RunView::Game().HeadPos(); }

}  // namespace

HealSkill::HealSkill(int configId) : Skill(configId) { isUsable = true; }

void HealSkill::DoUse() {
  Skill::DoUse();
  if (Hero* hero = RunHero()) hero->AddHp(ValueAt(Row(), 0), GetCell());
  PlayEffectAt(0, Portrait());
}

// ---------------------------------------------------------------- the barrier

BarrierSkill::BarrierSkill(int configId) : Skill(configId) { isUsable = true; }

void BarrierSkill::Init() {
  Skill::Init();
  absorbLeft = turnsLeft = 0;
  usedThisTurn = false;
}

void BarrierSkill::DoUse() {
  Skill::DoUse();
  usedThisTurn = true;
  // A new use overwrites what is left and does not add to it: 3 left and a row value of 10 give
  // 10, not 13.
  absorbLeft = ValueAt(Row(), 0);
  turnsLeft = ValueAt(Row(), 1);
  // The view is notified after the new numbers are stored, so a read of the attribute from here on
  // sees the new barrier.
  RunView::Game().OnAttributeChange(static_cast<int>(GrowthKind::eDefence), GetSlotPosition());
  PlayEffectAt(0, Portrait());
}

// The turn count decides whether the barrier shows: absorption left over when the turns run out
// reads as 0.
int BarrierSkill::GetAttribute(AttributeKind kind, Actor*) {
  return kind == AttributeKind::eTempDefence && turnsLeft > 0 ? absorbLeft : 0;
}

// The amount is passed by reference and goes back as 0. With 5 left, a hit of 3 leaves 2, and a
// hit of 8 leaves 0 with none of the excess passed on.
void BarrierSkill::AbsorbAmount(AttributeKind kind, int& amount, Actor*) {
  if (turnsLeft < 1 || kind != AttributeKind::eTempDefence) return;
  absorbLeft = amount < absorbLeft ? absorbLeft - amount : 0;
  amount = 0;
}

// The round of use is not counted. With a row value of 2, turnsLeft is still 2 after that round,
// then 1, then 0.
void BarrierSkill::EndRound() {
  bool counts = !usedThisTurn;
  usedThisTurn = false;
  Skill::EndRound();
  if (counts && turnsLeft > 0) --turnsLeft;
}

// ---------------------------------------------------------------- the enchanted blow

EnchantedBlow::EnchantedBlow(int configId) : Skill(configId) { isUsable = true; }

void EnchantedBlow::Init() {
  Skill::Init();
  armed = false;
}

void EnchantedBlow::DoUse() {
  Skill::DoUse();
  armed = true;
}

// Plays the effect only and leaves the blow armed, because OnAttackFinished still needs the flag
// to give the buff.
void EnchantedBlow::OnHitDealt(Actor* target) {
  auto* m = dynamic_cast<Monster*>(target);
  if (armed && m && m->damageKind == DamageKind::eRegular && m->GetCell()) PlayEffectAt(1, m->GetCell()->GetWorldPos());
}

void EnchantedBlow::OnAttackFinished(Actor* target) {
  // An attack without a target, or on one whose damageKind is not regular, does not use up the
  // blow; it stays armed for a later attack.
  if (!armed || !target || target->damageKind != DamageKind::eRegular) return;
  // Disarmed before the buff is added, so whatever AddBuff sets off finds the flag already down.
  armed = false;
  target->AddBuff(ValueAt(Row(), 0), GetOwner());
}

// ---------------------------------------------------------------- buffs and cooldowns

CooldownBoost::CooldownBoost(int configId) : Skill(configId) { isUsable = true; }

void CooldownBoost::DoUse() {
  // In the other order the skill would also advance the cooldown it has just started.
  if (Hero* hero = RunHero()) hero->AdvanceCooldowns(ValueAt(Row(), 0));
  Skill::DoUse();
}

SelfBuffSkill::SelfBuffSkill(int configId) : Skill(configId) { isUsable = true; }

void SelfBuffSkill::DoUse() {
  Skill::DoUse();
  skills::AddBuffWithArgs(GetOwner(), ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
}

void HeroBuffSkill::DoUse() {
  Skill::DoUse();
  skills::AddBuffWithArgs(RunHero(), ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
  PlayEffectAt(0, Portrait());
}

BloodPact::BloodPact(int configId) : Skill(configId) { isUsable = true; }

void BloodPact::DoUse() {
  Skill::DoUse();
  // Value 0 is the price and value 1 the buff: 12 hit points and a price of 3 leave 9.
  if (Hero* hero = RunHero()) hero->SetHp(hero->GetHp() - ValueAt(Row(), 0));
  skills::AddBuffWithArgs(GetOwner(), ValueAt(Row(), 1), ArgsAt(Row(), 1), GetOwner());
  PlayEffectAt(0, Portrait());
}

RallySkill::RallySkill(int configId) : Skill(configId) { isUsable = true; }

bool RallySkill::CanUse(Cell* target, bool commit) {
  if (!Skill::CanUse(target, commit)) return false;
  auto friends = RunManager::GetRoom().FindOpenCells(CellFilter::eMonstor, TargetSide::friendly);
  // Exactly the required number is enough: with a value of 2, two friendly monsters pass and one
  // is refused.
  if (static_cast<int>(friends.size()) < ValueAt(Row(), 0)) return skills::Refuse(commit, kFewFriendsText);
  return true;
}

void RallySkill::DoUse() {
  Skill::DoUse();
  Hero* hero = RunHero();
  if (!hero) return;
  hero->AddHp(ValueAt(Row(), 1), GetCell());
  hero->SetTempDefence(hero->GetBaseTempDefence() + ValueAt(Row(), 2));
  skills::AddBuffWithArgs(hero, ValueAt(Row(), 3), ArgsAt(Row(), 3), GetOwner());
}

// ---------------------------------------------------------------- conjuring

CardConjurer::CardConjurer(int configId) : Skill(configId) { isUsable = true; }

// The random cell is drawn only to learn whether one exists; DoUse draws its own.
bool CardConjurer::HasRoom(bool commit) const {
  if (RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy)) return true;
  return skills::Refuse(commit, kNoFreeCellText);
}

bool CardConjurer::CanUse(Cell* target, bool commit) { return HasRoom(commit) && Skill::CanUse(target, commit); }

// The base check comes first here, so its refusal ends the test before HasRoom can show its tip.
bool CardConjurerAlt::CanUse(Cell* target, bool commit) { return Skill::CanUse(target, commit) && HasRoom(commit); }

void CardConjurer::DoUse() {
  Skill::DoUse();
  Cell* c = RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  Card* card = c ? CardFactory::Get(ValueAt(Row(), 0)) : nullptr;
  // Without a free cell or a card nothing is conjured, though the base use has already run.
  if (!card) return;
  // The callback settles who holds the card: it goes either into the room or back to the factory.
  skills::PopIntoCell(c, card->Row().icon, [c, card] {
    // A cell that something else filled meanwhile keeps what it holds.
    if (c->IsEmpty())
      RunManager::GetRoom().PutCard(c->pos, card);
    else
      CardFactory::Recycle(card);
  });
}

}  // namespace dungeon
