#pragma once
// The frame clock: scaled delta time, game time, real time and the fixed step.
// The engine advances it once per frame; tests advance it by hand.
#include <cstdint>

namespace eng {

class FrameClock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // 50 fixed steps per second

  // Starts a new frame that took `realSeconds` of real time: the delta is capped by the
  // maximum delta, then scaled; game time grows by the scaled delta, real time by the real one.
  void BeginFrame(float realSeconds);
  // How many fixed steps are due this frame (each advances the fixed clock by kFixedDeltaTime).
  int TakeFixedSteps();

  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  std::int64_t FrameCount() const { return frameCount_; }
  std::int64_t FixedStepCount() const { return fixedStepCount_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float MaxDeltaTime() const { return maxDeltaTime_; }
  void SetMaxDeltaTime(float seconds) { maxDeltaTime_ = seconds > 0 ? seconds : maxDeltaTime_; }
  // Frames per second the loop paces itself to; 0 or less means as fast as it can.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Seconds one frame should take at the target rate (0 when unlimited).
  float TargetFrameSeconds() const { return targetFrameRate_ > 0 ? 1.0f / static_cast<float>(targetFrameRate_) : 0.0f; }

  void Reset() { *this = FrameClock(); }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  double fixedAccumulator_ = 0;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  float timeScale_ = 1;
  float maxDeltaTime_ = 1.0f / 3.0f;
  int targetFrameRate_ = 60;
};

// The process-wide clock.
FrameClock& Clock();

}  // namespace eng
