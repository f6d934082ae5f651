#pragma once
// The common base of the hero and the monsters: hit points, attack span and rates, the buffs and cards
// an actor carries, the attribute merge over them, and the attack, damage and death rules.
#include <limits>
#include <utility>
#include <vector>

#include "run/bar_value.h"
#include "run/run_types.h"

namespace dungeon {

class Buff;
class Card;
class Cell;

class Actor {
 public:
  Actor() = default;
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Hit points.
  int GetHp() const { return hp.GetValue(); }
  int GetMaxHp() const { return hp.GetMax(); }
  float GetHpRatio() const { return hp.GetRatio(); }
  bool IsHpFull() const { return hp.GetValue() >= hp.GetMax(); }
  bool IsDead() const { return hp.GetValue() < 1; }
  const BarValue& GetHpBar() const { return hp; }
  // Reports the requested change (not the clamped one) to OnHpLost or OnHpGained.
  void SetHp(int value);
  void SetMaxHp(int value);

  int GetAttackMin() const { return attackMin; }
  int GetAttackMax() const { return attackMax; }
  int GetBaseTempDefence() const { return tempDefence; }
  void SetAttackMin(int v);
  void SetAttackMax(int v);
  void SetTempDefence(int v);

  // Effective values with what the buffs and cards add. The span is (min, length); other is the actor
  // on the far side of the fight, or none.
  std::pair<int, int> GetAttackRange(Actor* other = nullptr);
  int GetTempDefence();
  int GetHitRate();
  int GetAvoidRate();

  bool IsRegainEnabled() const { return regainEnabled; }
  void SetRegainEnabled(bool on);

  bool IsDirty() const { return dirty; }
  void SetDirty(bool d) { dirty = d; }

  // Buffs.
  Buff* AddBuff(int buffId, Actor* source);
  Buff* GetBuff(int id) const;
  bool HasBuff(int id) const { return GetBuff(id) != nullptr; }
  bool HasDebuff() const;
  // Removing a buff the actor does not carry changes nothing.
  void RemoveBuff(Buff* buff);
  void RemoveBuff(int id);
  void RemoveDebuffs();
  void ClearBuffs();
  bool HasDamageOverTime() const { return HasBuff(1001); }
  bool IsHidden() const { return HasBuff(1008); }

  // Reactions and queries, in the order the kinds override them.
  virtual void AddHp(int amount, Cell* from);
  virtual void OnHpGained(int) {}
  virtual void OnHpLost(int) {}
  virtual void RemoveCard(Card* card);
  virtual Card* GetCard(int configId);
  virtual bool IsBuffRefused(int buffId);
  virtual bool RefusesDebuffs();
  virtual int QueryAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other);
  virtual void BeginRound();
  virtual void EndRound();
  virtual void AdvanceCooldowns(int steps);
  virtual void OnDamageBlocked(Actor*, int) {}
  virtual void NotifyHitDealt(Actor* target);
  virtual void NotifyAttackFinished(Actor* target);
  virtual void TakeHit(Actor* attacker);
  virtual void AfterHitTaken(Actor* attacker);
  virtual void AbsorbAmount(AttributeKind kind, int& amount, Actor* other);
  virtual void Attack(Actor* target, int bonus);
  virtual void EndAttack(Actor* target);
  virtual void DealPhysicalDamage(Actor* target, int amount, bool ignoreDefence);
  virtual void EndPhysicalDamage(Actor* target) { EndAttack(target); }
  virtual void DealMagicDamage(Actor* target, int amount, bool ignoreDefence, Card* source);
  virtual void EndMagicDamage(Actor* target) { EndAttack(target); }
  virtual void Die(Actor* killer);
  virtual void OnKill(Actor* victim);
  virtual void OnCellOpened(Cell* cell);
  virtual void OnCellClosed(Cell* cell);

  int id = 0;
  std::vector<Buff*> buffs;
  std::vector<Card*> cards;
  bool wasHit = false;
  bool attackAgain = false;
  int regainHp = 0;
  float regainRatio = 0;
  int spareValue = 0;
  int magicCritRate = 0;
  int hitRate = 0;
  int avoidRate = 0;
  int critRate = 0;
  // The record of the hit being resolved, written on the attacker and copied to the target.
  Card* damageCard = nullptr;
  DamageKind damageKind = DamageKind::eRegular;
  int damage = 0;
  bool isCrit = false;
  bool isMiss = false;

 protected:
  // Drops every buff without recycling (the host died).
  void DropBuffs();

  BarValue hp;
  int attackMin = 0;
  int attackMax = 0;
  int tempDefence = 0;
  bool regainEnabled = false;
  bool dirty = true;

 private:
  void ApplyDefence(Actor* target, Actor* attacker);
  void CopyHitTo(Actor* target) const;
  void RemoveBuffs(const std::vector<Buff*>& which);
};

// Merges the contributions of buffs and cards to one attribute: their sum, their largest value (0 when
// none is positive) or their smallest positive value (the largest int when none is positive).
class AttributeMerge {
 public:
  explicit AttributeMerge(AttributeMergeMode mode)
      : mode_(mode), result_(mode == AttributeMergeMode::eMin ? std::numeric_limits<int>::max() : 0) {}
  void Add(int v);
  int Result() const { return IsKnownMode() ? result_ : 0; }

 private:
  bool IsKnownMode() const { return mode_ >= AttributeMergeMode::eAddUp && mode_ <= AttributeMergeMode::eMin; }
  AttributeMergeMode mode_;
  int result_;
};

// Walks a list from the last entry to the first by index; a reaction may remove entries (its own or
// others) from the list while it is walked.
template <class T, class F>
void WalkBackward(const std::vector<T*>& list, F&& f) {
  for (std::size_t i = list.size(); i > 0;) {
    --i;
    if (i >= list.size()) {
      i = list.size();
      continue;
    }
    f(list[i]);
  }
}

// Walks a list from the first entry to the last; entries that a reaction removed meanwhile are skipped.
template <class T, class F>
void WalkForward(const std::vector<T*>& list, F&& f) {
  const std::vector<T*> snapshot = list;
  for (T* item : snapshot) {
    bool stillThere = false;
    for (T* held : list) stillThere = stillThere || held == item;
    if (stillThere) f(item);
  }
}

}  // namespace dungeon
