/*
 * Checks the shell's helpers for tips, rolls, id ranges, shakes, flying icons and first-meeting
 * notices against fakes that write to one event log, so the order of calls can be compared as
 * text. Icon flights start through TimerUtil and land when the test finishes the fake picture's
 * move, while wait and lock counts on the run show whether it is being held. App, timers, helpers
 * and profile are shared state and are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "shell/app.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "support/fake_shell.h"

using namespace dungeon;
using Log = fake::EventLog;

namespace {

class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    App::ResetForTests();
    TimerUtil::ResetForTests();
    UiTools::ResetForTests();
    app.effectPool = &pool;
    app.ui = &ui;
    app.runHost = &run;
    app.loadTables = nullptr;
    app.Start();
  }
  void TearDown() override {
    App::ResetForTests();
    TimerUtil::ResetForTests();
    UiTools::ResetForTests();
    PlayerProfile::ResetForTests();
  }

  // The log is declared first because the fakes below take its address: members are built in this
  // order and destroyed in reverse, so the log outlives them, and the app goes before the fakes it
  // points to.
  Log log;
  fake::EffectPool pool{&log};
  fake::UiServices ui{&log};
  fake::RunHost run{&log};
  App app;
};

TEST_F(Tools, FlyTipsStackDownwardsAndComeBackUp) {
  for (const char* t : {"a", "b", "c"}) UiTools::ShowFlyTips(t);
  ASSERT_EQ(pool.effects.size(), 3u);
  // Each tip still showing pushes the next one 150 further down: 0, -150, -300. Once all have
  // ended the count is back at 0 and the next tip starts at the top again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.effects[i]->localPosition, (Vec3{0, -150.0f * i, 0}));
  EXPECT_EQ(pool.effects[1]->text, "b");
  for (auto& e : pool.effects) e->End();
  EXPECT_EQ(UiTools::FlyTipsCount(), 0);
  UiTools::ShowFlyTips("d");
  EXPECT_EQ(pool.effects.back()->localPosition, (Vec3{0, 0, 0}));
}

TEST_F(Tools, RollPerMilleBoundsAndIdTests) {
  // A fixed seed makes the rolls the same in every run.
  eng::GameRandom().Seed(7);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(UiTools::RollPerMille(0));
    EXPECT_TRUE(UiTools::RollPerMille(1000));
    hits += UiTools::RollPerMille(500);
  }
  // Half of 2000 rolls is 1000, and the standard deviation is about 22, so a band of 150 to either
  // side catches a wrong chance without depending on the exact sequence.
  EXPECT_GT(hits, 850);
  EXPECT_LT(hits, 1150);

  // Monster ids run from 1000 to 9999 with both ends included, skill ids from 30001 to 39999; the
  // checks sit on either side of these limits.
  EXPECT_FALSE(UiTools::IsMonstorId(999));
  EXPECT_TRUE(UiTools::IsMonstorId(1000));
  EXPECT_TRUE(UiTools::IsMonstorId(9999));
  EXPECT_FALSE(UiTools::IsMonstorId(10000));
  EXPECT_FALSE(UiTools::IsSkillId(30000));
  EXPECT_TRUE(UiTools::IsSkillId(30001));
  EXPECT_TRUE(UiTools::IsSkillId(39999));
  EXPECT_FALSE(UiTools::IsSkillId(20001)) << "hero skills are not cards on cells";
  EXPECT_TRUE(UiTools::IsShopCard(30025));
  EXPECT_FALSE(UiTools::IsShopCard(0));
  for (int id : {30024, 30053, 30054}) EXPECT_TRUE(UiTools::IsRoamingCard(id) && UiTools::IsKeyTarget(id));
  EXPECT_TRUE(UiTools::IsKeyTarget(30022));
  EXPECT_TRUE(UiTools::IsKeyTarget(30059));
  // Being a key target does not make a card roaming: 30022 is the first without the second, while
  // the three ids in the loop are both.
  EXPECT_FALSE(UiTools::IsRoamingCard(30022));
  EXPECT_FALSE(UiTools::IsKeyTarget(30013));
}

TEST_F(Tools, ShakeStrengthByLevelAndSharedMsgBox) {
  UiTools::ShakeScene(ShakeLevel::max);
  UiTools::ShakeScene(ShakeLevel::mid);
  UiTools::ShakeScene(ShakeLevel::min);
  EXPECT_EQ(log, (Log{"Shake 0.5 6 10 90", "Shake 0.5 3 10 90", "Shake 0.5 1 10 90"}));
  EXPECT_EQ(UiTools::GetMsgBox(), UiTools::GetMsgBox());
  EXPECT_NE(UiTools::GetMsgBox(), nullptr);
}

TEST_F(Tools, FlyIconHoldsTheRunUntilItLands) {
  // The flight puts its holds on the current run, so one has to exist. The log is cleared
  // afterwards so that it starts with the flight's own events.
  run.Create(StoryType::endless, 1001, 0);
  log.clear();
  int done = 0;
  eng::LogCapture quiet;  // no monster table: the empty row's icon
  UiTools::FlyMonstorIcon(1005, {1, 2, 0}, {5, 6, 0}, [&] { ++done; });
  // The holds are taken inside the call, before the picture has begun to move, so the run is
  // already waiting during the opening scale steps.
  EXPECT_EQ(run.waitCount, 1);
  EXPECT_EQ(run.lockCount, 1);
  EXPECT_EQ(pool.image.position, (Vec3{1, 2, 0}));
  TimerUtil::Update(0.5f);
  EXPECT_EQ(log, (Log{"TakeImage ", "Scale 2 0.3", "Scale 1 0.45", "Move (5,6,0) 0.5"}));
  log.clear();
  pool.image.FinishMove();
  // Landing hands the picture back before the dust effect plays at the target; the holds are
  // released and the caller's callback runs as part of the same step.
  EXPECT_EQ(log, (Log{"ReturnImage", "Effect Effect/prefabe/FX_Com_Dust.prefab at (5,6,0) sound"}));
  EXPECT_EQ(run.waitCount, 0);
  EXPECT_EQ(run.lockCount, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(Tools, FlyIconOutlivingItsRunOrKilledKeepsTheHoldsBalanced) {
  eng::LogCapture quiet;
  // The run ends during the flight and a new one starts: the new run's counts stay untouched.
  run.Create(StoryType::endless, 1001, 0);
  int done = 0;
  UiTools::FlySkillIcon(30010, {}, {}, [&] { ++done; });
  run.EndRun();
  run.Create(StoryType::endless, 1001, 0);
  // Zeroing the new run's counts makes a stray release visible: if the old flight let go of its
  // hold on this run, they would drop to -1.
  run.waitCount = run.lockCount = 0;
  TimerUtil::Update(0.5f);
  pool.image.FinishMove();
  EXPECT_EQ(run.waitCount, 0);
  EXPECT_EQ(run.lockCount, 0);
  // The caller's callback still runs although the run it started in is gone; only the release is
  // skipped.
  EXPECT_EQ(done, 1);

  // A killed move drops its callback: the hold goes with it.
  UiTools::FlySkillIcon(30010, {}, {}, nullptr);
  EXPECT_EQ(run.lockCount, 1);
  TimerUtil::Update(0.5f);
  // The callback is destroyed without being called, so the release has to hang on its lifetime and
  // not on its being run.
  pool.image.KillMove();
  EXPECT_EQ(run.waitCount, 0);
  EXPECT_EQ(run.lockCount, 0);

  // Timers cleared before the move starts: the same.
  pool.imageTaken = false;
  UiTools::FlySkillIcon(30010, {}, {}, nullptr);
  TimerUtil::Clear();
  EXPECT_EQ(run.lockCount, 0);

  // Nothing to fly with: done at once and no hold.
  pool.imageTaken = true;
  UiTools::FlySkillIcon(30010, {}, {}, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(run.lockCount, 0);
}

TEST_F(Tools, FirstMeetingShowsOnceAndNotToANewPlayer) {
  int shown = 0;
  auto show = [&] { ++shown; };
  UiTools::ShowFirstMeetInfo(UiTools::MeetKind::monster, 1005, show);
  EXPECT_EQ(shown, 0);
  // Nothing may be stored for a new player, since a stored key would suppress the notice once the
  // tutorial is over.
  EXPECT_FALSE(eng::Prefs().HasKey("g_m_1005")) << "met again after the tutorial";

  PlayerProfile::GetInstance().SetNewPlayer(false);
  UiTools::ShowFirstMeetInfo(UiTools::MeetKind::monster, 1005, show);
  UiTools::ShowFirstMeetInfo(UiTools::MeetKind::monster, 1005, show);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(eng::Prefs().GetInt("g_m_1005"), 1);
  // Cards and monsters keep separate keys, g_s_ and g_m_, so the same number 1005 counts as a
  // first meeting once for each kind.
  UiTools::ShowFirstMeetInfo(UiTools::MeetKind::card, 1005, show);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(eng::Prefs().GetInt("g_s_1005"), 1);
  EXPECT_FALSE(eng::Prefs().IsDirty()) << "flushed";
}

}  // namespace
