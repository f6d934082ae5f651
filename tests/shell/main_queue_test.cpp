/*
 * Runs whole shell frames and checks when posted work is called: after the timers, once its delay
 * has passed, and not in the same drain that it was posted from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/frame.h"
#include "shell/main_queue.h"
#include "shell/timer_util.h"

using namespace dungeon;

namespace {

using Log = std::vector<std::string>;

TEST(MainQueueTest, WorkRunsAtTheFramesLastStepAfterItsDelayAndWorkPostedThenWaits) {
  App::ResetForTests();
  TimerUtil::ResetForTests();
  MainQueue::ResetForTests();
  App app;
  Log log;
  MainQueue::Post([&] { log.push_back("late"); }, 0.25f);
  MainQueue::Post([&] {
    log.push_back("first");
    MainQueue::Post([&] { log.push_back("posted by work"); });
  });
  // A timer posting in this frame: the queue's turn comes after the timers.
  TimerUtil::SetTimeOut(0, [&](float) { MainQueue::Post([&] { log.push_back("from a timer"); }); });
  RunShellFrame(app, 0.1f);
  EXPECT_EQ(log, (Log{"first", "from a timer"}));
  RunShellFrame(app, 0.1f);
  EXPECT_EQ(log, (Log{"first", "from a timer", "posted by work"}));
  // Frames of 0.1 seconds bring the total to 0.2 and now 0.3, so a delay of 0.25 is first passed
  // in the third frame.
  RunShellFrame(app, 0.1f);
  EXPECT_EQ(log.back(), "late");
  EXPECT_EQ(MainQueue::PendingCount(), 0);
  TimerUtil::ResetForTests();
  App::ResetForTests();
}

}  // namespace
