#pragma once
// The bag over the story map: a button that opens and closes the list of the hero's skill slots,
// each showing the skill it holds, nothing while it is open and empty, or the lock while it is not
// open yet. Opened and closed with the map.
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageStoryMapSkills : public eng::ComponentOf<PageStoryMapSkills, Page> {
 public:
  // From the page's bindings: "skillList" (each child a slot whose first child is its picture),
  // "btnOpenList", "btnCloseList".
  eng::Node* skillList = nullptr;
  eng::Node *btnOpenList = nullptr, *btnCloseList = nullptr;

  std::vector<eng::Image*> slotImages;
  bool listOpen = false;

  void OnInit() override;
  void OnOpen() override;
  void FixedUpdate(float dt) override;

  void OnBagClick();
  void OpenList();
  void CloseList();
  void UpdateList();
  // The picture of a slot not yet opened (the game page's, or the lock icon).
  static std::string LockTexture();
};

}  // namespace dungeon
