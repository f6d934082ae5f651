#pragma once
// Animators with named states: keyframe tracks on position, scale, rotation and alpha of the
// node or of children by path; looping or one-shot; Play starts a state from its beginning.
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/event.h"
#include "engine/node.h"

namespace eng {

enum class AnimProperty { PosX, PosY, ScaleX, ScaleY, Scale, Rotation, Alpha };

struct AnimTrack {
  std::string path;  // child path from the animator's node ("" for the node itself)
  AnimProperty property = AnimProperty::Alpha;
  Curve curve;
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

// Components on the animator's node that hear its named events (the end of a logo animation).
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator : public ComponentOf<Animator> {
 public:
  std::vector<AnimClip> clips;
  std::string defaultState;  // played from its start whenever the animator is enabled (may be empty)
  bool useRealTime = false;
  float speed = 1;
  // Called when a one-shot state reaches its end.
  Event<const std::string&> onStateEnd;

  // Plays the state from normalizedTime (0..1 of its length); layers are not used (0).
  // An unknown state stops the animator.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  void Stop() { current_ = nullptr; }
  const std::string& CurrentState() const;
  bool IsPlaying() const { return current_ && (current_->loop || time_ < current_->length); }
  float NormalizedTime() const;
  // Advances by dt (the component's update does this with the right clock).
  void Advance(float dt);

  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Sample();
  const AnimClip* current_ = nullptr;
  float time_ = 0;
  bool ended_ = false;
};

}  // namespace eng
