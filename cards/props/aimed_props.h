#pragma once
// Props that act on other cells of the room: the thrown strike and the distance shots, the cross and line
// openers, the reveal bomb, the curse on a
// random enemy, the spike trap and the reveal charm.
#include <vector>

#include "cards/families.h"
#include "cards/props/resource_props.h"

namespace dungeon {

// Thrown at a closed cell or at a monster in sight: the projectile (the row's effect, turned to face the
// target, or else its icon) opens the cell and hits its monster.
class ThrownStrike : public PropCard {
 public:
  explicit ThrownStrike(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;

 protected:
  // The physical damage of the hit.
  virtual int ShotDamage() { return ValueAt(Row(), 0); }
};

// A thrown strike that reveal effects never pick.
class DistanceShot : public ThrownStrike {
 public:
  explicit DistanceShot(int configId);
};

// A thrown strike that hits harder while the bonus prop lies in sight, and more while the hero's boosting
// skill is ready (which that spends).
class BoostedDistanceShot : public ThrownStrike {
 public:
  using ThrownStrike::ThrownStrike;

 protected:
  int ShotDamage() override;
};

// Opens (or marks, over a hidden monster) the target cell and its four orthogonal neighbours.
class CrossOpener : public PropCard {
 public:
  explicit CrossOpener(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override;
  void DoUse() override;
  // The neighbours in cross order, then the cell itself.
  static std::vector<Cell*> CrossArea(Cell* cell);
};

// Opens (or marks) every cell from the prop to the edge of the room in the target's direction, one every
// 0.1 s; aimed at its own cell, its whole row and column.
class LineOpener : public PropCard {
 public:
  explicit LineOpener(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override;
  void DoUse() override;
  EffectBase* PlayObjectiveEffect() override { return nullptr; }
  std::vector<Cell*> Line(const Cell* cell) const;
};

// Thrown anywhere: the hidden monsters of the 3 by 3 area are marked, the other closed cells opened.
class RevealBomb : public PropCard {
 public:
  explicit RevealBomb(int configId);
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override;
  void DoUse() override { ThrowAtTarget(); }

 protected:
  void OnLanded(Cell* from, Cell* target) override;
};

// Puts its buff on a random enemy: a hidden one (which gets marked) first, then a marked one, then one in
// sight.
class MonsterCurser : public PropCard {
 public:
  explicit MonsterCurser(int configId);
  void DoUse() override;
};

// Hurts whoever sets it off by its number, past any defence: the hero opening its cell, or a monster whose
// area action reaches it. Spent by that.
class SpikeTrap : public PropCard {
 public:
  explicit SpikeTrap(int configId);
  void Init() override;
  void OnMonsterMoved(Monster* monster, Cell* cell) override;
  void DoUse() override;

 private:
  Actor* victim = nullptr;
};

// Marks one random hidden cell holding a card per use, for the row's number of charges; spent early when no
// such card is left.
class RevealCharm : public ChargedProp {
 public:
  explicit RevealCharm(int configId);
  int GetMaxCharges() const override { return ValueAt(Row(), 0); }
  void DoUse() override;
};

}  // namespace dungeon
