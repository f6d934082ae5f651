#pragma once
// One level of the story map: a band with a node view per slot. The map page copies the template
// once per level, places it and hands it its level.
#include <vector>

#include "engine/node.h"

namespace dungeon {

class MapNodeView;
struct StoryLevel;

class MapLevelView : public eng::ComponentOf<MapLevelView> {
 public:
  // One per slot, in slot order: the node views among the view's children.
  std::vector<MapNodeView*> mapNodeViews;
  // The level shown, set by the map page's build.
  const StoryLevel* data = nullptr;

  // Finds the node views (again, after a copy) and binds them.
  void Bind();
  void RemapNodes(const eng::NodeMap& map) override;
};

}  // namespace dungeon
