#pragma once
// Room objects and spawners used where they lie: the stone heap that blocks the way until cleared, the
// spawner with a limited number of uses, the revive charm with its lasting marker, the horn that scatters
// the enemies and the hourglass that sweeps cooldowns.
#include "cards/families.h"

namespace dungeon {

// A fixed obstacle: its opened cell does not open the way to its closed neighbours. Used, it turns into
// the row's first card and by chance sends the row's third card into the nearest opened empty cell.
class BlockingProp : public PropCard {
 public:
  explicit BlockingProp(int configId);
  void OnCellOpened(Cell* cell) override;
  void DoUse() override;
};

// Spawns one of its arguments' cards into a random opened empty cell per use, for the row's number of
// uses; with no such cell it turns into that card itself.
class LimitedCardSpawner : public PropCard {
 public:
  explicit LimitedCardSpawner(int configId);
  void Init() override;
  void DoUse() override;
  int UsesLeft() const { return uses; }

 private:
  int uses = 0;
};

// Gives the hero a revive. A lasting marker shows where it lies while its cell is opened or marked.
class ReviveProp : public PropCard {
 public:
  explicit ReviveProp(int configId);
  void Init() override;
  void OnEnterCell(Cell* cell) override;
  void OnLeaveCell(Cell* cell) override;
  void OnCellOpened(Cell* cell) override;
  void Release() override;
  void DoUse() override;
  EffectBase* Marker() const { return marker; }

 private:
  EffectBase* marker = nullptr;
};

// Sends every enemy in sight into the nearest hidden empty cell; the enemies that find none stay.
class MonsterScatterer : public PropCard {
 public:
  explicit MonsterScatterer(int configId);
  void DoUse() override;
};

// Hands out the row's number of cooldown reductions at random over about 1.5 s to the hero's cards and
// the cards in sight that are cooling down; the round waits for the sweep, which outlives the prop.
class CooldownSweeper : public PropCard {
 public:
  explicit CooldownSweeper(int configId);
  void DoUse() override;
};

}  // namespace dungeon
