#pragma once
// Props the hero uses where they lie: charms that raise or cleanse the hero, cards that turn into other
// cards or spawn them, the striker of the enemies in sight and the hidden trap that hurts the hero.
#include "cards/families.h"

namespace dungeon {

// Raises the hero's maximum hit points (and its hit points) by its number, then is spent.
class MaxHpPotion : public PropCard {
 public:
  explicit MaxHpPotion(int configId);
  void DoUse() override;
};

// Takes every debuff off the hero; refused (with a tip when the player asked) while it carries none.
class DebuffCleanser : public PropCard {
 public:
  explicit DebuffCleanser(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Gives the hero the row's buff (with the row's arguments when it has any), then is spent.
class HeroBuffProp : public PropCard {
 public:
  explicit HeroBuffProp(int configId);
  void DoUse() override;
};

// A hero buff prop that also flashes over the hero's head.
class HeroBuffPropFlash : public HeroBuffProp {
 public:
  using HeroBuffProp::HeroBuffProp;
  void DoUse() override;
};

// Turns into one of the row's cards, drawn with equal odds.
class RandomCardProp : public PropCard {
 public:
  explicit RandomCardProp(int configId);
  void DoUse() override;
};

// A fixed obstacle that clears when used: it may leave a card behind, and its closed neighbours become
// reachable.
class OpeningProp : public PropCard {
 public:
  explicit OpeningProp(int configId);
  void DoUse() override;
};

// Deals one magic damage to every enemy in sight and to every marked one; it stays and can be used again.
class MarkedMonsterStriker : public PropCard {
 public:
  explicit MarkedMonsterStriker(int configId);
  void DoUse() override;
};

// Sends the row's card into a random opened empty cell; after each delivery it is spent by chance.
class ChanceCardSpawner : public PropCard {
 public:
  explicit ChanceCardSpawner(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Not used by the player: opening its unmarked cell hurts the hero by its number. It stays in its cell.
class HiddenHeroTrap : public PropCard {
 public:
  explicit HiddenHeroTrap(int configId);
  void DoUse() override;
};

}  // namespace dungeon
