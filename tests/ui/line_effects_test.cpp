// The aiming arrow and the lightning bolt: marks that glide and grow from the start to the end
// point, and jagged lines rebuilt every frame through their anchors.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/shapes.h"
#include "ui/run/effects/arrow_effect.h"
#include "ui/run/effects/lightning_effect.h"
#include "ui_fixture.h"

using namespace dungeon;

namespace {

const char* kArrow = R"({"name": "Arrow", "active": false, "components": [{"type": "EffectArrowSpline", "dst": 0.5}],
  "children": [{"name": "arrow", "children": [{"name": "picture", "components": [{"type": "Image"}]}]},
               {"name": "head", "children": [{"name": "picture", "rect": {"rotation": 90}}]}]})";
const char* kBolt = R"({"name": "Bolt", "active": false, "components": [{"type": "EffectLightning", "effectLen": 2,
  "count": 2, "points": [[0, 0], [4, 0]]}]})";

class LineEffectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseTempResources();
    WriteResource("Effect/Arrow.prefab", kArrow);
    WriteResource("Effect/Bolt.prefab", kBolt);
  }
  EffectArrowSpline* Arrow() { return dynamic_cast<EffectArrowSpline*>(EffectPool::Get("Effect/Arrow.prefab")); }
  static float PictureScale(const EffectArrowSpline& a, size_t i) { return a.marks[i].lock()->Child(0)->scale.x; }
  static eng::Vec2 Flat(Vec3 p) { return {p.x, p.y}; }
};

TEST_F(LineEffectTest, TheArrowLaysOneMarkPerSpacingAtLeastTwoAndPointsItsHeadAlongTheWay) {
  struct Case {
    Vec3 to;
    int marks;
    float angle;
  } cases[] = {{{0.7f, 0, 0}, 2, -90}, {{0, 3.2f, 0}, 6, 0}, {{-2, 0, 0}, 4, 90}, {{0, 0, 0}, 2, 0}};
  for (const Case& c : cases) {
    EffectArrowSpline* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    arrow->Show({0, 0, 0}, c.to);
    arrow->Play(false);
    Step();
    SCOPED_TRACE(c.marks);
    EXPECT_EQ(arrow->count, c.marks);
    EXPECT_NEAR(arrow->angle, c.angle, 1e-3f);
    // The pooled arrow keeps the marks an earlier, longer arrow made.
    ASSERT_GE(arrow->marks.size(), static_cast<size_t>(c.marks));
    for (size_t i = 0; i < static_cast<size_t>(c.marks); ++i) {
      float phase = arrow->phases[i];
      EXPECT_GE(phase, 0);
      EXPECT_LE(phase, 1);
      eng::Vec2 at = arrow->marks[i].lock()->WorldPosition();
      EXPECT_NEAR((at - eng::Lerp({0, 0}, Flat(c.to), phase)).Length(), 0, 1e-3f);
      EXPECT_NEAR(PictureScale(*arrow, i), 0.5f + 0.5f * phase, 1e-4f);
    }
    eng::Node* head = arrow->staticArrow.lock().get();
    EXPECT_NEAR((head->WorldPosition() - Flat(c.to)).Length(), 0, 1e-3f);
    // The head's picture points right; turned with the head it points along the way.
    eng::Vec2 pointing = head->Child(0)->LocalToWorld({1, 0}) - head->WorldPosition();
    eng::Vec2 way = c.to == Vec3{} ? eng::Vec2{0, 1} : Flat(c.to) / Flat(c.to).Length();
    EXPECT_NEAR((pointing / pointing.Length() - way).Length(), 0, 1e-3f);
    EXPECT_FALSE(arrow->arrow.lock()->ActiveSelf());
    arrow->Back();
  }
}

TEST_F(LineEffectTest, TheArrowsMarksGlideOnWhileTheirCountHoldsAndStartSmallAgainAfterTheEnd) {
  EffectArrowSpline* arrow = Arrow();
  arrow->Show({0, 0, 0}, {0, 3.2f, 0});
  arrow->Play(false);
  StepSeconds(0.5f);
  std::vector<float> phases = arrow->phases;
  // A little further: still six marks, nothing starts over.
  arrow->SetTo({0, 3.3f, 0});
  EXPECT_EQ(arrow->phases, phases);
  // Each mark moves a sixth of the way per second; the last one passes the end and starts again.
  float last = arrow->phases[5];
  StepSeconds(6 * (1 - last) + 0.1f);
  EXPECT_LT(arrow->phases[5], 0.1f);
  EXPECT_LT(PictureScale(*arrow, 5), 0.56f);
  // Shorter: the marks beyond the count go out of use but are kept for a longer arrow.
  arrow->SetTo({0, 1, 0});
  EXPECT_EQ(arrow->count, 2);
  EXPECT_EQ(arrow->phases[1], 0.5f);
  ASSERT_EQ(arrow->marks.size(), 6u);
  EXPECT_FALSE(arrow->marks[2].lock()->ActiveSelf());
  arrow->SetTo({0, 3.2f, 0});
  EXPECT_EQ(arrow->marks.size(), 6u);
  EXPECT_TRUE(arrow->marks[5].lock()->ActiveSelf());
}

TEST_F(LineEffectTest, ABoltIsStraightBetweenCloseAnchorsAndDoublesItsSegmentsWithEveryHalving) {
  EffectLightning bolt;
  struct Case {
    float distance;
    size_t points;  // from the first anchor up to the second
  } cases[] = {{0.5f, 1}, {0.99f, 1}, {1.5f, 2}, {4, 8}};
  for (const Case& c : cases) {
    std::vector<Vec3> points = bolt.BoltPoints({0, 0, 0}, {c.distance, 0, 0});
    ASSERT_EQ(points.size(), c.points) << c.distance;
    EXPECT_EQ(points.front(), (Vec3{0, 0, 0}));
    // No point strays further than the first displacement (half of it on each axis, summed over halvings).
    for (const Vec3& p : points) EXPECT_LE(std::fabs(p.y), bolt._wave_factor * c.distance) << c.distance;
  }
}

TEST_F(LineEffectTest, ABoltRefusesAWaveFactorThatWouldNeverEndAndIgnoresAnchorsItHasNot) {
  EffectLightning bolt;
  eng::LogCapture log;
  bolt.SetDiff(0);
  bolt.SetDiff(-1);
  EXPECT_EQ(bolt._wave_factor, EffectLightning::kDefaultWaveFactor);
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "wave factor"));
  bolt.SetVertexCount(3);
  bolt.SetPosition(2, {1, 1, 0});
  bolt.SetPosition(3, {9, 9, 0});
  bolt.SetVertexCount(0);
  ASSERT_EQ(bolt.points.size(), 3u);
  EXPECT_EQ(bolt.points[2], (Vec3{1, 1, 0}));
}

TEST_F(LineEffectTest, APlayedBoltFlickersThroughItsAnchorsAndEndsItselfAfterItsLength) {
  auto* bolt = dynamic_cast<EffectLightning*>(EffectPool::Get("Effect/Bolt.prefab"));
  ASSERT_NE(bolt, nullptr);
  bolt->Play(false);
  StepSeconds(1);
  EXPECT_TRUE(bolt->playing);
  std::vector<eng::Vec2> before;
  for (int i = 0; i < 2; ++i) {
    eng::Node* child = bolt->GetNode().FindChild("lightning_temp_" + std::to_string(i));
    ASSERT_NE(child, nullptr);
    auto* line = child->GetComponent<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Eight displaced points between the anchors four units apart, then the last anchor.
    ASSERT_EQ(line->PositionCount(), 9);
    EXPECT_EQ(line->GetPosition(8), (eng::Vec2{4, 0}));
    before.push_back(line->GetPosition(4));
  }
  Step();
  EXPECT_NE(bolt->GetNode().FindChild("lightning_temp_0")->GetComponent<eng::LineRenderer>()->GetPosition(4), before[0]);
  StepSeconds(1.1f);
  EXPECT_FALSE(bolt->playing);
  EXPECT_FALSE(bolt->GetNode().FindChild("lightning_temp_1")->ActiveSelf());
  EXPECT_EQ(EffectPool::FreeCount("Effect/Bolt.prefab"), 1u);
}

}  // namespace
