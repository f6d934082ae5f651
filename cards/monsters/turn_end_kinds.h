#pragma once
// Monster abilities that act at the end of player actions (covers, collectors, countdowns, a bomb, a
// turret, a shooter, a prop thief) or when their monster dies (drops, summons, openings, buffs, steps),
// and two that act on other occasions: a monster landing next to theirs, and the room's set-up.
#include "cards/monsters/monster_kind.h"

namespace dungeon {

// The awake, found monster covers an opened cell next to it (or its own, which it cannot be reached in).
class Coverer : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;

 protected:
  void OnTurnOver(bool ownTurn) override;
};

// Takes one listed card lying next to it at every turn end and drops their worth as gold when it dies.
class Collector : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
  void Die(Actor* killer) override;
  int GetHoard() const { return hoard; }

 protected:
  void OnTurnOver(bool ownTurn) override;

 private:
  int hoard = 0;
};

// Counts its own actions down from Values[0] once per reset and then acts.
class Countdown : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
  int GetCountdown() const { return countdown; }

 protected:
  void OnTurnOver(bool ownTurn) override;
  virtual void OnCountdownOver() = 0;

 private:
  int countdown = 0;
};

// The hero heals when the count is over.
class CountdownHeal : public Countdown {
 public:
  using Countdown::Countdown;

 protected:
  void OnCountdownOver() override;
};

// The bomb opens the cells around it, hurts the monsters there with the hero's magic and dies.
class Bomb : public Countdown {
 public:
  using Countdown::Countdown;

 protected:
  void OnCountdownOver() override;
};

// Shoots a random enemy in each of its own actions until its charges are spent, then dies.
class Turret : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;

 protected:
  void OnTurnOver(bool ownTurn) override;

 private:
  int charges = 0;
};

// Acts every Values[0] turn ends while its cell is opened.
class Periodic : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;

 protected:
  void OnTurnOver(bool ownTurn) override;
  virtual void OnPeriod() = 0;

 private:
  int countdown = 0;
};

// Strikes the hero with Values[1] physical damage.
class Shooter : public Periodic {
 public:
  using Periodic::Periodic;

 protected:
  void OnPeriod() override;
};

// Takes one random prop from the board.
class PropSnatcher : public Periodic {
 public:
  using Periodic::Periodic;

 protected:
  void OnPeriod() override;
};

// What happens when the monster dies; each id acts in its own way (see the .cpp).
class DeathAbility : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Die(Actor* killer) override;

 private:
  void Respawn();
  void OpenAround();
  void DropCard() const;
  void OpenHiddenCells() const;
  // Every enemy monster on the board, the dying one among them.
  static std::vector<Monster*> Enemies();
};

// A monster landing next to it is hurt.
class LandingTrap : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnMonsterMoved(Monster* mover, Cell* to) override;
};

// Lays its cards into the room's empty cells while the room is set up.
class RoomSeeder : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnRoomChange(bool started) override;
};

}  // namespace dungeon
