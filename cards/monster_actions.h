#pragma once
// The fight of one monster against another, as the run queues it (a monster's end-of-round strike at a
// friend of the hero, and the strike back).
#include "cards/run_action.h"

namespace dungeon {

class Monster;

class MonsterFightAction : public RunAction {
 public:
  MonsterFightAction(Monster* attacker, Monster* target, bool ambush, bool allowCounter)
      : attacker_(attacker), target_(target), ambush_(ambush), allowCounter_(allowCounter) {}

  ActionResult Execute() override;

 private:
  Monster* attacker_;
  Monster* target_;
  bool ambush_;
  bool allowCounter_;
};

}  // namespace dungeon
