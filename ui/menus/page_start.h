#pragma once
// The first menu: the game's title and the two stories, endless and chapter, plus the settings,
// the leaderboard and sharing where this build has them. A new player's endless button goes
// straight into a first run with the first hero; everyone else chooses on the hero page.
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageStart : public eng::ComponentOf<PageStart, Page> {
 public:
  static constexpr int kFirstRunDifficulty = 1;

  // From the page's bindings: "bg", "btn_endless", "btn_chapter", and the optional
  // "btn_setting", "btn_leadBoard", "btn_share".
  eng::Node* bg = nullptr;
  eng::Button *btn_endless = nullptr, *btn_chapter = nullptr;
  eng::Node *btn_setting = nullptr, *btn_leadBoard = nullptr, *btn_share = nullptr;

  void OnInit() override;
  void OnOpen() override;
  void OnBtnEndlessClick();
  void OnBtnChapterClick();
  void OnBtnSettingClick();
  void OpenLeadBoard();
  void Share();
};

}  // namespace dungeon
