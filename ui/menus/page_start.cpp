#include "ui/menus/page_start.h"

#include "data/player_profile.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/social_mgr.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

void PageStart::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  bg = b.Node("bg");
  btn_endless = b.Button("btn_endless", [this] { OnBtnEndlessClick(); });
  btn_chapter = b.Button("btn_chapter", [this] { OnBtnChapterClick(); });
  btn_setting = widgets::NodeOf(b.Button("btn_setting", [this] { OnBtnSettingClick(); }));
  btn_leadBoard = widgets::NodeOf(b.Button("btn_leadBoard", [this] { OpenLeadBoard(); }));
  btn_share = widgets::NodeOf(b.Button("btn_share", [this] { Share(); }));
}

void PageStart::OnOpen() {
  TimerUtil::SetTimeOut(0.5f, [](float) { AudioManager::PlayBGM(UiTools::kMenuMusic, true); });
  App* app = App::Instance();
  // The chapter story is for returning players, and only in a build that has its story map.
  bool chapterStory = app && app->pageStoryMap;
  widgets::Show(btn_chapter, chapterStory && !PlayerProfile::GetInstance().IsNewPlayer());
  // Buttons of services and pages this build may lack are shown only where they lead somewhere.
  widgets::Show(btn_setting, app && app->pageSetting);
  bool social = SocialMgr::Instance() != nullptr;
  widgets::Show(btn_leadBoard, social);
  widgets::Show(btn_share, social);
}

void PageStart::OnBtnEndlessClick() {
  App* app = App::Instance();
  if (!app) return;
  // A new player's first run: the first hero on the first real difficulty, no hero page.
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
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

void PageStart::OpenLeadBoard() {
  if (SocialMgr* social = SocialMgr::Instance()) social->OpenLeadBoard();
}

void PageStart::Share() {
  if (SocialMgr* social = SocialMgr::Instance()) social->Share();
}

}  // namespace dungeon
