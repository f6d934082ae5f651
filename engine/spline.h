#pragma once
// A smooth curve through control points, walked by its length, and a follower that moves its node
// along one at a steady speed and tells when it reached the end.
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

class Spline {
 public:
  // The curve passes through every point (Catmull-Rom segments, the end points doubled).
  void SetPoints(std::vector<Vec2> points);
  void SetPoint(size_t index, Vec2 point);
  const std::vector<Vec2>& Points() const { return points_; }
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // The point at that share of the curve's length: 0 the first control point, 1 the last.
  Vec2 At(float relative) const;

 private:
  void Sample();
  std::vector<Vec2> points_;
  std::vector<Vec2> samples_;   // points along the curve, first to last
  std::vector<float> lengths_;  // the length walked at each sample
};

class SplineFollower : public ComponentOf<SplineFollower> {
 public:
  Spline spline;
  float speed = 900;  // units per second along the curve
  // Runs once each time a play reaches the end of the curve.
  std::function<void()> onEndReached;

  // The share of the curve walked; setting it puts the node there.
  float RelativePosition() const { return relative_; }
  void SetRelativePosition(float relative);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Update(float dt) override;

 private:
  float relative_ = 0;
  bool playing_ = false;
};

}  // namespace eng
