/*
 * Drives clicks and attack actions through the action queue and checks what they cost and show:
 * steps, hit points, effects and round ends. Two counters matter throughout. WaitCount keeps the
 * round open while something plays out, and LockCount holds back the queued actions; both have to
 * be back at zero once the run is idle. Tests step single frames to look at the middle of a blow,
 * then settle to look at its outcome. The common enemy has 10 hit points, loses 3 to a plain blow
 * and strikes back for 2.
 */
#include <algorithm>

#include "action_fixture.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

constexpr const char* kDust = "Effect/prefabe/FX_Com_Dust.prefab";
constexpr const char* kAttack = "Effect/prefabe/FX_Com_Attack.prefab";
constexpr const char* kFlyTip = "Effect/EffectFlyTips.prefab";

class TapTest : public ActionTest {
 protected:
  // Frames until the run is idle, checking the holds never drop below zero; answers the most the queue
  // was held at once.
  int SettleWatchingHolds() {
    int mostLocks = 0;
    // The limit of 600 frames ends the loop even if a hold is never released. The loop reports
    // nothing in that case, so callers check the counters themselves afterwards.
    for (int frame = 0; frame < 600 && (Run().IsBusy() || Run().QueuedActions() > 0); ++frame) {
      Frame();
      EXPECT_GE(Run().WaitCount(), 0);
      EXPECT_GE(Run().LockCount(), 0);
      // Sampled once after each frame, so a lock taken and released within one frame does not
      // count.
      mostLocks = std::max(mostLocks, Run().LockCount());
    }
    return mostLocks;
  }
};

TEST_F(TapTest, ClickOnAClosedCellOpensItForOneStepAndEndsTheRound) {
  WatchRounds();
  Card* skill = CardFactory::Get(20001);
  TheHero().SetSlot(0, skill);
  skill->SetCdLeft(3);
  int steps = Steps();
  int exp = TheHero().GetExp().GetValue();

  Click(3, 4);
  Settle();
  EXPECT_TRUE(At(3, 4).IsOpen());
  EXPECT_TRUE(At(3, 5).IsReachable());
  EXPECT_EQ(Steps(), steps - 1);
  // The cooldown going from 3 to 2 shows that the round end reached the hero's slots exactly once.
  EXPECT_EQ(skill->GetCdLeft(), 2);
  EXPECT_EQ(TheHero().GetExp().GetValue(), exp + 1);
  EXPECT_EQ(Made(kDust), 1);
  EXPECT_EQ(RoundEnds(), 1);
  EXPECT_FALSE(Run().IsBusy());
}

TEST_F(TapTest, ClickTakesATagOffFirstAndRefusesACellOutOfReach) {
  At(3, 4).SetFlagged(true);
  int steps = Steps();
  Click(3, 4);
  Settle();
  Advance(0.2f);
  EXPECT_FALSE(At(3, 4).IsFlagged());
  EXPECT_FALSE(At(3, 4).IsOpen());
  EXPECT_EQ(Made("Effect/prefabe/FX_Com_TagCancel.prefab"), 1);
  Click(3, 4);
  Settle();
  EXPECT_TRUE(At(3, 4).IsOpen());

  Click(0, 7);
  Settle();
  EXPECT_FALSE(At(0, 7).IsOpen());
  EXPECT_EQ(Made(kFlyTip), 1);
  // Of the three clicks only the second, which opened the cell, cost a step; taking off the tag
  // and the refused click were free.
  EXPECT_EQ(Steps(), steps - 1);
}

TEST_F(TapTest, ClickOnAnEnemyAttacksItAndItsStrikeBackEndsTheRoundOnce) {
  WatchRounds();
  Monster* m = Place(kEnemy, 3, 4);
  int steps = Steps();
  int hp = TheHero().GetHp();

  Click(3, 4);
  Frame();
  Frame();
  // The hero's damage is in after two frames, 10 - 3 = 7, while the strike back and the round end
  // are still to come.
  EXPECT_EQ(m->GetHp(), 7);
  EXPECT_EQ(Run().WaitCount(), 1);  // the blow keeps the round open, not the queue
  EXPECT_EQ(Run().LockCount(), 0);
  EXPECT_TRUE(Run().IsRoundEnding());
  EXPECT_EQ(RoundEnds(), 0);

  // The strike back holds the queue until its blow has landed.
  EXPECT_EQ(SettleWatchingHolds(), 1);
  EXPECT_EQ(Steps(), steps - 1);
  // Pins the monster's damage, on which the literal 2 in the next checks rests.
  EXPECT_EQ(m->damage, 2);
  EXPECT_EQ(TheHero().GetHp(), hp - 2);
  EXPECT_EQ(View(3, 4).attacks, 1);
  EXPECT_EQ(View(3, 4).shownDamage, (std::vector<std::pair<int, bool>>{{2, false}}));
  EXPECT_FALSE(View(3, 4).red);
  EXPECT_EQ(Run().WaitCount(), 0);
  EXPECT_EQ(Run().LockCount(), 0);
  EXPECT_EQ(RoundEnds(), 1);
}

// One roll of the hero's attack with its expected result. A rate of 1000 makes its outcome certain
// and 0 rules it out, so no case depends on chance. From 10 hit points a plain hit leaves 7, a
// bonus of 2 leaves 10 - 5 = 5, a critical takes twice the plain 3 and leaves 4, and a miss leaves
// 10.
struct BlowCase {
  const char* name;
  int avoidRate, critRate, bonus;
  int hpAfter;
  bool missed;
};

class Blows : public TapTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blows, TheRollDecidesDamageAndWhatTheCellShows) {
  const BlowCase& c = GetParam();
  Monster* m = Place(kEnemy, 3, 4);
  m->avoidRate = c.avoidRate;
  TheHero().critRate = c.critRate;
  int steps = Steps();
  Enqueue(std::make_shared<HeroAttackAction>(m, false, c.bonus, false));
  Frame();
  // Damage and miss are settled in the first frame; the red tint is looked for 0.2 seconds later
  // and must be gone again once the run settles.
  EXPECT_EQ(m->GetHp(), c.hpAfter) << c.name;
  EXPECT_EQ(View(3, 4).heroMisses, c.missed ? 1 : 0) << c.name;
  Advance(0.2f);
  EXPECT_EQ(View(3, 4).red, !c.missed) << c.name;
  Settle();
  EXPECT_FALSE(View(3, 4).red) << c.name;
  EXPECT_EQ(Steps(), steps - 1) << c.name;
  EXPECT_EQ(View(3, 4).attacks, 0) << c.name;  // no strike back was allowed
}

INSTANTIATE_TEST_SUITE_P(Hero, Blows,
                         ::testing::Values(BlowCase{"hit", 0, 0, 0, 7, false}, BlowCase{"bonus", 0, 0, 2, 5, false},
                                           BlowCase{"critical", 0, 1000, 0, 4, false},
                                           BlowCase{"miss", 1000, 0, 0, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTest, TheMonstersStepCostIsSpentAtLeastOnce) {
  // Each pair holds the configured cost and the steps really spent. A cost of 0 still spends 1,
  // and a cost of 3 spends 3, not 3 on top of the usual 1.
  for (auto [cost, spent] : {std::pair{0, 1}, {1, 1}, {3, 3}}) {
    Monster* m = Place(kEnemy, 3, 4);
    Give(*m, {{{AttributeKind::eStepStaticCost, cost}}});
    int steps = Steps();
    Enqueue(std::make_shared<HeroAttackAction>(m, false, 0, false));
    Settle();
    EXPECT_EQ(Steps(), steps - spent) << cost;
    // Leaves the cell free, so that the next pass can place a fresh monster there.
    m->Recycle();
  }
}

// Asks for one more blow after the first.
class SecondBlow : public probe::ProbeProp {
 public:
  using ProbeProp::ProbeProp;
  void OnAttackFinished(Actor*) override {
    // Without this guard the second blow would ask for a third, and so on; with it the monster
    // takes two blows, 10 - 3 - 3 = 4.
    if (given) return;
    given = true;
    GetOwner()->attackAgain = true;
  }
  bool given = false;
};

TEST_F(TapTest, AnAttackAgainStrikesTheSameMonsterTwiceForNoSteps) {
  // The kind has to be registered before the card is created, or Get would not build a SecondBlow
  // for this id.
  kinds.Card<SecondBlow>(30005);
  Card* card = CardFactory::Get(30005);
  // The owner must be set, since OnAttackFinished writes to it through GetOwner.
  card->SetOwner(&TheHero());
  TheHero().cards.push_back(card);
  Monster* m = Place(kEnemy, 3, 4);
  int steps = Steps();
  Enqueue(std::make_shared<HeroAttackAction>(m, true, 0, false));
  Settle();
  EXPECT_EQ(m->GetHp(), 4);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(View(3, 4).attacks, 0);
  ASSERT_NE(effects.Last(kAttack), nullptr);
  // Two plays on one effect object: the second blow replays the effect of the first.
  EXPECT_EQ(effects.Last(kAttack)->plays, 2);
}

TEST_F(TapTest, ABodyguardTakesTheBlowAndALureCalmsTheStrikeBack) {
  Monster* m = Place(kEnemy, 3, 4);
  // Placed in a closed cell, which the redirected blow breaks open.
  Monster* guard = Place(kBodyguard, 2, 5, false);
  Enqueue(std::make_shared<HeroAttackAction>(m, true, 0, false));
  Frame();
  EXPECT_TRUE(At(2, 5).IsOpen());
  // The expected loss is taken from the guard's own damage value, and the monster that was aimed
  // at loses nothing.
  EXPECT_EQ(guard->GetHp(), 10 - guard->damage);
  EXPECT_EQ(m->GetHp(), 10);
  ASSERT_NE(effects.Last(kAttack), nullptr);
  // The effect still plays on the cell that was attacked, not where the guard stands.
  EXPECT_EQ(effects.Last(kAttack)->position, At(3, 4).GetWorldPos());
  Settle();
  EXPECT_EQ(View(2, 5).attacks, 1);  // the bodyguard strikes back

  // The guard has to go first, or it would take this blow too. The monster then drops to 7, and
  // with the card in the closed cell next to it does not strike back.
  guard->Recycle();
  PlaceCard(30004, 4, 5, false);
  Enqueue(std::make_shared<HeroAttackAction>(m, true, 0, false));
  Settle();
  EXPECT_EQ(m->GetHp(), 7);
  EXPECT_EQ(View(3, 4).attacks, 0);
}

// The enemy strikes only if it is alert and the hero does not refuse ambushes; the three cases
// cover that strike and each way of preventing it.
struct AmbushCase {
  const char* name;
  bool alert, refuses;
  bool strikes;
};

class Ambushes : public TapTest, public ::testing::WithParamInterface<AmbushCase> {};

TEST_P(Ambushes, AnAlertEnemyStrikesASecondAfterItsCellOpened) {
  const AmbushCase& c = GetParam();
  WatchRounds();
  Monster* m = Place(kEnemy, 3, 4, false);
  if (!c.alert) m->Deactivate();
  if (c.refuses) Give(TheHero(), {{}, {{AttributeKind::eTuxiRefuse, 1}}});
  int steps = Steps();
  int hp = TheHero().GetHp();

  Click(3, 4);
  Frame();
  Frame();
  EXPECT_TRUE(At(3, 4).IsOpen()) << c.name;
  EXPECT_EQ(info.monsters, std::vector<Monster*>{m}) << c.name;
  // A coming ambush holds the queue during its delay; without one nothing is held.
  EXPECT_EQ(Run().LockCount(), c.strikes ? 1 : 0) << c.name;
  // Just short of the full second the hero is still unhurt. The round is open if a strike is
  // pending and has already ended otherwise.
  Advance(0.9f);
  EXPECT_EQ(TheHero().GetHp(), hp) << c.name;
  EXPECT_EQ(RoundEnds(), c.strikes ? 0 : 1) << c.name;
  SettleWatchingHolds();
  EXPECT_EQ(TheHero().GetHp(), c.strikes ? hp - 2 : hp) << c.name;
  EXPECT_EQ(Steps(), steps - 1) << c.name;
  // Whether the ambush happens or not, the round ends once and the click costs one step.
  EXPECT_EQ(RoundEnds(), 1) << c.name;
  EXPECT_EQ(Run().WaitCount(), 0) << c.name;
  EXPECT_EQ(Run().LockCount(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Opening, Ambushes,
                         ::testing::Values(AmbushCase{"alert", true, false, true},
                                           AmbushCase{"asleep", false, false, false},
                                           AmbushCase{"refused", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTest, AMarkedEnemyIsAttackedAtOnceWithABonusAndTheOpeningCostsNothingExtra) {
  Monster* m = Place(kEnemy, 3, 4, false);
  At(3, 4).SetPeeked(true);
  int steps = Steps();
  Click(3, 4);
  Frame();
  Frame();
  EXPECT_TRUE(At(3, 4).IsOpen());
  // The marked enemy takes 5 instead of the plain 3, and it does so within the same two frames
  // that open its cell.
  EXPECT_EQ(m->GetHp(), 5);
  Settle();
  EXPECT_EQ(Steps(), steps - 1);
}

TEST_F(TapTest, AGuardedCellIsNeitherOpenedNorUsed) {
  Place(kGuard, 2, 4);
  PlaceCard(30001, 1, 4);
  int steps = Steps();
  // Executed directly, without the queue, so that the action's own answer can be read: it stops
  // what follows and leaves the cell closed without dust.
  ActionResult opened = OpenCellAction(&At(3, 4)).Execute();
  EXPECT_FALSE(opened.GoOn());
  EXPECT_FALSE(At(3, 4).IsOpen());
  EXPECT_EQ(Made(kDust), 0);

  Click(3, 4);  // cannot be opened now
  Click(1, 4);  // a card next to the guard cannot be used
  Settle();
  EXPECT_FALSE(At(3, 4).IsOpen());
  EXPECT_EQ(Made(kFlyTip), 2);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(TapTest, ActionsForMonstersThatLeftTheBoardDoNothing) {
  Monster* m = Place(kEnemy, 3, 4);
  Monster* other = Place(kFriend, 4, 4);
  // The monster leaves the board, but the pointer is still handed to the actions, as happens when
  // a target goes while its action is queued. Each action has to notice this, let the queue go on
  // and leave no wait or lock behind.
  m->Recycle();
  EXPECT_TRUE(MonsterAttackAction(m, false, true).Execute().GoOn());
  EXPECT_TRUE(MonsterFightAction(other, m, false, true).Execute().GoOn());
  EXPECT_TRUE(HeroAttackAction(m, true, 0, false).Execute().GoOn());
  EXPECT_EQ(Run().WaitCount(), 0);
  EXPECT_EQ(Run().LockCount(), 0);
  EXPECT_FALSE(MonsterAttackAction(other, false, true).Execute().GoOn());  // friends do not strike
}

TEST_F(TapTest, BlowsOnTheHeroQueuedTogetherRollOneAfterTheOther) {
  Monster* first = Place(kEnemy, 3, 4);
  Monster* second = Place(kEnemy, 5, 5);
  // Both blows are queued before any frame runs. The first holds the queue until it lands, so
  // after one frame only its cell shows an attack.
  Enqueue(std::make_shared<MonsterAttackAction>(first, false, false));
  Enqueue(std::make_shared<MonsterAttackAction>(second, false, false));
  Frame();
  EXPECT_EQ(View(3, 4).attacks, 1);
  EXPECT_EQ(View(5, 5).attacks, 0) << "the second blow rolled before the first had landed";
  Settle();
  EXPECT_EQ(View(5, 5).attacks, 1);
}

TEST_F(TapTest, AMonsterStrikesWhatStandsNextToItOrMissesAHiddenHero) {
  // Under buff 1020 with nobody around, the monster breaks a closed neighbour open instead.
  Monster* raging = Place(kEnemy, 5, 5);
  ASSERT_NE(raging->AddBuff(UiTools::kBuff1020, nullptr), nullptr);
  int hp = TheHero().GetHp();
  Enqueue(std::make_shared<MonsterAttackAction>(raging, false, false));
  Settle();
  int opened = 0;
  // Counts opened neighbours instead of naming one, so any of them may be the one broken open, but
  // only one.
  for (Cell* c : TheRoom().CollectCrossCells(&At(5, 5))) opened += c->IsOpen() ? 1 : 0;
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(TheHero().GetHp(), hp);

  // With a friend next to it, a monster that may hit friends fights it instead of the hero.
  Monster* m = Place(kEnemy, 3, 4);
  Monster* pal = Place(kFriend, 3, 5);
  // The last argument lets the monster hit friends. The hidden hero case further down passes
  // false, so the friend still standing there is no substitute target.
  Enqueue(std::make_shared<MonsterAttackAction>(m, false, true));
  Settle();
  EXPECT_EQ(pal->GetHp(), 10 - m->damage);
  EXPECT_EQ(View(3, 5).attacks, 1);  // the friend strikes back once
  EXPECT_EQ(TheHero().GetHp(), hp);

  // A hidden hero is not found.
  ASSERT_NE(TheHero().AddBuff(UiTools::kBuff1008, nullptr), nullptr);
  Enqueue(std::make_shared<MonsterAttackAction>(m, false, false));
  Settle();
  EXPECT_EQ(TheHero().GetHp(), hp);
  EXPECT_EQ(Made("Effect/MonstorCannotFindHero.prefab"), 1);
}

// A card that notes the cells it hears being opened and its use.
class Listener : public probe::ProbeProp {
 public:
  using ProbeProp::ProbeProp;
  // Calls PropCard directly and so passes over ProbeProp's own version, as EndRound does, which
  // keeps round starts and ends from adding to the compared log.
  void BeginRound() override { PropCard::BeginRound(); }
  void EndRound() override { PropCard::EndRound(); }
  // The coordinates are joined without a separator, so cell (3, 4) reads as 34; this is clear only
  // while both are single digits.
  void OnCellOpened(Cell* cell) override { Note("found " + std::to_string(cell->pos.x) + std::to_string(cell->pos.y)); }
  void DoUse() override { Note("use"); }
};

TEST_F(TapTest, CardsFoundInAnOpenedCellActAtOnceOrASecondLater) {
  // Registered before the cards are placed, because the casts below need each of them to be a
  // ProbeProp.
  for (int id : {UiTools::kCard30030, UiTools::kCard30079, UiTools::kSkill20307}) kinds.Card<Listener>(id);
  static_cast<probe::ProbeProp*>(PlaceCard(UiTools::kSkill20307, 6, 7, false))->tag = "altar";
  static_cast<probe::ProbeProp*>(PlaceCard(UiTools::kCard30079, 3, 4, false))->tag = "hidden";
  static_cast<probe::ProbeProp*>(PlaceCard(UiTools::kCard30030, 2, 3, false))->tag = "trap";
  // Drops anything noted while the cards were placed, since the log is compared whole.
  probe::Log().clear();

  Click(3, 4);
  Settle();
  // The found card hears the opening and is used before the altar hears of it. The altar is told
  // even though it lies in a closed cell elsewhere.
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"hidden found 34", "hidden use", "altar found 34"}));

  probe::Log().clear();
  Click(2, 3);
  Frame();
  Frame();
  // The trap's use is put off: both cards have heard the opening, but the queue stays held until
  // the trap has acted.
  EXPECT_EQ(Run().LockCount(), 1);
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"trap found 23", "altar found 23"}));
  Settle();
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"trap found 23", "altar found 23", "trap use"}));
  EXPECT_EQ(Run().LockCount(), 0);
}

}  // namespace
}  // namespace dungeon
