/*
 * Steps the timers by hand through TimerUtil::Update and checks when callbacks fire, how often,
 * and what removing, clearing or adding timers does while a pass is running. The timer list is
 * shared by all callers, so the fixture empties it before and after each test. TimerGroup is
 * tested on top of the same list, and the time texts at the end need no timers, so they do without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/timer_util.h"

using dungeon::TimerGroup;
using dungeon::TimerUtil;

namespace {

class Timers : public ::testing::Test {
 protected:
  void SetUp() override { TimerUtil::ResetForTests(); }
  void TearDown() override { TimerUtil::ResetForTests(); }
  // Runs passes of dt until the total time is reached.
  static void Run(float seconds, float dt = 0.25f) {
    // Only whole passes are run, so a length that is no multiple of dt overshoots. Quarter seconds
    // add up exactly in a float, which lets the tests below rely on exact due times.
    for (float t = 0; t < seconds; t += dt) TimerUtil::Update(dt);
  }
};

TEST_F(Timers, OneShotFiresOnceWhenTheTimeIsReachedAndIdsStartAtOne) {
  std::vector<float> fired;
  EXPECT_EQ(TimerUtil::SetTimeOut(1.0f, [&](float dt) { fired.push_back(dt); }), 1);
  EXPECT_EQ(TimerUtil::SetTimeOut(5.0f, [](float) {}), 2);
  Run(0.75f);
  EXPECT_TRUE(fired.empty());
  TimerUtil::Update(0.25f);
  // The fourth quarter second reaches 1.0. The callback receives the step of that pass, 0.25, not
  // the time waited.
  EXPECT_EQ(fired, std::vector<float>{0.25f});
  Run(2.0f);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(TimerUtil::Count(), 1);
  TimerUtil::RemoveTimeOut(2);
  EXPECT_EQ(TimerUtil::SetTimeOut(1.0f, [](float) {}), 3) << "ids never repeat";
}

TEST_F(Timers, RepeatsAndEndlessTimers) {
  int three = 0, endlessMinus = 0, endlessZero = 0;
  TimerUtil::SetTimeOut(0.5f, [&](float) { ++three; }, 3);
  int a = TimerUtil::SetTimeOut(0.5f, [&](float) { ++endlessMinus; }, -1);
  int b = TimerUtil::SetTimeOut(0.5f, [&](float) { ++endlessZero; }, 0);
  // Twenty passes of 0.25 s give ten due times at an interval of 0.5 s. Repeat counts of 0 and -1
  // both mean endless.
  Run(5.0f);
  EXPECT_EQ(three, 3);
  EXPECT_EQ(endlessMinus, 10);
  EXPECT_EQ(endlessZero, 10);
  TimerUtil::RemoveTimeOut(a);
  TimerUtil::RemoveTimeOut(b);
  Run(1.0f);
  EXPECT_EQ(endlessMinus, 10);
  EXPECT_EQ(TimerUtil::Count(), 0);
}

TEST_F(Timers, LongFrameFiresOncePerPassAndKeepsTheDueTime) {
  int fired = 0;
  TimerUtil::SetTimeOut(0.5f, [&](float) { ++fired; }, 0);
  TimerUtil::Update(1.2f);  // due twice, fires once; next due is already past
  EXPECT_EQ(fired, 1);
  // The due time moves on by the interval, not from the moment of firing: 0.5, then 1.0, then 1.5.
  // At 1.21 s the due time 1.0 has passed, so the timer catches up here; at 1.22 s it still waits
  // for 1.5.
  TimerUtil::Update(0.01f);
  EXPECT_EQ(fired, 2);
  TimerUtil::Update(0.01f);  // next due in 0.29 s: not yet
  EXPECT_EQ(fired, 2);
}

TEST_F(Timers, RemovalDuringAPass) {
  // Removing itself: never again. Removed by another timer: fires once more when due.
  int self = 0, victim = 0;
  int selfId = 0;
  // The id is known only after SetTimeOut returns, so the callback captures the variable by
  // reference and reads it when it runs.
  selfId = TimerUtil::SetTimeOut(0.5f, [&](float) { ++self; TimerUtil::RemoveTimeOut(selfId); }, 0);
  int victimId = TimerUtil::SetTimeOut(1.0f, [&](float) { ++victim; }, 0);
  TimerUtil::SetTimeOut(0.5f, [&](float) { TimerUtil::RemoveTimeOut(victimId); });
  Run(5.0f);
  EXPECT_EQ(self, 1);
  // It is removed at 0.5 s, yet still fires at its due time of 1.0 s; being endless, it would
  // otherwise have fired five times in the 5 s.
  EXPECT_EQ(victim, 1);
  EXPECT_EQ(TimerUtil::Count(), 0);
}

TEST_F(Timers, RemoveWithCallBack) {
  // Outside a pass: at once with 0, and re-entry from the callback is safe.
  std::vector<float> got;
  int id = 0;
  // The callback asks for its own removal once more; the single entry in got shows that this
  // second request does not call it again.
  id = TimerUtil::SetTimeOut(9.0f, [&](float dt) { got.push_back(dt); TimerUtil::RemoveTimeOutWithCallBack(id); });
  TimerUtil::RemoveTimeOutWithCallBack(id);
  EXPECT_EQ(got, std::vector<float>{0.0f});
  EXPECT_EQ(TimerUtil::Count(), 0);

  // During a pass, on a later entry: fires in this very pass, once.
  int later = 0;
  int laterId = 0;
  TimerUtil::SetTimeOut(0.1f, [&](float) { TimerUtil::RemoveTimeOutWithCallBack(laterId); });
  laterId = TimerUtil::SetTimeOut(9.0f, [&](float) { ++later; }, 0);
  // The first timer fires at 0.1 s and names the second, which would be due only at 9 s. Both ids
  // are set by now because the pass starts after both calls.
  TimerUtil::Update(0.1f);
  EXPECT_EQ(later, 1);
  Run(10.0f);
  EXPECT_EQ(later, 1);
}

TEST_F(Timers, CreatedDuringAPassWaitsForTheNextPass) {
  int inner = 0;
  TimerUtil::SetTimeOut(0.1f, [&](float) { TimerUtil::SetTimeOut(0.0f, [&](float) { ++inner; }); });
  // Enough timers that the append moves the list while a callback runs.
  for (int i = 0; i < 64; ++i) TimerUtil::SetTimeOut(0.1f, [&](float) { TimerUtil::SetTimeOut(5.0f, [](float) {}); });
  // All 65 timers fire in this pass and each adds another. Even the inner one with no delay has to
  // wait, and a pass of zero length is then enough to fire it.
  TimerUtil::Update(0.1f);
  EXPECT_EQ(inner, 0);
  TimerUtil::Update(0.0f);
  EXPECT_EQ(inner, 1);
}

TEST_F(Timers, ClearDuringAPassStopsEveryOldTimerButKeepsNewOnes) {
  int before = 0, after = 0, fresh = 0;
  TimerUtil::SetTimeOut(0.1f, [&](float) { ++before; }, 0);
  TimerUtil::SetTimeOut(0.1f, [&](float) {
    TimerUtil::Clear();
    TimerUtil::SetTimeOut(0.1f, [&](float) { ++fresh; });
  });
  TimerUtil::SetTimeOut(0.1f, [&](float) { ++after; }, 0);
  TimerUtil::Update(0.1f);
  // Timers fire in the order they were set: the first has run before Clear is called, the third
  // comes after it and is dropped although it was due in the same pass.
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(TimerUtil::Count(), 1);
  Run(1.0f);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(fresh, 1);
}

TEST_F(Timers, GroupCancelStopsItsTimersOnlyEvenMidPass) {
  int run = 0, other = 0;
  {
    TimerGroup group;
    group.SetTimeOut(0.5f, [&](float) { ++run; }, 0);
    int groupTimer = group.SetTimeOut(0.5f, [&](float) { ++run; });
    TimerUtil::SetTimeOut(0.5f, [&](float) { ++other; }, 0);
    // A timer of the group cancels the whole group from its callback.
    group.SetTimeOut(0.5f, [&](float) { group.CancelAll(); });
    TimerUtil::Update(0.5f);
    // Both counting timers were set before the cancelling one, so they run first in this pass. The
    // endless one would fire again in the next pass if the cancel had missed it.
    EXPECT_EQ(run, 2);
    EXPECT_EQ(other, 1);
    // A group can take new timers after CancelAll. This one would be due in the next pass, so run
    // staying at 2 shows that the destructor removed it.
    group.SetTimeOut(0.5f, [&](float) { ++run; });
    TimerUtil::RemoveTimeOut(groupTimer);  // already gone: no effect
  }  // destroying the group cancels the rest
  TimerUtil::Update(0.5f);
  EXPECT_EQ(run, 2);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(TimerUtil::Count(), 1);
}

TEST(TimerText, ClockAndDayTexts) {
  // Below a day the text is minutes and seconds, with minutes running past 59: 3725 s is 62:05.
  // From 86400 s on, days go in front and the rest keeps that form: 90061 - 86400 = 3661 s, which
  // is 61 minutes and 1 second. Negative times show as zero.
  const std::pair<int, const char*> clock[] = {
      {5, "00:05"},       {75, "01:15"},          {3725, "62:05"},  {86400, "01:00:00"},
      {90061, "01:61:01"}, {864000, "10:00:00"}, {-7, "00:00"},     {0, "00:00"},
      {59, "00:59"},      {60, "01:00"},          {600, "10:00"},
  };
  for (auto [s, text] : clock) EXPECT_EQ(TimerUtil::getStringTime(s), text) << s;
  // Seconds are dropped and parts that are zero are left out, so 59 s gives an empty text and 7200
  // s only the hours.
  EXPECT_EQ(TimerUtil::getDayStringTime(90061), "1天1小时1分");
  EXPECT_EQ(TimerUtil::getDayStringTime(59), "");
  EXPECT_EQ(TimerUtil::getDayStringTime(7200), "2小时");
}

}  // namespace
