#pragma once
// Frame-by-frame animators: a list of pictures shown one after the other on the node's image
// (SpriteAnimator, which can also play backwards and tells one listener at the end of a pass) or
// raw image (TextureAnimator, driven by its scene settings, with a list of end listeners).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/node.h"
#include "engine/render.h"

namespace dungeon {

// What both animators share: the frames, the rate and its curve, the clock and the stepping.
class FrameAnimatorBase : public eng::Component {
 public:
  std::vector<std::shared_ptr<eng::Texture>> frames;
  float framerate = 20;  // frames per second; negative plays backwards (sprite frames)
  bool ignoreTimeScale = true;
  bool loop = true;
  // Multiplier of the rate over the progress 0..1 (constant 1 unless the scene sets one).
  eng::Curve curve = eng::Curve::FromPoints({{0, 1}, {1, 1}});

  const std::vector<std::shared_ptr<eng::Texture>>& Frames() const { return frames; }
  void SetFrames(std::vector<std::shared_ptr<eng::Texture>> f) { frames = std::move(f); }
  // Loads the frames by resource path.
  void SetFramePaths(const std::vector<std::string>& paths);
  float Framerate() const { return framerate; }
  void SetFramerate(float rate) { framerate = rate; }
  bool IgnoreTimeScale() const { return ignoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
  bool Loop() const { return loop; }
  void SetLoop(bool l) { loop = l; }

  int FrameIndex() const { return frameIndex; }
  float CurrentRate() const { return currentRate; }

  void Play() { SetEnabled(true); }
  void Pause() { SetEnabled(false); }
  void Update(float dt) override;

 protected:
  // The next frame goes on the target.
  virtual void Show(const std::shared_ptr<eng::Texture>& frame) = 0;
  // The rate the frame index moves by (the sprite animator follows its signed rate).
  virtual void StoreRate(float rate) = 0;
  virtual void RaiseFinish() = 0;
  void Step();
  double Now() const;

  int frameIndex = 0;
  double lastFrameTime = 0;
  float currentRate = 20;
};

class SpriteAnimator : public eng::ComponentOf<SpriteAnimator, FrameAnimatorBase> {
 public:
  std::function<void()> FinishEvent;

  // Rewinds: backwards from the last frame, or forwards from the first.
  void Reset(bool reverse);
  void Stop();

 protected:
  void Show(const std::shared_ptr<eng::Texture>& frame) override;
  void StoreRate(float rate) override { currentRate = rate; }
  void RaiseFinish() override {
    if (FinishEvent) FinishEvent();
  }
};

class TextureAnimator : public eng::ComponentOf<TextureAnimator, FrameAnimatorBase> {
 public:
  // Answers a handle for RemoveFinishHandler.
  int AddFinishHandler(std::function<void()> handler);
  void RemoveFinishHandler(int handle);
  // The last frame for a negative rate, else the first.
  void Reset();
  void Stop();

 protected:
  void Show(const std::shared_ptr<eng::Texture>& frame) override;
  // Texture frames always step forwards: the current rate stays at its start value.
  void StoreRate(float) override {}
  void RaiseFinish() override;

 private:
  struct Handler {
    int handle;
    std::function<void()> fn;
  };
  std::vector<Handler> handlers_;
  int nextHandle_ = 1;
};

// Makes "SpriteAnimator" and "TextureAnimator" known to templates: {"frames": [paths],
// "framerate": 20, "ignoreTimeScale": true, "loop": true, "curve": [[t, v], ...], "enabled": true}.
void RegisterFrameAnimators();

}  // namespace dungeon
