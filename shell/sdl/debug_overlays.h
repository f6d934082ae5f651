#pragma once
// Diagnostic overlays drawn with Dear ImGui over the game: an on-screen log panel that keeps
// the newest lines, and a box with the measured frame rate coloured against the target rate.
// The text and colour rules are plain functions so that they can be checked on their own.
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/node.h"

namespace dungeon {

// Appends the message and "\n", then drops the oldest lines (cutting just after the first
// "\n") while the text is longer than maxLength.
void AppendLogLine(std::string& text, std::string_view message, size_t maxLength);
// The panel's area: the lower half of a portrait screen, the right half otherwise.
eng::Rect DebugLogArea(int width, int height);

class DebugLog : public eng::ComponentOf<DebugLog> {
 public:
  static constexpr size_t MaxLogLength = 16382;
  bool UIEnabled = true;
  std::string logText;
  eng::Vec2 scrollPos;

  // The last DebugLog made (none before).
  static DebugLog* Instance() { return instance; }
  void Log(std::string_view message);

  DebugLog() = default;
  DebugLog(const DebugLog& o) : ComponentOf(o), UIEnabled(o.UIEnabled) {}
  ~DebugLog() override;
  void Awake() override { instance = this; }
  void OnEnable() override;
  void OnDisable() override;
  // One GUI pass.
  void OnGUI();

 private:
  static inline DebugLog* instance = nullptr;
  int hook_ = 0;
  bool scrollToEnd_ = false;
};

// Measures frames per second on real time every updateInterval seconds.
struct FpsSampler {
  float fps = 0;
  float updateInterval = 0.5f;
  double lastSampleTime = 0;
  int frameCount = 0;
  void Tick(double now);
};
// Green above 0.8 of the target, yellow above 0.6, red otherwise (green for no target).
eng::Color FpsColor(float fps, int targetFrameRate);
// "FPS:" and the rate with two decimals.
std::string FpsText(float fps);

class FPS : public eng::ComponentOf<FPS> {
 public:
  static inline float f_Fps = 0;
  float f_UpdateInterval = 0.5f;

  FPS() = default;
  FPS(const FPS& o) : ComponentOf(o), f_UpdateInterval(o.f_UpdateInterval) {}
  ~FPS() override;
  void Update(float dt) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI();

 private:
  FpsSampler sampler_;
  int hook_ = 0;
};

}  // namespace dungeon
