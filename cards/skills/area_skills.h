#pragma once
// The skills that reach more than one cell: blasts on the 3 by 3 area around a target, a meteor shower
// in waves, projectiles that bounce on to hidden monsters, and skills that open, mark or curse random
// cells.
#include "cards/families.h"

namespace dungeon {

class EffectBase;

// An aimed skill that highlights the 3 by 3 area of its target and accepts any cell.
class AreaSkill : public Skill {
 public:
  explicit AreaSkill(int configId);
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override;
};

// Opens the area and hits every monster in it with magic.
class AreaMagicBlast : public AreaSkill {
 public:
  using AreaSkill::AreaSkill;
  void DoUse() override;
};

// As the magic blast; the survivors also get the row's buff.
class AreaCurseBlast : public AreaSkill {
 public:
  using AreaSkill::AreaSkill;
  void DoUse() override;
};

// Waves of meteors half a second apart; each wave's impact sweeps the area with magic.
class MeteorShower : public AreaSkill {
 public:
  using AreaSkill::AreaSkill;
  void DoUse() override;
};

// A projectile that flies from the skill's slot into a closed cell; a monster there is hit without its
// cell opening and the projectile bounces on to further hidden enemies. An empty cell simply opens.
class ChainProjectile : public Skill {
 public:
  explicit ChainProjectile(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;

 protected:
  virtual void Fly(EffectBase* fx, Vec3 from, Cell* cell) = 0;
  virtual void Strike(Monster* monster) = 0;
  // Where a bounce off the cell starts.
  virtual Vec3 BounceStart(const Cell* cell) const = 0;
  void Launch(EffectBase* fx, Vec3 from, Cell* cell);
  void Hit(EffectBase* fx, Cell* cell);

 private:
  int bouncesLeft = 0;
};

// Magic bolts: 0.3 s of flight, the hit 0.3 s after the arrival; bounces start at the hit cell.
class ChainBolt : public ChainProjectile {
 public:
  using ChainProjectile::ChainProjectile;

 protected:
  void Fly(EffectBase* fx, Vec3 from, Cell* cell) override;
  void Strike(Monster* monster) override;
  Vec3 BounceStart(const Cell* cell) const override;
};

// Physical arrows: straight flights of 0.1 s per unit, the hit 0.2 s after; every bounce starts at the
// skill's slot.
class ChainArrow : public ChainProjectile {
 public:
  using ChainProjectile::ChainProjectile;

 protected:
  void Fly(EffectBase* fx, Vec3 from, Cell* cell) override;
  void Strike(Monster* monster) override;
  Vec3 BounceStart(const Cell* cell) const override;
};

// Opens the row's number of random closed empty cells as its effects end; refused (with a tip when
// asked) when there is none.
class EmptyCellOpener : public Skill {
 public:
  explicit EmptyCellOpener(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Marks a random hidden enemy (or else picks a marked or opened one) and curses it.
class MonsterSeeker : public Skill {
 public:
  explicit MonsterSeeker(int configId);
  void DoUse() override;
};

// Marks up to the row's number of random hidden enemies and cards, half a second apart, skipping props
// that cannot be revealed.
class RevealScan : public Skill {
 public:
  explicit RevealScan(int configId);
  void DoUse() override;
};

}  // namespace dungeon
