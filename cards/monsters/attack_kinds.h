#pragma once
// Monster abilities that act around fights: after their monster's attack, when another monster's
// announced attack ends, or when their monster is hit. They steal, drain, summon, split, shake the board,
// attack again and move the monster.
#include <map>
#include <vector>

#include "cards/monsters/monster_kind.h"

namespace dungeon {

// After a plain unannounced blow in its own action the monster jumps to a random opened empty cell.
class Jumper : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// An opened monster attacks at the end of every action in which it did not attack.
class Relentless : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void BeginRound() override;
  void OnHitDealt(Actor* target) override;

 protected:
  void OnTurnOver(bool ownTurn) override;

 private:
  bool attackedThisTurn = false;
};

// After its announced attack the monster vanishes into a hidden empty cell.
class Vanisher : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the monster splits into fresh copies in opened empty cells and is gone.
class Splitter : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the monster hides some of the hero's cards in empty cells.
class SkillThief : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the run loses steps.
class StepThief : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the monster drains a share of the target's hit points.
class HpDrain : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After an unannounced attack the monster walks along the opened empty cells towards the room's exit or
// a locked chest, else the nearest lure, else the nearest card, else at random.
class Wanderer : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
  void Release() override;
  const std::vector<Cell*>& GetWalkPath() const { return walkPath; }

 private:
  void Search(Cell* home);
  Cell* ChooseGoal(Cell* home);
  bool Reachable(Cell* home, Cell* cell);
  void PlanRandomWalk(Cell* home);
  void Step();
  void EndHold();

  std::vector<Cell*> walkPath;
  std::map<Cell*, Cell*> cameFrom;
  Cell* walkGoal = nullptr;
  int holdSerial = 0;  // the run whose turn end the walk holds; 0 while it holds none
};

// Every blow the monster takes reveals a hidden enemy monster.
class Revealer : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnHitTaken(Actor* attacker) override;
};

// After its announced attack the ground shakes around the monster.
class Quake : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack monsters of the row's id come to the opened empty cells.
class AttackSummoner : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the monster eats props lying in opened cells.
class PropEater : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// After its announced attack the target gets the row's buff.
class AttackBuff : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// While the awake monster is hidden (closed and not marked), every announced attack that ends drains
// the hero's hit points into it (10042) or costs the run steps (12000).
class HiddenLeech : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnMonsterAttack(Monster* attacker) override;
};

// An announced attack is followed by further attacks in a row.
class SeriesAttacker : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
  void OnAttackFinished(Actor* target) override;

 private:
  int extraAttacks = 0;
};

}  // namespace dungeon
