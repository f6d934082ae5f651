#pragma once
// The skills the player never uses by hand: attribute bonuses, reactions to the hero's attacks, kills and
// wounds, charms that change the hero while held, the altar that heals the hero from its cell, and the
// skills that fill a room with cards when its play begins. A reaction with a cooldown starts it through
// the skill's use and waits for it to run down.
#include "cards/families.h"

namespace dungeon {

// Adds the row's first number to one attribute of its owner.
class AttributeBonusSkill : public Skill {
 public:
  AttributeBonusSkill(int configId, AttributeKind kind) : Skill(configId), kind_(kind) {}
  int GetAttribute(AttributeKind kind, Actor* other) override;

 private:
  AttributeKind kind_;
};

class AvoidBonusSkill : public AttributeBonusSkill {
 public:
  explicit AvoidBonusSkill(int configId) : AttributeBonusSkill(configId, AttributeKind::eAvoidRate) {}
};

class DefenceBonusSkill : public AttributeBonusSkill {
 public:
  explicit DefenceBonusSkill(int configId) : AttributeBonusSkill(configId, AttributeKind::eDefence) {}
};

class CooldownRateSkill : public AttributeBonusSkill {
 public:
  explicit CooldownRateSkill(int configId) : AttributeBonusSkill(configId, AttributeKind::eCdChangePercent) {}
};

// While ready, widens the attack range; the first regular attack spends it.
class ChargedStrikeBonus : public Skill {
 public:
  using Skill::Skill;
  int GetAttribute(AttributeKind kind, Actor* other) override;
  void OnAttackFinished(Actor* target) override;
};

// While ready, a regular hit may heal the hero by the damage dealt.
class LifeStealSkill : public Skill {
 public:
  using Skill::Skill;
  void OnHitDealt(Actor* target) override;
};

// While ready, a regular attack may leave the row's buff on its target.
class VenomStrikeSkill : public Skill {
 public:
  using Skill::Skill;
  void OnAttackFinished(Actor* target) override;
};

// While ready, a kill raises the hero's maximum hit points.
class KillVigor : public Skill {
 public:
  using Skill::Skill;
  void OnKill(Actor* victim) override;
};

// A kill gives the victim's experience once more.
class ExpBonusSkill : public Skill {
 public:
  using Skill::Skill;
  void OnKill(Actor* victim) override;
};

// Every hit taken gives the hero an attack-range buff that lasts some of its attacks.
class CounterRage : public Skill {
 public:
  using Skill::Skill;
  void OnAfterHitTaken(Actor* attacker) override;
};

// While ready, a monster's announced attack is answered with a physical hit.
class RetaliationSkill : public Skill {
 public:
  using Skill::Skill;
  void OnAfterHitTaken(Actor* attacker) override;
};

// A target of the hero's magic gets the row's buff.
class MagicMarkSkill : public Skill {
 public:
  using Skill::Skill;
  void OnAttackFinished(Actor* target) override;
};

// While ready, refuses a surprise attack.
class AmbushGuard : public Skill {
 public:
  using Skill::Skill;
  void AbsorbAmount(AttributeKind kind, int& amount, Actor* source) override;
};

// Raises the hero's maximum hit points while the hero holds it (once, however often its owner is set).
class MaxHpCharm : public Skill {
 public:
  using Skill::Skill;
  void Init() override;
  void OnOwnerSet() override;
  void OnRemove() override;

 private:
  bool applied = false;
};

// Lying in a cell, it switches the hero's regain on; every cell the player opens then heals the hero
// while its hit points are below the regain mark.
class RegainAltar : public Skill {
 public:
  using Skill::Skill;
  void Init() override;
  void OnEnterCell(Cell* cell) override;
  void Release() override;
  void OnCellOpened(Cell* cell) override;

 private:
  bool armed = true;
};

// A room-start skill: when a room's play begins it lays cards into the opened empty cells beyond those
// the room keeps in reserve.
class RoomStartSkill : public Skill {
 public:
  using Skill::Skill;
  void OnRoomChange(bool started) override;

 protected:
  virtual void Fill(std::vector<Cell*>& cells) = 0;
  // The room has a usable cell left among these.
  static bool HasRoom(const std::vector<Cell*>& cells);
  // A card of the id goes into a cell taken at random out of the list, hidden until Show pops its icon
  // up over the cell.
  static Cell* Place(std::vector<Cell*>& cells, int cardId);
  static void Show(Cell* cell, int cardId);
};

// One random card of the row's ids.
class CardScatter : public RoomStartSkill {
 public:
  using RoomStartSkill::RoomStartSkill;

 protected:
  void Fill(std::vector<Cell*>& cells) override;
};

// The row's number of cards of its id, shown one per second.
class CardRain : public RoomStartSkill {
 public:
  using RoomStartSkill::RoomStartSkill;

 protected:
  void Fill(std::vector<Cell*>& cells) override;
};

// Up to the row's number of shields.
class PropSeeder : public RoomStartSkill {
 public:
  using RoomStartSkill::RoomStartSkill;

 protected:
  void Fill(std::vector<Cell*>& cells) override;
};

// Deals the row's first number of different cards of its other ids.
class CardDeal : public RoomStartSkill {
 public:
  using RoomStartSkill::RoomStartSkill;

 protected:
  void Fill(std::vector<Cell*>& cells) override;
};

}  // namespace dungeon
