#pragma once
// The three families below the Card base: the hero's skills, the monsters' abilities, and the props and
// room objects that lie in cells. Skills and props share the player's use of a card; the concrete kinds
// derive from these.
#include <cstddef>
#include <vector>

#include "run/card.h"

namespace dungeon {

class Cell;
class EffectBase;
class Hero;
class Monster;

// The row's numbers by entry: the first number of "_Val1" entry i, and the numbers after it. An entry the
// row does not have reads as 0 (or no numbers).
int ValueAt(const SkillRow& row, std::size_t i);
const std::vector<int>& ArgsAt(const SkillRow& row, std::size_t i);

// The hero of the run in progress, or none.
Hero* RunHero();
// A skill's cooldown of that many turns as the run's hero's cooldown rate changes it (the row's own
// without a hero or a cooldown).
int SkillCooldown(int rowCooldown);

// What the hero's skills and the props have in common: the player's use of the card (the round, the
// steps it costs, the cooldowns its row restores), its use and aim effects, the aim itself and the
// statistics of its use and discovery.
class UsableCard : public Card {
 public:
  using Card::Card;

  void Init() override;
  // The use of the Card base, then the row's steps are spent and its cooldown restore advances every
  // cooldown of the hero (the used card's fresh one included).
  bool Use() override;
  // Counts the use and plays the use effect (and, for an aimed card, the effect at its target).
  void DoUse() override;
  // A refusal also drops the hero's selected card and its target.
  bool CanUse(Cell* target, bool commit) override;
  // A new target that the card cannot be used on is forgotten at once.
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override;
  void ReduceCooldown(int steps) override;
  void OnCellOpened(Cell* cell) override;
  void OnPeeked(Cell* cell) override;

  // Where the card is shown: its cell, or a carried skill's slot. A drag image flies back here.
  virtual Vec3 GetPlace() const = 0;
  virtual EffectBase* PlayUseEffect();
  virtual EffectBase* PlayObjectiveEffect();
  // The card's cooldown has run out and nothing disables it.
  bool IsReady() const { return GetCdLeft() < 1 && !isDisabled; }

 protected:
  // The cooldown has just reached 0.
  virtual void OnCooldownOver() { PlayReadyEffect(); }
  void PlayReadyEffect();
  // The cell a use is aimed at: the given one, or else the card's target.
  Cell* AimedCell(Cell* given) const { return given ? given : GetTargetCell(); }

 private:
  void CountFound(Cell* cell) const;
};

class Skill : public UsableCard {
 public:
  explicit Skill(int configId);

  void Init() override;
  // Starts the row's cooldown (as the hero's cooldown rate changes it) and covers the slot while it runs.
  void DoUse() override;
  // The row's cooldown as the hero's cooldown rate changes it.
  int FullCooldown() override;
  // The round in which the skill was used does not count for it.
  void EndRound() override;
  Vec3 GetPlace() const override { return GetSlotPosition(); }

  // The skill's cell, or else its slot on the game page; the origin (logged) when it is in neither.
  Vec3 GetSlotPosition() const;
  // The cooldown cover closes over the slot, or opens with reverse; the card is hidden meanwhile and
  // onDone runs at the end.
  void PlayCooldownAnimation(bool reverse, SimpleCallback onDone);

 protected:
  void OnCooldownOver() override;

 private:
  bool justUsed = false;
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
  // A monster landed next to this one, in the cell to.
  virtual void OnMonsterMoved(Monster*, Cell*) {}
  virtual void OnHeroHitBy(Monster*) {}
  // Redraws the cell and its neighbours.
  virtual void RefreshAround(Cell* cell);

 protected:
  // The monster is alive and awake, and the attack that just ended is the one it announced (when the
  // hero opened its cell).
  bool AfterAnnouncedAttack() const;

 private:
  Monster* monster_ = nullptr;
};

class PropCard : public UsableCard {
 public:
  explicit PropCard(int configId);

  // A prop the player may drag, that monsters may carry and that the shuffle moves. One that is no
  // friend (a fixed room object) stays where it lies.
  bool IsFriend() const { return isFriend; }
  // Reveal effects may pick the prop's cell.
  bool IsRevealable() const { return isRevealable; }
  // A lure: an enemy monster next to it takes it at the end of a round, and the prop acts on that monster.
  virtual bool IsUsableByMonster() const { return usableByMonster; }
  virtual void OnUsedByMonster(Actor* monster) { ApplyTo(monster); }

  // The charges a full prop has and those left; a prop without charges answers 0.
  virtual int GetMaxCharges() const { return 0; }
  virtual int GetCharges() const { return 0; }
  // A monster acted on the cells around it, this prop's among them; to is the cell of its action.
  virtual void OnMonsterMoved(Monster*, Cell*) {}
  // The prop's effect on an actor: the hero using it, or a monster taking the lure.
  virtual void ApplyTo(Actor*) {}

  // The world position of the prop's cell.
  Vec3 GetPosition() const;
  Vec3 GetPlace() const override { return GetPosition(); }
  // Takes the prop out of from, flies its icon to to (the action queue waits) and puts it there; done
  // runs after the landing.
  void MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback done);

 protected:
  // The prop is spent: out of its cell, back to the card factory.
  void LeavePlay();
  // An aimed prop is thrown: it leaves its cell (which stays its place), its icon flies to the target in
  // 0.5 s, turning once, while the action queue waits, and then it lands.
  void ThrowAtTarget();
  virtual void OnLanded(Cell* /*from*/, Cell* /*target*/) {}

  bool isFriend = true;
  bool isRevealable = true;
  bool usableByMonster = false;
};

}  // namespace dungeon
