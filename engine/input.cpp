/*
 * Turns raw mouse, touch, wheel and key input into events for nodes. The Feed calls and
 * HandleSdlEvent only queue; ProcessFrame takes the queues over and runs each sample through
 * Apply, which raycasts, updates the hovered chain and drives the press and drag state.
 * FindHandler picks the receiving node by walking up the parents, and SendPointer delivers to its
 * components. Pressed, dragged and hovered nodes are kept as refs and looked up again before use,
 * because a handler may destroy them between samples.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/canvas.h"

namespace eng {

InputSystem& Input() {
  static InputSystem input;
  return input;
}

namespace {

// Hovering and the wheel reach every handler whatever button is held.
bool Takes(const PointerHandler* h, const Component* c, PointerEventKind kind, PointerButton button) {
  bool anyButton = kind == PointerEventKind::Enter || kind == PointerEventKind::Exit || kind == PointerEventKind::Scroll;
  return h && c->IsActiveAndEnabled() && h->HandlesPointer(kind) && (anyButton || h->TakesButton(button));
}

bool HandlesOnNode(Node* node, PointerEventKind kind, PointerButton button) {
  for (auto& c : node->Components())
    if (Takes(dynamic_cast<PointerHandler*>(c.get()), c.get(), kind, button)) return true;
  return false;
}

// Null for an expired ref and also for a node marked destroyed that something still holds. The
// pointer returned does not keep the node alive.
Node* NodeOf(const NodeRef& ref) {
  auto n = ref.lock();
  return n && !n->IsDestroyed() ? n.get() : nullptr;
}

}  // namespace

bool SendPointer(Node* node, PointerEventKind kind, const PointerEvent& e) {
  if (!node) return false;
  // A handler may drop the last other reference to this node, so it is held until the loop ends.
  NodePtr keep = node->Shared();
  bool any = false;
  // Goes by index and reads the size again each round, since a handler may add components and
  // invalidate iterators.
  for (size_t i = 0; i < node->Components().size(); ++i) {
    Component* c = node->Components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (Takes(h, c, kind, e.button)) {
      h->OnPointer(kind, e);
      any = true;
    }
  }
  return any;
}

Node* FindHandler(Node* from, PointerEventKind kind, PointerButton button) {
  for (Node* n = from; n; n = n->Parent())
    if (HandlesOnNode(n, kind, button)) return n;
  return nullptr;
}

void InputSystem::FeedDown(Vec2 screen, long source, PointerButton button) {
  pending_.push_back({SampleKind::Down, screen, source, button});
}
void InputSystem::FeedMove(Vec2 screen, long source) { pending_.push_back({SampleKind::Move, screen, source}); }
void InputSystem::FeedUp(Vec2 screen, long source, PointerButton button) {
  pending_.push_back({SampleKind::Up, screen, source, button});
}
// The position slot carries the wheel steps here; Apply uses the last pointer position instead.
void InputSystem::FeedWheel(Vec2 steps) { pending_.push_back({SampleKind::Wheel, steps, 0}); }

void InputSystem::HandleSdlEvent(const SDL_Event& e, int w, int h) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
      // SDL also reports touches as mouse events; taking both would press twice for one finger.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      PointerButton button = e.button.button == SDL_BUTTON_LEFT    ? PointerButton::Left
                             : e.button.button == SDL_BUTTON_RIGHT ? PointerButton::Right
                             : e.button.button == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                                                   : PointerButton::Left;
      // Side buttons fell through to Left above, so the raw button tells them from a real left
      // press.
      if (e.button.button != SDL_BUTTON_LEFT && button == PointerButton::Left) return;  // side buttons
      if (e.type == SDL_MOUSEBUTTONDOWN)
        FeedDown({float(e.button.x), float(e.button.y)}, 0, button);
      else
        FeedUp({float(e.button.x), float(e.button.y)}, 0, button);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      FeedMove({float(e.motion.x), float(e.motion.y)}, 0);
      return;
    case SDL_MOUSEWHEEL:
      FeedWheel({e.wheel.preciseX, e.wheel.preciseY});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.25 in an 800 wide window is pixel
      // 200.
      Vec2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
      // Moves finger 0 to source 1, because source 0 means the mouse; an id of -1 would land on 0
      // and is set to 1.
      long id = static_cast<long>(e.tfinger.fingerId) + 1;
      if (id == 0) id = 1;
      SampleKind k = e.type == SDL_FINGERDOWN ? SampleKind::Down : e.type == SDL_FINGERUP ? SampleKind::Up : SampleKind::Move;
      pending_.push_back({k, p, id});
      return;
    }
    case SDL_KEYDOWN:
      FeedKey(e.key.keysym.sym);
      return;
    case SDL_TEXTINPUT:
      FeedText(e.text.text);
      return;
    default:
      return;
  }
}

int InputSystem::KeyPresses(SDL_Keycode key) const {
  return static_cast<int>(std::count(keys_.begin(), keys_.end(), key));
}

void InputSystem::ProcessFrame() {
  // These flags last until the next call. A press and release within one frame set both, though
  // PointerHeld() is already false again.
  pressedThisFrame_ = releasedThisFrame_ = false;
  keys_ = std::move(pendingKeys_);
  pendingKeys_.clear();
  typed_ = std::move(pendingText_);
  pendingText_.clear();
  // Takes the queue over first, so samples fed by a handler wait for the next frame instead of
  // changing the list being walked.
  auto samples = std::move(pending_);
  pending_.clear();
  for (auto& s : samples) Apply(s);
}

// hovered_ is kept outermost first. Moving from A > B > C to A > B > D sends Exit to C and Enter
// to D, while A and B hear nothing.
void InputSystem::UpdateHover(Node* over, const PointerEvent& e) {
  std::vector<Node*> chain;
  for (Node* n = over; n; n = n->Parent()) chain.push_back(n);
  // Exit what the pointer left, deepest first; enter what it reached, outermost first.
  std::vector<NodeRef> still;
  for (auto it = hovered_.rbegin(); it != hovered_.rend(); ++it) {
    Node* n = NodeOf(*it);
    if (!n) continue;
    if (std::find(chain.begin(), chain.end(), n) == chain.end())
      SendPointer(n, PointerEventKind::Exit, e);
  }
  // Collected after the Exit events, so nodes destroyed by those handlers are left out.
  std::vector<Node*> old;
  for (auto& r : hovered_)
    if (Node* n = NodeOf(r)) old.push_back(n);
  hovered_.clear();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    hovered_.push_back((*it)->Ref());
    if (std::find(old.begin(), old.end(), *it) == old.end()) SendPointer(*it, PointerEventKind::Enter, e);
  }
}

void InputSystem::ExitAll(const PointerEvent& e) {
  // Emptied before sending, so handlers run with no hover recorded.
  auto list = std::move(hovered_);
  hovered_.clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Node* n = NodeOf(*it)) SendPointer(n, PointerEventKind::Exit, e);
}

void InputSystem::Apply(const Sample& s) {
  // The wheel leaves position, press and drag state untouched, so scrolling also works while a
  // button is held.
  if (s.kind == SampleKind::Wheel) {
    PointerEvent e;
    e.position = e.pressPosition = position_;
    e.scrollDelta = s.pos;
    Graphic* hit = RaycastTop(position_);
    e.hitNode = hit ? &hit->GetNode() : nullptr;
    SendPointer(FindHandler(e.hitNode, PointerEventKind::Scroll), PointerEventKind::Scroll, e);
    return;
  }
  // One pointer at a time: a second finger (or the mouse during a touch) is ignored.
  if (s.kind == SampleKind::Down) {
    if (held_) return;
    activeSource_ = s.source;
    activeButton_ = s.button;
  } else if (held_) {
    // With the left button held, a right release is dropped here and cannot end the left press.
    if (s.source != activeSource_ || (s.kind == SampleKind::Up && s.button != activeButton_)) return;
  } else if (s.kind == SampleKind::Up || s.source != 0) {
    return;  // nothing is down; only the mouse hovers
  }

  PointerEvent e;
  // Has to be taken before position_ is overwritten on the next line.
  e.delta = s.pos - position_;
  e.position = position_ = s.pos;
  e.pressPosition = pressPosition_;
  e.dragging = dragging_;
  e.button = held_ || s.kind == SampleKind::Down ? activeButton_ : PointerButton::Left;
  Graphic* hit = RaycastTop(s.pos);
  Node* over = hit ? &hit->GetNode() : nullptr;
  e.hitNode = over;

  switch (s.kind) {
    case SampleKind::Down: {
      held_ = true;
      pressedThisFrame_ = true;
      e.pressPosition = pressPosition_ = s.pos;
      // A finger may land far from the last position, and that jump is not movement.
      e.delta = {};
      // Enter goes out before Down, which matters for touch, where nothing was hovered before.
      UpdateHover(over, e);
      Node* down = FindHandler(over, PointerEventKind::Down, e.button);
      if (down) SendPointer(down, PointerEventKind::Down, e);
      bool left = e.button == PointerButton::Left;
      // If nothing takes Down, a left press belongs to the nearest Click handler, so widgets that
      // only click still work.
      Node* press = down ? down : left ? FindHandler(over, PointerEventKind::Click) : nullptr;
      press_ = press ? press->Ref() : NodeRef();
      // A BeginDrag handler anywhere up the chain wins over a nearer node that only takes Drag.
      Node* drag = left ? FindHandler(over, PointerEventKind::BeginDrag) : nullptr;
      if (left && !drag) drag = FindHandler(over, PointerEventKind::Drag);
      drag_ = drag ? drag->Ref() : NodeRef();
      dragging_ = false;
      eligibleForClick_ = left;
      return;
    }
    case SampleKind::Move: {
      UpdateHover(over, e);
      if (!held_) return;
      Node* drag = NodeOf(drag_);
      // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), which is
      // exactly 10 away. The same sample then also delivers the first Drag.
      if (drag && !dragging_ && (s.pos - pressPosition_).Length() >= dragThreshold) {
        dragging_ = e.dragging = true;
        SendPointer(drag, PointerEventKind::BeginDrag, e);
        // A drag taken by another node than the pressed one ends the press.
        Node* press = NodeOf(press_);
        // If the pressed node is itself the dragged one, it keeps its press and gets its Up on
        // release.
        if (press && press != drag) {
          SendPointer(press, PointerEventKind::Up, e);
          press_.reset();
          eligibleForClick_ = false;
        }
      }
      if (drag && dragging_) SendPointer(drag, PointerEventKind::Drag, e);
      return;
    }
    case SampleKind::Wheel:
      return;
    case SampleKind::Up: {
      // Cleared before any handler runs, so they already see the pointer as released. The order is
      // Drop, EndDrag, Up, Click.
      held_ = false;
      releasedThisFrame_ = true;
      activeSource_ = -1;
      if (dragging_) {
        if (Node* drop = FindHandler(over, PointerEventKind::Drop)) SendPointer(drop, PointerEventKind::Drop, e);
        if (Node* drag = NodeOf(drag_)) SendPointer(drag, PointerEventKind::EndDrag, e);
      }
      if (Node* press = NodeOf(press_)) {
        SendPointer(press, PointerEventKind::Up, e);
        // Clicks only if the nearest Click handler under the release point is the pressed node;
        // sliding off before release cancels it.
        if (eligibleForClick_ && FindHandler(over, PointerEventKind::Click) == press)
          SendPointer(press, PointerEventKind::Click, e);
      }
      press_.reset();
      drag_.reset();
      dragging_ = false;
      eligibleForClick_ = false;
      if (s.source != 0) ExitAll(e);  // a lifted finger hovers nothing
      return;
    }
  }
}

}  // namespace eng
