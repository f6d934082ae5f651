#pragma once
// The ranking list of names and scores. It shows what its source gives: on this computer the
// local leaderboards, one heading per board (its difficulty) with the kept scores best first and
// the player's own marked. Without a source, or with nothing kept, it says there are no scores.
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/sdl/page.h"
#include "ui/run/scroll_list.h"

namespace dungeon {

class LocalGamesService;

struct RankingEntry {
  // A kept score, a board's heading (its name in `name`) or the line of a board with no scores.
  enum class Kind { score, board, empty };
  std::string name;
  int score = 0;
  Kind kind = Kind::score;
  int place = 0;      // the place on its board; 0: the position in the list + 1
  bool mine = false;  // the player's own score
};

class PageRank : public eng::ComponentOf<PageRank, Page> {
 public:
  // How far below the screen's top the list starts on a long screen.
  static constexpr float kLongScreenTop = -200;
  static constexpr int kNoScoresText = 71602, kYouText = 71603;
  // Scores listed per board (the player's own is added when it is further down).
  static constexpr int kShownPerBoard = 10;

  eng::Node* loading = nullptr;
  eng::Node* empty = nullptr;  // shown when the list has nothing
  ScrollList* scrollList = nullptr;
  std::vector<RankingEntry> rankEntries;

  // What the page lists each time it shows; set by the game's services.
  static inline std::function<std::vector<RankingEntry>()> source;

  void OnInit() override;
  void OnOpen() override;
  // Fills the list from the source.
  void ShowAll();
  void RenderItem(int index, eng::Node& item);
  // The close button and Escape: back to the start page when nothing else is open.
  void Back();
  void Update(float dt) override;

  // The local games service's boards, in order, each under the name of its difficulty.
  static std::vector<RankingEntry> LocalBoards(const LocalGamesService& games, const std::vector<std::string>& boardIds);
};

}  // namespace dungeon
