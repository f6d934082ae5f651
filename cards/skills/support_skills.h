#pragma once
// The skills used with a touch on their slot: they heal or shield the hero, give it a buff, arm its next
// attack, restore the other cooldowns, or conjure a card into an opened empty cell.
#include "cards/families.h"

namespace dungeon {

// Heals the hero.
class HealSkill : public Skill {
 public:
  explicit HealSkill(int configId);
  void DoUse() override;
};

// A barrier that takes the hits on the hero (the hit that breaks it whole) for some turns, counted from
// the turn after its use.
class BarrierSkill : public Skill {
 public:
  explicit BarrierSkill(int configId);
  void Init() override;
  void DoUse() override;
  int GetAttribute(AttributeKind kind, Actor* other) override;
  void AbsorbAmount(AttributeKind kind, int& amount, Actor* source) override;
  void EndRound() override;

 private:
  int absorbLeft = 0;
  int turnsLeft = 0;
  bool usedThisTurn = false;
};

// Arms the hero's next regular attack: its target gets the row's buff.
class EnchantedBlow : public Skill {
 public:
  explicit EnchantedBlow(int configId);
  void Init() override;
  void DoUse() override;
  void OnHitDealt(Actor* target) override;
  void OnAttackFinished(Actor* target) override;

 private:
  bool armed = false;
};

// Advances every cooldown of the hero before its own starts.
class CooldownBoost : public Skill {
 public:
  explicit CooldownBoost(int configId);
  void DoUse() override;
};

// The skill's owner gets the row's buff.
class SelfBuffSkill : public Skill {
 public:
  explicit SelfBuffSkill(int configId);
  void DoUse() override;
};

// The hero gets the row's buff, shown at its portrait.
class HeroBuffSkill : public SelfBuffSkill {
 public:
  using SelfBuffSkill::SelfBuffSkill;
  void DoUse() override;
};

// The hero pays hit points for the row's buff.
class BloodPact : public Skill {
 public:
  explicit BloodPact(int configId);
  void DoUse() override;
};

// With enough friendly monsters in sight: heals the hero, raises its shield and gives it a buff.
class RallySkill : public Skill {
 public:
  explicit RallySkill(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Puts the row's card into a random opened empty cell. Refused (with a tip when asked) while the room
// has none, even during the cooldown.
class CardConjurer : public Skill {
 public:
  explicit CardConjurer(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;

 protected:
  bool HasRoom(bool commit) const;
};

// The same conjuring; a skill cooling down is refused without the tip.
class CardConjurerAlt : public CardConjurer {
 public:
  using CardConjurer::CardConjurer;
  bool CanUse(Cell* target, bool commit) override;
};

}  // namespace dungeon
