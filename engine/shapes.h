#pragma once
// Lines (triangle strips) and the darkening mask with soft-edged holes.
#include <array>
#include <memory>
#include <vector>

#include "engine/canvas.h"

namespace eng {

// A poly-line with a width and a colour running from its start to its end.
class LineRenderer : public ComponentOf<LineRenderer, Graphic> {
 public:
  LineRenderer() { raycastTarget = false; }
  std::vector<Vec2> points;
  // World units when true, else the node's own units.
  bool useWorldSpace = false;
  float startWidth = 4, endWidth = 4;
  Color startColor = Color::White(), endColor = Color::White();
  std::shared_ptr<Texture> texture;  // stretched along the line when set

  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n) { points.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int i, Vec2 p) {
    if (i >= 0 && i < PositionCount()) points[static_cast<size_t>(i)] = p;
  }
  Vec2 GetPosition(int i) const { return i >= 0 && i < PositionCount() ? points[static_cast<size_t>(i)] : Vec2{}; }
  void Draw(const DrawContext& ctx) override;
};

// Darkens its rectangle except for up to two holes (rectangles or circles) with soft edges.
// Touches inside a hole pass through; elsewhere the mask takes them (unless hitTest says otherwise).
class MaskOverlay : public ComponentOf<MaskOverlay, Graphic> {
 public:
  enum class Shape { Rect, Circle };
  struct Hole {
    Shape shape = Shape::Circle;
    Vec2 center;     // in the node's own units
    Vec2 size;       // rectangle: width and height; circle: x is the radius
    bool operator==(const Hole&) const = default;
  };
  MaskOverlay() { color = {0, 0, 0, 0.5f}; }
  std::array<Hole, 2> holes{};
  int holeCount = 0;
  float softEdge = 20;  // width of the fade at a hole's edge, in the node's units
  float texelSize = 4;  // node units per texel of the mask picture

  // 0 inside a hole, rising to 1 at softEdge outside it.
  float Coverage(Vec2 local) const;
  bool HitLocal(Vec2 local) const override;
  void Draw(const DrawContext& ctx) override;

 private:
  struct Baked {
    std::array<Hole, 2> holes;
    int count = -1;
    float softEdge = 0, texelSize = 0;
    Rect rect;
    std::shared_ptr<Texture> texture;
  };
  std::shared_ptr<Baked> baked_;
};

}  // namespace eng
