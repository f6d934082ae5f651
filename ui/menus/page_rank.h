#pragma once
// The ranking list of names and scores with its loading mark. The game has no ranking source of
// its own (the games service shows its leaderboards on its own screen), so the list stays empty
// and the loading mark shows.
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/sdl/page.h"
#include "ui/run/scroll_list.h"

namespace dungeon {

struct RankingEntry {
  std::string name;
  int score = 0;
};

class PageRank : public eng::ComponentOf<PageRank, Page> {
 public:
  // How far below the screen's top the list starts on a long screen.
  static constexpr float kLongScreenTop = -200;

  eng::Node* loading = nullptr;
  ScrollList* scrollList = nullptr;
  std::vector<RankingEntry> rankEntries;

  void OnInit() override;
  void OnOpen() override;
  // Empties the list and shows the loading mark.
  void ShowAll();
  void RenderItem(int index, eng::Node& item);
  // The close button: back to the start page when nothing else is open.
  void Back();
};

}  // namespace dungeon
