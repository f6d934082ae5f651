#pragma once
// A scroll view: its content (a child of the viewport) follows drags inside the viewport,
// clamped to the viewport's edges, and glides on after a fling.
#include "engine/event.h"
#include "engine/input.h"
#include "engine/node.h"

namespace eng {

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
 public:
  NodeRef content;
  NodeRef viewport;  // none: the scroll view's own node
  bool horizontal = false, vertical = true;
  bool inertia = true;
  // Share of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  // Canvas units one mouse-wheel step moves the content.
  float wheelStep = 60;
  // The normalized position (0..1 per axis; vertical 1 is the top) whenever the content moved.
  Event<Vec2> onValueChanged;

  Node* Viewport() const;
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void StopMovement() { velocity_ = {}; }
  Vec2 Velocity() const { return velocity_; }

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, const PointerEvent& e) override;
  void LateUpdate(float dt) override;
  void RemapNodes(const NodeMap& map) override {
    Remap(content, map);
    Remap(viewport, map);
  }

 private:
  // Moves the content's anchored position to `anchored`, kept inside the viewport's edges.
  void MoveContent(Vec2 anchored);
  // How far the content sits outside what the clamp allows (0 when inside).
  Vec2 Overshoot() const;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragStartPointer_, dragStartContent_, lastContent_;
};

}  // namespace eng
