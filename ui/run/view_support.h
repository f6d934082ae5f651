#pragma once
// Small steps the in-run pages and views share: binding widgets by name, showing and hiding them,
// and where things are for the run.
#include <string>

#include "engine/prefab.h"
#include "engine/widgets.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon::view {

// The red of critical numbers and of a struck picture.
constexpr eng::Color kRed{1, 0.25f, 0.2f, 1};

// The bound node or the component of that type on it; stays none without it.
template <class T>
void Bind(const eng::Bindings* b, const char* name, T*& field) {
  if constexpr (std::is_same_v<T, eng::Node>) field = b ? b->Get(name) : nullptr;
  else field = b ? b->Get<T>(name) : nullptr;
}

inline void Show(eng::Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
template <class W>
void Show(W* w, bool shown) {
  if (w) w->GetNode().SetActive(shown);
}
template <class W>
void SetText(W* t, const std::string& s) {
  if (t) t->SetText(s);
}
template <class W>
const eng::Node* NodeOf(const W* w) {
  return w ? &w->GetNode() : nullptr;
}
inline Vec3 PosOf(const eng::Node* n) { return n ? EffectComponent::ToVec3(n->WorldPosition()) : Vec3{}; }

}  // namespace dungeon::view
