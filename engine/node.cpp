/*
 * Keeps a tree of shared-owned nodes, the scene that holds its top level, and the component
 * callbacks that follow from changes to either. Moves go through Unlink, which leaves a node with
 * neither parent nor scene slot, and then through AddChild or Scene::Add, which give it a new
 * owner. Changes of place or active flag end in RefreshActivation, which compares each component's
 * recorded live_ with what it should be and notifies on a difference. Destruction is delayed:
 * Destroy switches the node off and queues a weak reference, and Scene::FlushDestroyed later drops
 * the owner's pointer.
 */
#include "engine/node.h"

#include <algorithm>
#include <deque>

namespace eng {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->RefreshActivation();
}

// A reference to a node outside the copied tree has no entry in the map and keeps pointing at the
// original.
void Remap(NodeRef& ref, const NodeMap& map) {
  auto n = ref.lock();
  if (!n) return;
  auto it = map.find(n.get());
  if (it != map.end()) ref = it->second->Ref();
}

NodePtr Node::Create(std::string name) { return NodePtr(new Node(std::move(name))); }

// The last shared pointer is already gone here, so shared_from_this throws; an OnDestroy handler
// must not call Detach, SetParent or anything else that needs it.
Node::~Node() {
  for (auto& c : components_)
    if (c->awoken_) c->OnDestroy();
  // Children go first-owned-first-freed; clear their back pointers so they never reach us.
  for (auto& ch : children_) ch->parent_ = nullptr;
}

// ------------------------------------------------------------------ hierarchy

Node* Node::AddChild(NodePtr child, int index) {
  // Taking in itself or an ancestor would close a loop of owning pointers and make the walks up
  // parent_ endless.
  if (!child || child.get() == this || IsDescendantOf(child.get())) return nullptr;
  Node* raw = child.get();
  // Unlinking does not refresh activation, so a component that is live in both the old and the new
  // place gets no OnDisable and OnEnable pair. It also comes before the index is used: with
  // children a, b, c, AddChild(a, 1) gives b, a, c.
  NodePtr keep = raw->Unlink();
  raw->parent_ = this;
  if (index < 0 || static_cast<size_t>(index) >= children_.size())
    children_.push_back(std::move(keep));
  else
    children_.insert(children_.begin() + index, std::move(keep));
  raw->RefreshActivation();
  return raw;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  // A null parent is skipped just when the node is already top-level; one that is in no scene yet
  // still goes on to be added.
  if (parent == parent_ && (parent || inScene_)) return;
  // Read before the move, because it depends on the chain of parents.
  Vec2 world = WorldPosition();
  NodePtr self = shared_from_this();
  if (parent)
    parent->AddChild(self);
  else {
    Detach();
    CurrentScene().Add(self);
  }
  if (keepWorldPosition) SetWorldPosition(world);
}

NodePtr Node::Unlink() {
  // Holds the node while its owner's pointer is erased, which may be the last one.
  NodePtr self = shared_from_this();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    parent_ = nullptr;
  } else if (inScene_) {
    CurrentScene().Remove(this);
  }
  return self;
}

NodePtr Node::Detach() {
  NodePtr self = Unlink();
  RefreshActivation();
  return self;
}

Node* Node::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// For "a/b" the loop looks up "a", then "b" from position 2, and ends when start reaches 4. An
// empty segment, as after a trailing slash, looks for a child with an empty name.
Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  size_t start = 0;
  while (n && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    n = n->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindDescendant(std::string_view name) const {
  std::deque<const Node*> queue{this};
  while (!queue.empty()) {
    const Node* n = queue.front();
    queue.pop_front();
    for (auto& c : n->children_) {
      // Names are compared as children are queued, and the starting node itself is not compared.
      if (c->name_ == name) return c.get();
      queue.push_back(c.get());
    }
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts the siblings left after removal, and negative or too large values mean last.
// Top-level nodes are left where they are, and no callbacks run.
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  NodePtr self = shared_from_this();
  v.erase(std::remove(v.begin(), v.end(), self), v.end());
  if (index < 0 || static_cast<size_t>(index) >= v.size())
    v.push_back(self);
  else
    v.insert(v.begin() + index, self);
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// ------------------------------------------------------------------ active flag

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (destroyed_ && active) return;
  if (active_ == active) return;
  active_ = active;
  RefreshActivation();
}

void Node::Destroy() {
  if (destroyed_) return;
  // OnDisable handlers run in here, while IsDestroyed still answers false. Afterwards
  // SetActive(true) is refused, so the node cannot come back.
  SetActive(false);
  destroyed_ = true;
  CurrentScene().QueueDestroy(this);
}

void Node::RefreshActivation() {
  bool nodeLive = ActiveInHierarchy() && !destroyed_;
  // Components may add components or children while being notified: index, do not iterate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    bool live = nodeLive && c->enabled_;
    if (live == c->live_) continue;
    // Recorded before the callbacks, so that a nested refresh started by one of them does not
    // notify this component again for the same change.
    c->live_ = live;
    if (live) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have switched the component off again, and the nested refresh has then cleared
      // live_.
      if (c->live_) c->OnEnable();
    } else {
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    // A callback may take the child out of the tree, so a shared pointer keeps it through its own
    // refresh.
    NodePtr keep = children_[i];
    keep->RefreshActivation();
  }
}

Component* Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set first because the refresh below may run Awake and OnEnable, which can ask for GetNode,
  // before AddComponent returns.
  raw->node_ = this;
  components_.push_back(std::move(c));
  RefreshActivation();
  return raw;
}

// ------------------------------------------------------------------ rectangle transform

Rect Node::ParentRect() const { return parent_ && !worldRoot_ ? parent_->GetRect() : Rect{}; }

Vec2 Node::RectSize() const {
  Rect pr = ParentRect();
  // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 * 0.5
  // + 10 = 110. SetRectSize solves the same equation for sizeDelta.
  return pr.Size().Scaled(anchorMax - anchorMin) + sizeDelta;
}

void Node::SetRectSize(Vec2 size) { sizeDelta = size - ParentRect().Size().Scaled(anchorMax - anchorMin); }

Rect Node::GetRect() const {
  Vec2 size = RectSize();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point between the two anchors, chosen by the pivot, in the parent's space. In a 200 by 100
// parent with a centred pivot, both anchors at (1, 1) give (100, 50), its upper right corner.
Vec2 Node::AnchorReference() const {
  if (worldRoot_) return {};
  Rect pr = ParentRect();
  Vec2 amin = pr.Min() + pr.Size().Scaled(anchorMin);
  Vec2 amax = pr.Min() + pr.Size().Scaled(anchorMax);
  return amin + (amax - amin).Scaled(pivot);
}

Vec2 Node::LocalPosition() const { return AnchorReference() + anchoredPosition; }

void Node::SetLocalPosition(Vec2 p) { anchoredPosition = p - AnchorReference(); }

Affine Node::WorldMatrix() const {
  Affine local = LocalMatrix();
  if (worldRoot_ || !parent_) return local;
  return parent_->WorldMatrix() * local;
}

void Node::SetWorldPosition(Vec2 p) {
  if (worldRoot_ || !parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(parent_->WorldToLocal(p));
}

Vec2 Node::LossyScale() const {
  Vec2 s = scale;
  if (worldRoot_) return s;
  for (const Node* n = parent_; n; n = n->parent_) {
    s = s.Scaled(n->scale);
    // The world root's own scale is counted before the walk stops, as in WorldMatrix.
    if (n->worldRoot_) break;
  }
  return s;
}

void Node::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

// ------------------------------------------------------------------ cloning

NodePtr Node::CloneInto(NodeMap& map) const {
  NodePtr copy(new Node(name_));
  // Entered before components and children are copied; Clone needs the finished map for its second
  // pass.
  map[this] = copy.get();
  copy->active_ = active_;
  copy->anchorMin = anchorMin;
  copy->anchorMax = anchorMax;
  copy->pivot = pivot;
  copy->anchoredPosition = anchoredPosition;
  copy->sizeDelta = sizeDelta;
  copy->scale = scale;
  copy->rotation = rotation;
  copy->worldRoot_ = worldRoot_;
  for (auto& c : components_) {
    auto cc = c->CloneComponent();
    cc->node_ = copy.get();
    cc->awoken_ = cc->live_ = cc->started_ = false;
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : children_) {
    NodePtr cc = ch->CloneInto(map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

NodePtr Node::Clone() const {
  NodeMap map;
  NodePtr copy = CloneInto(map);
  // References can point anywhere in the tree, so they are re-pointed once every node is copied,
  // and before activation lets Awake use them.
  for (auto& [from, to] : map)
    for (auto& c : to->components_) c->RemapNodes(map);
  copy->RefreshActivation();
  return copy;
}

// ------------------------------------------------------------------ scene

Node* Scene::Add(NodePtr node) {
  if (!node) return nullptr;
  Node* raw = node.get();
  raw->Unlink();
  raw->inScene_ = true;
  roots_.push_back(std::move(node));
  raw->RefreshActivation();
  return raw;
}

void Scene::Remove(Node* node) {
  node->inScene_ = false;
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](const NodePtr& n) { return n.get() == node; }),
               roots_.end());
}

Node* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

std::vector<NodePtr> Scene::ActiveNodes() const {
  std::vector<NodePtr> out;
  std::vector<Node*> stack;
  // Pushed in reverse, so that the stack hands nodes out in sibling order. Skipping an inactive
  // node skips its subtree too.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->active_ || n->destroyed_) continue;
    out.push_back(n->shared_from_this());
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

void Scene::FlushDestroyed() {
  // Taken over first, so nodes destroyed by callbacks during the loop queue for the next flush.
  // Nodes already freed fail to lock.
  auto queue = std::move(destroyQueue_);
  destroyQueue_.clear();
  for (auto& ref : queue)
    if (auto n = ref.lock()) n->Detach();
}

void Scene::Clear(bool keepDontDestroyOnLoad) {
  std::vector<NodePtr> keep, drop;
  for (auto& r : roots_) (keepDontDestroyOnLoad && r->dontDestroyOnLoad_ ? keep : drop).push_back(r);
  // The new list is in place before the dropped nodes are freed, so OnDestroy handlers that look
  // at the scene do not meet them.
  roots_ = std::move(keep);
  for (auto& r : drop) r->inScene_ = false;
  drop.clear();
  destroyQueue_.clear();
}

Scene& CurrentScene() {
  static Scene scene;
  return scene;
}

}  // namespace eng
