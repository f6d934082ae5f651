/*
 * Carries out the skills aimed at one cell: a DoUse takes the target cell, opens it where the
 * skill reaches closed cells, and applies numbers from its config row to the monster there. Row
 * values are read by position, and the same position can be a damage number in one class and a
 * buff id in another. Magic, piercing and arrow hits run in a callback that receives the monster,
 * while curses land within DoUse itself.
 */
#include "cards/skills/strike_skills.h"

#include "cards/actions/action_support.h"
#include "run/buff_kinds.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {

using skills::OpenTarget;
using skills::TargetRule;

AimedSkill::AimedSkill(int configId, TargetRule rule) : Skill(configId), rule_(rule) { isUsable = needTarget = true; }

// The base check runs first, and a refusal there skips the target rule. Only the base check
// receives commit.
bool AimedSkill::CanUse(Cell* target, bool commit) {
  return Skill::CanUse(target, commit) && skills::Fits(rule_, AimedCell(target));
}

// ---------------------------------------------------------------- hits

MagicStrike::MagicStrike(int configId, TargetRule rule, ShakeLevel shake) : AimedSkill(configId, rule), shake_(shake) {}

void MagicStrike::DoUse() {
  Cell* target = GetTargetCell();
  // OpenTarget returns the delay for the hit, so the damage waits for as long as the opening asks.
  skills::DelayedHit(target, OpenTarget(target), [this](Monster* m) { Hit(m); });
  UiTools::ShakeScene(shake_);
  Skill::DoUse();
}

void MagicStrike::Hit(Monster* monster) {
  if (Hero* hero = RunHero()) hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
}

void PiercingStrike::DoUse() {
  Cell* target = GetTargetCell();
  skills::DelayedHit(target, OpenTarget(target), [this](Monster* m) {
    if (Hero* hero = RunHero()) hero->DealPhysicalDamage(m, ValueAt(Row(), 0), true);
  });
  Skill::DoUse();
}

void WoundingStrike::DoUse() {
  // The monster is fetched before the base use, and the hit and the buff both go to this same
  // pointer.
  Monster* m = GetTargetCell()->GetMonster();
  Skill::DoUse();
  if (Actor* owner = GetOwner(); owner && m) owner->DealPhysicalDamage(m, ValueAt(Row(), 0), false);
  // InPlay is asked after the damage, so a monster the hit removed gets no buff.
  if (actions::InPlay(m)) skills::AddBuffWithArgs(m, ValueAt(Row(), 1), ArgsAt(Row(), 1), GetOwner());
}

// ---------------------------------------------------------------- curses

void CurseStrike::DoUse() {
  Cell* target = GetTargetCell();
  OpenTarget(target);
  if (Monster* m = target->GetMonster()) m->AddBuff(ValueAt(Row(), 0), GetOwner());
  Skill::DoUse();
}

void SpreadingCurse::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  OpenTarget(target);
  Monster* m = target->GetMonster();
  // dynamic_cast turns null into null, so a cell without a monster and a buff of another class
  // both skip the marking.
  if (auto* dot = dynamic_cast<DamageOverTimeBuff*>(m ? m->AddBuff(ValueAt(Row(), 0), GetOwner()) : nullptr))
    dot->SetSpreading(true);
}

void TouchCurse::DoUse() {
  Monster* m = GetTargetCell()->GetMonster();
  Skill::DoUse();
  if (m) m->AddBuff(ValueAt(Row(), 0), GetOwner());
}

// ---------------------------------------------------------------- the arrow

void ArrowShot::DoUse() {
  Cell* target = GetTargetCell();
  EffectBase* fx = PlayEffectAt(0, GetSlotPosition());
  // With no effect to fly, the strike happens at once. Otherwise even the base use waits for the
  // landing, since Strike is what calls it.
  if (!fx) {
    Strike(target);
    return;
  }
  skills::FlyArrow(fx, GetSlotPosition(), target->GetWorldPos(), [this, fx, target] {
    fx->Back();
    Strike(target);
  });
}

void ArrowShot::Strike(Cell* cell) {
  Skill::DoUse();
  float delay = OpenTarget(cell);
  Monster* m = cell->GetMonster();
  if (!m) return;
  // The buff goes on first, so that the hit (at once or after the delay) lands on a monster that has it.
  skills::AddBuffWithArgs(m, ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
  // A row with one value only gives the buff; with two, the second is the damage.
  if (Row().values.size() > 1) {
    skills::DelayedHit(cell, delay, [this](Monster* hit) {
      if (Hero* hero = RunHero()) hero->DealPhysicalDamage(hit, ValueAt(Row(), 1), false);
    });
  }
}

// ---------------------------------------------------------------- the knock-back

void KnockbackBolt::DoUse() {
  Cell* target = GetTargetCell();
  if (!target->IsOpen()) target->SetPeeked(true);
  skills::AfterTurnHold(0.5f, [this, target] {
    RunManager::GetRoom().RevealCell(target, true, false);
    actions::ShowDust(*target);
    Knock(target);
  });
  UiTools::ShakeScene(ShakeLevel::min);
  Skill::DoUse();
}

void KnockbackBolt::Knock(Cell* cell) {
  Room& room = RunManager::GetRoom();
  // The monster is looked up after the reveal, by position, not remembered from the moment of use.
  Monster* m = room.MonsterAt(cell->pos);
  Hero* hero = RunHero();
  if (!m || !hero) return;
  hero->DealMagicDamage(m, ValueAt(Row(), 0), false, this);
  if (!actions::InPlay(m) || m->RefusesDebuffs()) return;
  // Closed cells are tried first, then open ones. With neither, the monster keeps its place and
  // only the damage counts.
  Cell* dest = room.RandomClosedCell(CellFilter::eNone, TargetSide::enemy);
  if (!dest) dest = room.RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  if (!dest) return;
  m->MoveTo(cell, dest, 0.5f, [m] {
    // On arrival in a closed cell, the numbers shown on its open neighbours go up by one, so a 2
    // becomes a 3.
    Cell* dest = m->GetCell();
    if (!dest || dest->IsOpen()) return;
    for (Cell* around : dest->GetRoundNeighbours())
      if (around->IsOpen()) around->SetShownValue(around->GetShownValue() + 1);
  });
}

}  // namespace dungeon
