/*
 * Computes positions and sizes for the children of layout boxes and writes them into the child
 * nodes. ApplyAllLayouts visits the active nodes and calls ApplyLayout on each enabled group,
 * which measures with ContentSize, picks a grid or a stack and places children through
 * PlaceTopLeft. Offsets are worked out from the top-left corner with y downwards and turned into
 * y-up node space only there.
 */
#include "engine/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Children switched off take no slot, so the others close the gap.
std::vector<Node*> LaidOutChildren(const Node& n) {
  std::vector<Node*> out;
  for (auto& c : n.Children())
    if (c->ActiveSelf()) out.push_back(c.get());
  return out;
}

// 0, 0.5 or 1 along x (left to right) and y (top to bottom) for an alignment.
Vec2 AlignFactor(Alignment a) {
  // Relies on the enum running row by row: MiddleRight is 5, giving x = 2 / 2 = 1 and y = 1 / 2 =
  // 0.5.
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) / 2.0f, static_cast<float>(i / 3) / 2.0f};
}

// Places a child so that its rectangle's top-left corner sits at `offset` from the parent's
// top-left corner (offset y grows downwards).
void PlaceTopLeft(Node& child, Vec2 offset, Vec2 size) {
  // Replaces the child's own anchors. Offset (10, 20), size (100, 50) and a centred pivot give
  // anchoredPosition (60, -45).
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {offset.x + child.pivot.x * size.x, -(offset.y + (1 - child.pivot.y) * size.y)};
}

}  // namespace

int LayoutGroup::GridColumns(int count) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
  if (constraint == Constraint::FixedRowCount) return std::max(1, (count + constraintCount - 1) / std::max(1, constraintCount));
  float inner = GetNode().RectSize().x - padding[0] - padding[1];
  // The last column has no gap after it, so one spacing is added first: 320 inside, cells of 100
  // and spacing 10 give 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 LayoutGroup::ContentSize() const {
  auto children = LaidOutChildren(GetNode());
  float padX = padding[0] + padding[1], padY = padding[2] + padding[3];
  float n = static_cast<float>(children.size());
  if (kind == Kind::Grid) {
    int count = static_cast<int>(children.size());
    int cols = GridColumns(count);
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    // Two children in a five-column grid measure two columns wide, so alignment goes by the cells
    // in use.
    cols = std::min(cols, std::max(count, 1));
    return {padX + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padY + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  }
  float main = 0, cross = 0;
  bool vertical = kind == Kind::Vertical;
  for (Node* c : children) {
    Vec2 s = c->RectSize();
    main += vertical ? s.y : s.x;
    cross = std::max(cross, vertical ? s.x : s.y);
  }
  float gaps = std::max(0.0f, n - 1) * (vertical ? spacing.y : spacing.x);
  return vertical ? Vec2{padX + cross, padY + main + gaps} : Vec2{padX + main + gaps, padY + cross};
}

void LayoutGroup::ApplyLayout() {
  Node& n = GetNode();
  auto children = LaidOutChildren(n);
  if (children.empty()) return;
  Vec2 area = n.RectSize();
  Vec2 inner{area.x - padding[0] - padding[1], area.y - padding[2] - padding[3]};
  Vec2 align = AlignFactor(childAlignment);
  Vec2 content = ContentSize();
  // Negative when the content is larger than the box; centred content then sticks out on both
  // sides.
  Vec2 free{area.x - content.x, area.y - content.y};

  if (kind == Kind::Grid) {
    int count = static_cast<int>(children.size());
    int cols = GridColumns(count);
    Vec2 start{padding[0] + free.x * align.x, padding[2] + free.y * align.y};
    for (int i = 0; i < count; ++i) {
      int col = i % cols, row = i / cols;
      PlaceTopLeft(*children[i], {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)},
                   cellSize);
    }
    return;
  }

  bool vertical = kind == Kind::Vertical;
  bool controlMain = vertical ? controlChildHeight : controlChildWidth;
  bool controlCross = vertical ? controlChildWidth : controlChildHeight;
  bool expandMain = vertical ? forceExpandHeight : forceExpandWidth;
  float gap = vertical ? spacing.y : spacing.x;
  float innerMain = vertical ? inner.y : inner.x, innerCross = vertical ? inner.x : inner.y;
  // Three children in 320 with gaps of 10 get (320 - 20) / 3 = 100 each.
  float shared = (innerMain - gap * static_cast<float>(children.size() - 1)) / static_cast<float>(children.size());
  float used = 0;
  std::vector<Vec2> sizes;
  for (Node* c : children) {
    Vec2 s = c->RectSize();
    float m = vertical ? s.y : s.x, x = vertical ? s.x : s.y;
    // Needs both flags; otherwise the child keeps its own length.
    if (controlMain && expandMain) m = shared;
    if (controlCross) x = innerCross;
    sizes.push_back(vertical ? Vec2{x, m} : Vec2{m, x});
    used += m;
  }
  used += gap * static_cast<float>(children.size() - 1);
  // Comes to zero when the children share the length, so alignment along the stack then has no
  // effect.
  float mainFree = innerMain - used;
  float cursor = (vertical ? padding[2] : padding[0]) + mainFree * (vertical ? align.y : align.x);
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    float crossSize = vertical ? s.x : s.y;
    float crossOffset = (vertical ? padding[0] : padding[2]) + (innerCross - crossSize) * (vertical ? align.x : align.y);
    PlaceTopLeft(*children[i], vertical ? Vec2{crossOffset, cursor} : Vec2{cursor, crossOffset}, s);
    cursor += (vertical ? s.y : s.x) + gap;
  }
}

void ApplyAllLayouts() {
  // A parent may resize a child that is itself a layout box, so the parent has to be laid out
  // first.
  for (auto& n : CurrentScene().ActiveNodes())
    for (auto& c : n->Components())
      if (auto* l = dynamic_cast<LayoutGroup*>(c.get()); l && l->IsActiveAndEnabled()) l->ApplyLayout();
}

}  // namespace eng
