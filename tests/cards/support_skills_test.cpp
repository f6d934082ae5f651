/*
 * Runs single support skills through a held copy, calling Use directly and comparing the state of
 * hero, monsters and cells before and after. Value reads the expected amounts from the skill's own
 * configuration, so most checks follow the data, while two tests first assert the numbers their
 * arithmetic relies on. Time moves only when a test calls Frame, EndTurn or Advance, so effects
 * that come later need one of these before they can be seen.
 */
#include "cards/skills/support_skills.h"
#include "skill_fixture.h"

namespace dungeon {
namespace {

TEST_F(SkillKindTest, HealingAndBuffSkillsActOnTheHero) {
  Hero& hero = TheHero();
  // Twenty points below the maximum leaves room for the heal to show in full.
  hero.SetHp(hero.GetMaxHp() - 20);
  int hp = hero.GetHp();
  ASSERT_TRUE(Held(20003)->Use());
  EXPECT_EQ(hero.GetHp(), hp + Value(20003, 0));

  ASSERT_TRUE(Held(20306, 1)->Use());
  EXPECT_TRUE(hero.HasBuff(Value(20306, 0)));
  ASSERT_TRUE(Held(20512, 2)->Use());
  EXPECT_TRUE(hero.HasBuff(Value(20512, 0)));

  hp = hero.GetHp();
  // Taken off first, so that finding the buff at the end proves this use put it there.
  hero.RemoveBuff(Value(20409, 1));
  ASSERT_TRUE(Held(20409, 1)->Use());
  EXPECT_EQ(hero.GetHp(), hp - Value(20409, 0));
  EXPECT_TRUE(hero.HasBuff(Value(20409, 1)));
}

TEST_F(SkillKindTest, ABarrierAbsorbsHitsWholeUntilSpentForItsTurns) {
  ASSERT_EQ(Value(20609, 0), 10);
  Skill* barrier = Held(20609);
  ASSERT_TRUE(barrier->Use());
  int hit = 4;
  // The hit is changed in place to what is left over. Here 10 - 4 leaves the barrier 6; the next
  // hit of 9 exceeds that, yet it also drops to 0 and the barrier ends at 0, not at -3.
  TheHero().AbsorbAmount(AttributeKind::eTempDefence, hit, nullptr);
  EXPECT_EQ(hit, 0);
  EXPECT_EQ(barrier->GetAttribute(AttributeKind::eTempDefence, nullptr), 6);
  hit = 9;
  TheHero().AbsorbAmount(AttributeKind::eTempDefence, hit, nullptr);
  EXPECT_EQ(hit, 0) << "the breaking hit is taken whole";
  EXPECT_EQ(barrier->GetAttribute(AttributeKind::eTempDefence, nullptr), 0);

  // The turns count from the turn end after the use.
  Skill* shield = Held(20004, 1);
  ASSERT_TRUE(shield->Use());
  Frame();  // the turn of the use ends
  for (int turn = 0; turn < Value(20004, 1); ++turn) {
    // Checked before each EndTurn, so the barrier must hold its full amount through the last
    // counted turn and be gone right after it.
    EXPECT_EQ(shield->GetAttribute(AttributeKind::eTempDefence, nullptr), Value(20004, 0)) << turn;
    EndTurn();
  }
  EXPECT_EQ(shield->GetAttribute(AttributeKind::eTempDefence, nullptr), 0);
  hit = 3;
  shield->AbsorbAmount(AttributeKind::eTempDefence, hit, nullptr);
  EXPECT_EQ(hit, 3);
}

TEST_F(SkillKindTest, AnEnchantedBlowWaitsForARegularAttack) {
  Monster* m = ToughFoe(3, 3);
  ASSERT_TRUE(Held(20015)->Use());
  TheHero().DealMagicDamage(m, 1, false, nullptr);
  EXPECT_FALSE(m->HasBuff(Value(20015, 0))) << "magic leaves it armed";
  TheHero().hitRate = 1000;
  TheHero().Attack(m, 0);
  TheHero().EndAttack(m);
  EXPECT_TRUE(m->HasBuff(Value(20015, 0)));
  // With the buff gone, a second attack would show it again if the enchantment were still armed.
  m->RemoveBuff(Value(20015, 0));
  TheHero().Attack(m, 0);
  TheHero().EndAttack(m);
  EXPECT_FALSE(m->HasBuff(Value(20015, 0))) << "spent";
}

TEST_F(SkillKindTest, ACooldownBoostAdvancesTheOthersBeforeItsOwnStarts) {
  Skill* other = Held(20003, 1);
  other->SetCdLeft(3);
  Skill* boost = Held(20014);
  ASSERT_TRUE(boost->Use());
  EXPECT_EQ(other->GetCdLeft(), 3 - Value(20014, 0));
  // The full configured cooldown shows that the boost did not shorten its own.
  EXPECT_EQ(boost->GetCdLeft(), SkillTable::GetById(20014).cd);
}

TEST_F(SkillKindTest, ARallyNeedsEnoughFriendsInSight) {
  ASSERT_EQ(Value(20305, 0), 2);
  Monster* friendOne = Foe(1, 1);
  friendOne->side = TargetSide::friendly;
  Skill* rally = Held(20305);
  // One friend is short of the two required, so the use is refused with a tip.
  EXPECT_FALSE(rally->Use());
  EXPECT_EQ(LastTip(), Text(70084));
  Foe(2, 2)->side = TargetSide::friendly;
  TheHero().SetHp(1);
  int shield = TheHero().GetBaseTempDefence();
  ASSERT_TRUE(rally->Use());
  EXPECT_EQ(TheHero().GetHp(), 1 + Value(20305, 1));
  EXPECT_EQ(TheHero().GetBaseTempDefence(), shield + Value(20305, 2));
  EXPECT_TRUE(TheHero().HasBuff(Value(20305, 3)));
}

TEST_F(SkillKindTest, AConjurerPutsItsCardIntoAnOpenedEmptyCell) {
  Skill* conjurer = Held(20202);
  // Both skills have two reasons to refuse, the cooldown and the lack of a free cell.
  conjurer->SetCdLeft(2);
  EXPECT_FALSE(conjurer->Use());
  EXPECT_EQ(LastTip(), Text(70032)) << "no free cell, told even while cooling down";
  Skill* alt = Held(20508, 1);
  alt->SetCdLeft(2);
  int tips = effects.Made("Effect/EffectFlyTips.prefab");
  EXPECT_FALSE(alt->Use());
  EXPECT_EQ(effects.Made("Effect/EffectFlyTips.prefab"), tips) << "the other one only cools down";

  conjurer->SetCdLeft(0);
  Opened(4, 4);
  ASSERT_TRUE(conjurer->Use());
  EXPECT_EQ(At(4, 4).HeldCard(), nullptr);
  // The card arrives only after a delay: the cell is still empty right after the use, and the wait
  // is released once the card lies there.
  Advance(0.3f);
  ASSERT_NE(At(4, 4).HeldCard(), nullptr);
  EXPECT_EQ(At(4, 4).HeldCard()->ConfigId(), Value(20202, 0));
  EXPECT_EQ(Run().WaitCount(), 0);
}

}  // namespace
}  // namespace dungeon
