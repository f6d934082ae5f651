#pragma once
// One node of the story map: its picture keeps its own look every frame (grey once skipped, the
// finished picture once played, enlarged while it can be entered), and a press on an enterable node
// records the choice in the map and plays it: a battle room, or the event page of a gift, a trader,
// a dialogue or a campfire.
#include <string>
#include <vector>

#include "data/place_tables.h"
#include "engine/shapes.h"
#include "engine/widgets.h"

namespace dungeon {

class ChapterRunManager;
struct StoryNode;

class MapNodeView : public eng::ComponentOf<MapNodeView> {
 public:
  static constexpr float kEnterScale = 1.5f;
  // How far the pictures of the middle levels stray from their slot's centre.
  static constexpr int kScatterX = 20, kScatterY = 50;

  // The node's plate (the child "image"), the press target, and the picture of its kind on it (the
  // plate's child "icon").
  eng::Image* image = nullptr;
  eng::Image* icon = nullptr;
  int level = 0;
  int idx = 0;
  // The link lines that end in this node (filled and emptied by the map page).
  std::vector<eng::LineRenderer*> connectIn;
  eng::Vec2 baseSize{130, 130};

  // Finds the pictures and binds the press to OnClick (again after a copy).
  void Bind();
  void RemapNodes(const eng::NodeMap& map) override;
  void Update(float dt) override;
  // The node this view shows in the running chapter, or none (an empty slot, no chapter run).
  StoryNode* Data() const;
  // Shows the picture of the node's kind, in colour.
  void SetPicture(const std::string& path);
  // The picture at the slot's centre, or (scattered) a little off it at random.
  void RePos(bool scattered);
  void OnClick();

  // A campfire's three rewards to choose from: the chapter's two fixed ones and one of its third kind
  // drawn among those the hero can take. Rows that do not exist are left out.
  static std::vector<RewardEventRow> FireRewards(const ChapterRunManager& run);

 private:
  static void OpenGiftNode(ChapterRunManager& run);
  static void OpenTraderNode(ChapterRunManager& run);
  static void OpenDialogNode(ChapterRunManager& run);
  static void OpenFireNode(ChapterRunManager& run);
};

}  // namespace dungeon
