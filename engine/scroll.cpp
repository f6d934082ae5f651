/*
 * Keeps a content node inside a viewport while drags, the wheel, a set position or a glide move
 * it. These all go through MoveContent, which applies the wanted position, pulls the content back
 * by Overshoot and reports a change. OnPointer turns drag steps into velocity_, and LateUpdate
 * spends that speed once the drag has ended.
 */
#include "engine/scroll.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/core/clock.h"

namespace eng {

namespace {

// The content's rectangle in the viewport's space (content is an unrotated child of it).
Rect ContentInViewport(const Node& content) {
  Rect r = content.GetRect();
  Vec2 p = content.LocalPosition();
  return {p.x + r.x * content.scale.x, p.y + r.y * content.scale.y, r.w * content.scale.x, r.h * content.scale.y};
}

// The shift along one axis that brings the content back inside the view. Content shorter than
// the view sits at its start edge (the top: the max side; the left: the min side).
float Correction(float contentMin, float contentSize, float viewMin, float viewSize, bool startAtMax) {
  // With a view from 0 to 100 and content 300 long, a minimum of 20 gives -20, and a minimum of
  // -250 (maximum 50) gives 50.
  float contentMax = contentMin + contentSize, viewMax = viewMin + viewSize;
  if (contentSize <= viewSize) return startAtMax ? viewMax - contentMax : viewMin - contentMin;
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

}  // namespace

Node* ScrollRect::Viewport() const {
  auto v = viewport.lock();
  return v ? v.get() : &GetNode();
}

Vec2 ScrollRect::Overshoot() const {
  auto c = content.lock();
  if (!c) return {};
  Rect cr = ContentInViewport(*c), vr = Viewport()->GetRect();
  return {horizontal ? Correction(cr.x, cr.w, vr.x, vr.w, false) : 0,
          vertical ? Correction(cr.y, cr.h, vr.y, vr.h, true) : 0};
}

void ScrollRect::MoveContent(Vec2 anchored) {
  auto c = content.lock();
  if (!c) return;
  Vec2 before = c->anchoredPosition;
  if (horizontal) c->anchoredPosition.x = anchored.x;
  if (vertical) c->anchoredPosition.y = anchored.y;
  // Overshoot reads the content's present position, so the wanted one must be written first. A
  // corrected axis loses its speed, which ends a glide at the edge.
  Vec2 fix = Overshoot();
  c->anchoredPosition += fix;
  if (fix.x != 0) velocity_.x = 0;
  if (fix.y != 0) velocity_.y = 0;
  if (!(c->anchoredPosition == before)) onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
  auto c = content.lock();
  if (!c) return {};
  Rect cr = ContentInViewport(*c), vr = Viewport()->GetRect();
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float room = cSize - vSize;
    // Content 300 long in a view of 100 has room 200: its minimum at the view's gives 0, and 200
    // below that gives 1. Content that fits gives 0.
    return room > 0 ? (vMin - cMin) / room : 0.0f;
  };
  return {axis(cr.x, cr.w, vr.x, vr.w), axis(cr.y, cr.h, vr.y, vr.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 pos) {
  auto c = content.lock();
  if (!c) return;
  Rect cr = ContentInViewport(*c), vr = Viewport()->GetRect();
  Vec2 target = c->anchoredPosition;
  // The wanted minimum less the present one is the shift to add: with room 200, position 1 and a
  // view from 0, content at -50 shifts by -150.
  if (cr.w > vr.w) target.x += (vr.x - pos.x * (cr.w - vr.w)) - cr.x;
  if (cr.h > vr.h) target.y += (vr.y - pos.y * (cr.h - vr.h)) - cr.y;
  MoveContent(target);
}

bool ScrollRect::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
         kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
}

void ScrollRect::OnPointer(PointerEventKind kind, const PointerEvent& e) {
  auto c = content.lock();
  if (!c) return;
  Vec2 local = ScreenToLocal(*Viewport(), e.position);
  switch (kind) {
    case PointerEventKind::Down: StopMovement(); break;
    case PointerEventKind::BeginDrag:
      dragging_ = true;
      velocity_ = {};
      // From where the finger went down, so that the content stays under it.
      dragStartPointer_ = ScreenToLocal(*Viewport(), e.pressPosition);
      dragStartContent_ = lastContent_ = c->anchoredPosition;
      break;
    case PointerEventKind::Drag: {
      if (!dragging_) break;
      // Measured from the drag's start, not step by step, so after a pull past an edge the content
      // stays put until the pointer is back where the edge was reached.
      MoveContent(dragStartContent_ + (local - dragStartPointer_));
      float dt = Clock().UnscaledDeltaTime();
      // Half old speed, half new: from rest, 10 units in 0.02 seconds make 500 a second, stored as
      // 250.
      if (dt > 0) velocity_ = Lerp(velocity_, (c->anchoredPosition - lastContent_) / dt, 0.5f);
      lastContent_ = c->anchoredPosition;
      break;
    }
    case PointerEventKind::EndDrag: dragging_ = false; break;
    case PointerEventKind::Scroll:
      // Wheel up shows what is above: the content moves down.
      StopMovement();
      MoveContent(c->anchoredPosition + Vec2{-e.scrollDelta.x, -e.scrollDelta.y} * wheelStep);
      break;
    default: break;
  }
}

void ScrollRect::LateUpdate(float) {
  auto c = content.lock();
  if (!c || dragging_) return;
  float dt = Clock().UnscaledDeltaTime();
  if (inertia && (std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1)) {
    // The power makes the slowdown independent of the frame rate: at the default rate, 1000 units
    // a second fall to 135 after one second, however many frames it took.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    MoveContent(c->anchoredPosition + velocity_ * dt);
  } else {
    velocity_ = {};
    // Content that changed size keeps inside the view.
    if (!(Overshoot() == Vec2{})) MoveContent(c->anchoredPosition);
  }
}

}  // namespace eng
