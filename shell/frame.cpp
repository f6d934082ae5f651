/*
 * Gives four services the same frame time in turn; reordering the calls changes callback timing.
 */
#include "shell/frame.h"

#include "shell/app.h"
#include "shell/main_queue.h"
#include "shell/schedule.h"
#include "shell/timer_util.h"

namespace dungeon {

void RunShellFrame(App& app, float dt) {
  app.Update(dt);
  TimerUtil::Update(dt);
  Schedule::Update(dt);
  MainQueue::Drain(dt);
}

}  // namespace dungeon
