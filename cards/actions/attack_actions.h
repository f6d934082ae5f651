#pragma once
// The fights on the board: the hero strikes a monster, a monster strikes what stands around it, and one
// monster strikes another. Each rolls the blow, shows it on the cell views and keeps the round open
// until the animation is over; the next blow (a strike back, a second attack) comes as a new action.
#include "cards/run_action.h"

namespace dungeon {

class Monster;

class HeroAttackAction : public RunAction {
 public:
  // bonus adds to the rolled damage; a free attack costs no steps and draws no strike back.
  HeroAttackAction(Monster* target, bool strikeBackAllowed, int bonus, bool free)
      : target_(target), firstTarget_(target), strikeBackAllowed_(strikeBackAllowed), bonus_(bonus), free_(free) {}

  ActionResult Execute() override;

 private:
  // A neighbour carrying the bodyguard ability takes the blow; a luring prop nearby calms the strike back.
  void Redirect();

  Monster* target_;
  Monster* firstTarget_;
  bool strikeBackAllowed_;
  int bonus_;
  bool free_;
};

// A monster strikes the hero, or hands a monster around it to a fight. announce lets the room react once
// the blow is over.
class MonsterAttackAction : public RunAction {
 public:
  MonsterAttackAction(Monster* monster, bool announce, bool mayHitFriends)
      : monster_(monster), announce_(announce), mayHitFriends_(mayHitFriends) {}

  ActionResult Execute() override;

 private:
  Monster* monster_;
  bool announce_;
  bool mayHitFriends_;
};

// One monster strikes another; the defender may strike back once.
class MonsterFightAction : public RunAction {
 public:
  MonsterFightAction(Monster* attacker, Monster* defender, bool announce, bool strikeBackAllowed)
      : attacker_(attacker), defender_(defender), announce_(announce), strikeBackAllowed_(strikeBackAllowed) {}

  ActionResult Execute() override;

 private:
  Monster* attacker_;
  Monster* defender_;
  bool announce_;
  bool strikeBackAllowed_;
};

}  // namespace dungeon
