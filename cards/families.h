#pragma once
// The three families below the Card base: the hero's skills, the monsters' abilities, and the props and
// room objects that lie in cells. The concrete kinds derive from these.
#include "cards/card.h"

namespace dungeon {

class Cell;
class Monster;

class Skill : public Card {
 public:
  explicit Skill(int configId);
};

class MonsterAbility : public Card {
 public:
  explicit MonsterAbility(int configId);

  Monster* GetMonster() const { return monster_; }
  // Binds the ability to its monster: the card's cell and owner follow.
  void SetMonster(Monster* m);
  void Release() override;

  // The monster wakes up (or is frozen).
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnMonsterMoved(Monster*, Cell*) {}
  virtual void OnHeroHitBy(Monster*) {}

 private:
  Monster* monster_ = nullptr;
};

class PropCard : public Card {
 public:
  explicit PropCard(int configId);

  // A prop that is no friend stays where it lies during the shuffle, and only a friend may be
  // carried by a monster.
  bool IsFriend() const { return isFriend; }
  // Takes the card out of from at once, flies its picture to to while the queue is held, then lays it
  // into to and runs done.
  void MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback done);
  // Whether an enemy monster may use the prop at the end of a round, and what it does then.
  virtual bool IsUsableByMonster() const { return usableByMonster; }
  virtual void OnUsedByMonster(Actor*) {}

 protected:
  bool isFriend = false;
  bool usableByMonster = false;
};

}  // namespace dungeon
