/*
 * Turns the numbers of an ability's row into attribute answers, buffs, growth and shields. Some
 * abilities only answer queries, while the others wait for an event such as a turn end, a blow or
 * a first entry and then change a monster or the hero. Overrides of Init run the base first and
 * then set the ability's own counters and flags, which makes "once" and "every n actions" count
 * from that reset. A growing shield is counted at round begin, paid at turn end, shown through
 * GetAttribute and worn down in AbsorbAmount.
 */
#include "cards/monsters/attribute_kinds.h"

#include "run/buff.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool IsTheHero(const Actor* other) { return other && other == RunHero(); }

}  // namespace

// A kind that does not belong to the id gets 0. Amounts come from the row, while the yes-or-no
// attributes answer 1.
int AttributeAbility::GetAttribute(AttributeKind kind, Actor* other) {
  using K = AttributeKind;
  switch (ConfigId()) {
    case 10002: return kind == K::eAvoidRate ? Value(0) : 0;
    case 10005: return kind == K::eMagicDamageStatic ? Value(0) : 0;
    // Home is tested first because a monster may have no cell; in a closed cell the extra step
    // cost is 0.
    case 10010: return kind == K::eStepStaticCost && Home() && Home()->IsOpen() ? Value(0) : 0;
    case 10021: return kind == K::eDBuffRefuse ? 1 : 0;
    case 10022: return kind == K::eMustHit ? 1 : 0;
    case 10023: return kind == K::eRealDamage ? 1 : 0;
    case 10046: return kind == K::eMustCrit && GetMonster() && GetMonster()->isAmbush ? 1 : 0;
    case 11002:
      if (!IsTheHero(other)) return 0;
      return kind == K::eAttackMin ? Value(0) : kind == K::eAttackMax ? Value(1) : 0;
    case 11005: return kind == K::eDefence && IsTheHero(other) ? Value(0) : 0;
    default: return 0;
  }
}

// The list starts at value 0 here, as this row holds nothing but buff ids.
bool BuffRefuser::IsBuffRefused(int buffId) { return AttributeAbility::IsBuffRefused(buffId) || ListedFrom(0, buffId); }

void FirstBiteBuff::OnAttackFinished(Actor* target) {
  // isActive marks that the bite is still to come. An attack without a target uses it up too, but
  // a dead monster leaves it untouched.
  if (!isActive || !Alive()) return;
  if (target) target->AddBuff(Value(0), GetMonster());
  isActive = false;
}

void Regeneration::OnTurnOver(bool) {
  // The turn flag is ignored, so healing also follows actions in which the monster had no round of
  // its own.
  if (Awake()) GetMonster()->SetHp(GetMonster()->GetHp() + Value(0));
}

void BossGrowth::Init() {
  MonsterKind::Init();
  RunManager* run = RunManager::current();
  Monster* m = GetMonster();
  int n = run ? run->bossTimes : 0;
  if (!m || n < 1) return;
  // With values 10, 1 and 2 and three boss appearances, both health numbers rise by 30, the lowest
  // attack by 3 and the highest by 6. The bonus is added to what the monster has now, so its
  // numbers must be at their base when Init runs.
  m->SetMaxHp(m->GetMaxHp() + Value(0) * n);
  m->SetHp(m->GetHp() + Value(0) * n);
  m->SetAttackMin(m->GetAttackMin() + Value(1) * n);
  m->SetAttackMax(m->GetAttackMax() + Value(2) * n);
}

void BuffShedder::OnHeroHitBy(Monster* attacker) {
  // The attacker is not compared with this monster: whoever strikes the announced blow, the buffs
  // come off this one.
  if (!attacker || !attacker->isAmbush || !GetMonster()) return;
  for (int buffId : Row().values) GetMonster()->RemoveBuff(buffId);
}

void SpellReaction::OnAfterHitTaken(Actor* attacker) {
  MonsterKind::OnAfterHitTaken(attacker);
  if (!attacker || attacker->damageKind != DamageKind::eMagic || !attacker->damageCard) return;
  // Value 0 is the buff and the card ids follow it: a row of 500, 31, 32 gives buff 500 after
  // magic from card 31 or 32.
  if (ListedFrom(1, attacker->damageCard->ConfigId())) GiveRowBuff(GetMonster(), attacker);
}

void RoomStartBuff::OnRoomChange(bool started) {
  MonsterKind::OnRoomChange(started);
  if (started) GiveRowBuff(GetMonster(), nullptr);
}

void GrowingShield::Init() {
  MonsterKind::Init();
  shield = turnsSeen = 0;
}

void GrowingShield::BeginRound() {
  MonsterKind::BeginRound();
  ++turnsSeen;
}

void GrowingShield::OnTurnOver(bool ownTurn) {
  // With values 3 and 5, the third counted round adds 5 points when it ends, and the count starts
  // again. Points add up over time, and a turn end outside the monster's own round pays nothing.
  if (!ownTurn || turnsSeen < Value(0)) return;
  shield += Value(1);
  turnsSeen = 0;
  PlayEffectAt(0, HomePos());
}

int GrowingShield::GetAttribute(AttributeKind kind, Actor* other) {
  return kind == AttributeKind::eTempDefence && IsTheHero(other) ? shield : 0;
}

void GrowingShield::AbsorbAmount(AttributeKind kind, int& amount, Actor* source) {
  if (kind != AttributeKind::eTempDefence || !IsTheHero(source)) return MonsterKind::AbsorbAmount(kind, amount, source);
  // The shield takes its part first and the rest stays in amount for the caller. A shield of 5
  // against 8 leaves amount 3 and no shield; against 3 it leaves amount 0 and a shield of 2.
  if (amount >= shield) {
    amount -= shield;
    shield = 0;
  } else {
    shield -= amount;
    amount = 0;
  }
}

void FirstEntryAbility::Init() {
  MonsterKind::Init();
  pending = true;
}

void FirstEntryAbility::OnEnterCell(Cell* cell) {
  MonsterKind::OnEnterCell(cell);
  if (!pending || !cell) return;
  // Cleared before the call, so an entry caused by the effect itself cannot set it off again. A
  // null cell does not use up the first entry.
  pending = false;
  OnFirstEntry(cell);
}

void EntryHeroBuff::OnFirstEntry(Cell*) { GiveRowBuff(RunHero(), GetOwner()); }

void EntryRallyBuff::OnFirstEntry(Cell* cell) {
  for (Cell* around : cell->GetRoundNeighbours())
    if (Monster* m = around->GetMonster(); m && (around->IsOpen() || around->IsPeeked())) m->AddBuff(Value(0), GetOwner());
  PlayEffectAt(0, HomePos());
}

void EntrySelfBuff::OnFirstEntry(Cell*) { GiveRowBuff(GetMonster(), GetOwner()); }

void LastStandShield::Init() {
  MonsterKind::Init();
  shieldGiven = false;
}

void LastStandShield::OnTurnOver(bool) {
  Monster* m = GetMonster();
  if (!m || shieldGiven || !Home() || !Home()->IsOpen()) return;
  // The row gives the limit in thousandths: with 300, a monster at exactly 30 percent health gets
  // nothing yet. The flag stays unset until the shield is given, so the test repeats at each turn
  // end.
  if (m->GetHpRatio() * UiTools::kPerMille >= static_cast<float>(Value(0))) return;
  m->SetTempDefence(m->GetBaseTempDefence() + Value(1));
  shieldGiven = true;
}

}  // namespace dungeon
