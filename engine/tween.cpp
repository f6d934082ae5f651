/*
 * Runs timed changes of values. The makers build tweens and register them with the one
 * TweenManager, whose Advance passes the frame's time to the active ones. GoTo is the core: it
 * turns elapsed time into a loop and a share of it, eases that share, and hands it to the virtual
 * Apply, which writes a value or, in a Sequence, drives child tweens through their own GoTo. A
 * tween guarded by a node dies at its next step once that node is destroyed. Callbacks may add or
 * kill tweens during a pass, so the manager walks copies of its list.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/widgets.h"

namespace eng {

// ------------------------------------------------------------------ tween

Tween::Tween(float duration, const void* target, NodeRef guard, bool guarded)
    : ease_(Tweens().defaultEase), duration_(std::max(duration, 0.0f)), target_(target), guard_(std::move(guard)),
      guarded_(guarded) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(Curve curve) {
  curve_ = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

// A delay of 0.5 and three loops of 2 give 6.5, since the delay is waited out once. An endless
// tween has no total.
std::optional<float> Tween::TotalDuration() const {
  if (loops_ < 0) return std::nullopt;
  return delay_ + duration_ * static_cast<float>(loops_);
}

bool Tween::GuardAlive() const {
  // The flag is kept apart because an empty guard_ also fails to lock and would look like a
  // destroyed node.
  if (!guarded_) return true;
  auto n = guard_.lock();
  return n && !n->IsDestroyed();
}

void Tween::Kill(bool complete) {
  // Going past the end makes GoTo take its finishing path and run onComplete_. An endless tween
  // has no end, so it only moves on by 1 and its onComplete_ stays silent.
  if (complete && IsActive()) GoTo(TotalDuration().value_or(elapsed_) + 1);
  killed_ = true;
}

void Tween::GoTo(float elapsed) {
  if (!IsActive()) return;
  // Checked before Begin and Apply, which may work through a plain pointer to the node.
  if (!GuardAlive()) {
    killed_ = true;
    return;
  }
  elapsed_ = std::max(elapsed, 0.0f);
  if (elapsed_ < delay_) return;
  // Begin waits until the delay is over, so the start value is the one at that moment, not at
  // creation.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  float local = elapsed_ - delay_;
  float t = 1;
  long loop = 0;
  bool done = false;
  if (duration_ <= 0) {
    done = loops_ >= 0;
  } else {
    // Duration 2 and local time 5 is loop 2 at t 0.5. Once the loops are used up, t stays 1 on the
    // last loop, so an overlong frame still lands on the exact end.
    loop = static_cast<long>(std::floor(local / duration_));
    if (loops_ >= 0 && loop >= loops_) {
      done = true;
      loop = loops_ - 1;
    } else {
      t = (local - static_cast<float>(loop) * duration_) / duration_;
    }
  }
  // Odd loops run backwards, so a yoyo of two loops finishes at its start value.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  float p = curve_ ? curve_->Evaluate(curve_->Duration() > 0 ? t * curve_->Duration() : t) : Evaluate(ease_, t);
  Apply(p);
  // Asked again because Apply can run a callback that kills this tween.
  if (done && IsActive()) {
    completed_ = true;
    if (onComplete_) {
      // Called through a copy, so the function may set a new onComplete_ without destroying itself
      // while it runs.
      auto fn = onComplete_;
      fn();
    }
  }
}

// ------------------------------------------------------------------ sequence

Sequence::Sequence() : Tween(0, nullptr, {}, false) { ease_ = Ease::Linear; }

// Takes the tween out of the manager, so that the sequence moves it instead. Its length is read
// here, so delay and loops must be set before. An endless tween counts as one pass. duration_
// follows length_ because GoTo works with duration_.
void Sequence::Place(float at, const TweenPtr& t) {
  if (!t) return;
  t->inSequence_ = true;
  Tweens().Remove(t.get());
  items_.push_back({at, t, {}, false});
  length_ = std::max(length_, at + t->TotalDuration().value_or(t->Duration()));
  duration_ = length_;
}

// Append 1 second, Append 2, then Join 3: the last two both start at 1 and the sequence is 4 long.
Sequence& Sequence::Append(const TweenPtr& t) {
  lastStart_ = length_;
  Place(length_, t);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& t) {
  Place(lastStart_, t);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& t) {
  lastStart_ = at;
  Place(at, t);
  return *this;
}

// lastStart_ stays, so a Join after an interval still starts with the tween before it.
Sequence& Sequence::AppendInterval(float seconds) {
  length_ += std::max(seconds, 0.0f);
  duration_ = length_;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(length_, std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  items_.push_back({at, nullptr, std::move(fn), false});
  length_ = std::max(length_, at);
  duration_ = length_;
  return *this;
}

// p times length_ is the true time only while the ease is linear, which the constructor sets.
// Children get absolute times of their own, so a long frame does not make them lag.
void Sequence::Apply(float p) {
  float time = p * length_;
  if (time < lastTime_) {
    // A new loop: everything plays again from the start values it took the first time.
    for (auto& it : items_) {
      // begun_ stays set on the children, which is what keeps Begin from reading new start values.
      it.called = false;
      if (it.tween) {
        it.tween->completed_ = false;
        it.tween->elapsed_ = 0;
      }
    }
  }
  lastTime_ = time;
  // Items run in the order they were added, not by start time, and a callback that kills the
  // sequence stops the rest.
  for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
    Item& it = items_[i];
    if (time < it.start) continue;
    if (it.tween) {
      it.tween->GoTo(time - it.start);
    } else if (!it.called) {
      it.called = true;
      if (it.callback) it.callback();
    }
  }
}

// ------------------------------------------------------------------ manager

void TweenManager::Add(const TweenPtr& t) { tweens_.push_back({t, Clock().FrameCount()}); }

void TweenManager::Remove(const Tween* t) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Entry& e) { return e.tween.get() == t; }),
                tweens_.end());
}

// Works on a copy, since callbacks may add or remove entries. A tween added this frame waits for a
// later one, which leaves its maker the rest of the frame to set it up.
void TweenManager::Advance(float scaledDt, float unscaledDt) {
  auto now = Clock().FrameCount();
  auto snapshot = tweens_;
  for (auto& e : snapshot)
    if (e.addedFrame < now && e.tween->IsActive()) e.tween->Advance(e.tween->Unscaled() ? unscaledDt : scaledDt);
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.tween->IsActive(); }),
                tweens_.end());
}

// Sees only tweens the manager holds: one placed in a sequence is out of reach, and the sequence
// itself must be matched.
int TweenManager::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
  int n = 0;
  for (auto& e : std::vector<Entry>(tweens_))
    if (e.tween->IsActive() && match(*e.tween)) {
      e.tween->Kill(complete);
      ++n;
    }
  return n;
}

// A null target matches tweens made without one, such as those of DelayedCall and NewSequence.
int TweenManager::Kill(const void* target, bool complete) {
  return KillWhere([&](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
  return KillWhere([&](const Tween& t) { return t.Id() == id; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Entry& e) { return e.tween->Target() == target && e.tween->IsActive(); });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.tween->IsActive(); }));
}

void TweenManager::Reset() { tweens_.clear(); }

TweenManager& Tweens() {
  static TweenManager manager;
  return manager;
}

// ------------------------------------------------------------------ makers

namespace {

// start_ runs once, in Begin; it reads the start value and returns the function that Apply calls
// with each p.
class CustomTween : public Tween {
 public:
  CustomTween(const void* target, Node* guard, float duration, std::function<std::function<void(float)>()> start)
      : Tween(duration, target, guard ? guard->Ref() : NodeRef(), guard != nullptr), start_(std::move(start)) {}

 protected:
  void Begin() override { apply_ = start_(); }
  void Apply(float p) override {
    if (apply_) apply_(p);
  }

 private:
  std::function<std::function<void(float)>()> start_;
  std::function<void(float)> apply_;
};

template <class T>
std::shared_ptr<T> Registered(std::shared_ptr<T> t) {
  Tweens().Add(t);
  return t;
}

// A tween of one value of an object (a node or a widget) from its value at the start to `to`.
template <class Obj, class V>
TweenPtr DoMember(Obj* obj, Node* guard, V to, float duration, V (*get)(const Obj&), void (*set)(Obj&, V)) {
  // Null in gives null out, so check before chaining a setter; Sequence's Place skips a null
  // tween.
  if (!obj) return nullptr;
  return DoCustom(obj, guard, duration, [obj, to, get, set] {
    V from = get(*obj);
    return std::function<void(float)>([obj, from, to, set](float p) { set(*obj, Lerp(from, to, p)); });
  });
}

template <class V>
TweenPtr DoNode(Node* n, V to, float duration, V (*get)(const Node&), void (*set)(Node&, V)) {
  return DoMember<Node, V>(n, n, to, duration, get, set);
}

template <class W, class V>
TweenPtr DoWidget(W* w, V to, float duration, V (*get)(const W&), void (*set)(W&, V)) {
  return DoMember<W, V>(w, w ? &w->GetNode() : nullptr, to, duration, get, set);
}

}  // namespace

TweenPtr DoCustom(const void* target, Node* guard, float duration, std::function<std::function<void(float)>()> start) {
  return Registered(std::make_shared<CustomTween>(target, guard, duration, std::move(start)));
}

SequencePtr NewSequence() { return Registered(std::make_shared<Sequence>()); }

// A tween of no duration finishes at its first step past the delay, so onComplete_ is the call.
// Even 0 seconds waits for a later frame's Advance.
TweenPtr DelayedCall(float seconds, std::function<void()> fn) {
  auto t = DoCustom(nullptr, nullptr, 0, [] { return std::function<void(float)>(); });
  t->SetDelay(seconds).OnComplete(std::move(fn));
  return t;
}

TweenPtr DoMove(Node* n, Vec2 world, float duration) {
  return DoNode<Vec2>(n, world, duration, [](const Node& x) { return x.WorldPosition(); },
                      [](Node& x, Vec2 v) { x.SetWorldPosition(v); });
}

TweenPtr DoLocalMove(Node* n, Vec2 local, float duration) {
  return DoNode<Vec2>(n, local, duration, [](const Node& x) { return x.LocalPosition(); },
                      [](Node& x, Vec2 v) { x.SetLocalPosition(v); });
}

// Writes back the current y, so a DoLocalMoveY can run on the same node at the same time.
TweenPtr DoLocalMoveX(Node* n, float x, float duration) {
  return DoNode<float>(n, x, duration, [](const Node& o) { return o.LocalPosition().x; },
                       [](Node& o, float v) { o.SetLocalPosition({v, o.LocalPosition().y}); });
}

TweenPtr DoLocalMoveY(Node* n, float y, float duration) {
  return DoNode<float>(n, y, duration, [](const Node& o) { return o.LocalPosition().y; },
                       [](Node& o, float v) { o.SetLocalPosition({o.LocalPosition().x, v}); });
}

TweenPtr DoAnchorPos(Node* n, Vec2 anchored, float duration) {
  return DoNode<Vec2>(n, anchored, duration, [](const Node& x) { return x.anchoredPosition; },
                      [](Node& x, Vec2 v) { x.anchoredPosition = v; });
}

TweenPtr DoSizeDelta(Node* n, Vec2 size, float duration) {
  return DoNode<Vec2>(n, size, duration, [](const Node& x) { return x.sizeDelta; },
                      [](Node& x, Vec2 v) { x.sizeDelta = v; });
}

TweenPtr DoScale(Node* n, Vec2 scale, float duration) {
  return DoNode<Vec2>(n, scale, duration, [](const Node& x) { return x.scale; }, [](Node& x, Vec2 v) { x.scale = v; });
}

TweenPtr DoScaleY(Node* n, float y, float duration) {
  return DoNode<float>(n, y, duration, [](const Node& x) { return x.scale.y; }, [](Node& x, float v) { x.scale.y = v; });
}

// Degrees are blended as plain numbers, not by the shorter way: 350 to 10 turns back through 180.
TweenPtr DoRotate(Node* n, float degrees, float duration) {
  return DoNode<float>(n, degrees, duration, [](const Node& x) { return x.rotation; },
                       [](Node& x, float v) { x.rotation = v; });
}

TweenPtr DoFade(Graphic* g, float alpha, float duration) {
  return DoWidget<Graphic, float>(g, alpha, duration, [](const Graphic& x) { return x.color.a; },
                                  [](Graphic& x, float v) { x.color.a = v; });
}

TweenPtr DoFade(CanvasGroup* g, float alpha, float duration) {
  return DoWidget<CanvasGroup, float>(g, alpha, duration, [](const CanvasGroup& x) { return x.alpha; },
                                      [](CanvasGroup& x, float v) { x.alpha = v; });
}

TweenPtr DoColor(Graphic* g, Color color, float duration) {
  return DoWidget<Graphic, Color>(g, color, duration, [](const Graphic& x) { return x.color; },
                                  [](Graphic& x, Color v) { x.color = v; });
}

TweenPtr DoFillAmount(Image* image, float amount, float duration) {
  return DoWidget<Image, float>(image, amount, duration, [](const Image& x) { return x.fillAmount; },
                                [](Image& x, float v) { x.fillAmount = v; });
}

TweenPtr DoValue(Slider* slider, float value, float duration) {
  return DoWidget<Slider, float>(slider, value, duration, [](const Slider& x) { return x.Value(); },
                                 [](Slider& x, float v) { x.SetValue(v); });
}

// vibrato counts the half swings and 1 - t fades them. With vibrato 2, t 0.25 gives 0.75 of the
// punch and t 0.75 gives -0.25 times elasticity; elasticity 0 never swings to the far side. Both
// ends return zero, so the value comes back to where it began.
Vec2 PunchOffset(Vec2 punch, float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return {};
  float wave = std::sin(t * 3.14159265f * static_cast<float>(std::max(vibrato, 1)));
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  return punch * (wave * (1 - t));
}

namespace {

// A punch of one Vec2 of a node around its value at the start.
TweenPtr DoPunch(Node* n, Vec2 punch, float duration, int vibrato, float elasticity, Vec2 (*get)(const Node&),
                 void (*set)(Node&, Vec2)) {
  if (!n) return nullptr;
  auto t = DoCustom(n, n, duration, [=] {
    Vec2 from = get(*n);
    return std::function<void(float)>(
        [=](float p) { set(*n, from + PunchOffset(punch, p, vibrato, elasticity)); });
  });
  t->SetEase(Ease::Linear);
  return t;
}

}  // namespace

TweenPtr DoPunchPosition(Node* n, Vec2 punch, float duration, int vibrato, float elasticity) {
  return DoPunch(n, punch, duration, vibrato, elasticity, [](const Node& x) { return x.LocalPosition(); },
                 [](Node& x, Vec2 v) { x.SetLocalPosition(v); });
}

TweenPtr DoPunchScale(Node* n, Vec2 punch, float duration, int vibrato, float elasticity) {
  return DoPunch(n, punch, duration, vibrato, elasticity, [](const Node& x) { return x.scale; },
                 [](Node& x, Vec2 v) { x.scale = v; });
}

// Gives n + 2 points, zero at both ends. Vibrato 10 over 0.5 seconds is n = 5: seven points, with
// strengths 1, 0.8, 0.6, 0.4 and 0.2 between the ends when fading out.
std::vector<Vec2> ShakeWaypoints(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vec2> points{{0, 0}};
  Random& rnd = CosmeticRandom();
  float angle = rnd.Range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    if (i > 0) angle += 180 + rnd.Range(-randomness, randomness);
    float mag = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    float r = angle * 3.14159265f / 180;
    points.push_back({std::cos(r) * strength.x * mag, std::sin(r) * strength.y * mag});
  }
  points.push_back({0, 0});
  return points;
}

Vec2 ShakeOffset(const std::vector<Vec2>& w, float t) {
  if (w.size() < 2) return {};
  float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(w.size() - 1);
  // At t = 1 the last pair is kept with a fraction of 1, so w[i + 1] stays within the list.
  size_t i = std::min(static_cast<size_t>(s), w.size() - 2);
  return Lerp(w[i], w[i + 1], s - static_cast<float>(i));
}

TweenPtr DoShakePosition(Node* n, float duration, Vec2 strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut) {
  if (!n) return nullptr;
  auto t = DoCustom(n, n, duration, [=] {
    Vec2 from = n->LocalPosition();
    // Drawn once at the start, so further loops repeat the same path.
    auto points = ShakeWaypoints(duration, strength, vibrato, randomness, fadeOut);
    return std::function<void(float)>([n, from, points, snapping](float p) {
      Vec2 v = from + ShakeOffset(points, p);
      if (snapping) v = {std::round(v.x), std::round(v.y)};
      n->SetLocalPosition(v);
    });
  });
  t->SetEase(Ease::Linear);
  return t;
}

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Prefix(const std::string& s, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Cuts just before the character after the last one wanted, so no character is split; a count
    // past the end gives the whole string.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == count) return s.substr(0, i);
      ++seen;
    }
  }
  return s;
}

TweenPtr DoText(Text* text, std::string full, float duration) {
  if (!text) return nullptr;
  auto t = DoCustom(text, &text->GetNode(), duration, [text, full] {
    size_t n = Utf8Length(full);
    return std::function<void(float)>([text, full, n](float p) {
      // The small addition keeps a product such as 2.99999 from losing a character. At 0.35 of ten
      // characters, three show.
      text->text = Utf8Prefix(full, static_cast<size_t>(std::floor(p * static_cast<float>(n) + 1e-4f)));
    });
  });
  // Linear types at an even pace and keeps p from going below 0, which the cast to size_t needs.
  t->SetEase(Ease::Linear);
  return t;
}

}  // namespace eng
