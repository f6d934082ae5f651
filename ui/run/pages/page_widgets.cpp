/*
 * Implements the shared widget helpers, which accept null targets so that pages need not check
 * their bindings. KeepOnScreen is the involved one: it measures in screen pixels, finds a shift
 * for each axis and converts it back to the units of the node's parent.
 */
#include "ui/run/pages/page_widgets.h"

#include <algorithm>
#include <cstdio>

#include "engine/canvas.h"

namespace dungeon::widgets {

eng::Button* Bound::Button(const std::string& name, std::function<void()> onClick) const {
  auto* button = Get<eng::Button>(name);
  if (button) button->onClick.AddListener(std::move(onClick));
  return button;
}

void SetText(eng::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void SetSprite(eng::Image* image, const std::string& path) {
  if (!image) return;
  image->SetSprite(path);
  // No picture draws nothing (not a plain box).
  image->SetEnabled(!path.empty());
}

void KeepOnScreen(eng::Node* node, float margin, const eng::Node* measured) {
  if (!node || !node->Parent()) return;
  const eng::Node& box = measured ? *measured : *node;
  const eng::View& view = eng::CurrentView();
  eng::Rect screen = view.Viewport();
  // The margin comes in canvas units while the rectangles compared here are in pixels.
  float inset = margin * view.Scale();
  eng::Rect r = box.GetRect();
  eng::Vec2 a = eng::LocalToScreen(box, r.Min()), b = eng::LocalToScreen(box, r.Max());
  // Screen pixels run down: the top edge is the smaller y.
  float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Handles one axis. With limits 10 and 790, a span of 780 to 830 shifts by -40; a span wider
  // than 780 is aligned to the low limit, even if that moves it.
  auto shiftFor = [](float low, float high, float from, float to) {
    if (high - low > to - from) return from - low;
    if (low < from) return from - low;
    if (high > to) return to - high;
    return 0.0f;
  };
  eng::Vec2 shift{shiftFor(left, right, screen.x + inset, screen.x + screen.w - inset),
                  shiftFor(top, bottom, screen.y + inset, screen.y + screen.h - inset)};
  if (shift.x == 0 && shift.y == 0) return;
  eng::Vec2 pivot = eng::LocalToScreen(*node, eng::Vec2{});
  eng::Node* parent = node->Parent();
  // Converting two points and subtracting cancels the parent's origin and leaves the pure
  // movement.
  eng::Vec2 moved = eng::ScreenToLocal(*parent, pivot + shift) - eng::ScreenToLocal(*parent, pivot);
  node->SetLocalPosition(node->LocalPosition() + moved);
}

bool StarShown(int stars, int i) {
  switch (stars) {
    case 1:
      return i == 1;
    case 2:
      return i != 1;
    case 3:
      return true;
    default:
      return false;
  }
}

void ShowStars(eng::Node* row, int stars) {
  if (!row) return;
  bool any = stars >= 1 && stars <= 3;
  row->SetActive(any);
  if (!any) return;
  for (int i = 0; i < 3; ++i)
    if (eng::Node* star = row->Child(static_cast<size_t>(i))) star->SetActive(StarShown(stars, i));
}

std::string NumberText(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, so 1234567 would come out as
  // 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace dungeon::widgets
