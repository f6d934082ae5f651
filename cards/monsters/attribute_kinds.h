#pragma once
// Monster abilities that change their monster's numbers: fixed shares of its attributes, refused buffs,
// buffs given to the monster, the hero or other monsters, a shield of its own and growth with the
// bosses met.
#include "cards/monsters/monster_kind.h"

namespace dungeon {

// A share of one attribute, fixed by the row (some only against the hero, some only while a condition
// holds). Each id answers its own attribute.
class AttributeAbility : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  int GetAttribute(AttributeKind kind, Actor* other) override;
};

// Refuses every debuff and the buffs the row lists.
class BuffRefuser : public AttributeAbility {
 public:
  using AttributeAbility::AttributeAbility;
  bool IsBuffRefused(int buffId) override;
};

// The first attack after each reset gives the target the row's buff.
class FirstBiteBuff : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAttackFinished(Actor* target) override;
};

// Heals the awake monster at every turn end.
class Regeneration : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;

 protected:
  void OnTurnOver(bool ownTurn) override;
};

// Stronger by every boss appearance of the run.
class BossGrowth : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
};

// An announced blow on the hero shakes off the row's buffs.
class BuffShedder : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnHeroHitBy(Monster* attacker) override;
};

// Magic from one of the listed cards gives the monster the row's buff.
class SpellReaction : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnAfterHitTaken(Actor* attacker) override;
};

// The row's buff on the monster when the room's play begins.
class RoomStartBuff : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void OnRoomChange(bool started) override;
};

// Every Values[0] actions the monster gains Values[1] shield points that only the hero's blows wear.
class GrowingShield : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
  void BeginRound() override;
  int GetAttribute(AttributeKind kind, Actor* other) override;
  void AbsorbAmount(AttributeKind kind, int& amount, Actor* source) override;
  int GetShield() const { return shield; }

 protected:
  void OnTurnOver(bool ownTurn) override;

 private:
  int shield = 0;
  int turnsSeen = 0;
};

// Acts once, the first time the monster is put into a cell after a reset.
class FirstEntryAbility : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;
  void OnEnterCell(Cell* cell) override;

 protected:
  virtual void OnFirstEntry(Cell* cell) = 0;

 private:
  bool pending = true;
};

// On its first entry: the row's buff on the hero (11008), on the visible monsters around (11009) or on
// the monster itself (11010 to 11012).
class EntryHeroBuff : public FirstEntryAbility {
 public:
  using FirstEntryAbility::FirstEntryAbility;

 protected:
  void OnFirstEntry(Cell* cell) override;
};

class EntryRallyBuff : public FirstEntryAbility {
 public:
  using FirstEntryAbility::FirstEntryAbility;

 protected:
  void OnFirstEntry(Cell* cell) override;
};

class EntrySelfBuff : public FirstEntryAbility {
 public:
  using FirstEntryAbility::FirstEntryAbility;

 protected:
  void OnFirstEntry(Cell* cell) override;
};

// Once per reset, when the found monster's health falls below a share, it gains a shield.
class LastStandShield : public MonsterKind {
 public:
  using MonsterKind::MonsterKind;
  void Init() override;

 protected:
  void OnTurnOver(bool ownTurn) override;

 private:
  bool shieldGiven = false;
};

}  // namespace dungeon
