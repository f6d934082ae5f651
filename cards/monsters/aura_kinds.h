#pragma once
// Monster abilities that the board reads by their id (the guard locks the cells around its monster, the
// fogs hide the nearby-monster numbers); they only redraw the cells concerned when their monster is
// found, moves, wakes, rests or dies.
#include "cards/monsters/monster_kind.h"

namespace dungeon {

// Redraws what the ability changes around the monster's cell: its neighbours (or the whole room).
class AuraAbility : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Die(Actor* killer) override;
  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  virtual void Redraw(Cell* cell) { RefreshAround(cell); }
};

// The guard: the cells around the alert monster cannot be opened or used.
class Guard : public AuraAbility {
 public:
  using AuraAbility::AuraAbility;
  void OnEnterCell(Cell* cell) override;
  void OnLeaveCell(Cell* cell) override;
  void OnCellOpened(Cell* cell) override;
  void OnRemove() override;
};

// The room fog: while the monster is alert no number of the room shows; its discovery plays its effect.
class RoomFog : public AuraAbility {
 public:
  using AuraAbility::AuraAbility;
  void OnCellOpened(Cell* cell) override;

 protected:
  void Redraw(Cell* cell) override;
};

// The near fog: the numbers around its closed, unmarked cell are hidden.
class NearFog : public AuraAbility {
 public:
  using AuraAbility::AuraAbility;
  void OnCellOpened(Cell* cell) override;
};

}  // namespace dungeon
