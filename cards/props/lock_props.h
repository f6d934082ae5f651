#pragma once
// The room's fixed objects and the key that opens them: locked doors and chests, the skill chest and the
// room's exit.
#include "cards/families.h"

namespace dungeon {

// Aimed at a chest or door in an opened, unguarded cell: it flies in and opens it.
class KeyProp : public PropCard {
 public:
  explicit KeyProp(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override { ThrowAtTarget(); }

 protected:
  void OnLanded(Cell* from, Cell* chest) override;
};

// A chest or door that a key opens: one dragged onto it (delivered as its target), or else the first
// key that lies in an opened, unguarded cell, which flies in. Once opened it turns into the row's card.
class LockedChest : public PropCard {
 public:
  explicit LockedChest(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;
  // A chest plays no use effect.
  EffectBase* PlayUseEffect() override { return nullptr; }

 protected:
  // The key has been spent on the chest.
  virtual void Open();
};

// Opened, it gives a skill for the hero: a rare special card, one of a fixed list, or a skill of the
// hero's pool the hero has nowhere yet.
class SkillChest : public LockedChest {
 public:
  explicit SkillChest(int configId);

 protected:
  void Open() override;

 private:
  int DrawReward() const;
};

// Takes the hero to the next room once the room's leave condition is met and the player confirms.
class RoomExit : public PropCard {
 public:
  explicit RoomExit(int configId);
  bool CanUse(Cell* target, bool commit) override;
  void DoUse() override;

 private:
  // The refusal of a special room's leave condition, or none.
  bool LeaveRefused() const;
  void AskToLeave();
};

}  // namespace dungeon
