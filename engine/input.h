#pragma once
// Pointer input: mouse and touch as one pointer, one touch at a time. Events go to the
// top-most raycast target under the pointer and up its parents to the first node that
// handles them; the global polling sees presses even where no widget does.
#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

enum class PointerEventKind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Drop, Scroll };
// Touches press as the left button.
enum class PointerButton { Left, Middle, Right };

struct PointerEvent {
  Vec2 position;       // screen pixels, y down
  Vec2 delta;          // since the previous sample
  Vec2 pressPosition;  // where the pointer went down
  bool dragging = false;
  Node* hitNode = nullptr;  // what the pointer is over (may be nothing)
  Vec2 scrollDelta;         // mouse wheel steps (Scroll only; y up)
  PointerButton button = PointerButton::Left;  // the button held (hover and wheel: the left)
};

// Components that take pointer events implement this.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventKind kind) const = 0;
  virtual void OnPointer(PointerEventKind kind, const PointerEvent& e) = 0;
  // Presses of other buttons than the left reach only handlers that take them; such a press
  // delivers Down and Up (no click, no drag). Enter, Exit and Scroll reach every handler.
  virtual bool TakesButton(PointerButton button) const { return button == PointerButton::Left; }
};

class InputSystem {
 public:
  // Raw samples, in order; applied at the next ProcessFrame. `source` 0 is the mouse,
  // other numbers are fingers.
  void FeedDown(Vec2 screen, long source = 0, PointerButton button = PointerButton::Left);
  void FeedMove(Vec2 screen, long source = 0);
  void FeedUp(Vec2 screen, long source = 0, PointerButton button = PointerButton::Left);
  // Mouse wheel steps at the pointer's position.
  void FeedWheel(Vec2 steps);
  // Keyboard: a key pressed (an SDL key code) and typed text (UTF-8); seen during the next frame.
  void FeedKey(SDL_Keycode key) { pendingKeys_.push_back(key); }
  void FeedText(const std::string& typed) { pendingText_ += typed; }
  // Translates mouse, finger and keyboard events (window pixels) into samples.
  void HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight);

  // Applies the samples of this frame and delivers the widget events.
  void ProcessFrame();

  bool PointerHeld() const { return held_; }
  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  Vec2 PointerPosition() const { return position_; }
  // How often the key was pressed this frame (key repeats count too).
  int KeyPresses(SDL_Keycode key) const;
  bool KeyPressed(SDL_Keycode key) const { return KeyPresses(key) > 0; }
  const std::string& TypedText() const { return typed_; }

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
    PointerButton button = PointerButton::Left;
  };
  void Apply(const Sample& s);
  void UpdateHover(Node* over, const PointerEvent& e);
  void ExitAll(const PointerEvent& e);

  std::vector<Sample> pending_;
  std::vector<SDL_Keycode> pendingKeys_, keys_;
  std::string pendingText_, typed_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  long activeSource_ = -1;
  PointerButton activeButton_ = PointerButton::Left;
  Vec2 position_;
  Vec2 pressPosition_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  NodeRef press_, drag_;
  std::vector<NodeRef> hovered_;
  bool multiTouch_ = true;
};

InputSystem& Input();

// Sends one event to every handler on the node that takes the event's button; answers whether any took it.
bool SendPointer(Node* node, PointerEventKind kind, const PointerEvent& e);
// The first node from `from` up its parents with a handler of that kind for that button.
Node* FindHandler(Node* from, PointerEventKind kind, PointerButton button = PointerButton::Left);

}  // namespace eng
