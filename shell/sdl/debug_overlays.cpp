/*
 * Draws two ImGui overlays, a scrolling log and a frame rate box. Each component adds a GUI hook
 * when enabled and removes it when disabled or destroyed, and the engine's GUI calls OnGUI through
 * that hook. Log lines gather in a bounded string that the next GUI pass prints. Frame counts
 * gather in a sampler during Update, and the GUI pass shows its latest result.
 */
#include "shell/sdl/debug_overlays.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gui.h"

namespace dungeon {

namespace {

// Returns 0 when there is no engine or GUI; the callers read 0 as "no hook", so a later enable
// tries again.
int AddGuiHook(std::function<void()> fn) {
  auto* engine = eng::Engine::Instance();
  return engine && engine->Gui() ? engine->Gui()->AddHook(std::move(fn)) : 0;
}

// Zeroing the handle makes a repeated call harmless, as when OnDisable is followed by the
// destructor.
void RemoveGuiHook(int& handle) {
  auto* engine = eng::Engine::Instance();
  if (handle && engine && engine->Gui()) engine->Gui()->RemoveHook(handle);
  handle = 0;
}

}  // namespace

// ------------------------------------------------------------------ log panel

void AppendLogLine(std::string& text, std::string_view message, size_t maxLength) {
  text.append(message);
  text.push_back('\n');
  // With a limit of 8, "abc" followed by "defgh" makes 10 characters with the breaks; cutting the
  // first line leaves 6. A message that is too long by itself is cut as well, which leaves the
  // text empty.
  while (text.size() > maxLength) {
    auto cut = text.find('\n');
    if (cut == std::string::npos) {
      text.clear();
      break;
    }
    text.erase(0, cut + 1);
  }
}

// 750 by 1334 gives the area from y 667 down, 667 high; 1920 by 1080 gives the one from x 960, 960
// wide. A square screen counts as landscape.
eng::Rect DebugLogArea(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  if (width < height) return {0, h / 2, w, h / 2};
  return {w / 2, 0, w / 2, h};
}

DebugLog::~DebugLog() {
  // The hook's lambda captures this, so it must be gone before the object is.
  RemoveGuiHook(hook_);
  // A newer panel may have taken over the pointer in Awake; it is then left alone.
  if (instance == this) instance = nullptr;
}

void DebugLog::Log(std::string_view message) {
  // Switching the panel off also keeps the message out of the info log.
  if (!UIEnabled) return;
  eng::LogInfo(message);
  AppendLogLine(logText, message, MaxLogLength);
  scrollPos.y = 2147483648.0f;
  scrollToEnd_ = true;
}

void DebugLog::OnEnable() {
  if (!hook_) hook_ = AddGuiHook([this] { OnGUI(); });
}

void DebugLog::OnDisable() { RemoveGuiHook(hook_); }

void DebugLog::OnGUI() {
  if (!UIEnabled) return;
  const ImGuiIO& io = ImGui::GetIO();
  eng::Rect area = DebugLogArea(static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
  ImGui::SetNextWindowPos({area.x, area.y});
  ImGui::SetNextWindowSize({area.w, area.h});
  ImGui::SetNextWindowBgAlpha(0.45f);
  ImGui::Begin("DebugLog", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
  ImGui::BeginChild("scroll");
  if (scrollToEnd_) ImGui::SetScrollY(scrollPos.y);  // clamped to the end
  // The jump happens once per logged message, so the user can scroll back between messages.
  scrollToEnd_ = false;
  ImGui::TextUnformatted(logText.c_str(), logText.c_str() + logText.size());
  scrollPos = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();
  ImGui::End();
}

// ------------------------------------------------------------------ frame rate

void FpsSampler::Tick(double now) {
  ++frameCount;
  // The rate is an average over the real time elapsed, not over the nominal interval: 30 frames in
  // 0.6 seconds give 50. Between samples fps keeps its last value.
  if (now > lastSampleTime + updateInterval) {
    fps = static_cast<float>(frameCount / (now - lastSampleTime));
    frameCount = 0;
    lastSampleTime = now;
  }
}

eng::Color FpsColor(float fps, int target) {
  if (target <= 0) return {0, 1, 0, 1};
  float t = static_cast<float>(target);
  // For a target of 60, 50 is green, 40 is yellow and 30 is red.
  if (fps > 0.8f * t) return {0, 1, 0, 1};
  if (fps > 0.6f * t) return {1, 1, 0, 1};
  return {1, 0, 0, 1};
}

std::string FpsText(float fps) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "FPS:%.2f", static_cast<double>(fps));
  return buf;
}

FPS::~FPS() { RemoveGuiHook(hook_); }

void FPS::Update(float) {
  sampler_.updateInterval = f_UpdateInterval;
  sampler_.Tick(eng::Clock().RealTime());
  // f_Fps is static, so the value is shared by all FPS components.
  f_Fps = sampler_.fps;
}

void FPS::OnEnable() {
  if (!hook_) hook_ = AddGuiHook([this] { OnGUI(); });
}

void FPS::OnDisable() { RemoveGuiHook(hook_); }

void FPS::OnGUI() {
  eng::Color c = FpsColor(f_Fps, eng::Clock().TargetFrameRate());
  ImVec4 tint{c.r, c.g, c.b, 1};
  ImGui::SetNextWindowPos({10, 10});
  ImGui::SetNextWindowSize({100, 60});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 0.8f});
  ImGui::PushStyleColor(ImGuiCol_Text, tint);
  ImGui::Begin("FPS", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoScrollbar);
  auto* engine = eng::Engine::Instance();
  ImFont* font = engine && engine->Gui() ? engine->Gui()->LargeFont() : nullptr;
  // The push and the pop test the same pointer, which keeps ImGui's font stack balanced when there
  // is no large font.
  if (font) ImGui::PushFont(font);
  ImGui::TextUnformatted(FpsText(f_Fps).c_str());
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleColor(2);
}

}  // namespace dungeon
