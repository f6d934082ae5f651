#pragma once
// Pointer input: mouse and touch as one pointer, one touch at a time. Events go to the
// top-most raycast target under the pointer and up its parents to the first node that
// handles them; the global polling sees presses even where no widget does.
#include <SDL2/SDL_events.h>

#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

enum class PointerEventKind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Drop, Scroll };

struct PointerEvent {
  Vec2 position;       // screen pixels, y down
  Vec2 delta;          // since the previous sample
  Vec2 pressPosition;  // where the pointer went down
  bool dragging = false;
  Node* hitNode = nullptr;  // what the pointer is over (may be nothing)
  Vec2 scrollDelta;         // mouse wheel steps (Scroll only; y up)
};

// Components that take pointer events implement this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventKind kind) const = 0;
  virtual void OnPointer(PointerEventKind kind, const PointerEvent& e) = 0;
};

class InputSystem {
 public:
  // Raw samples, in order; applied at the next ProcessFrame. `source` 0 is the mouse,
  // other numbers are fingers.
  void FeedDown(Vec2 screen, long source = 0);
  void FeedMove(Vec2 screen, long source = 0);
  void FeedUp(Vec2 screen, long source = 0);
  // Mouse wheel steps at the pointer's position.
  void FeedWheel(Vec2 steps);
  // Translates mouse and finger events (window pixels) into samples.
  void HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight);

  // Applies the samples of this frame and delivers the widget events.
  void ProcessFrame();

  bool PointerHeld() const { return held_; }
  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  Vec2 PointerPosition() const { return position_; }

  // With multi-touch off (the game's choice) later fingers are ignored while one is down.
  // The engine tracks one pointer either way.
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool MultiTouchEnabled() const { return multiTouch_; }
  // Screen pixels the pointer must travel before a drag begins.
  float dragThreshold = 10;

  void Reset() { *this = InputSystem(); }

 private:
  enum class SampleKind { Down, Move, Up, Wheel };
  struct Sample {
    SampleKind kind;
    Vec2 pos;
    long source;
  };
  void Apply(const Sample& s);
  void UpdateHover(Node* over, const PointerEvent& e);
  void ExitAll(const PointerEvent& e);

  std::vector<Sample> pending_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  long activeSource_ = -1;
  Vec2 position_;
  Vec2 pressPosition_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  NodeRef press_, drag_;
  std::vector<NodeRef> hovered_;
  bool multiTouch_ = true;
};

InputSystem& Input();

// Sends one event to every handler on the node; answers whether any took it.
bool SendPointer(Node* node, PointerEventKind kind, const PointerEvent& e);
// The first node from `from` up its parents with a handler of that kind.
Node* FindHandler(Node* from, PointerEventKind kind);

}  // namespace eng
