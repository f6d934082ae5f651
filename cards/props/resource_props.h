#pragma once
// Props the hero uses where they lie to gain the run's resources: gold, experience and steps.
#include "cards/families.h"

namespace dungeon {

// The amount flies from one place to a gold counter as up to 30 coins, kCoinInterval seconds apart, of
// equal value but the last, which carries the rest; each adds its value to the run's gold when it lands,
// so gold won or spent while they fly is kept. Answers the number of coins (none outside a run or for
// an amount below 1).
inline constexpr float kCoinInterval = 0.05f;
int FlyGoldCoins(Vec3 from, int amount, Vec3 to);

// A pile of gold. Its coins fly to the game page's gold counter and each adds its share of the pile when
// it lands, so gold won or spent while they fly is kept.
class GoldPile : public PropCard {
 public:
  explicit GoldPile(int configId);
  void Init() override;
  void DoUse() override;
  int GetAmount() const { return amount; }

 protected:
  // The gold of this use: a draw from the row's range, or its one number.
  virtual void RollAmount();
  int amount = 0;
};

// The gold a monster took and dropped when it died: the pile gives what it was given.
class DroppedGoldPile : public GoldPile {
 public:
  using GoldPile::GoldPile;
  void SetAmount(int n) { amount = n; }

 protected:
  void RollAmount() override {}
};

// A prop used several times where it lies; its last charge takes it out of play.
class ChargedProp : public PropCard {
 public:
  explicit ChargedProp(int configId);
  void Init() override;
  int GetMaxCharges() const override { return ValueAt(Row(), 1); }
  int GetCharges() const override { return charges; }

 protected:
  // Spends one charge: the last takes the prop out of play, otherwise its cell shows what is left.
  void SpendCharge();

 private:
  int charges = 0;
};

// Experience at every use.
class ChargedExpProp : public ChargedProp {
 public:
  using ChargedProp::ChargedProp;
  void DoUse() override;

 protected:
  // A kind's extra gain of the use, before the charge is spent, or after it from where the prop lay.
  virtual void GainBeforeCharge() {}
  virtual void GainAfterCharge(Vec3 /*from*/) {}
};

// Experience at every use, and a chance to slay a random enemy of the room.
class ExpBook : public ChargedProp {
 public:
  using ChargedProp::ChargedProp;
  void DoUse() override;

 private:
  void Slay(Cell* cell);
};

// Steps for the run.
class StepPotion : public PropCard {
 public:
  explicit StepPotion(int configId);
  void DoUse() override;
};

// Steps, and the room's locked door is marked where it lies.
class LockFinder : public StepPotion {
 public:
  using StepPotion::StepPotion;
  void DoUse() override;
};

}  // namespace dungeon
