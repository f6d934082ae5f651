#pragma once
// Every achievement of the table with its progress, up to three stars and the done mark, and
// the count of completed ones. Returns to the page it was opened from.
#include <vector>

#include "data/progress_tables.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"
#include "ui/run/scroll_list.h"

namespace dungeon {

// What an achievement's row shows for its progress: the stars earned, the next target and
// whether it is done.
struct AchievementStage {
  int stars = 0;
  int target = 0;
  bool done = false;
  bool operator==(const AchievementStage&) const = default;
  static AchievementStage Of(int progress, int goal, const std::vector<int>& starThresholds);
};

class PageAchievement : public eng::ComponentOf<PageAchievement, Page> {
 public:
  static constexpr int kResetQuestion = 71501;

  ScrollList* scrollList = nullptr;
  eng::Text* proValue = nullptr;
  IPage* returnPage = nullptr;

  // Opens the page; closing it opens fromPage again.
  void Show(IPage* fromPage);
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  // Clears every achievement's progress and draws the list again.
  void Reset();
  // The reset button: asks first.
  void OnResetClick();
  void RenderItem(int index, eng::Node& item);

 private:
  void Redraw();
};

}  // namespace dungeon
