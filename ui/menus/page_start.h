#pragma once
// The first menu: the game's title and the two stories, endless and chapter, plus the settings,
// the achievements, the ranking, the leaderboard, sharing and the credits link where this build
// has them. A new player's endless button goes straight into a first run with the first hero;
// everyone else chooses on the hero page.
#include <functional>
#include <string>
#include <string_view>

#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageStart : public eng::ComponentOf<PageStart, Page> {
 public:
  static constexpr int kFirstRunDifficulty = 1;

  // The only addresses the page opens: fixed https pages of the game's credits.
  static constexpr std::string_view kCreditsUrl = "https://game-icons.net/";
  static bool IsAllowedUrl(std::string_view url);

  // From the page's bindings: "bg", "btn_endless", "btn_chapter", and the optional
  // "btn_setting", "btn_achievement", "btn_rank", "btn_leadBoard", "btn_share", "btn_url" (which
  // opens the page's "url" setting).
  eng::Node* bg = nullptr;
  eng::Button *btn_endless = nullptr, *btn_chapter = nullptr;
  eng::Node *btn_setting = nullptr, *btn_achievement = nullptr, *btn_rank = nullptr, *btn_leadBoard = nullptr,
            *btn_share = nullptr, *btn_url = nullptr;
  std::string url;

  // How an address reaches the platform (the system's browser; tests replace it). Answers
  // whether it was handed over.
  static inline std::function<bool(const std::string&)> urlOpener;

  void OnInit() override;
  void OnOpen() override;
  void OnBtnEndlessClick();
  void OnBtnChapterClick();
  void OnBtnSettingClick();
  // The achievement list in this page's place; closing it opens this page again.
  void OpenAchievements();
  void OpenRank();
  void OpenLeadBoard();
  void Share();
  // Refused (logged) unless the address is one of the allowed ones.
  void OpenUrl(const std::string& address);
};

}  // namespace dungeon
