#pragma once
// The aimed skills that change which monster stands in a cell: a charm to the hero's side, a cage, a
// bribe that pays the monster to leave, a transformation and a summoning into an empty cell.
#include "cards/skills/strike_skills.h"

namespace dungeon {

// Opens the target; its monster turns friend and gets the row's buff.
class CharmSkill : public AimedSkill {
 public:
  explicit CharmSkill(int configId) : AimedSkill(configId, skills::TargetRule::B) {}
  void DoUse() override;
};

// Opens the target; a second later its monster is shut into the row's cage, which takes its place.
class CageSkill : public AimedSkill {
 public:
  explicit CageSkill(int configId) : AimedSkill(configId, skills::TargetRule::B) {}
  void DoUse() override;
};

// Pays the monster in sight its hit points times the row's price in gold; a second later it leaves,
// dropping what it carried into its cell. Refused (with a tip when asked) while the gold is short.
class BribeSkill : public AimedSkill {
 public:
  explicit BribeSkill(int configId) : AimedSkill(configId, skills::TargetRule::C) {}
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;

 private:
  int PriceOf(const Cell* cell) const;
};

// The monster in sight becomes a fresh monster of the row's id that carries what the old one carried.
class TransformSkill : public AimedSkill {
 public:
  explicit TransformSkill(int configId) : AimedSkill(configId, skills::TargetRule::C) {}
  void DoUse() override;
};

// A monster of the row's id appears in an opened empty cell.
class SummonSkill : public Skill {
 public:
  explicit SummonSkill(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

}  // namespace dungeon
