/*
 * Runs skills that open, mark or strike cells, and checks both what they do and when. A skill is
 * taken with Held, aimed through UseOn or used untargeted, and then followed through time with
 * Advance. Cells matter in three states: open, closed but marked, and fully hidden; the same skill
 * treats a monster differently in each. Several tests end by checking that no wait on the round is
 * left behind.
 */
#include "cards/skills/area_skills.h"
#include "cards/skills/monster_cage.h"
#include "skill_fixture.h"

namespace dungeon {
namespace {

constexpr int kFindAchievement = 9;  // findSkill of every card

// Counts open cells whatever they hold, so cells with monsters are included.
int OpenedCount(Room& room) { return static_cast<int>(room.FindOpenCells(CellFilter::eAny, TargetSide::any).size()); }

TEST_F(SkillKindTest, ABlastSweepsTheAreaOfItsTargetAndHitsAsEachMonsterIsSeen) {
  Skill* blast = Held(20008);
  // Setting the target already lights the cells the blast would sweep, before anything is used.
  blast->SetTargetCell(&At(0, 0));
  int lit = 0;
  TheRoom().ForEachCell([&](Cell* c) { lit += c->IsHighlighted(); });
  EXPECT_EQ(lit, 4) << "a corner's area";
  ASSERT_TRUE(blast->Use());
  EXPECT_EQ(OpenedCount(TheRoom()), 4);

  TheRoom().ClearCells();
  // One monster in each state inside the nine cells around (3, 3). The seen and the marked one
  // lose hit points at once, the hidden one after it has been shown.
  Monster* seen = Foe(2, 2);
  Monster* marked = Foe(4, 4, false);
  At(4, 4).SetPeeked(true);
  Monster* hidden = Foe(3, 4, false);
  const int hp = seen->GetHp();
  const int damage = Value(20410, 0);
  ASSERT_TRUE(UseOn(Held(20410, 1), At(3, 3)));
  EXPECT_EQ(OpenedCount(TheRoom()), 9);
  EXPECT_EQ(seen->GetHp(), hp - damage);
  EXPECT_EQ(marked->GetHp(), hp - damage);
  EXPECT_EQ(hidden->GetHp(), hp) << "shown first, hit half a second later";
  Advance(0.6f);
  EXPECT_EQ(hidden->GetHp(), hp - damage);
  for (Monster* m : {seen, marked, hidden}) EXPECT_TRUE(m->HasBuff(Value(20410, 1)));
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(SkillKindTest, AMeteorShowerStrikesInWavesHalfASecondApart) {
  const std::string meteor = SkillTable::GetById(20604).effects.at(0);
  // These two checks pin the row values that the wave and meteor counts below are built on, so a
  // changed table fails here first.
  ASSERT_EQ(Value(20604, 1), 3);
  ASSERT_EQ(ArgsAt(SkillTable::GetById(20604), 1), (std::vector<int>{2, 3}));
  Monster* m = ToughFoe(3, 3);
  const int damage = Value(20604, 0);
  ASSERT_TRUE(UseOn(Held(20604), At(3, 3)));
  // The small offset puts each later check just after a wave, at 0.55, 1.05 and 1.55 seconds,
  // instead of right on its edge.
  Advance(0.05f);
  for (int wave = 1; wave <= 3; ++wave) {
    Advance(0.5f);
    // The monster starts with 100 hit points. With a damage of 4 it would show 96, 92 and 88.
    EXPECT_EQ(m->GetHp(), 100 - wave * damage) << wave;
  }
  EXPECT_EQ(effects.Plays(meteor), 6) << "two meteors a wave";
  Advance(0.1f);
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(SkillKindTest, AChainBoltHitsHiddenMonstersWithoutOpeningTheirCellsAndBounces) {
  Monster* first = ToughFoe(3, 3, false);
  Monster* second = ToughFoe(5, 5, false);
  Skill* bolt = Held(20300);
  // An opened empty cell and, below, a marked empty one are both refused: the player can already
  // tell that no monster is there.
  EXPECT_FALSE(bolt->CanUse(&Opened(1, 1), false));
  At(2, 2).SetPeeked(true);
  EXPECT_FALSE(bolt->CanUse(&At(2, 2), false));
  ASSERT_TRUE(UseOn(bolt, At(3, 3)));
  Advance(4);
  // Both monsters start at 100, so the total loss divided by the damage of one hit gives the
  // number of hits. If they end at 90 and 95 with a damage of 5, that is 3. The sum is used
  // because the split between the two isn't checked.
  int hits = (200 - first->GetHp() - second->GetHp()) / Value(20300, 0);
  EXPECT_EQ(hits, 1 + Value(20300, 1));
  EXPECT_FALSE(At(3, 3).IsOpen());
  EXPECT_FALSE(At(5, 5).IsOpen());
  EXPECT_EQ(Run().WaitCount(), 0);

  // Into a cell without a monster it opens the cell, once, and stops.
  Card* potion = PlaceCard(30006, 6, 0, false);
  int found = PlayerProfile::GetInstance().GetAchievementProgress(kFindAchievement)[0];
  Skill* arrow = Held(20502, 1);
  ASSERT_TRUE(UseOn(arrow, At(6, 0)));
  Advance(2);
  EXPECT_TRUE(At(6, 0).IsOpen());
  EXPECT_EQ(At(6, 0).HeldCard(), potion);
  EXPECT_EQ(PlayerProfile::GetInstance().GetAchievementProgress(kFindAchievement)[0], found + 1);
  // The total loss is the same as before, so the arrow did not go on to either monster.
  EXPECT_EQ(200 - first->GetHp() - second->GetHp(), hits * Value(20300, 0));
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(SkillKindTest, AMonsterShownOnlyWhileAProjectileFliesAtItCountsAgainOnceHidden) {
  ToughFoe(3, 3, false);
  ASSERT_TRUE(UseOn(Held(20300), At(3, 3)));
  ASSERT_TRUE(At(3, 3).IsOpen()) << "the monster shows while the bolt flies";
  TheRoom().RevealCell(&At(2, 2), false, false);  // a neighbour opened meanwhile counts it out
  Advance(4);
  // The cell closes once the bolt is done, so the number at (2, 2), counted while the monster
  // showed, has to be put right.
  EXPECT_FALSE(At(3, 3).IsOpen());
  EXPECT_EQ(WrongNumbers(), "");
}

TEST_F(SkillKindTest, TheEmptyCellOpenerOpensHiddenEmptyCellsAndIsRefusedWithoutAny) {
  ASSERT_TRUE(Held(20001)->Use());
  Advance(0.6f);
  EXPECT_GE(OpenedCount(TheRoom()), 1);
  // The row value is an upper limit; how many cells open below it is left free.
  EXPECT_LE(OpenedCount(TheRoom()), Value(20001, 0));
  EXPECT_EQ(Run().WaitCount(), 0);

  // With every cell open there is nothing left to open, so the use fails with a tip.
  TheRoom().ForEachCell([&](Cell* c) { c->SetOpen(true); });
  EXPECT_FALSE(Held(20001, 1)->Use());
  EXPECT_EQ(LastTip(), Text(70033));
}

TEST_F(SkillKindTest, AScanMarksHiddenContentsHalfASecondApartSkippingHiddenProps) {
  ASSERT_EQ(Value(20016, 0), 2);
  Foe(1, 1, false);
  Foe(2, 2, false);
  auto* cage = dynamic_cast<MonsterCage*>(PlaceCard(30069, 3, 3, false));
  ASSERT_TRUE(cage && !cage->IsRevealable());
  ASSERT_TRUE(Held(20016)->Use());
  // Adds two bools, giving 0 to 2, because the order in which the two cells get marked is not
  // fixed here.
  auto marked = [&] { return At(1, 1).IsPeeked() + At(2, 2).IsPeeked(); };
  EXPECT_EQ(marked(), 1);
  Advance(0.6f);
  EXPECT_EQ(marked(), 2);
  EXPECT_FALSE(At(3, 3).IsPeeked());
}

TEST_F(SkillKindTest, TheSeekerMarksAndCursesAHiddenEnemyOrElseOneInSight) {
  Monster* hidden = Foe(1, 1, false);
  ASSERT_TRUE(Held(20007)->Use());
  EXPECT_TRUE(At(1, 1).IsPeeked());
  EXPECT_TRUE(hidden->HasBuff(Value(20007, 0)));

  TheRoom().ClearCells();
  Monster* seen = Foe(2, 2);
  ASSERT_TRUE(Held(20007, 1)->Use());
  EXPECT_TRUE(seen->HasBuff(Value(20007, 0)));
  // The cell is already open, so the curse lands without a mark.
  EXPECT_FALSE(At(2, 2).IsPeeked());
}

}  // namespace
}  // namespace dungeon
