/*
 * Plays keyframe clips on a node and its children. Play picks a clip and shows its first pose;
 * each update then moves the time on, tells the receivers on the node which events were passed and
 * writes the new pose through Sample. A callback may switch or stop the state, so Advance compares
 * the current clip with the one it began with before going on.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/core/clock.h"

namespace eng {

namespace {

// A CanvasGroup takes precedence; the node's own Graphic is changed only when there is none.
void SetAlpha(Node& n, float a) {
  if (auto* g = n.GetComponent<CanvasGroup>()) {
    g->alpha = a;
    return;
  }
  if (auto* g = n.GetComponent<Graphic>()) g->color.a = a;
}

void ApplyTrack(Node& n, AnimProperty p, float v) {
  switch (p) {
    case AnimProperty::PosX: n.anchoredPosition.x = v; break;
    case AnimProperty::PosY: n.anchoredPosition.y = v; break;
    case AnimProperty::ScaleX: n.scale.x = v; break;
    case AnimProperty::ScaleY: n.scale.y = v; break;
    case AnimProperty::Scale: n.scale = {v, v}; break;
    case AnimProperty::Rotation: n.rotation = v; break;
    case AnimProperty::Alpha: SetAlpha(n, v); break;
  }
}

}  // namespace

void Animator::Play(const std::string& state, int, float normalizedTime) {
  // current_ points into clips, so that vector must not be changed while a state plays. Of several
  // clips with the same name the last one wins.
  current_ = nullptr;
  for (auto& c : clips)
    if (c.name == state) current_ = &c;
  if (!current_) return;
  time_ = normalizedTime * current_->length;
  ended_ = false;
  Sample();
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

float Animator::NormalizedTime() const {
  return current_ && current_->length > 0 ? time_ / current_->length : 0;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update(float dt) { Advance(useRealTime ? Clock().UnscaledDeltaTime() : dt); }

void Animator::Advance(float dt) {
  if (!current_ || ended_) return;
  const AnimClip* clip = current_;
  float before = time_;
  time_ += dt * speed;
  float length = std::max(clip->length, 0.0f);
  // Events passed in this step, including those of loops wrapped over.
  auto fire = [&](float from, float to) {
    for (auto& e : clip->events)
      if (e.time > from && e.time <= to)
        for (size_t i = 0; i < GetNode().Components().size(); ++i)
          if (auto* r = dynamic_cast<AnimationEventReceiver*>(GetNode().Components()[i].get())) r->OnAnimationEvent(e.name);
  };
  if (clip->loop && length > 0) {
    // With length 1, time 0.9 and a step of 0.3, events in (0.9, 1] fire, the time becomes 0.2,
    // and then events up to 0.2 fire.
    while (time_ >= length && current_ == clip) {
      fire(before, length);
      time_ -= length;
      // Just below zero, so that an event at time 0 passes the strict lower bound after a wrap.
      before = -1e-6f;
    }
    if (current_ == clip) fire(before, time_);
    if (current_ == clip) Sample();
    return;
  }
  if (time_ >= length) time_ = length;
  Sample();
  fire(before, time_);
  if (current_ == clip && time_ >= length && !ended_) {
    // Set before the call, because a handler may call Play, which clears it again for the new
    // state.
    ended_ = true;
    onStateEnd.Invoke(clip->name);
  }
}

void Animator::Sample() {
  if (!current_) return;
  for (auto& t : current_->tracks) {
    Node* target = t.path.empty() ? &GetNode() : GetNode().Find(t.path);
    if (target) ApplyTrack(*target, t.property, t.curve.Evaluate(time_));
  }
}

}  // namespace eng
