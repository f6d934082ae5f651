/*
 * Checks an actor's hit points, attributes, attacks, damage and buffs, mostly with a hero and a
 * monster placed in a freshly started run. Probe kinds stand in for some card and buff ids, so a
 * test can set what they answer, hook their reactions and read the order of calls from a shared
 * log. A typical test gives probes to one or both sides, lets one side act, then checks the damage
 * fields, hit points, pools and captured warnings.
 */
#include <climits>

#include "engine/core/log.h"
#include "run/buff.h"
#include "support/run_fixture.h"
#include "support/probes.h"

namespace dungeon {
namespace {

TEST(BarValue, ClampsTheValueAndKeepsItWhenTheMaximumDrops) {
  BarValue bar;
  bar.Reset(-3);
  EXPECT_EQ(bar.GetMax(), 0);
  EXPECT_EQ(bar.GetRatio(), 0.0f);
  bar.Reset(10);
  bar.SetValue(14);
  EXPECT_EQ(bar.GetValue(), 10);
  bar.SetValue(-2);
  EXPECT_EQ(bar.GetValue(), 0);
  bar.SetValue(5);
  EXPECT_FLOAT_EQ(bar.GetRatio(), 0.5f);
  // Lowering the maximum does not cut the value: 5 stays 5 under a maximum of 4. IsFull accepts
  // such a surplus and IsAtMax does not, so the two are not interchangeable.
  bar.SetMax(4);
  EXPECT_EQ(bar.GetValue(), 5);
  EXPECT_TRUE(bar.IsFull());
  EXPECT_FALSE(bar.IsAtMax());
  bar.SetMax(-1);
  EXPECT_EQ(bar.GetMax(), 0);
  EXPECT_EQ(bar.GetRatio(), 0.0f);
}

// Casts to ProbeProp and ProbeBuff in the tests hold only for the card and buff ids registered in
// SetUp. A test that casts another id must add it there first.
class ActorTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    kinds.Card<probe::ProbeProp>(30001);
    kinds.Card<probe::ProbeProp>(30002);
    for (int id : {1001, 1002, 1003, 1005, 1013}) kinds.Buff(id);
    monster = PlaceMonster(1062, 2, 2);
  }

  // A card on the monster that answers the given attributes.
  probe::ProbeProp* Give(Actor& actor, probe::Answers answers) { return probe::Attach(actor, std::move(answers), 30001); }

  probe::Kinds kinds;
  Monster* monster = nullptr;
};

TEST_F(ActorTest, HitPointChangesReportTheRequestedAmountAndTrackWhatMayBeRegained) {
  Hero& hero = TheHero();
  hero.SetDirty(false);
  hero.SetHp(hero.GetHp());
  EXPECT_FALSE(hero.IsDirty());
  EXPECT_TRUE(game.bloodSubs.empty());

  hero.SetMaxHp(60);
  hero.SetHp(50);
  // With regain on, the loss times regainRatio is gone for good and the rest may be won back.
  // Going from 50 to 40 loses 10, of which 3 are gone, so regainHp is 47.
  hero.SetRegainEnabled(true);
  hero.regainRatio = 0.3f;
  hero.SetHp(40);
  EXPECT_EQ(hero.regainHp, 47);
  hero.SetHp(5);
  game.bloodSubs.clear();
  // From 5 to -15 reports 20, the whole step asked for, although only 5 points were left and the
  // stored value stops at 0.
  hero.SetHp(-15);
  EXPECT_EQ(game.bloodSubs, (std::vector<int>{20}));
  EXPECT_EQ(hero.GetHp(), 0);
  EXPECT_TRUE(hero.IsDead());
  hero.SetRegainEnabled(false);
  EXPECT_EQ(hero.regainHp, 0);
  EXPECT_EQ(hero.regainRatio, 0.0f);
}

TEST_F(ActorTest, AttributesMergeBySumLargestOrSmallestPositive) {
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eMagicDamageStatic, AttributeMergeMode::eMin, nullptr), INT_MAX);
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eMustHit, AttributeMergeMode::eMax, nullptr), 0);
  auto* buff = static_cast<probe::ProbeBuff*>(monster->AddBuff(1003, nullptr));
  ASSERT_NE(buff, nullptr);
  // This 0 is skipped by eMin, which looks at positive answers only, so 0, 5 and 9 give 5. The -2
  // does count in the sum: -2 + 7 + 1 = 6.
  buff->answers.attributes[AttributeKind::eMagicDamageStatic] = 0;
  buff->answers.attributes[AttributeKind::eAttack] = -2;
  Give(*monster, {{{AttributeKind::eMagicDamageStatic, 5}, {AttributeKind::eAttack, 7}}});
  Give(*monster, {{{AttributeKind::eMagicDamageStatic, 9}, {AttributeKind::eAttack, 1}}});
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eMagicDamageStatic, AttributeMergeMode::eMin, nullptr), 5);
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eAttack, AttributeMergeMode::eAddUp, nullptr), 6);
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eAttack, AttributeMergeMode::eMax, nullptr), 7);
  EXPECT_EQ(monster->QueryAttribute(AttributeKind::eAttack, static_cast<AttributeMergeMode>(7), nullptr), 0);
}

TEST_F(ActorTest, HitChanceIsTheHitRateLessTheAvoidRateEachCappedAtCertain) {
  Hero& hero = TheHero();
  eng::LogCapture log;
  // The hit rate is cut to 1000 before the subtraction, so 1500 against 1000 leaves 0 and all 30
  // attacks miss. Uncut, half of them would hit.
  monster->avoidRate = 1000;
  hero.hitRate = 1500;
  for (int i = 0; i < 30; ++i) {
    hero.Attack(monster, 0);
    EXPECT_TRUE(hero.isMiss);
    EXPECT_TRUE(monster->isMiss);
    EXPECT_EQ(monster->damage, 0);
  }
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Miss"));
  Give(hero, {{{AttributeKind::eMustHit, 1}}});
  hero.Attack(monster, 0);
  EXPECT_FALSE(hero.isMiss);

  // 1500 against 200 hits 800 times in 1000, like a roll of 800.
  hero.cards.pop_back();
  // The eMustHit probe has to be off the hero by now, or the measured share would be 1.
  monster->avoidRate = 200;
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    hero.Attack(monster, 0);
    hits += hero.isMiss ? 0 : 1;
    monster->SetHp(monster->GetMaxHp());
  }
  // At 0.8 over 2000 rolls the standard deviation of the share is about 0.009, so the tolerance is
  // more than four of them wide.
  EXPECT_NEAR(hits / 2000.0, 0.8, 0.04);
}

// One attack and its outcome. The last field is the amount shown by the defence effect, where 0
// means no effect at all; flat defence is not part of it.
struct AttackCase {
  const char* name;
  int attackMin, attackMax, bonus;
  bool mustCrit;
  int defence, tempDefence, absorb;
  int damage, tempDefenceAfter, blocked;
};

class AttackCases : public ActorTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackCases, DamageAfterCriticalDefenceAndTemporaryDefence) {
  const AttackCase& c = GetParam();
  Hero& hero = TheHero();
  hero.SetAttackMin(c.attackMin);
  hero.SetAttackMax(c.attackMax);
  hero.critRate = 0;
  Give(hero, {{{AttributeKind::eMustHit, 1}, {AttributeKind::eMustCrit, c.mustCrit ? 1 : 0}}});
  // The second brace group is a list apart from the attributes. It holds what the probe absorbs,
  // separate from the actor's own points given through SetTempDefence.
  Give(*monster, {{{AttributeKind::eDefence, c.defence}}, {{AttributeKind::eTempDefence, c.absorb}}});
  monster->SetTempDefence(c.tempDefence);
  monster->SetMaxHp(100);
  monster->SetHp(100);
  hero.Attack(monster, c.bonus);
  EXPECT_EQ(monster->damage, c.damage) << c.name;
  EXPECT_EQ(hero.damage, c.damage) << c.name;
  EXPECT_EQ(monster->GetHp(), 100 - c.damage) << c.name;
  EXPECT_EQ(monster->GetBaseTempDefence(), c.tempDefenceAfter) << c.name;
  fake::PooledEffect* shown = effects.Last("Effect/MonstorDefence.prefab");
  if (c.blocked > 0) {
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(shown->label, "-" + std::to_string(c.blocked)) << c.name;
  } else {
    EXPECT_EQ(shown, nullptr) << c.name;
  }
}

// The bonus is added first, then the critical, then defence. For the critical case 5 doubles to
// 10, less 3 is 7; with defence first it would be 4. Temporary defence is not a plain subtraction:
// 3 points stop all of the 13 - 3 = 10 that is left and are used up, while 20 points against 8
// drop to 12. A roll from -3 to 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Hits, AttackCases,
    ::testing::Values(AttackCase{"plain", 4, 4, 1, false, 0, 0, 0, 5, 0, 0},
                      AttackCase{"span pushed below two", -3, 0, 0, false, 0, 0, 0, 1, 0, 0},
                      AttackCase{"critical before defence", 5, 5, 0, true, 3, 0, 0, 7, 0, 0},
                      AttackCase{"defence swallows it", 10, 10, 0, false, 10, 0, 0, 0, 0, 0},
                      AttackCase{"temporary defence takes the whole rest", 13, 13, 0, false, 3, 3, 0, 0, 0, 10},
                      AttackCase{"a big temporary defence is used by the hit", 8, 8, 0, false, 0, 20, 0, 0, 12, 8},
                      AttackCase{"absorbers first", 10, 10, 0, false, 0, 0, 4, 6, 0, 4}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// Damage cut to 0 still adds an entry to bloodSubs, unlike a SetHp call with an unchanged value,
// which adds none.
TEST_F(ActorTest, AFullyBlockedHitIsStillShownAsALossOfNothing) {
  Hero& hero = TheHero();
  Give(hero, {{{AttributeKind::eDefence, 50}}});
  Give(*monster, {{{AttributeKind::eMustHit, 1}}});
  game.bloodSubs.clear();
  int hp = hero.GetHp();
  monster->Attack(&hero, 0);
  EXPECT_EQ(hero.GetHp(), hp);
  EXPECT_EQ(game.bloodSubs, (std::vector<int>{0}));
}

TEST_F(ActorTest, MagicDamageMeetsMagicDefenceAndTheStaticCapOnly) {
  Hero& hero = TheHero();
  monster->SetMaxHp(100);
  monster->SetHp(100);
  monster->SetTempDefence(50);
  hero.DealMagicDamage(monster, 9, false, nullptr);
  EXPECT_EQ(monster->damage, 9);
  EXPECT_EQ(monster->damageKind, DamageKind::eMagic);
  EXPECT_EQ(monster->GetBaseTempDefence(), 50);

  // Defence comes off before the cap: 9 - 2 = 7 is cut to 5, while capping first would give 3. The
  // cap only lowers, so 6 - 2 stays 4.
  Give(*monster, {{{AttributeKind::eMagicDefence, 2}, {AttributeKind::eMagicDamageStatic, 5}}});
  hero.DealMagicDamage(monster, 9, false, nullptr);
  EXPECT_EQ(monster->damage, 5);
  hero.DealMagicDamage(monster, 6, false, nullptr);
  EXPECT_EQ(monster->damage, 4);
  hero.DealMagicDamage(monster, 2, false, nullptr);
  EXPECT_EQ(monster->damage, 0);

  Card* usable = TheHero().GetSlot(0);
  usable->isUsable = true;
  hero.magicCritRate = 1000;
  hero.DealMagicDamage(monster, 2, true, usable);
  EXPECT_TRUE(monster->isCrit);
  EXPECT_EQ(monster->damage, 4);
  EXPECT_EQ(monster->damageCard, usable);
}

TEST_F(ActorTest, PhysicalDamageMayIgnoreDefence) {
  Hero& hero = TheHero();
  monster->SetMaxHp(100);
  monster->SetHp(100);
  monster->SetTempDefence(0);
  // The append counts in both hits, defence in the first only: 5 - 3 + 1 = 3, then 5 + 1 = 6,
  // which leaves 100 - 9 = 91 hit points.
  Give(*monster, {{{AttributeKind::eDefence, 3}, {AttributeKind::eBeAttackAppend, 1}}});
  hero.DealPhysicalDamage(monster, 5, false);
  EXPECT_EQ(monster->damage, 3);
  hero.DealPhysicalDamage(monster, 5, true);
  EXPECT_EQ(monster->damage, 6);
  EXPECT_EQ(monster->GetHp(), 91);
  EXPECT_EQ(monster->damageKind, DamageKind::ePhysical);
}

// A dead host, an id without a row, a card refusing that very id and eDBuffRefuse each make
// AddBuff return null with a message of their own, so its result needs a check before use.
TEST_F(ActorTest, RefusedBuffsAreLoggedAndNothingIsAdded) {
  eng::LogCapture log;
  Monster* dead = PlaceMonster(1062, 5, 5);
  dead->SetHp(0);
  EXPECT_EQ(dead->AddBuff(1002, nullptr), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "buff's host is dead with buff id 1002"));

  EXPECT_EQ(monster->AddBuff(1999, nullptr), nullptr);
  EXPECT_TRUE(log.HasError("buff config row not found with id 1999"));

  auto* refuser = Give(*monster, {});
  refuser->answers.refusedBuff = 1002;
  EXPECT_EQ(monster->AddBuff(1002, nullptr), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "buff is refused with id 1002"));

  Give(*monster, {{{AttributeKind::eDBuffRefuse, 1}}});
  EXPECT_EQ(monster->AddBuff(1005, nullptr), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Actor DBuff refused id = 1005"));
  EXPECT_TRUE(monster->buffs.empty());
}

TEST_F(ActorTest, ASecondBuffOfAnIdStacksByItsRow) {
  eng::LogCapture log;
  ASSERT_EQ(BuffTable::GetById(1002).stackMode, BuffStackMode::dropNew);
  ASSERT_EQ(BuffTable::GetById(1001).stackMode, BuffStackMode::dropOld);
  ASSERT_EQ(BuffTable::GetById(1013).stackMode, BuffStackMode::custom);
  Buff* first = monster->AddBuff(1002, nullptr);
  EXPECT_EQ(monster->AddBuff(1002, nullptr), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "has same buff with id = 1002"));
  EXPECT_EQ(monster->GetBuff(1002), first);

  Buff* old = monster->AddBuff(1001, nullptr);
  Buff* replacing = monster->AddBuff(1001, nullptr);
  EXPECT_EQ(replacing, old) << "the old one went back to the pool and came out again";
  EXPECT_EQ(monster->buffs.size(), 2u);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "old buff has be drop and new be added with id = 1001"));

  // In custom mode the buff already present decides through acceptReplace: a no keeps it and
  // returns null, a yes drops it for the new one.
  auto* custom = static_cast<probe::ProbeBuff*>(monster->AddBuff(1013, nullptr));
  custom->acceptReplace = false;
  EXPECT_EQ(monster->AddBuff(1013, nullptr), nullptr);
  EXPECT_EQ(monster->GetBuff(1013), custom);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "new buff has be canceled by custom type with id = 1013"));
  custom->acceptReplace = true;
  EXPECT_NE(monster->AddBuff(1013, nullptr), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "old buff has be drop by custom type with id = 1013"));
  EXPECT_EQ(monster->buffs.size(), 3u);
}

TEST_F(ActorTest, BuffsOfAnIdThatAllExistAreKeptSideBySide) {
  // No shipped buff keeps both, so this one row stands in for the Buff table.
  ASSERT_TRUE(BuffTable::LoadText(R"(<root><row Id="1003" _Name="n" _Describe="d" _Icon="" _Discrete="" )"
                                  R"(_Debuff="0" _Effects="" _Superposition="3"/></root>)"));
  Buff* a = monster->AddBuff(1003, nullptr);
  Buff* b = monster->AddBuff(1003, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  // With both kept, a lookup by id gives the one added first, but removal by id takes both, as the
  // pool count shows.
  EXPECT_EQ(monster->GetBuff(1003), a);
  monster->RemoveBuff(1003);
  EXPECT_FALSE(monster->HasBuff(1003));
  EXPECT_EQ(BuffFactory::PooledCount(1003), 2u);
}

TEST_F(ActorTest, BuffsComeBackFromThePoolLastInFirstOutWithTheirEffectShownAgain) {
  ASSERT_FALSE(BuffTable::GetById(1001).effects.empty());
  Monster* other = PlaceMonster(1062, 5, 5);
  Buff* a = monster->AddBuff(1001, nullptr);
  Buff* b = other->AddBuff(1001, nullptr);
  ASSERT_NE(a->GetEffect(), nullptr);
  monster->RemoveBuff(a);
  other->RemoveBuff(b);
  other->RemoveBuff(b);  // no longer carried: nothing happens
  // A second entry for b would let the pool hand one object to two hosts. The count of 2 shows
  // that the repeated removal added none.
  EXPECT_EQ(BuffFactory::PooledCount(1001), 2u);
  EXPECT_EQ(monster->AddBuff(1001, nullptr), b);
  EXPECT_EQ(other->AddBuff(1001, nullptr), a);
  ASSERT_NE(a->GetEffect(), nullptr);
  EXPECT_TRUE(static_cast<fake::PooledEffect*>(a->GetEffect())->playing);
  EXPECT_EQ(a->GetHost(), other);
}

// Death lets go of a buff in another way than RemoveBuff does: the effect returns to its pool, but
// the buff object does not, so it cannot turn up on another host.
TEST_F(ActorTest, ABuffDroppedWithItsDyingHostReleasesItsEffectAndIsNotReused) {
  Buff* buff = monster->AddBuff(1001, nullptr);
  EffectBase* effect = buff->GetEffect();
  ASSERT_NE(effect, nullptr);
  monster->Die(&TheHero());
  EXPECT_EQ(buff->GetEffect(), nullptr);
  EXPECT_EQ(EffectPool::FreeCount(effect->path), 1u);
  EXPECT_FALSE(BuffFactory::IsPooled(buff));
  EXPECT_NE(PlaceMonster(1062, 4, 4)->AddBuff(1001, nullptr), buff);
}

TEST_F(ActorTest, ReactionsMayRemoveBuffsOrKillTheirHostDuringARound) {
  monster->SetMaxHp(10);
  monster->SetHp(10);
  auto* staying = static_cast<probe::ProbeBuff*>(monster->AddBuff(1002, nullptr));
  auto* killer = static_cast<probe::ProbeBuff*>(monster->AddBuff(1003, nullptr));
  auto* leaving = static_cast<probe::ProbeBuff*>(monster->AddBuff(1013, nullptr));
  leaving->onEndRound = [](probe::ProbeBuff* self) { self->GetHost()->RemoveBuff(self); };
  killer->onEndRound = [](probe::ProbeBuff* self) {
    Actor* host = self->GetHost();
    host->SetHp(0);
    host->Die(nullptr);
    host->RemoveBuff(self);  // ends itself on a host that no longer carries it
  };
  (void)staying;
  probe::Log().clear();
  // The qualified call bypasses virtual dispatch and runs Actor's own version of the round end.
  monster->Actor::EndRound();
  std::vector<std::string> buffLog;
  for (const auto& line : probe::Log())
    if (line.rfind("buff", 0) == 0) buffLog.push_back(line);
  // The walk goes from the last buff added to the first. 1013 logs its end and removal, then 1003
  // logs its end and kills the host, which drops the rest without a removal line, so 1002 is not
  // reached. The loop has to cope with a list that shrinks or empties under it.
  EXPECT_EQ(buffLog, (std::vector<std::string>{"buff end", "buff remove", "buff end"}));
  EXPECT_TRUE(BuffFactory::IsPooled(leaving));
  EXPECT_FALSE(BuffFactory::IsPooled(killer));
  EXPECT_FALSE(BuffFactory::IsPooled(staying));
}

TEST_F(ActorTest, DeathReachesBuffsAndCardsAndThenTheKiller) {
  Hero& hero = TheHero();
  auto* own = Give(*monster, {});
  own->tag = "monster card";
  Card* board = PlaceCard(30002, 0, 0);
  static_cast<probe::ProbeProp*>(board)->tag = "board card";
  probe::Log().clear();
  monster->SetHp(0);
  monster->Die(&hero);
  // Its cards die, the killer's relay reaches the board, the monster leaves its cell and gives its cards back.
  std::vector<std::string> seen;
  for (const auto& line : probe::Log())
    if (line.rfind("monster card", 0) == 0 || line.rfind("board card", 0) == 0) seen.push_back(line);
  // The killer's relay falls between die and leave, so the monster still has its cards when the
  // board hears of the kill.
  EXPECT_EQ(seen, (std::vector<std::string>{"monster card die", "board card kill", "monster card leave",
                                            "monster card remove"}));
}

TEST_F(ActorTest, TheSameSeedFightsTheSameFight) {
  auto fight = [&](int seed) {
    RunManager& run = StartRun(1001, 1, seed);
    Monster* m = PlaceMonster(1062, 3, 3);
    Hero& hero = *run.hero;
    hero.critRate = 300;
    m->avoidRate = 300;
    std::vector<int> record;
    for (int i = 0; i < 20 && !m->IsDead() && !hero.IsDead(); ++i) {
      hero.Attack(m, 0);
      // A miss is recorded as -1 to differ from a blocked hit, which is 0, and a critical is
      // scaled by 100 to differ from a plain hit.
      record.push_back(m->isMiss ? -1 : m->damage * (m->isCrit ? 100 : 1));
      hero.EndAttack(m);
      if (m->IsDead()) break;
      m->Attack(&hero, 0);
      record.push_back(hero.isMiss ? -1 : hero.damage);
    }
    // One more draw compares the state of the generator as well: fights with equal hits but a
    // different number of draws would part here.
    record.push_back(eng::GameRandom().Range(0, 1 << 30));
    return record;
  };
  std::vector<int> first = fight(77);
  EXPECT_EQ(fight(77), first);
  EXPECT_NE(fight(78), first);
}

}  // namespace
}  // namespace dungeon
