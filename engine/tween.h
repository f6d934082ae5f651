#pragma once
// Tweens on game time: moves, scales, fades, punches, shakes and typing, with eases, loops,
// sequences and completion callbacks. Killing a tween stops it where it is without completing
// it (no callback). Tweens on a node stop quietly when the node is destroyed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/node.h"

namespace eng {

class Graphic;
class CanvasGroup;
class Image;
class Slider;
class Text;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  enum class LoopType { Restart, Yoyo };
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetEase(Curve curve);
  Tween& SetDelay(float seconds);
  // -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetId(std::string id);
  // Runs on real time instead of game time.
  Tween& SetUnscaled(bool unscaled);
  Tween& SetTarget(const void* target);

  // Stops the tween; with complete, first jumps to its end (and calls its callback).
  void Kill(bool complete = false);
  bool IsActive() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  float Duration() const { return duration_; }
  // Delay plus every loop; nothing for endless loops.
  std::optional<float> TotalDuration() const;
  const void* Target() const { return target_; }
  const std::string& Id() const { return id_; }
  bool Unscaled() const { return unscaled_; }

  // Moves the tween's clock to `elapsed` seconds since it was started (delay included).
  void GoTo(float elapsed);
  void Advance(float dt) { GoTo(elapsed_ + dt); }
  float Elapsed() const { return elapsed_; }

 protected:
  Tween(float duration, const void* target, NodeRef guard, bool guarded);
  // Once when the delay is over: capture the start values.
  virtual void Begin() {}
  // Shows the tween at eased progress p.
  virtual void Apply(float p) = 0;
  bool GuardAlive() const;
  Ease ease_;
  std::optional<Curve> curve_;

 private:
  friend class Sequence;
  float duration_;
  const void* target_;
  NodeRef guard_;
  bool guarded_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;
  std::string id_;
  bool unscaled_ = false;
  float elapsed_ = 0;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens placed on one timeline: appended one after the other, joined to the last one,
// inserted at a time; plus intervals and callbacks.
class Sequence : public Tween {
 public:
  Sequence();
  Sequence& Append(const TweenPtr& t);
  Sequence& Join(const TweenPtr& t);
  Sequence& Insert(float at, const TweenPtr& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 protected:
  void Apply(float p) override;

 private:
  struct Item {
    float start;
    TweenPtr tween;
    std::function<void()> callback;
    bool called = false;
  };
  void Place(float at, const TweenPtr& t);
  float length_ = 0;
  float lastStart_ = 0;
  float lastTime_ = -1;
  std::vector<Item> items_;
};
using SequencePtr = std::shared_ptr<Sequence>;

class TweenManager {
 public:
  struct Entry {
    TweenPtr tween;
    long long addedFrame;
  };
  // Tweens start on the frame after they were made.
  void Add(const TweenPtr& t);
  void Remove(const Tween* t);
  void Advance(float scaledDt, float unscaledDt);
  // Stops every tween on the target without completing it (or completing, when asked).
  int Kill(const void* target, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillWhere(const std::function<bool(const Tween&)>& match, bool complete = false);
  bool IsTweening(const void* target) const;
  size_t ActiveCount() const;
  // The ease of tweens that set none.
  Ease defaultEase = Ease::OutQuad;
  void Reset();

 private:
  std::vector<Entry> tweens_;
};

TweenManager& Tweens();

// ----- makers (the tween starts on the next frame)
// A tween on any value: `start` runs when the delay is over and answers the function that shows
// progress 0..1. The guard node (may be none) stops it quietly when destroyed.
TweenPtr DoCustom(const void* target, Node* guard, float duration,
                  std::function<std::function<void(float)>()> start);
SequencePtr NewSequence();
TweenPtr DelayedCall(float seconds, std::function<void()> fn);

TweenPtr DoMove(Node* n, Vec2 world, float duration);
TweenPtr DoLocalMove(Node* n, Vec2 local, float duration);
TweenPtr DoLocalMoveX(Node* n, float x, float duration);
TweenPtr DoLocalMoveY(Node* n, float y, float duration);
TweenPtr DoAnchorPos(Node* n, Vec2 anchored, float duration);
TweenPtr DoSizeDelta(Node* n, Vec2 size, float duration);
TweenPtr DoScale(Node* n, Vec2 scale, float duration);
inline TweenPtr DoScale(Node* n, float scale, float duration) { return DoScale(n, Vec2{scale, scale}, duration); }
TweenPtr DoScaleY(Node* n, float y, float duration);
TweenPtr DoRotate(Node* n, float degrees, float duration);
TweenPtr DoFade(Graphic* g, float alpha, float duration);
TweenPtr DoFade(CanvasGroup* g, float alpha, float duration);
TweenPtr DoColor(Graphic* g, Color color, float duration);
TweenPtr DoFillAmount(Image* image, float amount, float duration);
TweenPtr DoValue(Slider* slider, float value, float duration);
// An elastic push away from the start and back (vibrato: oscillations; elasticity 0..1: how far
// it swings back past the start).
TweenPtr DoPunchPosition(Node* n, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr DoPunchScale(Node* n, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
// Random jolts around the start that return to it (vibrato: jolts per second; randomness:
// degrees of freedom of each new direction; fadeOut: jolts shrink towards the end).
// The directions come from eng::CosmeticRandom().
TweenPtr DoShakePosition(Node* n, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
inline TweenPtr DoShakePosition(Node* n, float duration, float strength, int vibrato = 10, float randomness = 90,
                                bool snapping = false, bool fadeOut = true) {
  return DoShakePosition(n, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}
// Types the text letter by letter (UTF-8 aware) at an even pace.
TweenPtr DoText(Text* text, std::string full, float duration);

// The shapes of punch and shake, for progress t in 0..1 (an offset from the start).
Vec2 PunchOffset(Vec2 punch, float t, int vibrato, float elasticity);
std::vector<Vec2> ShakeWaypoints(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut);
Vec2 ShakeOffset(const std::vector<Vec2>& waypoints, float t);
// The first `count` UTF-8 characters of s.
std::string Utf8Prefix(const std::string& s, size_t count);
size_t Utf8Length(const std::string& s);

}  // namespace eng
