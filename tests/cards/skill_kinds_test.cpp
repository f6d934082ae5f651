/*
 * Drives aimed skills through the fixture's cycle: place a monster, put a skill in a hero slot,
 * aim it at a cell, use it, then advance time. Checks made before an advance pin what must happen
 * at once, and those after it pin delayed hits, flights and moves. Expected buffs, damage and
 * monster ids are mostly read from the skill's table row, so a change of balance there doesn't
 * break the tests. The run's wait count shows whether the turn is still held for an effect.
 */
#include <cmath>

#include "cards/skills/monster_cage.h"
#include "cards/skills/monster_skills.h"
#include "cards/skills/strike_skills.h"
#include "run/buff_kinds.h"
#include "skill_fixture.h"

namespace dungeon {
namespace {

// ---------------------------------------------------------------- single-target strikes

TEST_F(SkillKindTest, AimedStrikesAcceptTheCellsOfTheirTargetRule) {
  // The order matters: each value is also the index into the rows of accepts below.
  enum Where { closedReachable, closedOutOfReach, monsterOutOfReach, openedEmpty, markedMonster };
  // Starts from a cleared room, so no flag or monster of the last place leaks into the next.
  // closedOutOfReach sets nothing and relies on a cleared cell being closed and out of reach.
  auto lay = [&](Where where) -> Cell& {
    TheRoom().ClearCells();
    Cell& cell = At(3, 3);
    if (where == closedReachable) cell.SetReachable(true);
    if (where == monsterOutOfReach) Foe(3, 3);
    if (where == openedEmpty) Opened(3, 3);
    if (where == markedMonster) {
      Foe(3, 3, false);
      cell.SetPeeked(true);
    }
    return cell;
  };
  // What rules A, B and C accept, by the place above.
  const std::map<char, std::vector<bool>> accepts{{'A', {true, false, true, false, false}},
                                                  {'B', {true, false, false, false, false}},
                                                  {'C', {false, false, true, false, true}}};
  // A takes a reachable closed cell or an opened monster, B only the closed cell, C only a monster
  // in sight, opened or marked.
  const std::vector<std::pair<int, char>> kinds{{20002, 'B'}, {20009, 'A'}, {20017, 'A'}, {20010, 'A'},
                                                {20011, 'A'}, {20020, 'B'}, {20411, 'C'}, {20408, 'C'},
                                                {20504, 'A'}, {20013, 'A'}};
  for (auto [id, rule] : kinds) {
    Skill* skill = Held(id);
    ASSERT_TRUE(skill && skill->needTarget && skill->IsUsable()) << id;
    // The loop ends at markedMonster and the row is indexed without a bounds check, so a new place
    // needs a later end here and one more entry in each row.
    for (int where = closedReachable; where <= markedMonster; ++where) {
      Cell& cell = lay(static_cast<Where>(where));
      EXPECT_EQ(skill->CanUse(&cell, false), accepts.at(rule)[where]) << id << " at place " << where;
    }
  }
}

TEST_F(SkillKindTest, AStrikeOpensItsTargetAndHitsAsSoonAsTheMonsterIsSeen) {
  struct Case {
    const char* what;
    bool open;
    bool marked;
    bool hitAtOnce;
  };
  const int damage = Value(20002, 0);
  // Only the closed, unmarked foe makes the hit wait. Its hit points are unchanged right after the
  // use with one wait held, and the damage shows after 0.6 s.
  for (Case c : {Case{"opened", true, false, true}, Case{"marked", false, true, true}, Case{"closed", false, false, false}}) {
    TheRoom().ClearCells();
    Monster* m = Foe(3, 3, c.open);
    // The reachable flag is set for the opened foe too; its cell stays open.
    Closed(3, 3).SetPeeked(c.marked);
    int hp = m->GetHp();
    Skill* strike = Held(20002);
    ASSERT_TRUE(UseOn(strike, At(3, 3))) << c.what;
    EXPECT_TRUE(At(3, 3).IsOpen()) << c.what;
    EXPECT_EQ(strike->GetCdLeft(), SkillTable::GetById(20002).cd) << c.what;
    EXPECT_EQ(m->GetHp(), c.hitAtOnce ? hp - damage : hp) << c.what;
    EXPECT_EQ(Run().WaitCount(), c.hitAtOnce ? 0 : 1) << c.what << ": the turn waits for the hit";
    // For the opened and marked foes this also proves that the hit doesn't land a second time.
    Advance(0.6f);
    EXPECT_EQ(m->GetHp(), hp - damage) << c.what;
    EXPECT_EQ(Run().WaitCount(), 0) << c.what;
    // Frees slot 0, which the next pass and the strike after the loop fill again.
    TheHero().SetSlot(0, nullptr);
  }
  // A closed cell that turns out empty is opened and the use is spent.
  Skill* strike = Held(20009);
  ASSERT_TRUE(UseOn(strike, Closed(5, 5)));
  EXPECT_TRUE(At(5, 5).IsOpen());
  EXPECT_GT(strike->GetCdLeft(), 0);
  Advance(0.6f);
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(SkillKindTest, ADelayedHitSparesAMonsterThatLeftTheCellMeanwhile) {
  Monster* m = Foe(3, 3, false);
  Closed(3, 3);
  int hp = m->GetHp();
  ASSERT_TRUE(UseOn(Held(20017), At(3, 3)));
  // The foe leaves its old cell before it enters the new one, so it is never in two cells. This
  // happens while the hit is still pending.
  TheRoom().PutMonster(&At(3, 3), nullptr);
  TheRoom().PutMonster(GridPos{4, 4}, m);
  Advance(0.6f);
  EXPECT_EQ(m->GetHp(), hp);
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(SkillKindTest, CursesPutTheirBuffOnTheMonsterAndTheSpreadingOneSpreads) {
  // 20411 follows rule C and refuses an unmarked closed cell, so its foe starts in sight and is
  // exempt from the opening check. The others get a closed foe. No time passes before the buff is
  // checked.
  for (int id : {20010, 20011, 20020, 20411}) {
    TheRoom().ClearCells();
    Monster* m = Foe(3, 3, id == 20411);
    Closed(3, 3).SetPeeked(id == 20411);
    ASSERT_TRUE(UseOn(Held(id), At(3, 3))) << id;
    EXPECT_TRUE(At(3, 3).IsOpen() || id == 20411) << id;
    EXPECT_TRUE(m->HasBuff(Value(id, 0))) << id;
  }
  // The spreading poison passes to another enemy when its host dies.
  TheRoom().ClearCells();
  Monster* host = Foe(3, 3);
  Closed(3, 3);
  Monster* next = Foe(6, 7, false);
  ASSERT_TRUE(UseOn(Held(20020), At(3, 3)));
  // 100 damage is far above the foe's 6 hit points, so the host dies with the poison on it. The
  // advance then gives the poison time to reach the foe in the closed cell.
  TheHero().DealMagicDamage(host, 100, true, nullptr);
  Advance(2.5f);
  EXPECT_TRUE(next->HasBuff(Value(20020, 0)));
  // A refused curse still spends the use.
  Monster* again = Foe(2, 2);
  Closed(2, 2);
  // The monster already has the buff, so the curse has nothing new to put on it.
  again->AddBuff(Value(20020, 0), nullptr);
  Skill* curse = Held(20020);
  ASSERT_TRUE(UseOn(curse, At(2, 2)));
  EXPECT_GT(curse->GetCdLeft(), 0);
}

TEST_F(SkillKindTest, AWoundingStrikeBuffsOnlyASurvivor) {
  Monster* survivor = Foe(3, 3);
  int hp = survivor->GetHp();
  // Guards the premise: if the table's damage reached the foe's hit points, there would be no
  // survivor to buff.
  ASSERT_GT(hp, Value(20408, 0));
  ASSERT_TRUE(UseOn(Held(20408), At(3, 3)));
  EXPECT_EQ(survivor->GetHp(), hp - Value(20408, 0));
  EXPECT_TRUE(survivor->HasBuff(Value(20408, 1)));

  Monster* dying = Foe(4, 4);
  dying->SetHp(1);
  ASSERT_TRUE(UseOn(Held(20408, 1), At(4, 4)));
  EXPECT_TRUE(Monster::IsPooled(dying));
  EXPECT_EQ(At(4, 4).GetMonster(), nullptr);
}

TEST_F(SkillKindTest, AnArrowFliesFromTheSlotAndStrikesWhereItLands) {
  // Without its effect the arrow strikes at once.
  effects.missing.push_back(SkillTable::GetById(20505).effects.at(0));
  // With the effect listed as missing there is no flight, so the buff is expected without any
  // advance. The list is cleared afterwards so that the next arrow flies.
  Monster* other = Foe(5, 5);
  ASSERT_TRUE(UseOn(Held(20505, 1), At(5, 5)));
  EXPECT_TRUE(other->HasBuff(Value(20505, 0)));
  effects.missing.clear();

  Monster* m = Foe(3, 3);
  int hp = m->GetHp();
  Skill* shot = Held(20504);
  ASSERT_TRUE(UseOn(shot, At(3, 3)));
  EXPECT_EQ(shot->GetCdLeft(), 0) << "the cooldown starts when the arrow lands";
  EXPECT_FALSE(m->HasBuff(Value(20504, 0)));
  EXPECT_EQ(Run().WaitCount(), 1);
  Advance(1.0f);  // 0.1 s per unit from the slot at (0, -5)
  EXPECT_TRUE(m->HasBuff(Value(20504, 0)));
  EXPECT_EQ(m->GetHp(), hp - Value(20504, 1));
  EXPECT_GT(shot->GetCdLeft(), 0);
  EXPECT_EQ(Run().WaitCount(), 0);
}

// The arrow's buff is on the monster before its hit lands, whether the hit waits for a closed cell to show
// its monster or lands at once on a marked or opened one: the blow is the same everywhere (the mark of
// 20509 makes every hit on its monster do one more).
TEST_F(SkillKindTest, AnArrowsBuffIsOnBeforeItsHitLandsOnAClosedMarkedOrOpenedCell) {
  enum class Place { closed, marked, opened };
  for (int id : {20504, 20505, 20506, 20507, 20509, 20601, 20608}) {
    // Value 0 is the buff and value 1 the hit, so a row needs both for the order of the two to
    // matter.
    ASSERT_GT(SkillTable::GetById(id).values.size(), 1u) << id;
    std::vector<int> losses;
    for (Place place : {Place::closed, Place::marked, Place::opened}) {
      SCOPED_TRACE(testing::Message() << id << " place " << static_cast<int>(place));
      TheRoom().ClearCells();
      // 100 hit points keep the foe alive through the hit, so the loss can be measured in full.
      Monster* m = ToughFoe(3, 3, place == Place::opened);
      if (place != Place::opened) Closed(3, 3).SetPeeked(place == Place::marked);
      ASSERT_TRUE(UseOn(Held(id), At(3, 3)));
      Advance(2.0f);
      EXPECT_TRUE(m->HasBuff(Value(id, 0)));
      losses.push_back(m->GetMaxHp() - m->GetHp());
    }
    // Compares the three places with the first one; a hit that landed before its buff in just one
    // of them would differ for 20509.
    EXPECT_EQ(losses, std::vector<int>(3, losses[0])) << id;
    if (id == 20509) {
      // The mark must already count for the arrow that brings it: a row damage of 3 would cost 4
      // hit points, and a loss of 3 would mean the buff came too late.
      EXPECT_EQ(losses[0], Value(id, 1) + 1);
    }
  }
}

TEST_F(SkillKindTest, AKnockbackBoltMovesASurvivorIntoAHiddenEmptyCell) {
  Monster* m = Foe(3, 3);
  int hp = m->GetHp();
  ASSERT_GT(hp, Value(20013, 0));
  ASSERT_TRUE(UseOn(Held(20013), At(3, 3)));
  EXPECT_EQ(m->GetHp(), hp) << "the bolt lands half a second later";
  // Long enough for both the bolt's half second and the move that follows it.
  Advance(1.5f);
  EXPECT_EQ(m->GetHp(), hp - Value(20013, 0));
  ASSERT_NE(m->GetCell(), nullptr);
  EXPECT_FALSE(m->GetCell()->IsOpen());
  EXPECT_EQ(At(3, 3).GetMonster(), nullptr);

  // A closed target is marked at once; a monster the bolt kills stays where it died.
  Monster* dying = Foe(5, 5, false);
  Closed(5, 5);
  dying->SetHp(1);
  ASSERT_TRUE(UseOn(Held(20013, 1), At(5, 5)));
  // Checked before any time passes: the cell is only marked while the bolt is on its way, and
  // opens when it lands.
  EXPECT_TRUE(At(5, 5).IsPeeked());
  Advance(1.5f);
  EXPECT_TRUE(At(5, 5).IsOpen());
  EXPECT_TRUE(Monster::IsPooled(dying));
}

// ---------------------------------------------------------------- monster-changing skills

TEST_F(SkillKindTest, ACharmOpensItsTargetAndTurnsTheMonsterFriend) {
  Monster* m = Foe(3, 3, false);
  Closed(3, 3);
  ASSERT_TRUE(UseOn(Held(20022), At(3, 3)));
  EXPECT_TRUE(At(3, 3).IsOpen());
  EXPECT_TRUE(m->IsFriend());
  EXPECT_TRUE(m->HasBuff(Value(20022, 0)));
  // An empty closed cell is only opened.
  ASSERT_TRUE(UseOn(Held(20022, 1), Closed(5, 5)));
  EXPECT_TRUE(At(5, 5).IsOpen());
  EXPECT_EQ(At(5, 5).GetMonster(), nullptr);
}

TEST_F(SkillKindTest, ACagedMonsterStaysInItsCageUntilItIsFreedOrTheCageLeavesPlay) {
  Monster* m = Foe(3, 3);
  Closed(3, 3);
  ASSERT_TRUE(UseOn(Held(20023), At(3, 3)));
  EXPECT_TRUE(Run().IsLocked()) << "the queue waits a second";
  Advance(1.1f);
  EXPECT_FALSE(Run().IsLocked());
  auto* cage = dynamic_cast<MonsterCage*>(At(3, 3).HeldCard());
  ASSERT_NE(cage, nullptr);
  EXPECT_EQ(cage->ConfigId(), Value(20023, 0));
  EXPECT_EQ(cage->GetCagedMonster(), m);
  EXPECT_EQ(At(3, 3).GetMonster(), nullptr);
  // The caged monster is off the board but still in use. In the pool it could be handed out again
  // while the cage holds it.
  EXPECT_FALSE(Monster::IsPooled(m));

  // Used, the cage turns into the next one with the same monster; an announced attack sets it free.
  ASSERT_TRUE(cage->Use());
  auto* next = dynamic_cast<MonsterCage*>(At(3, 3).HeldCard());
  ASSERT_NE(next, nullptr);
  // Each cage's own row names its successor, so the chain is read from the table step by step.
  EXPECT_EQ(next->ConfigId(), Value(cage->ConfigId(), 0));
  EXPECT_EQ(next->GetCagedMonster(), m);
  next->OnMonsterAttack(nullptr);
  EXPECT_EQ(At(3, 3).GetMonster(), m);
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);

  // A cage cleared with the room gives its monster back to the pool.
  ASSERT_TRUE(UseOn(Held(20023, 1), At(3, 3)));
  Advance(1.1f);
  ASSERT_NE(dynamic_cast<MonsterCage*>(At(3, 3).HeldCard()), nullptr);
  // No one frees the monster here, so clearing the cage has to return it, or it would be neither
  // on the board nor in the pool.
  TheRoom().ClearCells();
  EXPECT_TRUE(Monster::IsPooled(m));
}

TEST_F(SkillKindTest, ABribeCostsTheMonstersHitPointsInGoldAndLeavesWhatItCarried) {
  Monster* m = Foe(3, 3);
  m->SetHp(5);
  Card* loot = CardFactory::Get(30006);
  m->SetCarriedCard(loot);
  // The price follows the current hit points, 5 here: at a rate of 10 it would be 50, so 49 gold
  // is refused and 50 leaves exactly 0.
  const int price = 5 * Value(20021, 0);
  Run().SetGold(price - 1);
  Skill* bribe = Held(20021);
  EXPECT_TRUE(bribe->CanUse(&At(3, 3), false)) << "aiming ignores the gold";
  // The refused use must leave the skill ready, since the same one is used again once the gold
  // suffices.
  EXPECT_FALSE(UseOn(bribe, At(3, 3)));
  EXPECT_EQ(LastTip(), Text(70031));

  Run().SetGold(price);
  ASSERT_TRUE(UseOn(bribe, At(3, 3)));
  EXPECT_EQ(Run().GetGold(), 0);
  Advance(1.1f);
  EXPECT_TRUE(Monster::IsPooled(m));
  EXPECT_EQ(At(3, 3).GetMonster(), nullptr);
  EXPECT_EQ(At(3, 3).HeldCard(), loot);
  EXPECT_FALSE(CardFactory::IsPooled(loot));
}

TEST_F(SkillKindTest, ATransformedMonsterIsFreshAndKeepsWhatTheOldOneCarried) {
  Monster* old = Foe(3, 3);
  Card* loot = CardFactory::Get(30006);
  old->SetCarriedCard(loot);
  ASSERT_TRUE(UseOn(Held(20313), At(3, 3)));
  EXPECT_TRUE(Monster::IsPooled(old));
  Monster* fresh = At(3, 3).GetMonster();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->id, Value(20313, 0));
  EXPECT_EQ(fresh->GetHp(), fresh->GetMaxHp());
  // The card has to pass to the new monster rather than go to the pool with the old one.
  EXPECT_EQ(fresh->GetCarriedCard(), loot);
  EXPECT_FALSE(CardFactory::IsPooled(loot));
}

TEST_F(SkillKindTest, ASummonFillsAnOpenedEmptyCellOnly) {
  Skill* summon = Held(20301);
  Foe(1, 1);
  Lay(30006, 2, 2);
  EXPECT_FALSE(summon->CanUse(&Closed(3, 3), false));
  EXPECT_FALSE(summon->CanUse(&At(1, 1), false));
  EXPECT_FALSE(summon->CanUse(&At(2, 2), false));
  ASSERT_TRUE(UseOn(summon, Opened(4, 4)));
  // The cell stays empty at first and one wait holds the turn until the monster appears within 0.3
  // s.
  EXPECT_EQ(At(4, 4).GetMonster(), nullptr);
  EXPECT_EQ(Run().WaitCount(), 1);
  Advance(0.3f);
  Monster* m = At(4, 4).GetMonster();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->id, Value(20301, 0));
  EXPECT_TRUE(m->IsFriend()) << "its row makes it a friend";
  EXPECT_EQ(Run().WaitCount(), 0);
}

}  // namespace
}  // namespace dungeon
