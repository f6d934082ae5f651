#pragma once
// The skills the player aims at one cell to hurt or curse the monster there; several open a closed
// target first.
#include "cards/families.h"
#include "cards/skills/skill_support.h"
#include "shell/ui_tools.h"

namespace dungeon {

// An aimed skill that accepts the cells of its target rule.
class AimedSkill : public Skill {
 public:
  AimedSkill(int configId, skills::TargetRule rule);
  bool CanUse(Cell* target, bool commit) override;

 private:
  skills::TargetRule rule_;
};

// Opens the target and hits its monster with magic; the scene shakes a little.
class MagicStrike : public AimedSkill {
 public:
  explicit MagicStrike(int configId) : MagicStrike(configId, skills::TargetRule::B, ShakeLevel::min) {}
  void DoUse() override;

 protected:
  MagicStrike(int configId, skills::TargetRule rule, ShakeLevel shake);
  virtual void Hit(Monster* monster);

 private:
  ShakeLevel shake_;
};

// A stronger strike that also reaches monsters in opened cells the hero could not open.
class HeavyMagicStrike : public MagicStrike {
 public:
  explicit HeavyMagicStrike(int configId) : MagicStrike(configId, skills::TargetRule::A, ShakeLevel::mid) {}
};

// A physical hit that ignores the monster's defence; nothing shakes.
class PiercingStrike : public AimedSkill {
 public:
  explicit PiercingStrike(int configId) : AimedSkill(configId, skills::TargetRule::A) {}
  void DoUse() override;
};

// Opens the target and curses its monster at once.
class CurseStrike : public AimedSkill {
 public:
  explicit CurseStrike(int configId) : AimedSkill(configId, skills::TargetRule::A) {}
  void DoUse() override;
};

class CurseStrikeVariant : public CurseStrike {
 public:
  using CurseStrike::CurseStrike;
};

// A curse whose damage over time passes to another enemy when its host dies.
class SpreadingCurse : public AimedSkill {
 public:
  explicit SpreadingCurse(int configId) : AimedSkill(configId, skills::TargetRule::B) {}
  void DoUse() override;
};

// Curses a monster in sight.
class TouchCurse : public AimedSkill {
 public:
  explicit TouchCurse(int configId) : AimedSkill(configId, skills::TargetRule::C) {}
  void DoUse() override;
};

// A physical hit on a monster in sight, then a buff on it when it survives.
class WoundingStrike : public AimedSkill {
 public:
  explicit WoundingStrike(int configId) : AimedSkill(configId, skills::TargetRule::C) {}
  void DoUse() override;
};

// An arrow flies from the skill's slot to the target; where it lands the cell opens, the monster gets
// the row's buff and, when the row has a damage entry, a physical hit.
class ArrowShot : public AimedSkill {
 public:
  explicit ArrowShot(int configId) : AimedSkill(configId, skills::TargetRule::A) {}
  void DoUse() override;

 private:
  void Strike(Cell* cell);
};

// Marks the target, opens it half a second later and hits its monster with magic; a survivor that takes
// debuffs is knocked into a random empty cell, hidden if there is one.
class KnockbackBolt : public AimedSkill {
 public:
  explicit KnockbackBolt(int configId) : AimedSkill(configId, skills::TargetRule::A) {}
  void DoUse() override;

 private:
  void Knock(Cell* cell);
};

}  // namespace dungeon
