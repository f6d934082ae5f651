/*
 * Turns the real length of a frame into capped, scaled time; BeginFrame banks it and
 * TakeFixedSteps then pays it out in fixed steps.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace eng {

void FrameClock::BeginFrame(float realSeconds) {
  realSeconds = std::max(realSeconds, 0.0f);
  realTime_ += realSeconds;
  // With the default cap a 2 second stall at scale 1 banks 1/3 second, which is 16 steps.
  unscaledDeltaTime_ = std::min(realSeconds, maxDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

int FrameClock::TakeFixedSteps() {
  // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  fixedStepCount_ += steps;
  return steps;
}

FrameClock& Clock() {
  static FrameClock clock;
  return clock;
}

}  // namespace eng
