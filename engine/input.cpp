#include "engine/input.h"

#include <algorithm>

#include "engine/canvas.h"

namespace eng {

InputSystem& Input() {
  static InputSystem input;
  return input;
}

namespace {

bool HandlesOnNode(Node* node, PointerEventKind kind) {
  for (auto& c : node->Components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && c->IsActiveAndEnabled() && h->HandlesPointer(kind)) return true;
  }
  return false;
}

Node* NodeOf(const NodeRef& ref) {
  auto n = ref.lock();
  return n && !n->IsDestroyed() ? n.get() : nullptr;
}

}  // namespace

bool SendPointer(Node* node, PointerEventKind kind, const PointerEvent& e) {
  if (!node) return false;
  NodePtr keep = node->Shared();
  bool any = false;
  for (size_t i = 0; i < node->Components().size(); ++i) {
    Component* c = node->Components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (h && c->IsActiveAndEnabled() && h->HandlesPointer(kind)) {
      h->OnPointer(kind, e);
      any = true;
    }
  }
  return any;
}

Node* FindHandler(Node* from, PointerEventKind kind) {
  for (Node* n = from; n; n = n->Parent())
    if (HandlesOnNode(n, kind)) return n;
  return nullptr;
}

void InputSystem::FeedDown(Vec2 screen, long source) { pending_.push_back({SampleKind::Down, screen, source}); }
void InputSystem::FeedMove(Vec2 screen, long source) { pending_.push_back({SampleKind::Move, screen, source}); }
void InputSystem::FeedUp(Vec2 screen, long source) { pending_.push_back({SampleKind::Up, screen, source}); }
void InputSystem::FeedWheel(Vec2 steps) { pending_.push_back({SampleKind::Wheel, steps, 0}); }

void InputSystem::HandleSdlEvent(const SDL_Event& e, int w, int h) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        FeedDown({float(e.button.x), float(e.button.y)}, 0);
      else
        FeedUp({float(e.button.x), float(e.button.y)}, 0);
      return;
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
      Vec2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
      long id = static_cast<long>(e.tfinger.fingerId) + 1;
      if (id == 0) id = 1;
      SampleKind k = e.type == SDL_FINGERDOWN ? SampleKind::Down : e.type == SDL_FINGERUP ? SampleKind::Up : SampleKind::Move;
      pending_.push_back({k, p, id});
      return;
    }
    default:
      return;
  }
}

void InputSystem::ProcessFrame() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  auto samples = std::move(pending_);
  pending_.clear();
  for (auto& s : samples) Apply(s);
}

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
  auto list = std::move(hovered_);
  hovered_.clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Node* n = NodeOf(*it)) SendPointer(n, PointerEventKind::Exit, e);
}

void InputSystem::Apply(const Sample& s) {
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
  } else if (held_) {
    if (s.source != activeSource_) return;
  } else if (s.kind == SampleKind::Up || s.source != 0) {
    return;  // nothing is down; only the mouse hovers
  }

  PointerEvent e;
  e.delta = s.pos - position_;
  e.position = position_ = s.pos;
  e.pressPosition = pressPosition_;
  e.dragging = dragging_;
  Graphic* hit = RaycastTop(s.pos);
  Node* over = hit ? &hit->GetNode() : nullptr;
  e.hitNode = over;

  switch (s.kind) {
    case SampleKind::Down: {
      held_ = true;
      pressedThisFrame_ = true;
      e.pressPosition = pressPosition_ = s.pos;
      e.delta = {};
      UpdateHover(over, e);
      Node* down = FindHandler(over, PointerEventKind::Down);
      if (down) SendPointer(down, PointerEventKind::Down, e);
      Node* press = down ? down : FindHandler(over, PointerEventKind::Click);
      press_ = press ? press->Ref() : NodeRef();
      Node* drag = FindHandler(over, PointerEventKind::BeginDrag);
      if (!drag) drag = FindHandler(over, PointerEventKind::Drag);
      drag_ = drag ? drag->Ref() : NodeRef();
      dragging_ = false;
      eligibleForClick_ = true;
      return;
    }
    case SampleKind::Move: {
      UpdateHover(over, e);
      if (!held_) return;
      Node* drag = NodeOf(drag_);
      if (drag && !dragging_ && (s.pos - pressPosition_).Length() >= dragThreshold) {
        dragging_ = e.dragging = true;
        SendPointer(drag, PointerEventKind::BeginDrag, e);
        // A drag taken by another node than the pressed one ends the press.
        Node* press = NodeOf(press_);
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
      held_ = false;
      releasedThisFrame_ = true;
      activeSource_ = -1;
      if (dragging_) {
        if (Node* drop = FindHandler(over, PointerEventKind::Drop)) SendPointer(drop, PointerEventKind::Drop, e);
        if (Node* drag = NodeOf(drag_)) SendPointer(drag, PointerEventKind::EndDrag, e);
      }
      if (Node* press = NodeOf(press_)) {
        SendPointer(press, PointerEventKind::Up, e);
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
