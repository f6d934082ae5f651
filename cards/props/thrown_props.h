#pragma once
// Props thrown at a monster in sight, the card thief, the shield crusher, the seed that hatches when a monster attacks the
// hero and the traps that spring when a monster acts on the cells around it.
#include "cards/families.h"

namespace dungeon {

// An opened or marked cell with a monster of either side.
bool IsVisibleMonsterCell(const Cell* cell);

// Thrown at a monster in sight: the icon flies there turning once, the kind acts on the monster, and a
// marked target cell is opened.
class ThrownAtMonster : public PropCard {
 public:
  explicit ThrownAtMonster(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override { ThrowAtTarget(); }

 protected:
  void OnLanded(Cell* from, Cell* target) override;
  virtual void ActOn(Monster* monster, Cell* target) = 0;
};

// Gives its buff (with the row's arguments) to the monster.
class ThrownBuffProp : public ThrownAtMonster {
 public:
  using ThrownAtMonster::ThrownAtMonster;

 protected:
  void ActOn(Monster* monster, Cell* target) override;
};

// Strips the monster's shield and deals it back as magic damage; the scene shakes.
class ShieldBreaker : public ThrownAtMonster {
 public:
  using ThrownAtMonster::ThrownAtMonster;

 protected:
  void ActOn(Monster* monster, Cell* target) override;
};

// Magic damage, then a buff on the monster standing there.
class ThrownHex : public ThrownAtMonster {
 public:
  using ThrownAtMonster::ThrownAtMonster;

 protected:
  void ActOn(Monster* monster, Cell* target) override;
};

// Heals the hero by its number and deals as much magic damage.
class ThrownDrain : public ThrownAtMonster {
 public:
  using ThrownAtMonster::ThrownAtMonster;

 protected:
  void ActOn(Monster* monster, Cell* target) override;
};

// Takes the row's number off the shield of a monster in sight; its aim asks nothing else of the prop.
class ShieldCrusher : public PropCard {
 public:
  explicit ShieldCrusher(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// Aimed at a monster in sight that carries a card: its icon flies there and brings the card back into the
// thief's cell.
class CardThief : public PropCard {
 public:
  explicit CardThief(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
};

// A seed that becomes the row's monster when a monster's announced attack on the hero is over.
class HatchingProp : public PropCard {
 public:
  explicit HatchingProp(int configId);
  void OnAfterHitTaken(Actor* attacker) override;
};

// A trap a monster's area action sets off; it springs once, 0.2 s later, while the action queue waits.
class SprungTrap : public PropCard {
 public:
  explicit SprungTrap(int configId);
  void Init() override;
  void OnMonsterMoved(Monster* monster, Cell* cell) override;

 protected:
  Monster* trapVictim = nullptr;

 private:
  bool sprung = false;
};

// Gives its buff to the monster that set it off.
class BuffTrap : public SprungTrap {
 public:
  using SprungTrap::SprungTrap;
  void DoUse() override;
};

// Opens the closed cells around it and deals its magic damage to every monster there.
class BlastTrap : public SprungTrap {
 public:
  using SprungTrap::SprungTrap;
  void DoUse() override;
};

}  // namespace dungeon
