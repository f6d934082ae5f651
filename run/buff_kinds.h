#pragma once
// The buff kinds of ids 1001 to 1022: what each one adds to its host's attributes, how it counts its
// rounds and how it ends. The numbers d0, d1, d2 come from the row's "_Discrete" unless a card passes
// others through SetValues.
#include <memory>
#include <vector>

#include "run/buff.h"

namespace dungeon {

class Monster;

// The kind that serves an id; the plain base for 1020 and 1022; none for ids that are no buffs.
std::unique_ptr<Buff> MakeBuffKind(int id);
// Every id that MakeBuffKind serves, in increasing order.
std::vector<int> BuffKindIds();

// Magic damage at every round end; when spreading, it passes to another enemy when its host dies.
class DamageOverTimeBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override;
  void SetValues(const std::vector<int>& values) override;
  void BeginRound() override;
  void EndRound() override;
  void Die(Actor* killer) override;
  void SetSpreading(bool on);

 protected:
  int power = 0;
  int remaining = 0;
  bool armed = false;
  bool spreads = false;
};

// Attack span bonuses for some rounds, or for some attacks that dealt a hit.
class AttackBoostBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override;
  void SetValues(const std::vector<int>& values) override;
  int GetAttribute(AttributeKind kind, Actor* other) override;
  void BeginRound() override;
  void EndRound() override;
  void OnHitDealt(Actor* target) override;
  void OnAttackFinished(Actor* target) override;
  void SetCountAttacks(bool on) { countAttacks = on; }

 private:
  int minBonus = 0;
  int maxBonus = 0;
  int remaining = 0;
  bool armed = false;
  bool countAttacks = false;
};

}  // namespace dungeon
