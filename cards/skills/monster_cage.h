#pragma once
// The cage a skill shuts a monster into: a fixed room object on the monsters' side that keeps the
// monster out of play until the cage is used, a monster's announced attack frees it, or the cage leaves
// play (the monster then goes back to its pool).
#include "cards/families.h"

namespace dungeon {

class MonsterCage : public PropCard {
 public:
  explicit MonsterCage(int configId);

  void SetCagedMonster(Monster* monster) { cagedMonster = monster; }
  Monster* GetCagedMonster() const { return cagedMonster; }

  // Turns into the cage of the row's id with the same monster inside; without one the cage leaves play
  // with its monster.
  void DoUse() override;
  // The monster is set free into the cage's cell and the cage leaves play.
  void OnMonsterAttack(Monster* attacker) override;
  void Release() override;

 private:
  Monster* cagedMonster = nullptr;
};

}  // namespace dungeon
