/*
 * Lays props into the room and checks what they change on the hero and in the grid. Expected
 * numbers are mostly read from the card table through Value, so they follow the data. Effects that
 * depend on chance run over seeds 1 to 40 and record each outcome in a set of bool, whose size
 * reaches 2 only when both outcomes were seen. Loops empty the room on each pass, so that an
 * earlier prop cannot add to the next result.
 */
#include <algorithm>
#include <set>

#include "prop_fixture.h"
#include "cards/props/passive_props.h"
#include "engine/core/random.h"
#include "support/probes.h"

namespace dungeon {
namespace {

class PassivePropTest : public PropRoomTest {
 protected:
  int OpenedCount() { return TheRoom().CountOpenCells(); }
};

TEST_F(PassivePropTest, ChargedBonusPropsGiveExperienceAtEveryUseAndLeaveWithTheLastCharge) {
  for (int id : {30035, 30036, 30037}) {
    SCOPED_TRACE(id);
    TheRoom().ClearCells();
    int charges = Value(id, 1);
    // With a single charge the loop would never show a prop that survives a use.
    ASSERT_GT(charges, 1);
    auto* prop = Lay<PropCard>(id, 3, 3);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetMaxCharges(), charges);
    for (int used = 0; used < charges; ++used) {
      EXPECT_EQ(prop->GetCharges(), charges - used);
      TheHero().SetExp(0);  // far from a level-up
      ASSERT_TRUE(prop->Use());
      EXPECT_EQ(TheHero().GetExp().GetValue(), Value(id, 0));
    }
    EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
    EXPECT_TRUE(CardFactory::IsPooled(prop));
  }
}

// Over many draws the chance both passes and fails, and a pass gives the kind's extra gain only.
TEST_F(PassivePropTest, TheExtraGainsComeByChance) {
  std::set<bool> opened, healed, gifted;
  const std::vector<int>& pool = TheHero().Row().skillPool;
  for (int seed = 1; seed <= 40; ++seed) {
    eng::GameRandom().Seed(seed);
    TheRoom().ClearCells();
    int before = OpenedCount();
    ASSERT_TRUE(Lay(30035, 3, 3)->Use());
    // With 4 cells open before, Lay makes 5; a total of 6 after the use gives 6 - 4 - 1 = 1, the
    // extra cell.
    int gained = OpenedCount() - before - 1;  // the prop's own cell is opened by Lay
    EXPECT_TRUE(gained == 0 || gained == 1);
    opened.insert(gained == 1);

    TheRoom().ClearCells();
    // One hit point leaves room for the heal, so a failed chance shows as 1 and a pass as more.
    TheHero().SetHp(1);
    ASSERT_TRUE(Lay(30037, 3, 3)->Use());
    EXPECT_TRUE(TheHero().GetHp() == 1 || TheHero().GetHp() == 1 + Value(30037, 3));
    healed.insert(TheHero().GetHp() > 1);

    TheRoom().ClearCells();
    // Gives the gift an opened empty cell to land in.
    Opened(1, 1);
    ASSERT_TRUE(Lay(30036, 3, 3)->Use());
    Advance(0.5f);
    Card* gift = At(1, 1).HeldCard();
    if (gift) {
      EXPECT_NE(std::find(pool.begin(), pool.end(), gift->ConfigId()), pool.end());
      EXPECT_FALSE(At(1, 1).IsContentHidden());
    }
    gifted.insert(gift != nullptr);
  }
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(healed.size(), 2u);
  EXPECT_EQ(gifted.size(), 2u);
}

// Takes the hero's total in the empty room, with the prop in a closed cell, and after opening it.
// With a total of 2 and a bonus of 1 these read 2, 2, 3. The last case expects 0, which proves
// that 30020 adds no real damage.
TEST_F(PassivePropTest, PassiveBonusesCountOnlyInAnOpenedCell) {
  struct Case {
    int id;
    AttributeKind kind;
    int bonus;
  };
  const Case cases[] = {
      {30038, AttributeKind::eAttackMin, Value(30038, 0)}, {30038, AttributeKind::eAttackMax, Value(30038, 1)},
      {30038, AttributeKind::eRealDamage, 1},             {30041, AttributeKind::eDefence, Value(30041, 0)},
      {30064, AttributeKind::eCdAddition, Value(30064, 0)}, {30005, AttributeKind::eMagicAttack, Value(30005, 0)},
      {30020, AttributeKind::eAttackMax, Value(30020, 1)},  {30027, AttributeKind::eDefence, Value(30027, 0)},
      {30020, AttributeKind::eRealDamage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TheRoom().ClearCells();
    int base = TheHero().QueryAttribute(c.kind, AttributeMergeMode::eAddUp, nullptr);
    Lay(c.id, 3, 3, false);
    EXPECT_EQ(TheHero().QueryAttribute(c.kind, AttributeMergeMode::eAddUp, nullptr), base);
    Opened(3, 3);
    EXPECT_EQ(TheHero().QueryAttribute(c.kind, AttributeMergeMode::eAddUp, nullptr), base + c.bonus);
  }
}

TEST_F(PassivePropTest, TheShieldBlocksAWholeHitOrBreaksAndCoolsFasterWithItsBooster) {
  std::set<bool> blocked;
  for (int seed = 1; seed <= 40; ++seed) {
    eng::GameRandom().Seed(seed);
    TheRoom().ClearCells();
    Card* shield = Lay(30011, 3, 3);
    int amount = 5;
    // The amount goes in by reference: a block takes it from 5 to 0, a failure leaves it at 5 and
    // costs the shield its place in the cell.
    shield->AbsorbAmount(AttributeKind::eTempDefence, amount, &TheHero());
    blocked.insert(amount == 0);
    if (amount == 0) {
      EXPECT_EQ(shield->GetCdLeft(), SkillTable::GetById(30011).cd);
      EXPECT_EQ(At(3, 3).HeldCard(), shield);
      int again = 5;
      shield->AbsorbAmount(AttributeKind::eTempDefence, again, &TheHero());
      EXPECT_EQ(again, 5) << "a cooling shield takes nothing";
    } else {
      EXPECT_EQ(amount, 5);
      EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
    }
  }
  EXPECT_EQ(blocked.size(), 2u);

  TheRoom().ClearCells();
  Card* shield = Lay(30011, 3, 3);
  shield->SetCdLeft(4);
  shield->ReduceCooldown(1);
  EXPECT_EQ(shield->GetCdLeft(), 3);
  Lay(Value(30011, 1), 5, 5);  // the booster
  shield->ReduceCooldown(1);
  // The shield's value 1 is the booster's card id, and the booster's value 0 is the extra
  // reduction. Were that 1, the cooldown would go from 3 to 3 - 1 - 1 = 1.
  EXPECT_EQ(shield->GetCdLeft(), 3 - 1 - Value(Value(30011, 1), 0));
}

TEST_F(PassivePropTest, TheShopsUseChangesNothing) {
  Card* shop = Lay(30025, 2, 2);
  ASSERT_TRUE(shop->IsUsable());
  shop->DoUse();
  EXPECT_EQ(At(2, 2).HeldCard(), shop);
}

// Makes Open callable from the test and inherits the constructors.
class OpenedChest : public ContentChest {
 public:
  using ContentChest::ContentChest;
  using ContentChest::Open;
};

TEST_F(PassivePropTest, TheContentChestBecomesItsCardAndTheFixedPropStays) {
  probe::Kinds kinds;
  // Registered before Lay, so that the card laid for 30059 is an OpenedChest.
  kinds.Card<OpenedChest>(30059);
  auto* chest = Lay<OpenedChest>(30059, 2, 2);
  ASSERT_NE(chest, nullptr);
  chest->Open();
  ASSERT_NE(At(2, 2).HeldCard(), nullptr);
  EXPECT_EQ(At(2, 2).HeldCard()->ConfigId(), Value(30059, 0));
  EXPECT_TRUE(CardFactory::IsPooled(chest));

  auto* fixed = Lay<PropCard>(30060, 4, 4);
  ASSERT_NE(fixed, nullptr);
  EXPECT_FALSE(fixed->IsFriend());
  EXPECT_TRUE(Lay<PropCard>(30065, 5, 5)->IsFriend());
  EXPECT_TRUE(Lay<PropCard>(30067, 6, 6)->IsFriend());
}

}  // namespace
}  // namespace dungeon
