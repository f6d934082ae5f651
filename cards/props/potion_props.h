#pragma once
// Props the hero drinks or throws and that monsters may take: healers, lures, the antidote and the
// thrown bottle.
#include "cards/families.h"

namespace dungeon {

// Heals the hero where it lies; refused (with a tip when the player asked) while the hero's hit points
// are full.
class HealPotion : public PropCard {
 public:
  explicit HealPotion(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
  // The prop is spent and the actor heals by its number.
  void ApplyTo(Actor* actor) override;
};

// A healer that an enemy monster next to it takes at the end of a round, healing itself.
class LureHealer : public HealPotion {
 public:
  explicit LureHealer(int configId);
};

// A lure healer that leaves its remains (the row's second card) in its cell.
class LureHealerWithRemains : public LureHealer {
 public:
  using LureHealer::LureHealer;
  void ApplyTo(Actor* actor) override;
};

// Takes the row's buffs off the hero; only while the hero is poisoned.
class Antidote : public PropCard {
 public:
  explicit Antidote(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Thrown onto a cell: it opens a closed cell and gives its buff to the monster there. A monster next to
// it may take it and get the buff itself.
class ThrownBuffBottle : public PropCard {
 public:
  explicit ThrownBuffBottle(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override { ThrowAtTarget(); }
  void ApplyTo(Actor* actor) override;

 protected:
  void OnLanded(Cell* from, Cell* target) override;
};

}  // namespace dungeon
