#pragma once
// The real game scene on the shipped tables, headless, with the stored preferences in a data
// folder of the test's own: the game can be shut down and started again on the same folder.
// Taps go through the pointer input at a widget's place on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run/card_factory.h"
#include "data/player_profile.h"
#include "data/tables.h"
#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/prefab.h"
#include "run/buff_factory.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ads_manager.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/language_manager.h"
#include "shell/main_queue.h"
#include "shell/sdl/game_host.h"
#include "shell/sdl/localized_font.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "support/temp_folder.h"
#include "ui/menus/page_hero.h"
#include "ui/menus/page_start.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_scene.h"
#include "ui/run/pages/page_die.h"
#include "ui/run/pages/page_level_up.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/game_session.h"
#include "ui/ui.h"

namespace dungeon {

// The game in Chinese for the holder's life (set before the game starts).
struct InChinese {
  InChinese() { LanguageManager::SetOverride(Language::Chinese); }
  ~InChinese() {
    LanguageManager::SetOverride(std::nullopt);
    LanguageManager::ResetForTests();
  }
};

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    RunManager::SetSeedSourceForTests([next = 500]() mutable { return next++; });
  }
  void TearDown() override {
    ShutDown();
    ResetAll();
  }

  // Starts the game on the data folder as the program does (its preferences, services and the
  // game scene), then the shell's first frame.
  void Boot() {
    ASSERT_NO_FATAL_FAILURE(MakeSession());
    Step();
    ASSERT_NE(App::Instance(), nullptr);
    ConnectEffects();
  }
  // The game built as the program builds it, on the data folder, before its first frame.
  void MakeSession(std::vector<std::string> scenes = {"Scenes/Game.scene"}) {
    session = std::make_unique<GameSession>(SessionOptions(std::move(scenes)));
    ASSERT_TRUE(session->Ok()) << session->Error();
    engine = &session->Engine();
    if (adsBackend) AdsManager::UseBackend(adsBackend, "app", "unit");
  }
  GameSessionOptions SessionOptions(std::vector<std::string> scenes = {"Scenes/Game.scene"}) {
    GameSessionOptions o;
    o.dataDir = data.Path();
    o.headless = true;
    o.audio = false;
    o.seededByTest = true;
    o.width = screenWidth;
    o.height = screenHeight;
    o.scenes = std::move(scenes);
    return o;
  }
  // Boots and runs frames until the start page shows and the pages finished preparing.
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Step(20);
    ASSERT_TRUE(Start() && Start()->IsOpen());
    ASSERT_TRUE(Hero() && Hero()->IsPreInitFinished());
    // The scene page prepares one cell view per fixed step.
    ASSERT_TRUE(StepUntil([this] { return !TheApp().pageScene || TheApp().pageScene->IsPreInitFinished(); }));
  }
  // A player who has played before (a new player's first run skips the hero page).
  void LaunchReturningPlayer(std::map<std::string, int> more = {}) {
    more["isNewPlayer"] = 0;
    Store(more);
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  // Shuts the game down as quitting does: the store is flushed, everything in memory forgotten.
  void ShutDown() {
    if (!engine) return;
    eng::Prefs().Flush();
    RunManager::EndRun();
    eng::CurrentScene().Clear(false);
    session.reset();
    engine = nullptr;
    ResetAll();
  }

  App& TheApp() { return *App::Instance(); }
  PageStart* Start() { return dynamic_cast<PageStart*>(TheApp().pageStart); }
  PageHero* Hero() { return dynamic_cast<PageHero*>(TheApp().pageHero); }
  PageDie* Die() { return dynamic_cast<PageDie*>(TheApp().pageDie); }
  PageLevelUp* LevelUp() { return dynamic_cast<PageLevelUp*>(TheApp().pageLevelUp); }
  RunManager* Run() { return RunManager::current(); }
  PlayerProfile& Profile() { return PlayerProfile::GetInstance(); }
  // Stored preferences written to the data folder before the game starts.
  void Store(const std::map<std::string, int>& values) {
    eng::FilePrefs prefs(eng::DefaultPrefsFile(data.Path()));
    for (auto& [key, value] : values) prefs.SetInt(key, value);
    prefs.Flush();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }
  void StepSeconds(float seconds) {
    double end = eng::Clock().GameTime() + seconds;
    while (eng::Clock().GameTime() + 1e-6 < end) engine->Step(kFrame);
  }
  // Frames until the test holds; false when it did not within the seconds.
  template <class Test>
  bool StepUntil(Test test, float seconds = 10) {
    double end = eng::Clock().GameTime() + seconds;
    while (!test()) {
      if (eng::Clock().GameTime() > end) return false;
      engine->Step(kFrame);
    }
    return true;
  }

  // Frames until the run's room is playable: it has zoomed in and takes touches, nothing held.
  bool WaitForTheRoom() {
    return StepUntil([] {
      PageScene* scene = PageScene::Instance();
      RunManager* run = RunManager::current();
      return run && !run->IsBusy() && (!scene || scene->TouchEnabled());
    });
  }
  // The hero's hit points run out.
  static void Kill(dungeon::Hero& hero) {
    hero.SetHp(0);
    hero.Die(nullptr);
  }

  // A press and lift on the middle of the node, through the pointer input, and one frame.
  void Tap(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is not shown";
    eng::Vec2 at = eng::LocalToScreen(*node, node->GetRect().Center());
    eng::Input().FeedDown(at);
    eng::Input().FeedUp(at);
    Step();
  }
  template <class C>
  void Tap(const C* component) {
    ASSERT_NE(component, nullptr);
    Tap(&component->GetNode());
  }
  // The node at a path below a page's node.
  static eng::Node* Find(const Page* page, const std::string& path) {
    return page ? page->GetNode().Find(path) : nullptr;
  }

  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("DUNGEON_TEST_OUTPUT");
    std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    EXPECT_TRUE(engine->SaveScreenshot((base / name).string())) << name;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  // The frame's size in pixels (0: the reference size), set before Boot.
  int screenWidth = 0, screenHeight = 0;
  fake::TempFolder data{"dungeon-loop"};
  std::unique_ptr<GameSession> session;
  // A test's adverts backend, used instead of the one the game's services make.
  IAdsBackend* adsBackend = nullptr;
  eng::Engine* engine = nullptr;

 private:
  // Fly tips and effects on a layer above the pages, as the game's interface sets them up.
  void ConnectEffects() {
    if (TheApp().effectPool) return;
    auto top = eng::Node::Create("EffectTop");
    top->AddComponent<eng::Canvas>()->sortOrder = 30;
    top->AddComponent<eng::CanvasScaler>();
    EffectHost::Instance().topCache = eng::CurrentScene().Add(top)->Ref();
    EffectHost::Instance().sceneCache = EffectHost::Instance().topCache;
    EffectPool::SetHost(&EffectHost::Instance());
    TheApp().effectPool = &EffectPool::Shared();
  }
  static void ResetAll() {
    RunManager::EndRun();
    RunManager::GetRoom().ClearCells();
    App::ResetForTests();
    TimerUtil::ResetForTests();
    MainQueue::ResetForTests();
    AudioManager::ResetForTests();
    AdsManager::ResetForTests();
    CardFactory::ResetForTests();
    BuffFactory::ResetForTests();
    Monster::ResetForTests();
    dungeon::Hero::ResetForTests();
    EffectPool::ResetForTests();
    EffectHost::ResetForTests();
    RunView::ResetForTests();
    UiTools::ResetForTests();
    LocalizedFont::ResetForTests();
    LanguageManager::ResetForTests();
    ResetAllTables();
    PlayerProfile::ResetForTests();
    eng::ClearPrefabCache();
    eng::GameRandom().Seed(1);
  }
};

}  // namespace dungeon
