/*
 * Maps progress to eased progress with closed formulas, and evaluates curves stored as keys with
 * tangents. The in-out forms other than sine are built from their in-ease by mirroring. A curve is
 * either given its keys or has them derived from points; evaluation then finds the two keys around
 * the time and blends them. Keys must be in ascending time, because the lookup is a binary search
 * and nothing here sorts them.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet end to end; the comma expressions recentre t on each
// arc before squaring it. At t = 1 the last arc gives 7.5625 * 0.04545^2 + 0.984375 = 1.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// In-out from an in-ease: the first half speeds up, the second mirrors it.
template <class F>
float InOut(F in, float t) {
  // With a quadratic in-ease, t = 0.75 gives 1 - in(0.5) / 2 = 1 - 0.125 = 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto pow = [](float x, int n) { return std::pow(x, static_cast<float>(n)); };
  // Negative for x below about 0.63, which makes the pull-back before the move; still 0 at 0 and 1
  // at 1.
  auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOut([&](float x) { return pow(x, 2); }, t);
    case Ease::InCubic: return pow(t, 3);
    case Ease::OutCubic: return 1 - pow(1 - t, 3);
    case Ease::InOutCubic: return InOut([&](float x) { return pow(x, 3); }, t);
    case Ease::InQuint: return pow(t, 5);
    case Ease::OutQuint: return 1 - pow(1 - t, 5);
    case Ease::InOutQuint: return InOut([&](float x) { return pow(x, 5); }, t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return 1 - back(1 - t);
    case Ease::InOutBack: return InOut(back, t);
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

Curve Curve::FromPoints(const std::vector<std::pair<float, float>>& points, bool smooth) {
  std::vector<Key> keys;
  for (auto& [t, v] : points) keys.push_back({t, v, 0, 0});
  auto slope = [&](size_t a, size_t b) {
    float dt = keys[b].time - keys[a].time;
    // Two points at the same time get slope 0 instead of a division by zero.
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    float left = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0);
    float right = i + 1 < keys.size() ? slope(i, i + 1) : left;
    if (smooth) {
      // The slope between the two neighbours, or the single adjoining segment at an end. For
      // points (0,0), (1,1), (3,1) the middle tangent is 1/3; without smoothing it is 1 coming in
      // and 0 going out.
      float both = i > 0 && i + 1 < keys.size() ? slope(i - 1, i + 1) : (i > 0 ? left : right);
      keys[i].inTangent = keys[i].outTangent = both;
    } else {
      keys[i].inTangent = left;
      keys[i].outTangent = right;
    }
  }
  return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than time. The two end checks above ensure that, with sorted keys, it
  // exists and has a key before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Tangents are value per unit of time, while s runs 0 to 1 across the segment, so each is
  // multiplied by dt.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * dt + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * b.inTangent * dt;
}

}  // namespace eng
