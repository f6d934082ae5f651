#include <algorithm>

#include "cards/props/cell_props.h"
#include "run/monster.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }

class CellPropTest : public CardRunTest {
 protected:
  void SetUp() override {
    CardRunTest::SetUp();
    TheRoom().ClearCells();
  }
};

// The kinds that are spent by one use leave their cell empty.
TEST_F(CellPropTest, OneUsePropsLeavePlay) {
  for (int id : {30040, 30044, 30048, 30049, 30077}) {
    SCOPED_TRACE(id);
    TheHero().AddBuff(1001, nullptr);  // the cleanser asks for a debuff
    Card* prop = Lay(id, 2, 2);
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->Use());
    EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
    EXPECT_TRUE(CardFactory::IsPooled(prop));
  }
}

TEST_F(CellPropTest, TheMaxHpPotionRaisesBothHitPointFigures) {
  int max = TheHero().GetMaxHp();
  TheHero().SetHp(max - 3);
  ASSERT_TRUE(Lay(30040, 1, 1)->Use());
  EXPECT_EQ(TheHero().GetMaxHp(), max + Value(30040, 0));
  EXPECT_EQ(TheHero().GetHp(), max - 3 + Value(30040, 0));
}

TEST_F(CellPropTest, TheCleanserIsRefusedWithoutADebuffAndTakesThemAllOff) {
  Card* prop = Lay(30044, 1, 1);
  EXPECT_FALSE(prop->CanUse(nullptr, false));
  EXPECT_EQ(LastTip(), "");
  EXPECT_FALSE(prop->Use());
  EXPECT_EQ(LastTip(), Text(70083));
  EXPECT_EQ(At(1, 1).HeldCard(), prop);
  TheHero().AddBuff(1001, nullptr);
  ASSERT_TRUE(TheHero().HasDebuff());
  ASSERT_TRUE(prop->Use());
  EXPECT_FALSE(TheHero().HasDebuff());
}

TEST_F(CellPropTest, TheBuffPropGivesItsBuffToTheHero) {
  int buff = Value(30048, 0);
  ASSERT_TRUE(Lay(30048, 1, 1)->Use());
  EXPECT_NE(TheHero().GetBuff(buff), nullptr);
}

TEST_F(CellPropTest, TheRandomCardBecomesOneOfItsCards) {
  const std::vector<int>& ids = SkillTable::GetById(30052).values;
  ASSERT_TRUE(Lay(30052, 3, 3)->Use());
  Card* next = At(3, 3).HeldCard();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(std::find(ids.begin(), ids.end(), next->ConfigId()), ids.end());
}

TEST_F(CellPropTest, TheOpeningObstacleMakesItsClosedNeighboursReachable) {
  Card* prop = Lay(30056, 3, 3);
  ASSERT_TRUE(prop->Use());
  for (GridPos p : {GridPos{2, 3}, GridPos{4, 3}, GridPos{3, 2}, GridPos{3, 4}})
    EXPECT_TRUE(At(p.x, p.y).IsReachable()) << p.x << "," << p.y;
  Card* left = At(3, 3).HeldCard();
  if (left) {
    EXPECT_EQ(left->ConfigId(), Value(30056, 1));
  }
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(CellPropTest, TheStrikerHitsEveryEnemyInSightOrMarkedAndStays) {
  Monster* seen = PlaceMonster(1062, 1, 1);
  Monster* marked = PlaceMonster(1062, 5, 5, false);
  At(5, 5).SetPeeked(true);
  Monster* hidden = PlaceMonster(1062, 6, 6, false);
  int hp = seen->GetHp();
  Card* prop = Lay(30061, 3, 3);
  ASSERT_TRUE(prop->Use());
  EXPECT_EQ(seen->GetHp(), hp - 1);
  EXPECT_EQ(marked->GetHp(), hp - 1);
  EXPECT_EQ(hidden->GetHp(), hp);
  EXPECT_EQ(At(3, 3).HeldCard(), prop);
}

TEST_F(CellPropTest, TheSpawnerNeedsAnEmptyOpenedCellAndFillsIt) {
  Card* prop = Lay(30078, 3, 3);
  EXPECT_FALSE(prop->Use());
  EXPECT_EQ(LastTip(), Text(70032));
  Opened(4, 3);
  ASSERT_TRUE(prop->Use());
  Advance(2);
  Card* made = At(4, 3).HeldCard();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ConfigId(), Value(30078, 1));
}

TEST_F(CellPropTest, TheHiddenTrapHurtsTheHeroAndMayKillIt) {
  Card* trap = Lay(30079, 3, 3, false);
  EXPECT_FALSE(trap->IsUsable());
  int hp = TheHero().GetHp();
  trap->DoUse();
  EXPECT_EQ(TheHero().GetHp(), hp - Value(30079, 0));
  EXPECT_EQ(At(3, 3).HeldCard(), trap);
  TheHero().SetHp(Value(30079, 0));
  trap->DoUse();
  EXPECT_TRUE(TheHero().IsDead());
}

}  // namespace
}  // namespace dungeon
