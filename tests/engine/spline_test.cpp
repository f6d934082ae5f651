#include <gtest/gtest.h>

#include <algorithm>

#include "engine/spline.h"

namespace {

TEST(SplineTest, TheCurveRunsFromTheFirstPointThroughTheMiddleOneToTheLastByItsLength) {
  eng::Spline s;
  s.SetPoints({{0, 0}, {100, 150}, {0, 300}});
  EXPECT_EQ(s.At(0), (eng::Vec2{0, 0}));
  EXPECT_EQ(s.At(1), (eng::Vec2{0, 300}));
  // It bows out as far as the middle point, at half its length (the curve is symmetric).
  float widest = 0;
  for (int i = 0; i <= 200; ++i) widest = std::max(widest, s.At(i / 200.0f).x);
  EXPECT_NEAR(widest, 100, 1);
  EXPECT_NEAR(s.At(0.5f).x, 100, 1);
  EXPECT_NEAR(s.At(0.5f).y, 150, 1);
  EXPECT_GT(s.Length(), 300);
  // Equal shares of the length are equal steps along the curve.
  float first = (s.At(0.1f) - s.At(0)).Length(), later = (s.At(0.6f) - s.At(0.5f)).Length();
  EXPECT_NEAR(first, later, 1);
}

TEST(SplineTest, ACurveOfOnePlaceHasNoLengthAndStaysThere) {
  eng::Spline s;
  EXPECT_EQ(s.At(0.5f), (eng::Vec2{}));
  s.SetPoints({{5, 7}, {5, 7}, {5, 7}});
  EXPECT_EQ(s.Length(), 0);
  EXPECT_EQ(s.At(0.5f), (eng::Vec2{5, 7}));
  s.SetPoint(2, {5, 17});
  EXPECT_GT(s.Length(), 10);
  EXPECT_EQ(s.At(1), (eng::Vec2{5, 17}));
}

}  // namespace
