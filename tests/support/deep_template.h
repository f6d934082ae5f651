#pragma once
// Templates nested far beyond what the game reads, for the tests of the nesting limit.
#include <string>

namespace dungeon::fake {

// A template `levels` deep: nodes inside nodes, or arrays inside arrays in its props.
inline std::string NestedTemplate(int levels, bool inProps) {
  std::string open = inProps ? R"({"name": "Deep", "props": {"keys": )" : "";
  std::string close = inProps ? "}}" : "";
  for (int i = 0; i < levels; ++i) {
    open += inProps ? "[" : R"({"name": "n", "children": [)";
    close.insert(0, inProps ? "]" : "]}");
  }
  if (!inProps) open += R"({"name": "leaf"})";
  return open + close;
}

}  // namespace dungeon::fake
