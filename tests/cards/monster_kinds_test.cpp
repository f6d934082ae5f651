#include "cards/actions/attack_actions.h"
#include "cards/monsters/gold_thief.h"
#include "cards/props/resource_props.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

class MonsterKindTest : public CardRunTest {
 protected:
  void Attack(Monster* m, bool announce) {
    Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, announce, false));
    Advance(4);
  }
};

TEST_F(MonsterKindTest, AThiefStealsWithItsAnnouncedAttackAndDropsTheGoldWhenItDies) {
  int share = ValueAt(SkillTable::GetById(10011), 0);
  Monster* m = PlaceMonster(1062, 3, 3);
  auto* thief = dynamic_cast<GoldThief*>(m->AddAbility(10011));
  ASSERT_NE(thief, nullptr);
  Opened(3, 5);
  Opened(3, 4);
  Run().SetGold(12);
  Attack(m, false);
  EXPECT_EQ(Run().GetGold(), 12) << "an unannounced attack steals nothing";

  Attack(m, true);
  int stolen = (12 * share + 999) / 1000;
  EXPECT_EQ(thief->GetStolenGold(), stolen);
  EXPECT_EQ(Run().GetGold(), 12 - stolen);
  EXPECT_FALSE(Run().IsBusy()) << "the stolen coins have landed";

  m->SetHp(0);
  m->Die(&TheHero());
  auto* pile = dynamic_cast<DroppedGoldPile*>(At(3, 4).HeldCard());
  ASSERT_NE(pile, nullptr) << "dropped in the nearest open empty cell";
  ASSERT_TRUE(pile->Use());
  Advance(3);
  EXPECT_EQ(Run().GetGold(), 12);

  // The same card on the next thief remembers nothing of the last one.
  Monster* next = PlaceMonster(1062, 5, 5);
  EXPECT_EQ(next->AddAbility(10011), thief);
  next->SetHp(0);
  next->Die(&TheHero());
  EXPECT_TRUE(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).empty());
}

}  // namespace
}  // namespace dungeon
