#pragma once
// Charged experience props with an extra gain, the passive props that add to the hero's totals while they
// lie in sight, the shield, the shop, the chest that holds a card and the fixed room object.
#include "cards/props/lock_props.h"
#include "cards/props/resource_props.h"

namespace dungeon {

// Charged experience that by chance also opens a random hidden empty cell.
class ChargedExpOpener : public ChargedExpProp {
 public:
  using ChargedExpProp::ChargedExpProp;

 protected:
  void GainBeforeCharge() override;
};

// Charged experience that by chance also heals the hero.
class ChargedExpHealer : public ChargedExpProp {
 public:
  using ChargedExpProp::ChargedExpProp;

 protected:
  void GainBeforeCharge() override;
};

// Charged experience that by chance, once the charge is spent, drops a card of the hero's list that the
// hero has nowhere yet into a random opened empty cell.
class ChargedExpGifter : public ChargedExpProp {
 public:
  using ChargedExpProp::ChargedExpProp;

 protected:
  void GainAfterCharge(Vec3 from) override;
};

// Passive: the hero's attack range rises by the row's first two numbers.
class AttackRangeProp : public PropCard {
 public:
  using PropCard::PropCard;
  int GetAttribute(AttributeKind kind, Actor* other) override;
};

// An attack range prop whose holder's physical hits also ignore defence.
class AttackBonusProp : public AttackRangeProp {
 public:
  using AttackRangeProp::AttackRangeProp;
  int GetAttribute(AttributeKind kind, Actor* other) override;
};

// Passive: one attribute of the hero rises by the row's number.
template <AttributeKind Bonus>
class OneBonusProp : public PropCard {
 public:
  using PropCard::PropCard;
  int GetAttribute(AttributeKind kind, Actor* other) override {
    return kind == Bonus ? ValueAt(Row(), 0) : PropCard::GetAttribute(kind, other);
  }
};
using DefenceProp = OneBonusProp<AttributeKind::eDefence>;
using MagicAttackProp = OneBonusProp<AttributeKind::eMagicAttack>;
// Every cooldown advance of the hero goes further.
using CdAdditionProp = OneBonusProp<AttributeKind::eCdAddition>;

// Lies in its cell and takes a whole hit on the hero while ready, then cools down; it may break instead.
// A companion card of the hero's gives a buff at each block, and a booster card speeds the cooldown.
class ShieldProp : public PropCard {
 public:
  using PropCard::PropCard;
  void AbsorbAmount(AttributeKind kind, int& amount, Actor* source) override;
  void ReduceCooldown(int steps) override;

 private:
  // The shield's cooldown cover closes, or opens with reverse; the cell's content is hidden meanwhile.
  void PlayCoverAnimation(bool reverse, SimpleCallback onDone);
};

// The in-run shop: the use action opens the shop page for it; the use itself does nothing.
class ShopProp : public PropCard {
 public:
  explicit ShopProp(int configId);
  void DoUse() override {}
};

// A chest the key opens into the row's card; an empty row leaves the cell empty.
class ContentChest : public LockedChest {
 public:
  using LockedChest::LockedChest;

 protected:
  void Open() override;
};

// A prop that stays where it lies: once handed out it cannot be dragged, carried or shuffled.
class FixedProp : public PropCard {
 public:
  using PropCard::PropCard;
  void Init() override;
};

}  // namespace dungeon
