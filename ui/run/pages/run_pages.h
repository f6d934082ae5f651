#pragma once
// Makes the pages that open during a run (death, level-up, dialogue, message box) known to templates.
#include "engine/prefab.h"

namespace dungeon {

// A page type that templates name by `type` and that takes nothing from its JSON.
template <class T>
void RegisterPageType(const char* type) {
  eng::RegisterComponentType(type, [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<T>();
  });
}

// A page laid over the run: it hides and holds the whole window while it is open.
template <class T>
void RegisterRunPageType(const char* type) {
  eng::RegisterComponentType(type, [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<T>()->coversWindow = true;
  });
}

void RegisterRunPages();

}  // namespace dungeon
