// The game page's reactions to the run, its touches, the advert's gold and the experience flight.
#include <algorithm>
#include <string>
#include <vector>

#include "cards/families.h"
#include "engine/widgets.h"
#include "loop_fixture.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "shell/stat_counters.h"
#include "support/fake_services.h"
#include "ui/run/effects/exp_effect.h"
#include "ui/run/page_game.h"
#include "ui_fixture.h"

namespace dungeon {
namespace {

// Checks how the game page answers the run, mostly by changing the run or tapping the page and
// comparing widgets, gold, waits and locks with values read beforehand. The banner's line is
// checked from a table without a scene. The experience flight needs only the UI fixture and the
// effect pool, while the page tests start a real run through StartRun first. The tests step the
// clock themselves, so a check placed between two steps pins what has happened by that moment.
std::string L(int id) { return LanguageTable::GetText(id); }

// ---------------------------------------------------------------- the achievement banner's line

TEST(AchievementLineTest, TheBannerNamesTheNextStageUntilTheLastThenTheFinalTarget) {
  struct Case {
    int count, target;
    std::vector<int> stages;
    int shown;
    const char* progress;
  };
  // The target shown is the first stage the count has not reached: 2 with {3, 6} gives 3, while 3
  // has already reached the first stage and gives 6. Past the last stage the final target stands,
  // and the progress is capped there, so 12 of 10 reads "10/10".
  const Case cases[] = {
      {0, 10, {3, 6}, 3, "0/3"},     {2, 10, {3, 6}, 3, "2/3"},   {3, 10, {3, 6}, 6, "3/6"},
      {4, 10, {3, 6}, 6, "4/6"},     {6, 10, {3, 6}, 10, "6/10"}, {7, 10, {3, 6}, 10, "7/10"},
      {10, 10, {3, 6}, 10, "10/10"}, {12, 10, {3, 6}, 10, "10/10"},
      // one stage or none, or a target below 2: only the final target
      {1, 10, {3}, 10, "1/10"},      {0, 1, {3, 6}, 1, "0/1"},    {2, 5, {}, 5, "2/5"},
  };
  for (const Case& c : cases) {
    PageGame::AchievementLine line = PageGame::AchievementStage(c.count, c.target, c.stages);
    EXPECT_EQ(line.target, c.shown) << c.count << " of " << c.target;
    EXPECT_EQ(line.progress, c.progress) << c.count << " of " << c.target;
  }
}

// ---------------------------------------------------------------- the experience flight

class ExpEffectTest : public UiTest {
 protected:
  ExpEffect* Take() { return dynamic_cast<ExpEffect*>(EffectPool::Get(ExpEffect::kPath)); }
  static bool Shown(const eng::Node* n) { return n && n->ActiveInHierarchy(); }
};

TEST_F(ExpEffectTest, TheCallbackRunsOnceOnArrivalAndTheEffectGoesBackHalfASecondLater) {
  ExpEffect* fx = Take();
  ASSERT_NE(fx, nullptr);
  int arrived = 0;
  fx->Play({0, 0, 0}, {0, 400, 0}, [&] { ++arrived; });
  // It bows a third of the way sideways, to one side or the other.
  EXPECT_NEAR(std::abs(fx->ExpFly()->spline.Points()[1].x), 400.0f / 3, 0.01);
  EXPECT_FALSE(Shown(fx->ExpHit()));
  // Stops in the very frame of arrival, so the checks after it see the hit before its half second
  // runs out; the 600 frames, 10 s, only bound a flight that fails to arrive.
  for (int i = 0; i < 600 && !arrived; ++i) engine->Step(1.0f / 60);
  ASSERT_EQ(arrived, 1);
  EXPECT_FALSE(Shown(&fx->ExpFly()->GetNode()));
  EXPECT_TRUE(Shown(fx->ExpHit()));
  EXPECT_NEAR(fx->ExpHit()->WorldPosition().y, 400, 0.5);
  EXPECT_EQ(EffectPool::FreeCount(ExpEffect::kPath), 0u);
  StepSeconds(0.55f);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(fx->hitTimer, -1);
  EXPECT_EQ(EffectPool::FreeCount(ExpEffect::kPath), 1u);
}

TEST_F(ExpEffectTest, ANewFlightBeforeTheHitEndedCancelsTheOldHitAndAFlightInPlaceDoesNotBow) {
  ExpEffect* fx = Take();
  ASSERT_NE(fx, nullptr);
  int arrived = 0;
  // Start and end coincide, so there is no length to take a third of: the middle point stays at
  // (10, 20) and one frame is enough to arrive.
  fx->Play({10, 20, 0}, {10, 20, 0}, [&] { ++arrived; });
  EXPECT_EQ(fx->ExpFly()->spline.Points()[1], (eng::Vec2{10, 20}));
  engine->Step(1.0f / 60);
  ASSERT_EQ(arrived, 1);
  // Again 0.3 s into the hit: the first hit's end must not take the effect from its new flight.
  StepSeconds(0.3f);
  fx->Play({0, 0, 0}, {300, 0, 0}, [&] { ++arrived; });
  // 0.3 + 0.3 = 0.6 s since the first hit began, past its half second, yet the effect must still
  // be in use; a timer left over from the first hit would have put it back in the pool by now.
  StepSeconds(0.3f);
  EXPECT_EQ(EffectPool::FreeCount(ExpEffect::kPath), 0u);
  for (int i = 0; i < 600 && arrived < 2; ++i) engine->Step(1.0f / 60);
  ASSERT_EQ(arrived, 2);
  StepSeconds(0.55f);
  EXPECT_EQ(EffectPool::FreeCount(ExpEffect::kPath), 1u);
  // Handed out again it shows its orb for a plain play and move.
  ExpEffect* again = Take();
  ASSERT_EQ(again, fx);
  again->Play(false);
  EXPECT_TRUE(Shown(&fx->ExpFly()->GetNode()));
  EXPECT_FALSE(Shown(fx->ExpHit()));
}

// ---------------------------------------------------------------- the page on the real scene

class PageGameTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    adsBackend = &ads;  // in place of the house adverts once the game is built
  }
  // A failed ASSERT in a void helper leaves only the helper, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE to stop as well; otherwise a test would go on without its run.
  void StartRun() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
  }
  static PageGame& Game() { return *PageGame::Instance(); }
  eng::Node* Bound(const char* name) { return Game().GetNode().GetComponent<eng::Bindings>()->Get(name); }
  static bool Shown(const eng::Node* n) { return n && n->ActiveInHierarchy(); }
  // For widgets, by way of their node; a node pointer takes the plain overload above. Either way
  // an active node under an inactive parent counts as hidden.
  template <class W>
  static bool Shown(const W* w) {
    return w && w->GetNode().ActiveInHierarchy();
  }
  // Adds just what the bar lacks, so 4 of 10 gets 6 and the hero gains one level. The amount is
  // read at each call, so a second call fills the next level's bar.
  void RaiseLevel(dungeon::Hero& hero) { hero.AddExp(hero.GetExp().GetMax() - hero.GetExp().GetValue(), nullptr); }
  fake::AdsBackend ads;
};

TEST_F(PageGameTest, ALevelUpHoldsTheTurnsEndHalfASecondThenOpensTheLevelUpPageOnceForEachLevel) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  dungeon::Hero& hero = *Run()->hero;
  int waits = Run()->WaitCount();
  RaiseLevel(hero);
  RaiseLevel(hero);
  Step();
  // One hold for each level, counted against the number read before the first raise and not
  // against zero.
  EXPECT_EQ(Run()->WaitCount(), waits + 2);
  EXPECT_FALSE(LevelUp()->IsOpen());
  StepSeconds(0.5f);
  EXPECT_EQ(Run()->WaitCount(), waits);
  ASSERT_TRUE(LevelUp()->IsOpen());
  EXPECT_EQ(LevelUp()->waiting, 1) << "the second level waits for its own choice";
  LevelUp()->Close(true);

  // A hero dead by the time the page would open: the hold goes, the page stays shut.
  RaiseLevel(hero);
  Step();
  EXPECT_EQ(Run()->WaitCount(), waits + 1);
  // The level-up has already taken its hold here, so the death falls within the half second and
  // the hold must still be given back, or the turn would stay held.
  hero.SetHp(0);
  StepSeconds(0.55f);
  EXPECT_EQ(Run()->WaitCount(), waits);
  EXPECT_FALSE(LevelUp()->IsOpen());
}

TEST_F(PageGameTest, EachStatusWidgetsTouchAreaExplainsItsValueInTheDescriptionBar) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Run()->hero->hasRevivePoint = true;
  Game().UpdateRevive();
  Step();
  PageGame& g = Game();
  auto value = [](const eng::Text* t) { return t->text; };
  struct Case {
    const char* area;
    int label;
    std::string value;
    int note;
    const char* icon;  // "" for none
  };
  // The widget texts are copied here, before the first tap. Two areas may share a note and an icon
  // and differ in the label, as touchExp (5) and touchExpLevel (23) do.
  const Case cases[] = {
      {"touchAttack", 10, value(g.attack), 0, "Icon/UI/attack.svg"},
      {"touchDefence", 11, value(g.defend), 0, "Icon/UI/defence.svg"},
      {"touchHP", 8, value(g.bloodText), 0, "Icon/UI/hp.svg"},
      {"touchHpRestore", 7, value(g.cure), 70169, "Icon/UI/hp_restore.svg"},
      {"touchStepRestore", 9, value(g.stepAppend), 70170, "Icon/UI/step_restore.svg"},
      {"touchDefenceRestore", 12, value(g.defendRestore), 70171, "Icon/UI/defence_restore.svg"},
      {"touchGold", 3, value(g.gold), 70173, "Icon/UI/gold.svg"},
      {"touchExp", 5, value(g.expText), 70174, "Icon/UI/exp.svg"},
      {"touchExpLevel", 23, value(g.level), 70174, "Icon/UI/exp.svg"},
      {"touchStep", 22, value(g.stepLeft), 70175, "Icon/UI/steps.svg"},
      {"touchAvoid", 14, value(g.avoidRate), 0, "Icon/UI/avoid.svg"},
      {"touchCrit", 13, value(g.critRate), 0, "Icon/UI/crit.svg"},
      {"touchMagicCrit", 21, value(g.magicCritRate), 0, "Icon/UI/magic_crit.svg"},
  };
  for (const Case& c : cases) {
    Tap(Bound(c.area));
    // With 20 on the gold widget this gives L(3), then " 20", then L(70173) in brackets; a note of
    // 0 leaves the brackets out.
    std::string want = L(c.label) + " " + c.value + (c.note ? " (" + L(c.note) + ")" : "");
    EXPECT_EQ(g.desc->text, want) << c.area;
    EXPECT_TRUE(Shown(g.desc)) << c.area;
    EXPECT_TRUE(Shown(g.attributeTips_Icon)) << c.area;
    EXPECT_EQ(g.attributeTips_Icon->texturePath, c.icon) << c.area;
  }
  Tap(Bound("touchRevive"));
  EXPECT_EQ(g.desc->text, L(30071) + " " + L(60074));
  EXPECT_EQ(g.attributeTips_Icon->texturePath, "Icon/UI/revive.svg");
  // The revive tap left an icon showing, so this also checks that a text without one hides it.
  Tap(Bound("touchRoomDepth"));
  EXPECT_EQ(g.desc->text, FormatText(L(70103), {std::to_string(Run()->depth)}));
  EXPECT_FALSE(Shown(g.attributeTips_Icon));
  Screenshot("page_game_touch.png");

  // The task panel at its place over its shade; a touch on the shade closes it.
  Tap(Bound("btn_task"));
  ASSERT_TRUE(Shown(g.taskInfo));
  EXPECT_TRUE(Shown(g.subwnd));
  EXPECT_EQ(g.taskInfoDesc->text, L(70041));
  EXPECT_LT((g.taskInfo->WorldPosition() - g.taskPos->WorldPosition()).Length(), 0.01);
  Screenshot("page_game_task.png");
  Tap(g.subwnd);
  EXPECT_FALSE(Shown(g.taskInfo));
  EXPECT_FALSE(Shown(g.subwnd));
}

TEST_F(PageGameTest, TheAdvertsGoldComesOnlyFromAWatchedAdvertOnceARoom) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  PageGame& g = Game();
  int gold = Run()->GetGold();
  auto shows = [&] { return std::count(ads.calls.begin(), ads.calls.end(), "Show"); };
  // Not ready: the tip and nothing else.
  int tips = UiTools::FlyTipsCount();
  Tap(g.btn_ads);
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  EXPECT_EQ(shows(), 0);
  // Closed without its reward: nothing, and the offer stays.
  ads.FinishLoad();
  Step(2);
  Tap(g.btn_ads);
  ASSERT_EQ(shows(), 1);
  ads.Skip();
  StepSeconds(0.3f);
  EXPECT_EQ(Run()->GetGold(), gold);
  EXPECT_TRUE(Shown(g.btn_ads));
  // Watched: 30 gold a tenth of a second later, the button goes and the notice shows for 2 s.
  ads.FinishLoad();
  Step(2);
  Tap(g.btn_ads);
  ASSERT_EQ(shows(), 2);
  ads.Watch();
  StepSeconds(0.3f);
  EXPECT_EQ(Run()->GetGold(), gold + PageGame::kAdsGold);
  EXPECT_EQ(g.gold->text, std::to_string(gold + PageGame::kAdsGold));
  EXPECT_FALSE(Shown(g.btn_ads));
  EXPECT_TRUE(Shown(g.adsTips));
  Screenshot("page_game_ads.png");
  // The notice began about 0.1 s after the advert was watched, so 0.3 + 2 = 2.3 s is beyond its
  // end near 2.1 s.
  StepSeconds(2);
  EXPECT_FALSE(Shown(g.adsTips));
  // The next room offers it again.
  g.OnRoomBegin();
  EXPECT_TRUE(Shown(g.btn_ads));
}

TEST_F(PageGameTest, AStepPaidAtACellHoldsTheQueueUntilItsFlightArrivesAndAchievementsQueueOnce) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  PageGame& g = Game();
  int locks = Run()->LockCount();
  // With no cell there is nowhere to fly to, so no lock may be taken: no arrival would come to
  // release it.
  g.OnStepSub(static_cast<Cell*>(nullptr));
  EXPECT_EQ(Run()->LockCount(), locks);
  Cell* cell = RunManager::GetRoom().AllCells(false).front();
  g.OnStepSub(cell);
  EXPECT_EQ(Run()->LockCount(), locks + 1);
  ASSERT_TRUE(StepUntil([&] { return Run()->LockCount() == locks; }, 3));
  // Covers the half second of the hit after the arrival, so a second release there would show as a
  // count below the start.
  StepSeconds(0.6f);
  EXPECT_EQ(Run()->LockCount(), locks);

  // The banner: a report while it is busy waits once, however often it comes.
  ASSERT_TRUE(bool(StatCounters::GetInstance().onAchievement));
  StatCounters::GetInstance().onAchievement(1);
  EXPECT_TRUE(Shown(g.achievement));
  EXPECT_TRUE(g.achievementShowing);
  StepSeconds(0.3f);
  Screenshot("page_game_achievement.png");
  StatCounters::GetInstance().onAchievement(2);
  StatCounters::GetInstance().onAchievement(2);
  EXPECT_EQ(g.achievementQueue, std::vector<int>{2});
  StepSeconds(1.0f);
  EXPECT_TRUE(g.achievementQueue.empty()) << "the second one shows next";
  EXPECT_TRUE(Shown(g.achievement));
  // Only the queue is searched for duplicates, not the banner on show, so 2 is accepted while 2 is
  // being displayed.
  StatCounters::GetInstance().onAchievement(2);
  EXPECT_EQ(g.achievementQueue, std::vector<int>{2}) << "taken out of the queue, it queues again";
  // By now 0.3 + 1.0 + 2.6 = 3.9 s have passed for three showings: 1, 2 and 2 again.
  StepSeconds(2.6f);
  EXPECT_FALSE(Shown(g.achievement));
  // Closed, the page hears no more.
  g.Close(true);
  EXPECT_FALSE(bool(StatCounters::GetInstance().onAchievement));
}

TEST_F(PageGameTest, AMonsterThatCostsStepsAsItDiesReportsTheLossOnceAndFliesItToItsCell) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Room& room = RunManager::GetRoom();
  Cell* cell = nullptr;
  for (Cell* c : room.AllCells(false))
    if (!cell && c->IsOpen() && c->IsEmpty()) cell = c;
  ASSERT_NE(cell, nullptr);
  ICellView* view = RunView::CellView(cell);
  ASSERT_NE(view, nullptr);
  Monster* m = Monster::Get(1062);
  room.PutMonster(cell->pos, m);
  ASSERT_NE(m->AddAbility(12007), nullptr);
  // The orb the pool hands out next.
  auto* orb = dynamic_cast<ExpEffect*>(EffectPool::Get(ExpEffect::kPath));
  ASSERT_NE(orb, nullptr);
  orb->Back();
  int steps = Run()->steps.GetValue(), locks = Run()->LockCount();
  m->SetHp(0);
  m->Die(Run()->hero);
  EXPECT_EQ(Run()->steps.GetValue(), steps - ValueAt(SkillTable::GetById(12007), 0));
  EXPECT_EQ(Run()->LockCount(), locks + 1) << "the queue waits for the flight";
  ASSERT_TRUE(orb->IsPlaying());
  const auto& points = orb->ExpFly()->spline.Points();
  ASSERT_FALSE(points.empty());
  // The spline holds two-dimensional points, so the depth of the cell's place is left out of the
  // comparison.
  Vec3 to = view->WorldPos();
  EXPECT_NEAR(points.back().x, to.x, 0.01f);
  EXPECT_NEAR(points.back().y, to.y, 0.01f);
  ASSERT_TRUE(StepUntil([&] { return Run()->LockCount() == locks; }, 3));
}

}  // namespace
}  // namespace dungeon
