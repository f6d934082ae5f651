/*
 * Turns control points into a dense list of samples with the length walked at each, so a position
 * can be looked up by distance. A change of the points rebuilds both lists through Sample, and At
 * searches them. SplineFollower advances its share of the length in Update and puts its node where
 * At says.
 */
#include "engine/spline.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

constexpr int kSamplesPerSegment = 16;

Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

void Spline::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Sample();
}

void Spline::SetPoint(size_t index, Vec2 point) {
  // An index past the end fills the gap with the new point: with two points, index 4 sets 2, 3 and
  // 4.
  if (index >= points_.size()) points_.resize(index + 1, point);
  points_[index] = point;
  Sample();
}

void Spline::Sample() {
  samples_.clear();
  lengths_.clear();
  if (points_.empty()) return;
  samples_.push_back(points_.front());
  size_t last = points_.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    Vec2 p0 = points_[i == 0 ? 0 : i - 1], p1 = points_[i], p2 = points_[i + 1];
    Vec2 p3 = points_[std::min(i + 2, last)];
    // Starts at 1 because the sample at 0 is already there as the end of the segment before.
    for (int k = 1; k <= kSamplesPerSegment; ++k)
      samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSamplesPerSegment));
  }
  float walked = 0;
  lengths_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i) {
    walked += (samples_[i] - samples_[i - 1]).Length();
    lengths_.push_back(walked);
  }
}

Vec2 Spline::At(float relative) const {
  if (samples_.empty()) return {};
  float length = Length();
  if (length <= 0 || relative <= 0) return samples_.front();
  if (relative >= 1) return samples_.back();
  float want = relative * length;
  // Lengths 0, 10, 30 at 0.5 want 15: index 2 is found, and the result lies a quarter of the way
  // from sample 1 to 2.
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
  size_t i = static_cast<size_t>(it - lengths_.begin());
  if (i == 0) return samples_.front();
  float span = lengths_[i] - lengths_[i - 1];
  float t = span > 0 ? (want - lengths_[i - 1]) / span : 0;
  return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

void SplineFollower::SetRelativePosition(float relative) {
  relative_ = std::clamp(relative, 0.0f, 1.0f);
  GetNode().SetWorldPosition(spline.At(relative_));
}

void SplineFollower::Update(float dt) {
  if (!playing_) return;
  float length = spline.Length();
  SetRelativePosition(length > 0 && speed > 0 ? relative_ + speed * dt / length : 1);
  if (relative_ < 1) return;
  // Cleared first so that the callback may call Play again; the share stays at 1 until
  // SetRelativePosition moves it back.
  playing_ = false;
  if (onEndReached) {
    auto done = onEndReached;
    done();
  }
}

}  // namespace eng
