#pragma once
// A monster that steals a share of the run's gold with the attack it announces, and drops it as a pile
// when it dies.
#include "cards/families.h"

namespace dungeon {

class GoldThief : public MonsterAbility {
 public:
  using MonsterAbility::MonsterAbility;
  // A card given to another monster starts with nothing stolen.
  void Init() override;
  void OnAttackFinished(Actor* target) override;
  void Die(Actor* killer) override;
  int GetStolenGold() const { return stolenGold; }

 private:
  void FlyStolenGold(Vec3 home);

  int stolenGold = 0;
};

}  // namespace dungeon
