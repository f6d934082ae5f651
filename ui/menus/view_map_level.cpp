/*
 * Gathers and binds the node views among a level view's direct children; remapping points that
 * list at the mapped nodes and drops the data.
 */
#include "ui/menus/view_map_level.h"

#include "ui/menus/view_map_node.h"

namespace dungeon {

void MapLevelView::Bind() {
  mapNodeViews.clear();
  for (const auto& child : GetNode().Children())
    if (auto* view = child->GetComponent<MapNodeView>()) {
      view->Bind();
      mapNodeViews.push_back(view);
    }
}

void MapLevelView::RemapNodes(const eng::NodeMap& map) {
  for (auto*& view : mapNodeViews) eng::Remap(view, map);
  data = nullptr;
}

}  // namespace dungeon
