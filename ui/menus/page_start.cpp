/*
 * Binds the first menu's buttons once, decides at each opening which of them lead somewhere, and
 * passes each click on to a page or a service. The hero page and the achievement list take this
 * page's place, while the settings and the ranking open without closing it. The choice of story
 * travels through the app's storyType, which is set before the hero page opens. The credits link
 * is checked against one fixed list twice, when its button is shown and again when it is opened.
 */
#include "ui/menus/page_start.h"

#include <SDL2/SDL_misc.h>

#include <array>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/prefab.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/social_mgr.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/menus/page_achievement.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

constexpr std::array kAllowedUrls = {PageStart::kCreditsUrl};

// The system's browser; nothing in a headless game.
bool OpenInBrowser(const std::string& address) {
  // A missing engine counts as headless: the address is only logged and the answer is false.
  if (eng::Engine* engine = eng::Engine::Instance(); !engine || engine->Headless()) {
    eng::LogInfo("Not opened without a screen: " + address);
    return false;
  }
  // SDL answers 0 on success and -1 on failure.
  if (SDL_OpenURL(address.c_str()) != 0) {
    eng::LogWarning("Could not open " + address);
    return false;
  }
  return true;
}

}  // namespace

bool PageStart::IsAllowedUrl(std::string_view address) {
  // Whole strings are compared, so the credits address with a path added or its last slash missing
  // is not allowed.
  for (std::string_view allowed : kAllowedUrls)
    if (address == allowed) return true;
  return false;
}

void PageStart::OnInit() {
  Page::OnInit();
  if (auto* p = GetNode().GetComponent<eng::Properties>()) url = p->GetString("url", url);
  widgets::Bound b(GetNode());
  bg = b.Node("bg");
  btn_endless = b.Button("btn_endless", [this] { OnBtnEndlessClick(); });
  btn_chapter = b.Button("btn_chapter", [this] { OnBtnChapterClick(); });
  btn_setting = widgets::NodeOf(b.Button("btn_setting", [this] { OnBtnSettingClick(); }));
  btn_achievement = widgets::NodeOf(b.Button("btn_achievement", [this] { OpenAchievements(); }));
  btn_rank = widgets::NodeOf(b.Button("btn_rank", [this] { OpenRank(); }));
  btn_leadBoard = widgets::NodeOf(b.Button("btn_leadBoard", [this] { OpenLeadBoard(); }));
  btn_share = widgets::NodeOf(b.Button("btn_share", [this] { Share(); }));
  // The click reads url at that moment, so a value changed after OnInit is the one opened.
  btn_url = widgets::NodeOf(b.Button("btn_url", [this] { OpenUrl(url); }));
}

void PageStart::OnOpen() {
  // The callback captures nothing of the page, so the menu music starts even when the page closes
  // within the half second.
  TimerUtil::SetTimeOut(0.5f, [](float) { AudioManager::PlayBGM(UiTools::kMenuMusic, true); });
  App* app = App::Instance();
  // The chapter story is for returning players, and only in a build that has its story map.
  bool chapterStory = app && app->pageStoryMap;
  widgets::Show(btn_chapter, chapterStory && !PlayerProfile::GetInstance().IsNewPlayer());
  // Buttons of services and pages this build may lack are shown only where they lead somewhere.
  widgets::Show(btn_setting, app && app->pageSetting);
  widgets::Show(btn_achievement, app && app->pageAchievement);
  widgets::Show(btn_rank, app && app->pageRank);
  widgets::Show(btn_url, IsAllowedUrl(url));
  SocialMgr* social = SocialMgr::Instance();
  widgets::Show(btn_leadBoard, social && social->HasGamesService());
  widgets::Show(btn_share, social && social->CanShare());
}

void PageStart::OnBtnEndlessClick() {
  App* app = App::Instance();
  if (!app) return;
  // A new player's first run: the first hero on the first real difficulty, no hero page.
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
    // Returns before storyType is set and the page closed: those steps belong to the way through
    // the hero page.
    app->StartNewStory(UiTools::kDefaultHero, kFirstRunDifficulty);
    return;
  }
  app->storyType = StoryType::endless;
  Close();
  if (app->pageHero) app->pageHero->Open();
}

void PageStart::OnBtnChapterClick() {
  App* app = App::Instance();
  if (!app) return;
  Close();
  app->storyType = StoryType::chapter;
  if (app->pageHero) app->pageHero->Open();
}

void PageStart::OnBtnSettingClick() {
  if (App* app = App::Instance(); app && app->pageSetting) app->pageSetting->Open();
}

void PageStart::OpenAchievements() {
  // The list takes this page's place and brings it back when it closes.
  App* app = App::Instance();
  // Null without an app, without the page, or when the page is of another type; this page then
  // stays open.
  auto* list = app ? dynamic_cast<PageAchievement*>(app->pageAchievement) : nullptr;
  if (!list) return;
  list->Show(this);
  Close(true);
}

void PageStart::OpenRank() {
  if (App* app = App::Instance(); app && app->pageRank) app->pageRank->Open();
}

void PageStart::OpenLeadBoard() {
  if (SocialMgr* social = SocialMgr::Instance()) social->OpenLeadBoard();
}

void PageStart::Share() {
  if (SocialMgr* social = SocialMgr::Instance()) social->Share();
}

void PageStart::OpenUrl(const std::string& address) {
  // OnOpen hides the button for such an address, but this method is public and can be called
  // without the button.
  if (!IsAllowedUrl(address)) {
    eng::LogError("Address refused: " + address);
    return;
  }
  if (urlOpener)
    urlOpener(address);
  else
    OpenInBrowser(address);
}

}  // namespace dungeon
