#pragma once
// The node tree: named nodes with ordered children, an active flag, a rectangle transform
// and components. Nodes are shared-owned by their parent (or by the scene when top-level);
// everyone else keeps a NodeRef, which goes empty when the node is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace eng {

class Node;
class Component;
using NodePtr = std::shared_ptr<Node>;
using NodeRef = std::weak_ptr<Node>;
// Original node -> its copy, handed to components while a tree is cloned.
using NodeMap = std::unordered_map<const Node*, Node*>;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  // Once, the first time the component becomes active and enabled (before OnEnable).
  virtual void Awake() {}
  // Once, before the first Update.
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void FixedUpdate(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // When the node is destroyed (only for components that were awoken).
  virtual void OnDestroy() {}

  // Copying for Node::Clone. References to nodes inside the copied tree are re-pointed in RemapNodes.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual void RemapNodes(const NodeMap& /*map*/) {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
};

// Base for concrete components: gives them a copying CloneComponent.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Re-points a node reference held by a component when its target was copied along.
void Remap(NodeRef& ref, const NodeMap& map);
template <class T>
void Remap(T*& component, const NodeMap& map);

class Node : public std::enable_shared_from_this<Node> {
 public:
  static NodePtr Create(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  NodeRef Ref() { return weak_from_this(); }
  NodePtr Shared() { return shared_from_this(); }

  // ----- hierarchy
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  // Nothing when the index is out of range.
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<NodePtr>& Children() const { return children_; }
  // Appends (or inserts at index) a child, taking it from its old parent or the scene.
  Node* AddChild(NodePtr child, int index = -1);
  // Moves this node under parent (nothing: to the scene's top level). keepWorldPosition keeps
  // where it is on screen; its local scale and rotation stay as they are.
  void SetParent(Node* parent, bool keepWorldPosition = false);
  // Takes the node out of its parent (or the scene); the caller owns it afterwards.
  NodePtr Detach();
  // The direct child of that name, or nothing.
  Node* FindChild(std::string_view name) const;
  // A path of child names separated by "/" ("Buttons/btn_endless"), or nothing.
  Node* Find(std::string_view path) const;
  // The first node of that name below this one, breadth first.
  Node* FindDescendant(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsDescendantOf(const Node* ancestor) const;
  Node* Root();

  // ----- active flag
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Destroys at the end of the frame; hidden and inert from now on.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  // Survives scene changes (top-level nodes only).
  void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }
  bool DontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  // ----- rectangle transform (y-up, units of the canvas)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Where the pivot sits relative to the anchors' reference point.
  Vec2 anchoredPosition{};
  // Size beyond the span of the anchors (the plain size when both anchors coincide).
  Vec2 sizeDelta{100, 100};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise

  Vec2 RectSize() const;
  void SetRectSize(Vec2 size);
  // The rectangle in the node's own space (pivot at the origin).
  Rect GetRect() const;
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);
  Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
  void SetWorldPosition(Vec2 p);
  Affine LocalMatrix() const { return Affine::TRS(LocalPosition(), rotation, scale); }
  Affine WorldMatrix() const;
  Vec2 LocalToWorld(Vec2 p) const { return WorldMatrix().Apply(p); }
  Vec2 WorldToLocal(Vec2 p) const { return WorldMatrix().Inverse().Apply(p); }
  // The product of the scales up the tree (ignores rotation).
  Vec2 LossyScale() const;
  // A node whose world transform is its own (the root of a screen canvas): parents are ignored.
  void SetWorldRoot(bool worldRoot) { worldRoot_ = worldRoot; }
  bool IsWorldRoot() const { return worldRoot_; }
  // Stretches the node over its parent's rectangle.
  void StretchToParent();

  // ----- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this node and below, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive || !parent_ || parent_->ActiveInHierarchy()) CollectComponents(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // A deep copy (components included, references inside the tree re-pointed), not placed anywhere.
  NodePtr Clone() const;

  // Brings Awake/OnEnable/OnDisable of this subtree in line with what is active now.
  void RefreshActivation();

 private:
  explicit Node(std::string name) : name_(std::move(name)) {}
  friend class Scene;
  Component* Attach(std::unique_ptr<Component> c);
  // Takes the node out of its parent or the scene without activation callbacks.
  NodePtr Unlink();
  Vec2 AnchorReference() const;
  Rect ParentRect() const;
  NodePtr CloneInto(NodeMap& map) const;
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectComponents(out, includeInactive);
  }

  std::string name_;
  Node* parent_ = nullptr;
  bool inScene_ = false;  // a top-level node of the scene
  std::vector<NodePtr> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
  bool worldRoot_ = false;
};

template <class T>
void Remap(T*& component, const NodeMap& map) {
  if (!component) return;
  auto it = map.find(&component->GetNode());
  if (it == map.end()) return;
  // The copy of a node holds copies of its components in the same order.
  const auto& from = component->GetNode().Components();
  const auto& to = it->second->Components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == component) {
      component = dynamic_cast<T*>(to[i].get());
      return;
    }
}

// The top-level nodes of the running game, updated every frame in order.
class Scene {
 public:
  Node* Add(NodePtr node);
  const std::vector<NodePtr>& Roots() const { return roots_; }
  Node* FindRoot(std::string_view name) const;
  // Every active node, top-level order then depth first (a snapshot; safe to change the tree meanwhile).
  std::vector<NodePtr> ActiveNodes() const;
  // Calls Start (once) and then fn on every live component of every active node, in tree order.
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn) {
    for (auto& n : ActiveNodes()) {
      for (size_t i = 0; i < n->components_.size(); ++i) {
        if (!n->ActiveInHierarchy() || n->destroyed_) break;
        Component* c = n->components_[i].get();
        if (!c->live_) continue;
        if (!c->started_) {
          c->started_ = true;
          c->Start();
          if (!c->live_) continue;
        }
        fn(*c);
      }
    }
  }
  // Removes the nodes destroyed during the frame.
  void FlushDestroyed();
  // Drops every top-level node except those kept across scene changes.
  void Clear(bool keepDontDestroyOnLoad = true);

 private:
  friend class Node;
  void Remove(Node* node);
  void QueueDestroy(Node* node) { destroyQueue_.push_back(node->Ref()); }
  std::vector<NodePtr> roots_;
  std::vector<NodeRef> destroyQueue_;
};

// The process-wide scene.
Scene& CurrentScene();

}  // namespace eng
