// Every buff id from 1001 to 1022 on the events it reacts to, as tables where the ids share a rule: what
// each adds to its host's attributes, how long each lasts (also when served again from the pool), which
// show an effect, and the reactions of the kinds that act on hits and deaths.
#include <map>
#include <optional>

#include "cards/families.h"
#include "run/buff_kinds.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

using Kind = AttributeKind;

// The kinds that act on a monster are only given to monsters.
bool MonsterOnly(int id) {
  for (int m : {1002, 1003, 1004, 1010, 1013, 1014})
    if (id == m) return true;
  return false;
}

// Both sides get 1000 hit points so that hits and damage over several rounds do not end a test
// early. The hit rate is set far beyond the point where more of it helps, which leaves room for
// buffs that lower it.
class BuffKinds : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    monster = PlaceMonster(1062, 3, 3);
    monster->SetMaxHp(1000);
    monster->SetHp(1000);
    TheHero().SetMaxHp(1000);
    TheHero().SetHp(1000);
    TheHero().hitRate = 5000;
  }
  Actor& Host(int id) { return MonsterOnly(id) ? static_cast<Actor&>(*monster) : TheHero(); }
  int D(int id, std::size_t i) { return BuffTable::GetById(id).values.at(i); }
  // Plays one whole round without an attack. SetRoundEnding only marks the end; the Frame after it
  // lets the run carry it out, so checks on expired buffs belong after this call.
  void Round() {
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
  }
  // The hero hits the monster with an attack that cannot miss.
  void HitMonster() {
    TheHero().Attack(monster, 0);
    TheHero().EndAttack(monster);
  }

  Monster* monster = nullptr;
};

// ---------------------------------------------------------------- attributes

struct AttributeCase {
  int id;
  // The contribution to each kind from the numbers in force (the row's, or those SetValues gave).
  std::function<std::map<Kind, int>(const std::vector<int>&)> attributes;
  std::vector<int> values;  // a full list for SetValues; empty when the kind takes none
};

// Ids missing from the table are not skipped: they are added with an empty contribution, so they
// must answer 0 for each kind tested.
TEST_F(BuffKinds, EachIdAddsToItsAttributesAndNothingElseAndTakesFullListsOnly) {
  auto none = [](const std::vector<int>&) { return std::map<Kind, int>{}; };
  // The lambdas use only the numbers that feed attributes. For 1007, {4, 6, 2} gives 4 to the
  // minimum and 6 to the maximum, while the 2 is its duration. 1015 takes its numbers away, so {2,
  // 3} gives -2 and -3, and 1016 adds one number to two kinds.
  std::vector<AttributeCase> cases = {
      {1007, [](auto& v) { return std::map<Kind, int>{{Kind::eAttackMin, v[0]}, {Kind::eAttackMax, v[1]}}; }, {4, 6, 2}},
      {1015, [](auto& v) { return std::map<Kind, int>{{Kind::eAttackMin, -v[0]}, {Kind::eAttackMax, -v[1]}}; }, {2, 3}},
      {1016, [](auto& v) { return std::map<Kind, int>{{Kind::eBeAttackAppend, v[0]}, {Kind::eBeMagicAttackAppend, v[0]}}; }, {}},
      {1017, [](auto& v) { return std::map<Kind, int>{{Kind::eHitRate, v[0]}}; }, {-300, 2}},
      {1018, [](auto& v) { return std::map<Kind, int>{{Kind::eMagicAttack, v[0]}}; }, {7, 2}},
      {1019, [](auto& v) { return std::map<Kind, int>{{Kind::eAvoidRate, v[0]}}; }, {250, 2}},
      {1021, [](auto& v) { return std::map<Kind, int>{{Kind::eBeMagicAttackAppend, v[0]}}; }, {}},
  };
  for (int id = 1001; id <= 1022; ++id) {
    bool listed = false;
    for (const AttributeCase& c : cases) listed = listed || c.id == id;
    if (!listed) cases.push_back({id, none, {}});
  }
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE("buff " + std::to_string(c.id));
    Buff* buff = Host(c.id).AddBuff(c.id, nullptr);
    ASSERT_NE(buff, nullptr);
    auto expectNumbers = [&](const std::vector<int>& numbers) {
      std::map<Kind, int> want = c.attributes(numbers);
      // The loop counts on eBeMagicAttackAppend being the last kind. One declared after it would
      // go unchecked until this bound is moved.
      for (int k = 0; k <= static_cast<int>(Kind::eBeMagicAttackAppend); ++k) {
        Kind kind = static_cast<Kind>(k);
        EXPECT_EQ(buff->GetAttribute(kind, nullptr), want.count(kind) ? want[kind] : 0) << "kind " << k;
      }
    };
    expectNumbers(buff->Row().values);
    if (!c.values.empty()) {
      // A list that is too short is ignored as a whole, not applied in part: 1007 given {4, 6}
      // still answers with its row's numbers.
      buff->SetValues(std::vector<int>(c.values.begin(), c.values.end() - 1));  // one number short
      expectNumbers(buff->Row().values);
      buff->SetValues(c.values);
      expectNumbers(c.values);
    }
    Host(c.id).RemoveBuff(buff);
  }
}

// ---------------------------------------------------------------- lifetimes

struct LifetimeCase {
  int id;
  std::optional<std::vector<int>> values;  // given through SetValues, or the row's numbers
  bool addedInRound;                       // added after its first round began
  int rounds;                              // round ends until it is gone (or its host dead); 0 for never
};

TEST_F(BuffKinds, EachTimedIdLastsItsRoundsAgainWhenServedFromThePool) {
  // The round in which a buff is added is not counted for 1001: {1, 2} lasts 2 round ends when
  // added between rounds and 3 when added during one. The numbers do not read alike for all ids,
  // as 1012 with the same {1, 2} added during a round is gone after 2.
  const std::vector<LifetimeCase> cases = {
      {1001, std::nullopt, false, 3},   {1001, {{1, 2}}, false, 2},    {1001, {{1, 2}}, true, 3},
      {1006, std::nullopt, false, 2},   {1006, {{1, 1}}, true, 2},     {1007, std::nullopt, false, 3},
      {1007, {{1, 1, 2}}, true, 3},     {1008, std::nullopt, false, 2}, {1008, {{1}}, true, 2},
      {1012, std::nullopt, false, 3},   {1012, {{1, 2}}, true, 2},     {1013, std::nullopt, false, 2},
      {1013, {{1}}, true, 2},           {1017, std::nullopt, false, 3}, {1017, {{-100, 1}}, true, 2},
      {1018, std::nullopt, false, 3},   {1018, {{1, 1}}, true, 2},     {1019, std::nullopt, false, 3},
      {1019, {{100, 1}}, true, 2},      {1005, std::nullopt, false, 3}, {1005, {{1}}, true, 2},
      {1002, std::nullopt, false, 0},   {1003, std::nullopt, false, 0}, {1004, std::nullopt, false, 0},
      {1009, std::nullopt, false, 0},   {1010, std::nullopt, false, 0}, {1011, std::nullopt, false, 0},
      {1014, std::nullopt, false, 0},   {1015, std::nullopt, false, 0}, {1016, std::nullopt, false, 0},
      {1020, std::nullopt, false, 0},   {1021, std::nullopt, false, 0}, {1022, std::nullopt, false, 0},
  };
  for (const LifetimeCase& c : cases) {
    Buff* first = nullptr;
    // The second use shows that a buff from the pool starts its count afresh. A counter left over
    // from the first use would end it too early.
    for (int use = 1; use <= 2; ++use) {
      SCOPED_TRACE("buff " + std::to_string(c.id) + (c.addedInRound ? " added in a round" : "") + ", use " +
                   std::to_string(use));
      if (Monster::IsPooled(monster)) {
        monster = PlaceMonster(1062, 3, 3);
        monster->SetMaxHp(1000);
        monster->SetHp(1000);
      }
      Actor& host = c.id == 1005 ? *monster : Host(c.id);  // the doom is watched on a monster, which it kills
      if (c.addedInRound) Run().StartRound();
      Buff* buff = host.AddBuff(c.id, nullptr);
      ASSERT_NE(buff, nullptr);
      if (use == 1) first = buff;
      // Ids that never run out are left out here, and so is 1005: it kills its host, and a buff
      // dropped by a dying host does not go back to the pool.
      if (use == 2 && c.rounds != 0 && c.id != 1005) {
        EXPECT_EQ(buff, first) << "the pool serves the ended buff";
      }
      if (c.values) buff->SetValues(*c.values);
      int ended = 0;
      for (int round = 1; round <= 10 && !ended; ++round) {
        // A round begun before the buff was added is still running, so starting another one here
        // would shift the count.
        if (round > 1 || !c.addedInRound) Run().StartRound();
        Run().SetRoundEnding(true);
        Frame();
        // For 1005 the sign of the end is the monster's return to the pool, since the buff goes
        // down with its host.
        bool gone = c.id == 1005 ? Monster::IsPooled(monster) : !host.HasBuff(c.id);
        if (gone) ended = round;
      }
      EXPECT_EQ(ended, c.rounds);
      // A buff that outlived the 10 rounds is taken off by hand, or it would meet the next use as
      // a second buff of its id.
      if (!ended) host.RemoveBuff(c.id);
    }
  }
}

// ---------------------------------------------------------------- effects

TEST_F(BuffKinds, RowsWithAnEffectShowItOnAMonsterAndOnlyTheMagicBoostOnTheHero) {
  for (int id = 1001; id <= 1022; ++id) {
    SCOPED_TRACE("buff " + std::to_string(id));
    bool hasEffect = !BuffTable::GetById(id).effects.empty();
    Buff* onMonster = monster->AddBuff(id, nullptr);
    ASSERT_NE(onMonster, nullptr);
    // The damage over time shows its effect only once it is marked to spread.
    EXPECT_EQ(onMonster->GetEffect() != nullptr, hasEffect && id != 1001);
    if (id == 1001) {
      static_cast<DamageOverTimeBuff*>(onMonster)->SetSpreading(true);
      EXPECT_NE(onMonster->GetEffect(), nullptr);
    }
    monster->RemoveBuff(onMonster);
    EXPECT_EQ(onMonster->GetEffect(), nullptr) << "released with the buff";
    if (MonsterOnly(id)) continue;
    Buff* onHero = TheHero().AddBuff(id, nullptr);
    ASSERT_NE(onHero, nullptr);
    EXPECT_EQ(onHero->GetEffect() != nullptr, id == 1018);
    if (id == 1018) {
      EXPECT_EQ(onHero->GetEffect()->position.y, game.HeadPos().y) << "at the hero's head";
    }
    TheHero().RemoveBuff(onHero);
  }
}

TEST_F(BuffKinds, AVisibleDamageMarkedToSpreadShowsOneEffectAndGivesItBack) {
  effects.effectSeconds = 0;  // buff effects loop until they are given back
  const std::string path = BuffTable::GetById(1006).effects.at(0);
  auto* burn = static_cast<DamageOverTimeBuff*>(monster->AddBuff(1006, nullptr));
  // 1006 already shows its effect when added, and marking it shows the effect again. Had the first
  // one not gone back beforehand, a second would have been made and the first left playing.
  burn->SetSpreading(true);
  monster->RemoveBuff(burn);
  EXPECT_EQ(effects.Made(path), 1) << "the effect shown first was given back before it was shown again";
  EXPECT_FALSE(effects.Last(path)->playing);
}

// ---------------------------------------------------------------- hits and deaths

TEST_F(BuffKinds, TheSleepingKindsWakeOnTheFirstHitTheFrozenOneSleepsThroughHits) {
  for (int id : {1002, 1003, 1010}) {
    SCOPED_TRACE("buff " + std::to_string(id));
    monster->Activate();
    monster->AddBuff(id, nullptr);
    EXPECT_FALSE(monster->isActive);
    Round();
    EXPECT_FALSE(monster->isActive) << "rounds do not wake it";
    HitMonster();
    EXPECT_TRUE(monster->isActive);
    EXPECT_FALSE(monster->HasBuff(id));
  }
  // The loop left the monster awake, so finding it inactive after the hit below is the work of
  // this buff.
  monster->AddBuff(1013, nullptr);
  HitMonster();
  EXPECT_FALSE(monster->isActive);
  EXPECT_FALSE(monster->wasHit) << "no strike back while frozen";
  EXPECT_TRUE(monster->HasBuff(1013));
}

TEST_F(BuffKinds, AFreezeIsReplacedOnlyByOneLastingAtLeastAsLong) {
  Buff* present = monster->AddBuff(1013, nullptr);  // the row's 2 rounds
  // The present freeze compares its own length with that of the newcomer, which has the row's 2
  // rounds. Against 3 the newcomer is refused; against 2 the tie goes to the newcomer.
  present->SetValues({3});
  EXPECT_EQ(monster->AddBuff(1013, nullptr), nullptr) << "2 rounds do not replace 3";
  EXPECT_EQ(monster->GetBuff(1013), present);
  present->SetValues({2});
  Buff* replacement = monster->AddBuff(1013, nullptr);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(monster->GetBuff(1013), replacement);
  EXPECT_EQ(std::count_if(monster->buffs.begin(), monster->buffs.end(), [](Buff* b) { return b->ConfigId() == 1013; }),
            1);
  Round();
  Round();
  EXPECT_FALSE(monster->HasBuff(1013)) << "the replacement lasts the row's 2 rounds";
}

TEST_F(BuffKinds, CounterAttacksComeAfterEveryNthHitAndThenEveryRowNthHit) {
  Buff* counter = monster->AddBuff(1009, nullptr);
  ASSERT_EQ(D(1009, 0), 2);
  std::vector<bool> struck;
  for (int hit = 0; hit < 4; ++hit) {
    HitMonster();
    // wasHit tells here whether the monster struck back, and it has to be read after each hit
    // because the next one sets it anew.
    struck.push_back(monster->wasHit);
  }
  EXPECT_EQ(struck, (std::vector<bool>{false, true, false, true}));

  // The new count starts right after a strike: 3 hits lead to the next one, then the row's 2 apply
  // again, which puts the strikes on hits 3 and 5.
  counter->SetValues({3});  // this count once, then the row's again
  struck.clear();
  for (int hit = 0; hit < 5; ++hit) {
    HitMonster();
    struck.push_back(monster->wasHit);
  }
  EXPECT_EQ(struck, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(BuffKinds, AnAttackBoostCountingAttacksEndsAfterItsAttacksNotItsRounds) {
  Hero& hero = TheHero();
  auto* boost = static_cast<AttackBoostBuff*>(hero.AddBuff(1007, nullptr));
  // The last number is the length, 2. SetCountAttacks changes its unit from rounds to attacks, so
  // 4 rounds leave the boost in place and the second hit ends it.
  boost->SetValues({1, 1, 2});
  boost->SetCountAttacks(true);
  for (int i = 0; i < 4; ++i) Round();
  EXPECT_TRUE(hero.HasBuff(1007)) << "rounds do not count";
  HitMonster();
  EXPECT_TRUE(hero.HasBuff(1007));
  hero.EndAttack(monster);  // a finished attack without a hit dealt does not count either
  EXPECT_TRUE(hero.HasBuff(1007));
  HitMonster();
  EXPECT_FALSE(hero.HasBuff(1007));
}

TEST_F(BuffKinds, AnExtraAttackEndsWithItsAllyAndKillsItWhenUsedUp) {
  Hero& hero = TheHero();
  Monster* ally = PlaceMonster(1063, 0, 0);
  // The second argument ties the buff to the ally, and the number is how many extra attacks it has
  // to give. With 1, a single hit uses it up, and the ally dies at the end of that round.
  hero.AddBuff(1011, ally)->SetValues({1});
  Run().StartRound();
  HitMonster();
  EXPECT_TRUE(hero.attackAgain);
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_FALSE(hero.HasBuff(1011));
  EXPECT_TRUE(ally->IsDead() || Monster::IsPooled(ally)) << "the ally gave its last attack";

  Monster* second = PlaceMonster(1063, 0, 1);
  hero.AddBuff(1011, second)->SetValues({5});
  Round();
  EXPECT_TRUE(hero.HasBuff(1011));
  // Hit points at 0 are enough to count as dead; Die is not called. The buff still has all 5 uses,
  // so only the ally's death can end it.
  second->SetHp(0);
  Round();
  EXPECT_FALSE(hero.HasBuff(1011)) << "its ally is dead";
}

TEST_F(BuffKinds, ExtraDamageKindsRaiseTheHitsTheyAreFor) {
  monster->SetTempDefence(0);
  TheHero().DealPhysicalDamage(monster, 2, true);
  // The base is measured before the buffs go on, so the later difference is their share alone.
  // Defence is ignored in both hits and temporary defence is 0, so neither can blur it.
  int base = monster->damage;
  monster->AddBuff(1016, nullptr);
  monster->AddBuff(1021, nullptr);
  TheHero().DealPhysicalDamage(monster, 2, true);
  EXPECT_EQ(monster->damage, base + D(1016, 0)) << "1021 raises magic damage only";
  EXPECT_FALSE(monster->HasBuff(1021)) << "but any hit ends it";
  EXPECT_TRUE(monster->HasBuff(1016));
}

TEST_F(BuffKinds, TheDropOfADyingMonsterGoesToTheNearestOpenEmptyCellWhenItsOwnHoldsACard) {
  PlaceCard(30001, 3, 3);  // the monster's own cell holds a card
  // The cell two steps away is opened before the one a single step away, so the drop landing on
  // the nearer cell cannot come from the order of opening.
  TheRoom().OpenCell(&At(5, 3), false, false);
  TheRoom().OpenCell(&At(2, 3), false, false);  // nearer
  monster->AddBuff(1004, nullptr);
  monster->SetHp(0);
  monster->Die(nullptr);
  Advance(0.5f);
  ASSERT_NE(At(2, 3).HeldCard(), nullptr);
  EXPECT_EQ(At(2, 3).HeldCard()->ConfigId(), D(1004, 0));
  EXPECT_FALSE(At(2, 3).IsContentHidden());
  EXPECT_EQ(At(5, 3).HeldCard(), nullptr);

  Monster* other = PlaceMonster(1062, 6, 7);
  PlaceCard(30001, 6, 7);
  // Closing the empty cells leaves the second drop nowhere to go, while the cell with the first
  // drop holds a card and stays as it is.
  TheRoom().ForEachCell([](Cell* c) {
    if (c->IsEmpty()) c->SetOpen(false);
  });
  other->AddBuff(1004, nullptr);
  other->SetHp(0);
  other->Die(nullptr);
  Advance(0.5f);
  int drops = 0;
  TheRoom().ForEachCell([&](Cell* c) { drops += c->HeldCard() && c->HeldCard()->ConfigId() == D(1004, 0) ? 1 : 0; });
  // The one card counted is the earlier drop at (2, 3). A second would mean that the drop had used
  // a closed or occupied cell.
  EXPECT_EQ(drops, 1) << "no open empty cell: nothing more dropped";
}

}  // namespace
}  // namespace dungeon
