/*
 * Resolves fights and keeps the buffs and cards an actor carries. Attack, DealPhysicalDamage and
 * DealMagicDamage work out one hit on the attacker's own record, copy it to the target, let
 * TakeHit lower the target's hit points and then notify the attacker's buffs and cards; EndAttack
 * runs the closing reactions. QueryAttribute gathers what buffs and cards contribute on either
 * side. Reactions may remove buffs during a pass, so the passes use WalkBackward or WalkForward,
 * and a removed buff goes straight back to BuffFactory.
 */
#include "run/actor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/card.h"
#include "run/card_factory.h"
#include "data/board_tables.h"
#include "engine/core/safe_math.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/buff.h"
#include "run/buff_factory.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool Holds(const std::vector<Buff*>& list, const Buff* buff) {
  return std::find(list.begin(), list.end(), buff) != list.end();
}

}  // namespace

// The hooks run after the new value is stored, so they can read the clamped result but receive the
// requested change. With 5 hit points, SetHp(-3) stores 0 and reports a loss of 8. Setting the
// current value again calls no hook.
void Actor::SetHp(int value) {
  int old = hp.GetValue();
  if (value == old) return;
  hp.SetValue(value);
  if (value < old) {
    int loss = old - value;
    if (regainEnabled) regainHp = old - static_cast<int>(std::floor(regainRatio * static_cast<float>(loss)));
    OnHpLost(loss);
  } else {
    OnHpGained(value - old);
  }
  dirty = true;
}

void Actor::SetMaxHp(int value) {
  hp.SetMax(value);
  dirty = true;
}

void Actor::SetAttackMin(int v) {
  attackMin = v;
  dirty = true;
}

void Actor::SetAttackMax(int v) {
  attackMax = v;
  dirty = true;
}

void Actor::SetTempDefence(int v) {
  tempDefence = v;
  dirty = true;
}

// Each end is raised to at least 1 after the bonuses. With attackMin 3, attackMax 5, eAttack 2 and
// eAttackMax 1 the ends are 5 and 8, answered as (5, 3).
std::pair<int, int> Actor::GetAttackRange(Actor* other) {
  int a = QueryAttribute(AttributeKind::eAttack, AttributeMergeMode::eAddUp, other);
  int b = QueryAttribute(AttributeKind::eAttackMin, AttributeMergeMode::eAddUp, other);
  int c = QueryAttribute(AttributeKind::eAttackMax, AttributeMergeMode::eAddUp, other);
  int lo = std::max(attackMin + a + b, 1);
  int hi = std::max(attackMax + a + c, 1);
  return {lo, hi - lo};
}

int Actor::GetTempDefence() {
  return eng::SaturatingAdd(tempDefence, QueryAttribute(AttributeKind::eTempDefence, AttributeMergeMode::eAddUp, nullptr));
}

int Actor::GetHitRate() {
  return hitRate + QueryAttribute(AttributeKind::eHitRate, AttributeMergeMode::eAddUp, nullptr);
}

int Actor::GetAvoidRate() {
  return avoidRate + QueryAttribute(AttributeKind::eAvoidRate, AttributeMergeMode::eAddUp, nullptr);
}

void Actor::SetRegainEnabled(bool on) {
  regainEnabled = on;
  if (!on) {
    regainHp = 0;
    regainRatio = 0;
  }
  dirty = true;
}

// ---------------------------------------------------------------- buffs

Buff* Actor::AddBuff(int buffId, Actor* source) {
  const std::string idText = std::to_string(buffId);
  if (IsDead()) {
    eng::LogWarning("buff's host is dead with buff id " + idText);
    return nullptr;
  }
  const BuffRow& row = BuffTable::GetById(buffId);
  if (row.id == 0) {
    eng::LogError("buff config row not found with id " + idText);
    return nullptr;
  }
  if (IsBuffRefused(buffId)) {
    eng::LogWarning("buff is refused with id " + idText);
    return nullptr;
  }
  if (row.isDebuff && RefusesDebuffs()) {
    eng::LogWarning("Actor DBuff refused id = " + idText);
    return nullptr;
  }
  if (Buff* existing = GetBuff(buffId)) {
    switch (row.stackMode) {
      case BuffStackMode::custom:
        if (!existing->AcceptReplace(row)) {
          eng::LogWarning("new buff has be canceled by custom type with id = " + idText);
          return nullptr;
        }
        // Removal hands the old object to the pool, so the Get below may return that same object
        // for the new buff.
        RemoveBuff(buffId);
        eng::LogWarning("old buff has be drop by custom type with id = " + idText);
        break;
      case BuffStackMode::dropOld:
        RemoveBuff(buffId);
        eng::LogWarning("old buff has be drop and new be added with id = " + idText);
        break;
      case BuffStackMode::dropNew:
        eng::LogWarning("has same buff with id = " + idText);
        return nullptr;
      // Other modes let several buffs of one id stand side by side; GetBuff then finds the oldest,
      // while RemoveBuff by id takes them all.
      default:
        break;
    }
  }
  Buff* buff = BuffFactory::Get(buffId);
  if (!buff) {
    eng::LogError("buff is null from id " + idText);
    return nullptr;
  }
  // Init runs before the buff is in the list, so attribute queries made during it do not count
  // this buff, and a RemoveBuff called from it would do nothing.
  buff->Init(this, source);
  buffs.push_back(buff);
  dirty = true;
  return buff;
}

Buff* Actor::GetBuff(int id) const {
  for (Buff* b : buffs)
    if (b->ConfigId() == id) return b;
  return nullptr;
}

bool Actor::HasDebuff() const {
  return std::any_of(buffs.begin(), buffs.end(), [](Buff* b) { return b->Row().isDebuff; });
}

void Actor::RemoveBuff(Buff* buff) {
  // A buff may ask for its own removal after Die has emptied the list; without this check it would
  // still be sent to the pool.
  if (!buff || !Holds(buffs, buff)) return;
  buff->OnRemove();
  BuffFactory::Recycle(buff);
  auto it = std::find(buffs.begin(), buffs.end(), buff);
  if (it != buffs.end()) buffs.erase(it);
  dirty = true;
}

void Actor::RemoveBuffs(const std::vector<Buff*>& which) {
  for (Buff* b : which) RemoveBuff(b);
}

void Actor::RemoveBuff(int id) {
  // Gathered first, since each removal erases from the list being read.
  std::vector<Buff*> which;
  for (Buff* b : buffs)
    if (b->ConfigId() == id) which.push_back(b);
  RemoveBuffs(which);
}

void Actor::RemoveDebuffs() {
  std::vector<Buff*> which;
  for (Buff* b : buffs)
    if (b->Row().isDebuff) which.push_back(b);
  RemoveBuffs(which);
}

void Actor::ClearBuffs() {
  // Entries stay listed until the clear below; one that another's OnRemove has already removed is
  // skipped, so it is not recycled twice.
  WalkForward(buffs, [](Buff* b) {
    b->OnRemove();
    BuffFactory::Recycle(b);
  });
  buffs.clear();
  dirty = true;
}

void Actor::DropBuffs() { buffs.clear(); }

// ---------------------------------------------------------------- reactions and queries

void Actor::AddHp(int amount, Cell*) {
  if (amount != 0) SetHp(eng::SaturatingAdd(GetHp(), amount));
}

void Actor::RemoveCard(Card* card) {
  if (!card) return;
  card->OnRemove();
  auto it = std::find(cards.begin(), cards.end(), card);
  if (it != cards.end()) cards.erase(it);
  CardFactory::Recycle(card);
}

Card* Actor::GetCard(int configId) {
  for (Card* c : cards)
    if (c->ConfigId() == configId) return c;
  return nullptr;
}

bool Actor::IsBuffRefused(int buffId) {
  return std::any_of(cards.begin(), cards.end(), [&](Card* c) { return c->IsBuffRefused(buffId); });
}

bool Actor::RefusesDebuffs() {
  return QueryAttribute(AttributeKind::eDBuffRefuse, AttributeMergeMode::eMax, nullptr) > 0;
}

int Actor::QueryAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other) {
  AttributeMerge merge(mode);
  // Plain index loops without the size check of WalkBackward: GetAttribute must not add or remove
  // buffs or cards.
  for (std::size_t i = buffs.size(); i > 0; --i) merge.Add(buffs[i - 1]->GetAttribute(kind, other));
  for (std::size_t i = cards.size(); i > 0; --i) merge.Add(cards[i - 1]->GetAttribute(kind, other));
  return merge.Result();
}

void Actor::BeginRound() {
  WalkBackward(buffs, [](Buff* b) { b->BeginRound(); });
  WalkBackward(cards, [](Card* c) { c->BeginRound(); });
  damage = 0;
  damageCard = nullptr;
  isCrit = false;
  isMiss = false;
}

void Actor::EndRound() {
  WalkBackward(buffs, [](Buff* b) { b->EndRound(); });
  WalkBackward(cards, [](Card* c) { c->EndRound(); });
}

void Actor::AdvanceCooldowns(int steps) {
  WalkForward(cards, [&](Card* c) { c->ReduceCooldown(steps); });
}

void Actor::NotifyHitDealt(Actor* target) {
  // Cleared before the reactions and before NotifyAttackFinished, where a buff may set it to ask
  // for another attack.
  attackAgain = false;
  WalkBackward(buffs, [&](Buff* b) { b->OnHitDealt(target); });
  WalkBackward(cards, [&](Card* c) { c->OnHitDealt(target); });
}

void Actor::NotifyAttackFinished(Actor* target) {
  WalkBackward(buffs, [&](Buff* b) { b->OnAttackFinished(target); });
  WalkBackward(cards, [&](Card* c) { c->OnAttackFinished(target); });
}

void Actor::TakeHit(Actor* attacker) {
  wasHit = true;
  WalkBackward(buffs, [&](Buff* b) { b->OnHitTaken(attacker); });
  WalkForward(cards, [&](Card* c) { c->OnHitTaken(attacker); });
  // SetHp returns early on an unchanged value, so a hit of 0 calls OnHpLost directly and the hook
  // still hears of it.
  if (damage != 0)
    SetHp(GetHp() - damage);
  else
    OnHpLost(0);
}

void Actor::AfterHitTaken(Actor* attacker) {
  // Only a survived hit gets these reactions; buffs that count hits or wake their host rely on
  // that.
  if (IsDead()) return;
  WalkBackward(buffs, [&](Buff* b) { b->OnAfterHitTaken(attacker); });
  WalkForward(cards, [&](Card* c) { c->OnAfterHitTaken(attacker); });
}

void Actor::AbsorbAmount(AttributeKind kind, int& amount, Actor* other) {
  if (amount < 1) return;
  WalkBackward(buffs, [&](Buff* b) {
    if (amount > 0) b->AbsorbAmount(kind, amount, other);
  });
  if (amount < 1) return;
  WalkBackward(cards, [&](Card* c) {
    if (amount > 0) c->AbsorbAmount(kind, amount, other);
  });
}

// Replaces the target's own record, so it has to follow the last change to damage and precede
// TakeHit, which reads the target's copy.
void Actor::CopyHitTo(Actor* target) const {
  target->isMiss = isMiss;
  target->damage = damage;
  target->damageKind = damageKind;
  target->damageCard = damageCard;
  target->isCrit = isCrit;
}

// Works on this actor's damage in order: flat defence, absorbing buffs and cards, then the
// target's own tempDefence. Damage 10 against defence 3 leaves 7; absorbers taking 2 leave 5; a
// tempDefence of 8 falls to 3 and damage ends at 0. OnDamageBlocked hears 7, because what flat
// defence removed is not counted.
void Actor::ApplyDefence(Actor* target, Actor* attacker) {
  int rest = damage - target->QueryAttribute(AttributeKind::eDefence, AttributeMergeMode::eAddUp, attacker);
  damage = rest;
  if (rest <= 0) {
    damage = 0;
    return;
  }
  target->AbsorbAmount(AttributeKind::eTempDefence, damage, attacker);
  int blocked = rest - damage;
  if (damage < 1) {
    damage = 0;
  } else if (target->tempDefence >= 1) {
    target->tempDefence = damage < target->tempDefence ? target->tempDefence - damage : 0;
    target->dirty = true;
    blocked += damage;
    damage = 0;
  }
  if (blocked >= 1) target->OnDamageBlocked(attacker, blocked);
}

// Does not end the attack: AfterHitTaken and NotifyAttackFinished wait for EndAttack, which the
// two damage methods below reach themselves.
void Actor::Attack(Actor* target, int bonus) {
  isCrit = false;
  damageCard = nullptr;
  damageKind = DamageKind::eRegular;
  damage = 0;
  bool hit = QueryAttribute(AttributeKind::eMustHit, AttributeMergeMode::eMax, nullptr) > 0;
  if (!hit) {
    // Each rate is capped at 1000 before the subtraction: hit rate 1200 against avoid rate 300
    // gives 700 per mille, not 900. At 0 or less the attack misses without a roll.
    int chance = std::min(GetHitRate(), 1000) - std::min(target->GetAvoidRate(), 1000);
    hit = chance > 0 && UiTools::RollPerMille(chance);
  }
  if (hit) {
    auto [lo, length] = GetAttackRange(target);
    int roll = eng::GameRandom().Range(lo, lo + length + 1);
    damage = bonus + roll + target->QueryAttribute(AttributeKind::eBeAttackAppend, AttributeMergeMode::eAddUp, nullptr);
    bool crit = QueryAttribute(AttributeKind::eMustCrit, AttributeMergeMode::eMax, nullptr) > 0;
    if (!crit) crit = UiTools::RollPerMille(critRate);
    if (crit) {
      isCrit = true;
      // Doubled before defence: roll 6, bonus 1 and append 2 make 9, a critical hit makes 18, and
      // defence 5 then leaves 13.
      damage *= 2;
    }
    if (QueryAttribute(AttributeKind::eRealDamage, AttributeMergeMode::eMax, nullptr) < 1) ApplyDefence(target, this);
    isMiss = false;
  } else {
    isMiss = true;
    eng::LogWarning("Miss");
  }
  CopyHitTo(target);
  target->TakeHit(this);
  NotifyHitDealt(target);
}

void Actor::EndAttack(Actor* target) {
  target->AfterHitTaken(this);
  NotifyAttackFinished(target);
}

void Actor::DealPhysicalDamage(Actor* target, int amount, bool ignoreDefence) {
  damage = amount + target->QueryAttribute(AttributeKind::eBeAttackAppend, AttributeMergeMode::eAddUp, nullptr);
  damageCard = nullptr;
  isCrit = false;
  isMiss = false;
  damageKind = DamageKind::ePhysical;
  if (!ignoreDefence && QueryAttribute(AttributeKind::eRealDamage, AttributeMergeMode::eMax, nullptr) < 1)
    ApplyDefence(target, this);
  CopyHitTo(target);
  target->TakeHit(this);
  NotifyHitDealt(target);
  EndPhysicalDamage(target);
}

void Actor::DealMagicDamage(Actor* target, int amount, bool ignoreDefence, Card* source) {
  damageCard = source;
  isCrit = false;
  isMiss = false;
  damageKind = DamageKind::eMagic;
  damage = amount + QueryAttribute(AttributeKind::eMagicAttack, AttributeMergeMode::eAddUp, nullptr) +
           target->QueryAttribute(AttributeKind::eBeMagicAttackAppend, AttributeMergeMode::eAddUp, nullptr);
  if (source && source->isUsable && UiTools::RollPerMille(magicCritRate)) {
    isCrit = true;
    damage *= 2;
  }
  // Magic does not go through ApplyDefence, so tempDefence and absorbers play no part. Amount 6
  // with magic attack 3 makes 9, magic defence 4 leaves 5, and a cap of 2 lowers that to 2.
  if (!ignoreDefence)
    damage -= target->QueryAttribute(AttributeKind::eMagicDefence, AttributeMergeMode::eAddUp, nullptr);
  if (damage < 1) {
    damage = 0;
  } else {
    int cap = target->QueryAttribute(AttributeKind::eMagicDamageStatic, AttributeMergeMode::eMin, nullptr);
    if (cap > 0 && cap < damage) damage = cap;
  }
  CopyHitTo(target);
  target->TakeHit(this);
  NotifyHitDealt(target);
  EndMagicDamage(target);
}

void Actor::Die(Actor* killer) {
  WalkBackward(buffs, [&](Buff* b) { b->Die(killer); });
  // Buffs get their Die call while they are still listed; once dropped, a later RemoveBuff for
  // them changes nothing. The killer hears last and may be null.
  DropBuffs();
  WalkBackward(cards, [&](Card* c) { c->Die(killer); });
  if (killer) killer->OnKill(this);
}

void Actor::OnKill(Actor* victim) {
  WalkBackward(buffs, [&](Buff* b) { b->OnKill(victim); });
  WalkBackward(cards, [&](Card* c) { c->OnKill(victim); });
}

void Actor::OnCellOpened(Cell* cell) {
  WalkForward(cards, [&](Card* c) { c->OnCellOpened(cell); });
  WalkForward(buffs, [&](Buff* b) { b->OnCellOpened(cell); });
}

void Actor::OnCellClosed(Cell* cell) {
  WalkForward(cards, [&](Card* c) { c->OnCellClosed(cell); });
  WalkForward(buffs, [](Buff* b) { b->OnCellClosed(); });
}

void AttributeMerge::Add(int v) {
  switch (mode_) {
    case AttributeMergeMode::eAddUp:
      result_ += v;
      break;
    case AttributeMergeMode::eMax:
      result_ = std::max(result_, v);
      break;
    case AttributeMergeMode::eMin:
      // Values of 0 or less set no limit: adding 0, 7 and 4 gives 4.
      if (v > 0 && v < result_) result_ = v;
      break;
  }
}

}  // namespace dungeon
