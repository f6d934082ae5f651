#pragma once
// Easing functions and keyed curves, shared by tweens and animators.
#include <utility>
#include <vector>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint, InOutQuint,
  InBack, OutBack, InOutBack,
  OutBounce,
};

// Eased progress for t in 0..1 (Back overshoots outside 0..1 on the way).
float Evaluate(Ease ease, float t);

// A curve through keys with tangents (cubic Hermite between neighbours); flat outside its keys.
class Curve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };
  Curve() = default;
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  // Keys through points (time, value): straight segments, or smooth (Catmull-Rom tangents).
  static Curve FromPoints(const std::vector<std::pair<float, float>>& points, bool smooth = false);

  float Evaluate(float time) const;
  bool Empty() const { return keys_.empty(); }
  float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace eng
