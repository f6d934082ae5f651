#pragma once
// What the monster ability kinds share: where their monster stands, whether it is alive and awake, the
// attack it has just finished, the turn end of an action it took part in, countdowns, buffs with their
// arguments, attacks queued for the monster and random picks of cells.
#include <cstddef>
#include <vector>

#include "cards/families.h"

namespace dungeon {

class Buff;
class Cell;
class RunManager;

class MonsterKind : public MonsterAbility {
 public:
  using MonsterAbility::MonsterAbility;

  // The turn end reaches the kind through OnTurnOver, told whether the card took part in the action
  // (it got the action's begin; a monster that came in during the action waits for the next one).
  void EndRound() final;

 protected:
  virtual void OnTurnOver(bool /*ownTurn*/) {}

  // The cell the monster stands in, and its place on screen.
  Cell* Home() const;
  Vec3 HomePos() const;
  bool Alive() const;
  bool Awake() const;
  // The monster is alive and awake, and the attack that just ended is not the one it announced.
  bool AfterUnannouncedAttack() const;

  int Value(std::size_t i) const { return ValueAt(Row(), i); }
  const std::vector<int>& Args(std::size_t i) const { return ArgsAt(Row(), i); }
  std::size_t ValueCount() const { return Row().values.size(); }
  // The id is one of the row's values from that entry on.
  bool ListedFrom(std::size_t first, int id) const;

  // Buff Values[0] on the target from the source, with ValueArgs[0] when the row gives them; none when
  // the target refuses it.
  Buff* GiveRowBuff(Actor* target, Actor* source) const;
  // Plays the row's effect of that index at the place and runs done when it ends (at once without it).
  void PlayEffectThen(int index, Vec3 at, SimpleCallback done) const;
  // The monster attacks again, unannounced and only its enemies.
  void EnqueueAttack() const;

  // Every opened cell around at hears that the mover landed there: the prop lying in it, or else the
  // monster standing in it.
  static void NotifyAround(Monster* mover, Cell* at);
  // A new monster's picture flies from a place into the cell (the turn end waits), where it is put.
  static void FlyInNew(Monster* newbie, Vec3 from, Cell* to);
  // Opened cells holding a prop a monster may take away: one the player could drag, not the shop or a key.
  static std::vector<Cell*> EdibleProps();
  // The prop of the cell flies to the monster and is gone.
  void EatProp(Cell* cell) const;
  // The row's effect 0 flies from the hit points' icon to the monster, which then gains the amount as
  // maximum and current hit points. The action queue waits for it, or else the turn end.
  void DrainToMonster(int amount, bool holdQueue);

  // Counts one turn end down; true when the count before was 1 or less (a count of n acts at the n-th).
  static bool CountDown(int& counter);
  // Takes a random entry out of the list; none when it is empty.
  template <class T>
  static T* TakeRandom(std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    std::size_t i = RandomIndex(list.size());
    T* taken = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return taken;
  }
  static std::size_t RandomIndex(std::size_t count);
  // A per-mille share of a value, rounded up.
  static int ShareUp(int value, int perMille);
  // Up to count monsters of the id fly from the monster into random opened empty cells.
  void Summon(int monsterId, int count) const;
};

}  // namespace dungeon
