#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/node.h"

using eng::Vec2;

namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// A 400 by 200 parent with its pivot at the bottom-left corner.
eng::NodePtr Parent() {
  auto p = eng::Node::Create("parent");
  p->sizeDelta = {400, 200};
  p->pivot = {0, 0};
  return p;
}

}  // namespace

TEST(Transform, AnchorsPivotAndSizeFollowTheParentRect) {
  auto parent = Parent();
  auto* c = parent->AddChild(eng::Node::Create("child"));
  // Stretched horizontally with 10 units of margin each side, anchored at the top.
  c->anchorMin = {0, 1};
  c->anchorMax = {1, 1};
  c->pivot = {0.5f, 1};
  c->sizeDelta = {-20, 50};
  c->anchoredPosition = {0, -5};
  ExpectNear(c->RectSize(), {380, 50});
  ExpectNear(c->LocalPosition(), {200, 195});
  EXPECT_EQ(c->GetRect(), (eng::Rect{-190, -50, 380, 50}));
  // Growing the parent keeps the margins.
  parent->sizeDelta = {600, 300};
  ExpectNear(c->RectSize(), {580, 50});
  ExpectNear(c->LocalPosition(), {300, 295});
  // Setting the local position writes the anchored position back.
  c->SetLocalPosition({310, 280});
  ExpectNear(c->anchoredPosition, {10, -20});
  c->SetRectSize({100, 40});
  ExpectNear(c->RectSize(), {100, 40});
}

TEST(Transform, WorldAndLocalPointsRoundTripThroughRotationAndScale) {
  auto root = eng::Node::Create("root");
  root->anchoredPosition = {100, 50};
  root->scale = {2, 2};
  root->rotation = 90;
  auto* child = root->AddChild(eng::Node::Create("child"));
  child->anchoredPosition = {10, 0};
  child->scale = {0.5f, 3};
  // (10, 0) rotated a quarter turn and doubled lands 20 units above the root.
  ExpectNear(child->WorldPosition(), {100, 70});
  for (Vec2 p : {Vec2{0, 0}, Vec2{3, -7}, Vec2{-40, 12.5f}}) ExpectNear(child->WorldToLocal(child->LocalToWorld(p)), p);
  child->SetWorldPosition({90, 40});
  ExpectNear(child->WorldPosition(), {90, 40});
  // A zero scale does not poison the conversion with infinities.
  child->scale = {0, 1};
  Vec2 q = child->WorldToLocal({5, 5});
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  // Re-parenting keeps the world position when asked.
  auto other = eng::Node::Create("other");
  other->anchoredPosition = {-30, 0};
  child->scale = {1, 1};
  Vec2 before = child->WorldPosition();
  child->SetParent(other.get(), true);
  ExpectNear(child->WorldPosition(), before);
  EXPECT_EQ(child->Parent(), other.get());
}

TEST(Transform, ChildrenOrderFindAndClone) {
  auto root = eng::Node::Create("root");
  for (const char* n : {"a", "b", "c"}) root->AddChild(eng::Node::Create(n));
  root->Child(1)->AddChild(eng::Node::Create("deep"));
  EXPECT_EQ(root->Find("b/deep"), root->Child(1)->Child(0));
  EXPECT_EQ(root->Find("b/none"), nullptr);
  EXPECT_EQ(root->FindDescendant("deep"), root->Child(1)->Child(0));
  EXPECT_EQ(root->Child(7), nullptr);
  root->Child(0)->SetAsLastSibling();
  EXPECT_EQ(root->Child(2)->Name(), "a");
  EXPECT_EQ(root->Child(2)->SiblingIndex(), 2);
  auto copy = root->Clone();
  EXPECT_NE(copy->Find("b/deep"), root->Find("b/deep"));
  EXPECT_EQ(copy->Child(2)->Name(), "a");
  EXPECT_EQ(copy->Parent(), nullptr);
}

TEST(Canvas, LetterboxesTheReferenceResolutionIntoAnyWindow) {
  struct Case {
    int w, h;
    float scale;
    eng::Rect viewport;
  };
  const Case cases[] = {
      {750, 1334, 1.0f, {0, 0, 750, 1334}},
      {375, 667, 0.5f, {0, 0, 375, 667}},
      {1500, 1334, 1.0f, {375, 0, 750, 1334}},  // wide: bars left and right
      {750, 2000, 1.0f, {0, 333, 750, 1334}},   // long: bars above and below
  };
  for (const auto& c : cases) {
    eng::View v;
    v.SetScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(v.Scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(v.Viewport(), c.viewport) << c.w << "x" << c.h;
    // The canvas centre is the middle of the window; canvas y grows upwards.
    ExpectNear(v.ScreenToCanvas({c.w / 2.0f, c.h / 2.0f}), {0, 0});
    ExpectNear(v.ScreenToCanvas({c.viewport.x, c.viewport.y}), {-375, 667});
    ExpectNear(v.ScreenToWorld(v.WorldToScreen({1.5f, -2})), {1.5f, -2});
  }
}
