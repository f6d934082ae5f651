/*
 * Steps a list of textures over time and shows them on the node's widget. Update turns the curve
 * and framerate into a rate, waits the matching time and calls Step, which moves frameIndex,
 * reports the end of a pass and calls the subclass's Show. The subclasses differ in the widget
 * they write to, the listeners they tell and whether the signed rate reaches Step through
 * StoreRate.
 */
#include "ui/run/effects/frame_animators.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/core/clock.h"
#include "engine/prefab.h"
#include "engine/widgets.h"

namespace dungeon {

// A path that does not load is left out, so later frames move down one index.
void FrameAnimatorBase::SetFramePaths(const std::vector<std::string>& paths) {
  frames.clear();
  for (const auto& p : paths)
    if (auto t = eng::LoadTexture(p)) frames.push_back(std::move(t));
}

double FrameAnimatorBase::Now() const {
  return ignoreTimeScale ? eng::Clock().RealTime() : eng::Clock().GameTime();
}

void FrameAnimatorBase::Update(float) {
  if (frames.empty()) {
    SetEnabled(false);
    return;
  }
  // With 10 frames, index 5 gives progress 0.5 and the last frame 0.9, so the curve is not read at
  // 1.
  float progress = static_cast<float>(frameIndex) / static_cast<float>(frames.size());
  float rate = curve.Evaluate(progress) * framerate;
  // A zero rate holds the frame and keeps the division below from dividing by zero.
  if (rate == 0) return;
  StoreRate(rate);
  // A rate of 20 waits 0.05 seconds. One update makes one step at most, so a long pause is not
  // caught up.
  if (Now() - lastFrameTime > std::fabs(1.0f / rate)) Step();
}

void FrameAnimatorBase::Step() {
  int count = static_cast<int>(frames.size());
  int next = frameIndex + (currentRate < 0 ? -1 : 1);
  if (next < 0 || next >= count) {
    // Listeners run while frameIndex still names the last frame shown. With 4 frames, going from 3
    // to 4 ends the pass; a loop then continues at 0.
    RaiseFinish();
    if (!loop) {
      frameIndex = next < 0 ? 0 : count - 1;
      SetEnabled(false);
      return;
    }
  }
  frameIndex = next < 0 ? count - 1 : next >= count ? 0 : next;
  Show(frames[static_cast<size_t>(frameIndex)]);
  lastFrameTime = Now();
}

// ------------------------------------------------------------------ sprites

void SpriteAnimator::Reset(bool reverse) {
  // The sign is set from the absolute value, so repeated calls with the same direction do not flip
  // it.
  framerate = reverse ? -std::fabs(framerate) : std::fabs(framerate);
  frameIndex = reverse && std::fabs(framerate) > 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
}

void SpriteAnimator::Stop() {
  SetEnabled(false);
  Reset(false);
}

void SpriteAnimator::Show(const std::shared_ptr<eng::Texture>& frame) {
  if (auto* image = GetNode().GetComponent<eng::Image>()) image->sprite = frame;
}

// ------------------------------------------------------------------ textures

int TextureAnimator::AddFinishHandler(std::function<void()> handler) {
  handlers_.push_back({nextHandle_, std::move(handler)});
  return nextHandle_++;
}

void TextureAnimator::RemoveFinishHandler(int handle) {
  std::erase_if(handlers_, [handle](const Handler& h) { return h.handle == handle; });
}

void TextureAnimator::RaiseFinish() {
  // The copy lets a handler add or remove handlers while the list is being walked; one removed in
  // this pass is still called.
  auto copy = handlers_;
  for (auto& h : copy)
    if (h.fn) h.fn();
}

void TextureAnimator::Reset() {
  frameIndex = framerate < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
}

void TextureAnimator::Stop() {
  SetEnabled(false);
  Reset();
}

void TextureAnimator::Show(const std::shared_ptr<eng::Texture>& frame) {
  if (auto* image = GetNode().GetComponent<eng::RawImage>()) image->texture = frame;
}

// ------------------------------------------------------------------ templates

namespace {

template <class T>
void MakeFrameAnimator(eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
  auto* a = n.AddComponent<T>();
  if (auto it = j.find("frames"); it != j.end() && it->is_array()) {
    std::vector<std::string> paths;
    for (auto& p : *it)
      if (p.is_string()) paths.push_back(p.get<std::string>());
    a->SetFramePaths(paths);
  }
  a->framerate = j.value("framerate", a->framerate);
  a->ignoreTimeScale = j.value("ignoreTimeScale", a->ignoreTimeScale);
  a->loop = j.value("loop", a->loop);
  if (auto it = j.find("curve"); it != j.end() && it->is_array()) {
    std::vector<std::pair<float, float>> points;
    for (auto& k : *it) {
      eng::Vec2 p = eng::JsonVec2(k, {});
      points.emplace_back(p.x, p.y);
    }
    a->curve = eng::Curve::FromPoints(points);
  }
  // Enabled last, once the frames and the rate are in place.
  a->SetEnabled(j.value("enabled", true));
}

}  // namespace

void RegisterFrameAnimators() {
  eng::RegisterComponentType("SpriteAnimator", MakeFrameAnimator<SpriteAnimator>);
  eng::RegisterComponentType("TextureAnimator", MakeFrameAnimator<TextureAnimator>);
}

}  // namespace dungeon
