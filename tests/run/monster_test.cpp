/*
 * Follows a monster through its life: made by id and scaled by the run's difficulty, standing in a
 * cell, acting at the round end, fighting, moving and dying back into its pool. The first two
 * tests check the arithmetic of scaling and loot without a run; the others need the run started in
 * SetUp. Fights, flights and moves go through the run's action queue, so the tests let frames pass
 * and watch two things: whether the queue is locked and how many waits hold the round. Objects
 * taken from Monster::Get or CardFactory::Get come from pools and go back there.
 */
#include "cards/actions/attack_actions.h"
#include "engine/core/log.h"
#include "support/probes.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

TEST(MonsterScaling, SinglePrecisionAndRoundedUp) {
  struct Case {
    int perMille, base, expected;
  };
  // The value is base * (1 + perMille / 1000) in float, rounded up. The float nearest to 1.2 lies
  // slightly above it, so 25 * 1.2 comes out just over 30 and becomes 31; in the same way 10 at
  // -900 gives 2 and not 1. Computing in double or in integers would change these results.
  for (Case c : {Case{200, 25, 31}, Case{100, 100, 110}, Case{-900, 10, 2}, Case{-1000, 10, 0}, Case{0, 7, 7},
                 Case{300, 6, 8}, Case{500, 3, 5}})
    EXPECT_EQ(Monster::Scaled(c.perMille, c.base), c.expected) << c.perMille << " on " << c.base;
}

TEST(MonsterLoot, TheFirstCumulativeWeightAboveTheRollWins) {
  std::vector<int> drop{300, 30001, 1000, 30002};  // weights 300 and 700, made cumulative at load
  EXPECT_EQ(Monster::PickLoot(drop, 0), 30001);
  EXPECT_EQ(Monster::PickLoot(drop, 299), 30001);
  // A roll equal to a weight already belongs to the next pair, so 0 to 299 is the first card and
  // 300 to 999 the second.
  EXPECT_EQ(Monster::PickLoot(drop, 300), 30002);
  EXPECT_EQ(Monster::PickLoot(drop, 999), 30002);
  EXPECT_EQ(Monster::PickLoot(drop, 1000), 0);
  EXPECT_EQ(Monster::PickLoot({}, 5), 0);
  // A weight without an id after it yields 0, which means no loot, instead of reading past the
  // end.
  EXPECT_EQ(Monster::PickLoot({400}, 5), 0);
}

class MonsterTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
  }
};

TEST_F(MonsterTest, MadeByIdAndScaledByTheRunsDifficulty) {
  for (int level = 0; level < DifficultyTable::LevelCount(); ++level) {
    // Scaling reads the difficulty of the current run, so each level needs a new run before a
    // monster is made.
    RunManager::EndRun();
    StartRun(1001, level);
    const DifficultyRow& d = DifficultyTable::GetById(level);
    const MonsterRow& row = MonsterTable::GetById(1062);
    Monster* m = Monster::Get(1062);
    // Hit points and attack are held at 1 or more, since a per mille of -1000 would scale them to
    // 0. Armor is added instead of scaled and may be 0 but not negative.
    EXPECT_EQ(m->GetMaxHp(), std::max(1, Monster::Scaled(d.monsterHp, row.hp))) << level;
    EXPECT_EQ(m->GetHp(), m->GetMaxHp());
    EXPECT_EQ(m->GetAttackMin(), std::max(1, Monster::Scaled(d.monsterAttack, row.damage.start))) << level;
    EXPECT_EQ(m->GetAttackMax(), std::max(1, Monster::Scaled(d.monsterAttack, row.damage.end()))) << level;
    EXPECT_EQ(m->GetBaseTempDefence(), std::max(0, row.armor + d.monsterArmor)) << level;
    EXPECT_EQ(m->killExp, row.exp);
    EXPECT_TRUE(m->IsEnemy());
    EXPECT_TRUE(m->isActive);
    EXPECT_EQ(m->speed, row.speed);
    // The difficulty's abilities join the row's, never twice.
    for (int ability : d.monsterSkills) EXPECT_NE(m->GetCard(ability), nullptr);
    Monster* own = Monster::Get(1002);
    for (int ability : own->Row().skills)
      EXPECT_EQ(std::count_if(own->cards.begin(), own->cards.end(),
                              [&](Card* c) { return c->ConfigId() == ability; }),
                1);
    // Given back before the next pass ends the run they were made in.
    m->Recycle();
    own->Recycle();
  }
  EXPECT_TRUE(Monster::Get(1063)->IsFriend());
}

TEST_F(MonsterTest, PooledPerIdLastInFirstOutAndNeverTwice) {
  eng::LogCapture log;
  Monster* a = Monster::Get(1062);
  Monster* b = Monster::Get(1062);
  a->Recycle();
  b->Recycle();
  // The second return is refused and logged. If it were accepted, two later calls of Get would
  // hand out the same monster.
  b->Recycle();
  EXPECT_TRUE(log.HasError("Monster recycled twice with id = 1062"));
  EXPECT_EQ(Monster::PooledCount(1062), 2u);
  // b went back last, so it comes out first.
  EXPECT_EQ(Monster::Get(1062), b);
  EXPECT_EQ(Monster::Get(1062), a);
  Monster* withAbilities = Monster::Get(1002);
  // A copy, because the monster gives its cards away when it is recycled.
  std::vector<Card*> abilities = withAbilities->cards;
  withAbilities->Recycle();
  for (Card* c : abilities) EXPECT_TRUE(CardFactory::IsPooled(c));
  Monster* again = Monster::Get(1002);
  EXPECT_EQ(again->cards.size(), abilities.size());
  for (Card* c : again->cards) EXPECT_EQ(c->GetOwner(), again);
}

TEST_F(MonsterTest, AnAbilityWithoutAKindIsLeftOut) {
  eng::LogCapture log;
  Monster* m = Monster::Get(1062);
  std::size_t held = m->cards.size();
  EXPECT_EQ(m->AddAbility(10035), nullptr);
  EXPECT_TRUE(log.HasError("Skill Is Null with cfgId = 10035"));
  EXPECT_EQ(m->cards.size(), held);
  Card* added = m->AddAbility(10017);
  ASSERT_NE(added, nullptr);
  // An ability the monster already has is not added again, and the call reports this with null.
  EXPECT_EQ(m->AddAbility(10017), nullptr);
  EXPECT_TRUE(m->IsGuarding());
  m->Deactivate();
  EXPECT_FALSE(m->IsGuarding());
  EXPECT_EQ(m->speed, 0);
  // Awake again first, so that the lost guard below comes from removing the ability and not from
  // sleeping.
  m->Activate();
  m->RemoveCard(10017);
  EXPECT_FALSE(m->IsGuarding());
  EXPECT_TRUE(CardFactory::IsPooled(added));
  m->Recycle();
}

TEST_F(MonsterTest, KilledEnemiesLeaveTheirCellAndSometimesTheirLoot) {
  Hero& hero = TheHero();
  const MonsterRow& row = MonsterTable::GetById(1062);
  ASSERT_FALSE(row.drop.empty());
  int drops = 0;
  for (int i = 0; i < 40; ++i) {
    // Walks along x and then to the next y: i = 8 is (1, 1) and i = 39 is (4, 5), so no cell is
    // used twice.
    Cell& cell = At(i % 7, (i / 7) % 8);
    // A card already lying there would keep the monster from dropping loot. It is taken out of the
    // cell before it is recycled, so that the cell does not keep a pooled card.
    if (Card* old = cell.HeldCard()) {
      cell.SetHeldCard(nullptr);
      CardFactory::Recycle(old);
    }
    Monster* m = PlaceMonster(1062, cell.pos.x, cell.pos.y);
    m->SetHp(0);
    m->AfterHitTaken(&hero);
    EXPECT_TRUE(Monster::IsPooled(m));
    EXPECT_EQ(cell.GetMonster(), nullptr);
    if (Card* loot = cell.HeldCard()) {
      ++drops;
      bool listed = false;
      // The ids stand at the odd indexes of drop, each after its weight.
      for (std::size_t k = 1; k < row.drop.size(); k += 2) listed = listed || row.drop[k] == loot->ConfigId();
      EXPECT_TRUE(listed) << loot->ConfigId();
      EXPECT_EQ(scene.View(cell.pos).drops.back(), loot);
    }
  }
  // The roll is random, so only the extremes are ruled out: some of the 40 monsters leave loot and
  // some do not.
  EXPECT_GT(drops, 0);
  EXPECT_LT(drops, 40);
}

TEST_F(MonsterTest, AMonsterDyingOnACardDropsNoLootButItsCarriedCardFliesToTheNearestEmptyCell) {
  Monster* m = PlaceMonster(1062, 3, 3);
  Card* under = PlaceCard(30006, 3, 3);
  Card* carried = CardFactory::Get(30002);
  m->SetCarriedCard(carried);
  At(5, 3).SetOpen(true);
  At(3, 4).SetOpen(true);  // nearer
  m->SetHp(0);
  m->Die(&TheHero());
  EXPECT_EQ(At(3, 3).HeldCard(), under);
  EXPECT_EQ(At(3, 4).HeldCard(), carried);
  // The target cell holds the card from the start of the flight, which keeps the place taken, and
  // hides it until the card has arrived.
  EXPECT_TRUE(At(3, 4).IsContentHidden());
  EXPECT_TRUE(Run().IsLocked()) << "the flight holds the queue";
  Advance(0.4f);
  EXPECT_FALSE(At(3, 4).IsContentHidden());
  EXPECT_FALSE(Run().IsLocked());
}

TEST_F(MonsterTest, FriendsNeitherActAtTheRoundEndNorDropLoot) {
  Monster* ally = PlaceMonster(1063, 2, 2);
  PlaceMonster(1063, 2, 3);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_EQ(Run().QueuedActions(), 0u);
  Card* carried = CardFactory::Get(30002);
  ally->SetCarriedCard(carried);
  ally->SetHp(0);
  ally->Die(nullptr);
  // The other open cell, (2, 3), is occupied by the second friend.
  EXPECT_EQ(At(2, 2).HeldCard(), carried) << "no open empty cell: it drops where it stood";
}

TEST_F(MonsterTest, AnAwakeEnemyUsesAPropNextToItOrFightsAFriendThere) {
  probe::Kinds kinds;
  // A prop that monsters may use; it notes who used it, so that the test can tell use from mere
  // neighbourhood.
  struct Lure : PropCard {
    explicit Lure(int id) : PropCard(id) { usableByMonster = true; }
    void OnUsedByMonster(Actor* user) override { users.push_back(user); }
    std::vector<Actor*> users;
  };
  kinds.Card<Lure>(30002);
  Monster* enemy = PlaceMonster(1062, 3, 3);
  auto* lure = static_cast<Lure*>(PlaceCard(30002, 3, 2));
  PlaceMonster(1063, 4, 3);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  // The prop and the friend are both next to the enemy; the prop goes first, and the fight has to
  // wait for another round.
  EXPECT_EQ(lure->users, (std::vector<Actor*>{enemy}));
  EXPECT_EQ(Run().QueuedActions(), 0u) << "one action per round end";
  EXPECT_TRUE(At(3, 3).IsContentHidden());
  Advance(0.5f);
  EXPECT_EQ(scene.View({3, 2}).uses.size(), 1u);
  EXPECT_FALSE(At(3, 3).IsContentHidden());

  lure->SetDirty(false);
  At(3, 2).SetHeldCard(nullptr);
  CardFactory::Recycle(lure);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  // With the prop gone, the same position leads to a queued fight.
  EXPECT_EQ(Run().QueuedActions(), 1u);
  enemy->Deactivate();
  Advance(2);
  Run().StartRound();
  Run().SetRoundEnding(true);
  // Compared with the count before the frame and not with 0, so that anything still queued from
  // earlier does not matter.
  std::size_t before = Run().QueuedActions();
  Frame();
  EXPECT_EQ(Run().QueuedActions(), before) << "a frozen monster does nothing";
}

TEST_F(MonsterTest, AFightShowsTheBlowAndTheHitFriendStrikesBackOnce) {
  Monster* enemy = PlaceMonster(1062, 1, 1);
  Monster* ally = PlaceMonster(1063, 1, 2);
  // With this rate both blows land, which the count of attacks and the strike back depend on.
  enemy->hitRate = ally->hitRate = 5000;
  Run().EnqueueAction(std::make_shared<MonsterFightAction>(enemy, ally, false, true));
  Frame();
  EXPECT_EQ(Run().WaitCount(), 1);
  EXPECT_EQ(scene.View({1, 1}).attacks, 1);
  EXPECT_EQ(scene.View({1, 1}).shownDamage.size(), 1u);
  Advance(0.5f);
  EXPECT_EQ(scene.View({1, 2}).attacks, 1) << "the friend strikes back";
  Advance(1);
  // The friend's answer is not answered in turn, or the two would go on striking until one of them
  // died.
  EXPECT_EQ(scene.View({1, 1}).attacks, 1) << "a strike back draws none";
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(MonsterTest, TheStepBossLeavesWithItsOwnEffect) {
  Run().bossPresent = true;
  Monster* boss = PlaceMonster(1056, 2, 2);
  ASSERT_NE(boss->GetEffect(), nullptr) << "its row gives it an effect";
  boss->SetHp(0);
  boss->Die(&TheHero());
  EXPECT_FALSE(Run().bossPresent);
  EXPECT_EQ(effects.Made("Effect/prefabe/FX_Com_BossDead.prefab"), 1);
  // The effect that belonged to the living boss is back in its pool, apart from the one made for
  // its death.
  EXPECT_EQ(EffectPool::FreeCount(MonsterTable::GetById(1056).effects.front()), 1u);
}

TEST_F(MonsterTest, BloodIsShownForHitsButNotForMisses) {
  Monster* m = PlaceMonster(1062, 0, 0);
  Hero& hero = TheHero();
  hero.hitRate = 5000;
  m->SetMaxHp(100);
  m->SetHp(100);
  // No defence and plenty of hit points, so the blow is not softened and the monster stays in its
  // cell for the second attack.
  m->SetTempDefence(0);
  hero.Attack(m, 0);
  ASSERT_EQ(scene.View({0, 0}).blood.size(), 1u);
  EXPECT_EQ(scene.View({0, 0}).blood[0].first, m->damage);
  hero.hitRate = 0;
  hero.Attack(m, 0);
  EXPECT_EQ(scene.View({0, 0}).blood.size(), 1u);
}

TEST_F(MonsterTest, ACellMoveWaitsForTheQueueAndHoldsTheRoundWhileFlying) {
  Monster* m = PlaceMonster(1062, 0, 0);
  At(4, 4).SetOpen(true);
  bool landed = false;
  Run().Lock();
  m->MoveTo(&At(0, 0), &At(4, 4), 0.3f, [&] { landed = true; });
  // Longer than the flight of 0.3, so a move that ignored the lock would already have landed.
  Advance(0.5f);
  EXPECT_EQ(At(0, 0).GetMonster(), m) << "waits while the queue is held";
  Run().Unlock();
  Frame();
  // The old cell is free as soon as the flight starts, not when it ends. Until the landing the
  // wait count is what keeps the round from going on without the monster.
  EXPECT_EQ(At(0, 0).GetMonster(), nullptr);
  EXPECT_GE(Run().WaitCount(), 1);
  Advance(0.4f);
  EXPECT_TRUE(landed);
  EXPECT_EQ(At(4, 4).GetMonster(), m);
  EXPECT_EQ(m->GetCell(), &At(4, 4));
  EXPECT_EQ(Run().WaitCount(), 0);
}

}  // namespace
}  // namespace dungeon
