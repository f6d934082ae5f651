#include "cards/props/aimed_props.h"
#include "run/monster.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }

class AimedPropTest : public CardRunTest {
 protected:
  void SetUp() override {
    CardRunTest::SetUp();
    TheRoom().ClearCells();
  }
  // The prop aimed at the cell and used as the player would.
  bool UseAt(Card* prop, int x, int y) {
    prop->SetTargetCell(&At(x, y));
    return prop->Use();
  }
};

TEST_F(AimedPropTest, TheLineOpenerGoesToTheEdgeOneCellAtATimeAndMarksHiddenMonsters) {
  Card* prop = Lay(30028, 3, 2);
  EXPECT_FALSE(prop->CanUse(&At(4, 5), false)) << "neither its row nor its column";
  Monster* hidden = PlaceMonster(1062, 3, 6, false);
  int hp = hidden->GetHp();
  ASSERT_TRUE(UseAt(prop, 3, 5));
  Advance(0.15f);
  EXPECT_TRUE(At(3, 3).IsOpen());
  EXPECT_TRUE(At(3, 4).IsOpen());
  EXPECT_FALSE(At(3, 5).IsOpen());
  Advance(1);
  for (int y : {5, 7}) EXPECT_TRUE(At(3, y).IsOpen()) << y;
  EXPECT_FALSE(At(3, 6).IsOpen());
  EXPECT_TRUE(At(3, 6).IsPeeked());
  EXPECT_EQ(hidden->GetHp(), hp);
  EXPECT_FALSE(At(3, 1).IsOpen()) << "only towards the target";
  EXPECT_TRUE(CardFactory::IsPooled(prop));
  EXPECT_EQ(At(3, 2).HeldCard(), nullptr);
}

TEST_F(AimedPropTest, TheCrossOpenerAtACornerOpensOnlyTheCellsThatExist) {
  Card* prop = Lay(30012, 5, 5);
  EXPECT_FALSE(prop->CanUse(&At(5, 5), false));
  ASSERT_TRUE(UseAt(prop, 0, 0));
  for (GridPos p : {GridPos{0, 0}, GridPos{1, 0}, GridPos{0, 1}}) EXPECT_TRUE(At(p.x, p.y).IsOpen());
  EXPECT_FALSE(At(1, 1).IsOpen());
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(AimedPropTest, TheThrownStrikeOpensItsTargetAndHitsTheMonsterThere) {
  Monster* m = PlaceMonster(1062, 4, 4, false);
  At(4, 4).SetReachable(true);
  int hp = m->GetHp();
  Card* prop = Lay(30010, 1, 1);
  Opened(2, 2);
  EXPECT_FALSE(prop->CanUse(&At(2, 2), false)) << "an opened cell without a monster";
  ASSERT_TRUE(UseAt(prop, 4, 4));
  Advance(1);
  EXPECT_TRUE(At(4, 4).IsOpen());
  EXPECT_LT(m->GetHp(), hp);
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(AimedPropTest, TheCurseMarksAndBuffsAHiddenEnemyOrJustLeaves) {
  Card* lone = Lay(30029, 1, 1);
  ASSERT_TRUE(lone->Use());
  EXPECT_TRUE(CardFactory::IsPooled(lone));
  Monster* m = PlaceMonster(1062, 5, 5, false);
  ASSERT_TRUE(Lay(30029, 1, 1)->Use());
  EXPECT_TRUE(At(5, 5).IsPeeked());
  EXPECT_NE(m->GetBuff(Value(30029, 0)), nullptr);
}

TEST_F(AimedPropTest, ASpikeTrapSetOffByAMonsterHurtsItPastItsDefence) {
  Monster* m = PlaceMonster(1062, 4, 4);
  auto* trap = Lay<PropCard>(30030, 4, 5, false);
  ASSERT_NE(trap, nullptr);
  int hp = m->GetHp();
  int heroHp = TheHero().GetHp();
  trap->OnMonsterMoved(m, &At(4, 4));
  Advance(0.5f);
  EXPECT_EQ(m->GetHp(), std::max(0, hp - Value(30030, 0)));
  EXPECT_EQ(TheHero().GetHp(), heroHp);
  EXPECT_EQ(At(4, 5).HeldCard(), nullptr);
}

TEST_F(AimedPropTest, TheRevealCharmMarksHiddenCardsAndLeavesWhenOnlyFixedOnesAreLeft) {
  Lay(30024, 6, 7, false);  // a locked chest is never revealed
  Card* charm = Lay(30033, 1, 1);
  ASSERT_TRUE(charm->Use());
  EXPECT_FALSE(At(6, 7).IsPeeked());
  EXPECT_TRUE(CardFactory::IsPooled(charm));

  Lay(30006, 5, 5, false);
  auto* second = Lay<PropCard>(30033, 1, 1);
  ASSERT_GT(Value(30033, 0), 1);
  ASSERT_TRUE(second->Use());
  EXPECT_TRUE(At(5, 5).IsPeeked());
  EXPECT_EQ(second->GetCharges(), Value(30033, 0) - 1);
  EXPECT_EQ(At(1, 1).HeldCard(), second);
}

}  // namespace
}  // namespace dungeon
