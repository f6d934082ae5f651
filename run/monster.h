#pragma once
// Every creature that stands in a cell: enemies and friends of the hero. Made by id from its row, scaled
// by the run's difficulty, pooled per id.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/board_tables.h"
#include "run/actor.h"
#include "run/id_pool.h"

namespace dungeon {

class EffectBase;
class MonsterAbility;

class Monster : public Actor {
 public:
  // A pooled or new monster of the id with its abilities, initialised.
  static Monster* Get(int id);
  void Init();
  // Back into the pool, with everything it held given back.
  void Recycle();

  const MonsterRow& Row() const { return cfg; }
  Cell* GetCell() const { return cell; }
  Card* GetCarriedCard() const { return carriedCard; }
  void SetCarriedCard(Card* card);
  EffectBase* GetEffect() const { return effect; }
  bool IsEnemy() const { return side == TargetSide::enemy; }
  bool IsFriend() const { return side == TargetSide::friendly; }
  bool IsInactive() const { return !isActive; }
  // Not a friend, awake and holding the guard ability.
  bool IsGuarding();

  void Activate();
  void Deactivate();
  // A new ability of the id, or none when the monster holds one already.
  Card* AddAbility(int abilityId);
  void RemoveCard(int abilityId);
  using Actor::RemoveCard;
  void SetCell(Cell* c);
  void ShowCellContent();

  void OnHpLost(int amount) override;
  void EndRound() override;
  void OnDamageBlocked(Actor* attacker, int amount) override;
  void AfterHitTaken(Actor* attacker) override;
  void EndAttack(Actor* target) override;
  void Die(Actor* killer) override;
  void OnCellOpened(Cell* c) override;
  void OnCellClosed(Cell* c) override;
  void OnPeeked(Cell* c);
  void OnMonsterAttack(Monster* attacker);
  virtual void OnEnterCell(Cell* c);
  virtual void OnLeaveCell(Cell* old);
  virtual void OnMonsterMoved(Monster* mover, Cell* to);
  virtual void OnHeroHitBy(Monster* attacker);
  virtual void OnRoomChange(bool started);
  // The hero leaves the room.
  virtual void OnNextRoom() {}
  void StopEffect();
  void ReplayEffect();

  // Flies the monster's picture between two places while the round is held open; done after landing.
  // Answers the flying picture, or none without an interface.
  IFlyImage* MoveTo(Vec3 from, Vec3 to, float seconds, SimpleCallback done);
  // Moves the monster from one cell to another once the action queue is free; the round waits for the
  // move from the call until the landing. A monster that left play meanwhile does not land; one whose
  // target cell was taken meanwhile lands in the nearest free cell (Room::LandingCell: one bound for an
  // open cell stays in sight), and goes back to its pool (logged) when none is left. The numbers around
  // the cell it left are counted afresh as it goes, those around the cell it landed in and its target
  // once onArrive (run after the landing) is done, and the target's when it left play on its way.
  // onImage gets the flying picture as soon as it flies.
  void MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback onArrive,
              std::function<void(IFlyImage*)> onImage = nullptr);
  // The monster is on its way between two cells.
  bool IsMoving() const;

  void DropLoot();
  void DropCarriedCard();
  // Lays the card into the target (Room::PlaceCard: elsewhere when a card lies there) and flies its icon
  // there from this monster's cell; on landing the card shows, with the drop animation when asked, and
  // dust plays.
  void FlyCardTo(Card* card, Cell* target, bool withDrop);
  // Every buff goes, without the freezing ones waking the monster as they leave (it leaves play).
  void ClearBuffsAsleep();

  // A base value raised by a per-mille difficulty bonus, rounded up, in single precision as the tables
  // are balanced for.
  static int Scaled(int perMille, int base);
  // The card id of the first cumulative weight of the loot list above the roll; 0 for none.
  static int PickLoot(const std::vector<int>& drop, int roll);

  static bool IsPooled(const Monster* object) { return pool().IsPooled(object); }
  static std::size_t PooledCount(int id);
  // Every monster ever made, in the pool or not (for checks over the whole game).
  template <class F>
  static void ForEachMade(F&& f) { pool().ForEachMade(std::forward<F>(f)); }
  static void ResetForTests();

  TargetSide side = TargetSide::enemy;
  int speed = 0;
  bool isActive = false;
  int killExp = 0;
  bool isPicked = false;
  bool isAmbush = false;

 private:
  Monster() = default;
  template <class F>
  void ForEachAbility(F&& f);
  void TakeAbility(int abilityId);
  void EndRoundAction();

  MonsterRow cfg;
  EffectBase* effect = nullptr;
  Cell* cell = nullptr;
  Card* carriedCard = nullptr;
  // Raised each time the monster goes back to its pool: a move begun before that does not land.
  int incarnation_ = 0;
  // The cell the monster flies to while on its way: its numbers are counted afresh when it never lands.
  Cell* wayTarget_ = nullptr;
  bool asleep_ = false;  // buffs are cleared as the monster leaves play: nothing wakes it

  static IdPool<Monster>& pool();
};

}  // namespace dungeon
