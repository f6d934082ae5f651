#pragma once
// Small null-safe steps the pages share: finding their widgets by binding name, showing and
// hiding, texts and pictures, the proficiency stars, and number texts.
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/widgets.h"

namespace dungeon::widgets {

// The widgets a page's node names in its bindings.
class Bound {
 public:
  explicit Bound(const eng::Node& node) : bindings_(node.GetComponent<eng::Bindings>()) {}
  eng::Node* Node(const std::string& name) const { return bindings_ ? bindings_->Get(name) : nullptr; }
  template <class T>
  T* Get(const std::string& name) const {
    return bindings_ ? bindings_->Get<T>(name) : nullptr;
  }
  // The button of that name, with the handler added to its clicks.
  eng::Button* Button(const std::string& name, std::function<void()> onClick) const;

 private:
  eng::Bindings* bindings_;
};

inline eng::Node* NodeOf(eng::Node* node) { return node; }
inline eng::Node* NodeOf(const eng::Component* c) { return c ? &c->GetNode() : nullptr; }

template <class T>
void Show(T* target, bool shown) {
  if (eng::Node* n = NodeOf(target)) n->SetActive(shown);
}
void SetText(eng::Text* text, std::string value);
// Shows the picture; an empty path draws nothing.
void SetSprite(eng::Image* image, const std::string& path);

// A row of three stars (children 0, 1, 2) for a proficiency row's star count: 1 lights only
// the middle star, 2 the outer two, 3 all of them; any other count hides the row.
void ShowStars(eng::Node* row, int stars);
// Whether star i of the row is shown for that count.
bool StarShown(int stars, int i);

// Moves the node (within its parent) by the least that keeps its rectangle, or that of the node
// measured (one of its children), inside the screen's canvas, margin canvas units from each edge;
// a rectangle larger than the screen keeps its top left.
void KeepOnScreen(eng::Node* node, float margin, const eng::Node* measured = nullptr);

// "1.5" for 1.5, "2" for 2.
std::string NumberText(float value);

}  // namespace dungeon::widgets
