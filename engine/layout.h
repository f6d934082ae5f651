#pragma once
// Layout boxes: stack the active children vertically or horizontally, or place them on a grid.
// They lay out before drawing every frame while enabled; ApplyLayout() lays out at once
// (a grid switched off afterwards leaves its children where they were placed).
#include <array>

#include "engine/node.h"

namespace eng {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public ComponentOf<LayoutGroup> {
 public:
  enum class Kind { Vertical, Horizontal, Grid };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Kind kind = Kind::Vertical;
  // left, right, top, bottom
  std::array<float, 4> padding{0, 0, 0, 0};
  Vec2 spacing{0, 0};  // stacks use the x (horizontal) or y (vertical) part
  Alignment childAlignment = Alignment::UpperLeft;
  // Stacks: size the children across the box (control) and share the length among them (expand).
  bool controlChildWidth = false, controlChildHeight = false;
  bool forceExpandWidth = false, forceExpandHeight = false;
  // Grid
  Vec2 cellSize{100, 100};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;

  void ApplyLayout();
  // The size the children take with the padding, along both axes.
  Vec2 ContentSize() const;

 private:
  int GridColumns(int count) const;
};

// Lays out every enabled layout box of the scene, parents before children.
void ApplyAllLayouts();

}  // namespace eng
