/*
 * Connects the two story buttons and starts the menu music shortly after opening. Either button
 * sets the story type on App and leads to the hero page, except that a new player's endless click
 * starts a story directly.
 */
#include "shell/sdl/start_page.h"

#include "data/player_profile.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"

namespace dungeon {

void StartPage::OnInit() {
  // The base call sets hasInit. Without it each Open would run this again and add the listeners
  // twice, so one click would act twice.
  Page::OnInit();
  if (auto* b = GetNode().GetComponent<eng::Bindings>()) {
    btn_endless = b->Get<eng::Button>("btn_endless");
    btn_chapter = b->Get<eng::Button>("btn_chapter");
  }
  if (btn_endless) btn_endless->onClick.AddListener([this] { OnBtnEndlessClick(); });
  if (btn_chapter) btn_chapter->onClick.AddListener([this] { OnBtnChapterClick(); });
}

void StartPage::OnOpen() {
  // The callback captures nothing, so it does not depend on this page still existing when it
  // fires.
  TimerUtil::SetTimeOut(0.5f, [](float) { AudioManager::PlayBGM("music/bgm1.ogg", true); });
}

void StartPage::OnBtnEndlessClick() {
  App* app = App::Instance();
  if (!app) return;
  // This path returns early: it neither closes the page here nor sets storyType, leaving both to
  // StartNewStory's side.
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
    app->StartNewStory(UiTools::kDefaultHero, 1);
    return;
  }
  app->storyType = StoryType::endless;
  Close();
  if (app->pageHero) app->pageHero->Open();
}

void StartPage::OnBtnChapterClick() {
  App* app = App::Instance();
  if (!app) return;
  Close();
  app->storyType = StoryType::chapter;
  if (app->pageHero) app->pageHero->Open();
}

}  // namespace dungeon
