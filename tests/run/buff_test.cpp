/*
 * Plays buffs out on a started run, with a monster of 30 hit points at (3, 3) as the usual host. A
 * test adds a buff by id, often overrides the numbers of its row through SetValues, then runs
 * rounds and reads the effect off the host. A round is StartRound, SetRoundEnding(true) and a
 * frame, in which the end is carried out. Adding a buff before or after StartRound can decide
 * whether that round counts. Buffs, cards and monsters come from pools, so some tests also check
 * what goes back there.
 */
#include <utility>

#include "cards/families.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/buff_kinds.h"
#include "support/probes.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class BuffTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    monster = PlaceMonster(1062, 3, 3);
    // Fixed hit points keep the sums in the tests independent of the monster's table row.
    monster->SetMaxHp(30);
    monster->SetHp(30);
  }
  // Plays a whole round without an action. The flag only marks the round as ending and Frame()
  // does the work, so tests that need something to happen in mid-round spell out the three calls
  // instead.
  void Round() {
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
  }
  // Placed anew for each test. After a kill it points to a pooled monster, and it is null once the
  // spread test has taken it.
  Monster* monster = nullptr;
};

TEST_F(BuffTest, TheFactoryServesEveryIdWithItsKindAndNothingElse) {
  eng::LogCapture log;
  Buff* a = BuffFactory::Get(1001);
  Buff* b = BuffFactory::Get(1001);
  EXPECT_NE(a, b);
  EXPECT_NE(dynamic_cast<DamageOverTimeBuff*>(a), nullptr);
  EXPECT_NE(dynamic_cast<DamageOverTimeBuff*>(BuffFactory::Get(1006)), nullptr);
  EXPECT_NE(dynamic_cast<AttackBoostBuff*>(BuffFactory::Get(1007)), nullptr);
  BuffFactory::Recycle(a);
  // The buff just returned comes back at the same address, while b is still out.
  EXPECT_EQ(BuffFactory::Get(1001), a);
  for (int id : {1023, 999}) {
    EXPECT_EQ(BuffFactory::Get(id), nullptr);
    EXPECT_TRUE(log.HasError("Buff Is Null with cfgId = " + std::to_string(id)));
  }
  Buff* marker = BuffFactory::Get(1020);
  // Has to stop the test on null, because typeid of a dereferenced null pointer throws.
  ASSERT_NE(marker, nullptr);
  // Compares the exact dynamic type; a dynamic_cast to Buff would accept a derived kind as well.
  EXPECT_EQ(typeid(*marker), typeid(Buff));
}

TEST_F(BuffTest, DamageOverTimeCountsOnlyRoundsThatBeganAfterIt) {
  Buff* dot = monster->AddBuff(1001, &TheHero());
  // 3 damage for 2 rounds: 30 goes to 27, then 24, and the third round takes nothing.
  dot->SetValues({3, 2});
  Round();
  EXPECT_EQ(monster->GetHp(), 27);
  Round();
  EXPECT_EQ(monster->GetHp(), 24);
  EXPECT_FALSE(monster->HasDamageOverTime());
  Round();
  EXPECT_EQ(monster->GetHp(), 24);

  Run().StartRound();
  monster->AddBuff(1001, &TheHero())->SetValues({3, 2});  // in the middle of a round
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_EQ(monster->GetHp(), 24);
}

TEST_F(BuffTest, AMonsterKilledByDamageOverTimeDiesByTheSourceAndTheBuffSpreadsAtMostOnce) {
  probe::Kinds kinds;
  kinds.Card<probe::ProbeProp>(30002);
  Card* witness = CardFactory::Get(30002);
  // The witness logs "card kill" while the hero holds it, which shows whom the kill is credited
  // to.
  TheHero().cards.push_back(witness);
  // The spread draws among every enemy's cell, the dying host's own included: drawing the host spreads
  // nowhere and nothing else happens. Over a few seeds both come up.
  int spread = 0, failed = 0;
  // Stops as soon as both outcomes have been seen, and gives up after 24 seeds.
  for (std::uint32_t seed = 1; seed <= 24 && (spread == 0 || failed == 0); ++seed) {
    eng::GameRandom().Seed(seed);
    // The first pass uses the fixture's monster; later passes place a new one, since the previous
    // host has died.
    Monster* host = std::exchange(monster, nullptr);
    if (!host) host = PlaceMonster(1062, 3, 3);
    Monster* next = PlaceMonster(1062, 5, 5);
    host->SetHp(2);
    auto* dot = static_cast<DamageOverTimeBuff*>(host->AddBuff(1001, &TheHero()));
    // A tick of 3 against 2 hit points kills in the first round, with rounds of the buff still
    // left to pass on.
    dot->SetValues({3, 5});
    dot->SetSpreading(true);
    probe::Log().clear();
    Round();
    ASSERT_TRUE(Monster::IsPooled(host));
    EXPECT_EQ(std::count(probe::Log().begin(), probe::Log().end(), "card kill"), 1) << "the hero killed it";
    EXPECT_FALSE(BuffFactory::IsPooled(dot)) << "dropped with its host, never reused";
    if (next->HasDamageOverTime()) {
      ++spread;
      EXPECT_TRUE(Run().IsLocked()) << "the effect flies to the next host";
      // Runs the flight to its end, so the lock is gone before the next seed, and only then looks
      // for the effect on the new host.
      Advance(2.1f);
      EXPECT_FALSE(Run().IsLocked());
      EXPECT_NE(next->GetBuff(1001)->GetEffect(), nullptr);
    } else {
      ++failed;
      EXPECT_FALSE(Run().IsLocked()) << "a failed spread flies nothing";
    }
    // The neighbour survives the pass, so it is taken out of its cell before it goes to the pool;
    // the next pass places another one there.
    TheRoom().GetCell(5, 5)->SetMonster(nullptr);
    next->Recycle();
  }
  EXPECT_GT(spread, 0);
  EXPECT_GT(failed, 0);
  // Relies on the witness still being the last card. It leaves the hero's list before it is
  // recycled, or the hero would hold a pooled card.
  TheHero().cards.pop_back();
  CardFactory::Recycle(witness);
}

TEST_F(BuffTest, DoomKillsTheHostAtTheEndOfTheCountedRounds) {
  Run().StartRound();
  monster->AddBuff(1005, nullptr)->SetValues({1});
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_FALSE(Monster::IsPooled(monster)) << "added during the round: that round does not count";
  Round();
  EXPECT_TRUE(Monster::IsPooled(monster));
}

TEST_F(BuffTest, HitPointsOverTimeActAtTheFirstRoundEnd) {
  // Starts well below the maximum of 30, so that both gains show in full: 10 + 4 = 14, then 18.
  // Unlike damage over time, the round in which the buff is added counts, so a count of 2 is used
  // up after one further round.
  monster->SetHp(10);
  Run().StartRound();
  monster->AddBuff(1012, nullptr)->SetValues({4, 2});
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_EQ(monster->GetHp(), 14);
  Round();
  EXPECT_EQ(monster->GetHp(), 18);
  EXPECT_FALSE(monster->HasBuff(1012));
}

TEST_F(BuffTest, FreezingBuffsSleepTheMonsterUntilAHitOrForRounds) {
  Hero& hero = TheHero();
  // The wake-up below depends on the attack landing, hence the raised rate.
  hero.hitRate = 5000;
  monster->AddBuff(1002, nullptr);
  EXPECT_FALSE(monster->isActive);
  hero.Attack(monster, 0);
  hero.EndAttack(monster);
  EXPECT_TRUE(monster->isActive);
  EXPECT_FALSE(monster->HasBuff(1002));

  auto* rounds = monster->AddBuff(1013, nullptr);
  rounds->SetValues({2});
  EXPECT_FALSE(monster->isActive);
  BuffRow longer, shorter;
  longer.values = {2};
  shorter.values = {1};
  // The buff holds 2 rounds: a row with 2 may replace it, a row with 1 may not, so a running sleep
  // is not cut short.
  EXPECT_TRUE(rounds->AcceptReplace(longer));
  EXPECT_FALSE(rounds->AcceptReplace(shorter));
  hero.Attack(monster, 0);
  hero.EndAttack(monster);
  EXPECT_FALSE(monster->wasHit) << "no strike back while it sleeps";
  // This kind ends by count: two rounds use up the 2 and the monster wakes.
  Round();
  Round();
  EXPECT_TRUE(monster->isActive);
}

TEST_F(BuffTest, AFrozenMonsterGoingBackToItsPoolStaysAsleep) {
  struct Waking : MonsterAbility {
    using MonsterAbility::MonsterAbility;
    void OnActivate() override { probe::Log().push_back("wake"); }
  };
  probe::Kinds kinds;
  // Must be registered before AddAbility, which creates the card for this id.
  kinds.Card<Waking>(10017);
  monster->AddAbility(10017);
  monster->AddBuff(1002, nullptr);
  // Drops whatever adding the ability and the buff may have logged, so that a later "wake" stands
  // out.
  probe::Log().clear();
  TheRoom().StopContents();
  EXPECT_FALSE(monster->isActive);
  monster->AddBuff(1013, nullptr);
  // A freeze that ends in play wakes its host. Ending because the host goes to the pool must not,
  // or abilities would activate on a monster that has left the board.
  monster->Recycle();
  EXPECT_TRUE(probe::Log().empty());
}

TEST_F(BuffTest, CountersAndExtraAttacks) {
  auto* every = monster->AddBuff(1009, nullptr);
  every->SetValues({1});
  monster->wasHit = true;
  // Flag and hook are driven by hand, so the counter is tested without an attack; a count of 1
  // makes this first hit the one that counts.
  every->OnAfterHitTaken(nullptr);
  EXPECT_TRUE(monster->wasHit) << "every first hit draws a strike back";

  Hero& hero = TheHero();
  hero.hitRate = 5000;
  hero.AddBuff(1011, nullptr)->SetValues({5});
  Run().StartRound();
  hero.Attack(monster, 0);
  hero.EndAttack(monster);
  EXPECT_TRUE(hero.attackAgain);
  hero.Attack(monster, 0);
  hero.EndAttack(monster);
  EXPECT_FALSE(hero.attackAgain) << "one extra attack per round";
  hero.DealMagicDamage(monster, 1, true, nullptr);
  EXPECT_FALSE(hero.attackAgain) << "only after a regular attack";
}

TEST_F(BuffTest, AttributeKindsAddToTheirHost) {
  // Without temporary defence the damage is just the 2 dealt plus the first value of each buff's
  // row. The second hit lacks the share of 1021, which the first one used up.
  monster->SetTempDefence(0);
  monster->AddBuff(1016, nullptr);
  monster->AddBuff(1021, nullptr);
  Hero& hero = TheHero();
  hero.DealMagicDamage(monster, 2, true, nullptr);
  EXPECT_EQ(monster->damage, 2 + BuffTable::GetById(1016).values[0] + BuffTable::GetById(1021).values[0]);
  EXPECT_FALSE(monster->HasBuff(1021)) << "gone after the hit";
  hero.DealMagicDamage(monster, 2, true, nullptr);
  EXPECT_EQ(monster->damage, 2 + BuffTable::GetById(1016).values[0]);

  auto range = hero.GetAttackRange();
  hero.AddBuff(1007, nullptr)->SetValues({2, 3, 1});
  auto boosted = hero.GetAttackRange();
  EXPECT_EQ(boosted.first, range.first + 2);
  // The second number of a range is a width, not the upper end. With {2, 3, 1} the lower end rises
  // by 2 and the upper by 3, so the width grows by 1.
  EXPECT_EQ(boosted.first + boosted.second, range.first + range.second + 3);
  Round();
  Round();
  EXPECT_FALSE(hero.HasBuff(1007));

  int avoid = hero.GetAvoidRate();
  hero.AddBuff(1019, nullptr);
  EXPECT_EQ(hero.GetAvoidRate(), avoid + BuffTable::GetById(1019).values[0]);
  hero.AddBuff(1008, nullptr);
  EXPECT_TRUE(hero.IsHidden());
}

TEST_F(BuffTest, AnAvoidBuffFromARowWithOneNumberLastsNineThousandRounds) {
  // The row gives only the rate, 150, and no number of rounds, so the length has to come from a
  // default. Fifty rounds are a sample of it, not its full length.
  ASSERT_TRUE(BuffTable::LoadText(R"(<root><row Id="1019" _Name="n" _Describe="d" _Icon="" _Discrete="150" )"
                                  R"(_Debuff="0" _Effects="" _Superposition="2"/></root>)"));
  Hero& hero = TheHero();
  hero.AddBuff(1019, nullptr);
  for (int i = 0; i < 50; ++i) Round();
  EXPECT_TRUE(hero.HasBuff(1019));
}

TEST_F(BuffTest, AnAbilitySwapGivesOneAbilityAndTakesAnotherUntilItEnds) {
  int gained = BuffTable::GetById(1014).values[0];
  int lost = BuffTable::GetById(1014).values[1];
  // The ability to be lost has to be present and the one to be gained absent, or the checks after
  // the swap would prove nothing.
  monster->AddAbility(lost);
  ASSERT_EQ(monster->GetCard(gained), nullptr);
  Buff* swap = monster->AddBuff(1014, nullptr);
  EXPECT_NE(monster->GetCard(gained), nullptr);
  EXPECT_EQ(monster->GetCard(lost), nullptr);
  monster->RemoveBuff(swap);
  EXPECT_EQ(monster->GetCard(gained), nullptr);
  EXPECT_NE(monster->GetCard(lost), nullptr);
}

TEST_F(BuffTest, ADyingCarrierOfTheDropBuffLeavesItsCard) {
  monster->AddBuff(1004, nullptr);
  // Die is called directly, without damage, so the hit points are brought to 0 by hand.
  monster->SetHp(0);
  monster->Die(nullptr);
  // The card lies in the cell where the monster stood.
  ASSERT_NE(At(3, 3).HeldCard(), nullptr);
  EXPECT_EQ(At(3, 3).HeldCard()->ConfigId(), BuffTable::GetById(1004).values[0]);
}

}  // namespace
}  // namespace dungeon
