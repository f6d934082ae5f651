#pragma once
// The shell of the program: holds the pages and shared objects, runs the start-up sequence,
// drives the frame loop (the run's tick, then the registered frame callbacks) and starts,
// continues, revives and ends runs.
#include <array>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "data/config_table.h"
#include "data/player_profile.h"
#include "shell/bound_callback.h"
#include "shell/platform.h"
#include "shell/run_host.h"
#include "shell/ui_services.h"

namespace dungeon {

// Called once per frame with the frame's delta time in seconds.
using FrameCallback = BoundCallback<float>;

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App published by Start (null before).
  static App* Instance() { return instance; }
  static App* GetInstance() { return instance; }

  // Appends the callback unless an equal one (same target, same method) is there already.
  // A callback registered during the frame's walk is first called on the next frame.
  static void Register(const FrameCallback& callback);

  // Once before the first frame: advert request, frame rate, the tables, publishing, touch,
  // long-screen test, the pages' pre-initialisation, the start page. False (and nothing after
  // the tables) when a table failed to load: the game cannot go on.
  bool Start();
  // The frame loop: the run's tick when a run exists, then every frame callback in order.
  void Update(float dt);

  // The tables in their loading order ("Config/Language" .. "Config/Achievement").
  static const std::array<std::string_view, 21>& TableLoadOrder();
  // Height over width exceeds the reference's by strictly more than 0.25; false for a zero size.
  static bool IsLongScreenFor(int width, int height, float referenceWidth, float referenceHeight);
  bool IsLongScree() const { return isLongScreen; }

  void EnableTouch();
  void DisableTouch();
  // A counted loading indicator; reset hides it at any depth.
  void LoadingBegin();
  void LoadingEnd(bool reset = false);

  // Runs. Starting or continuing before the hero and scene pages finished preparing shows
  // the tip 70079 and does nothing else.
  void StartNewStory(int heroId, int level);
  void ContinueLastStory();
  // Both pages finished preparing; otherwise shows the tip 70079 and answers false (pages check
  // this before they change anything for a run that would be refused).
  bool ReadyForRun() const;
  void EndGame(bool clearSave);
  void OnHeroDie();
  void Revive();
  // The end of the death fade: the death page opens, the level-up page closes.
  void Die();

  // Process-wide state back to its first-use values; services that registered themselves
  // add a hook to forget their own instance.
  static void ResetForTests();
  static void AddResetHookForTests(std::function<void()> hook);

  // Set by whoever builds the App (the scene). Every pointer may be null.
  int FPS = 60;
  int AdsToReviveCoinPrice = 0;
  IPlatform* platform = nullptr;
  IRunHost* runHost = nullptr;
  ICommonPanel* commonPanel = nullptr;
  IEffectPool* effectPool = nullptr;
  IUiServices* ui = nullptr;
  IPage *pageStart = nullptr, *pageHero = nullptr, *pageScene = nullptr, *pageDie = nullptr, *pageGame = nullptr,
        *pageShop = nullptr, *pageSetting = nullptr, *pageLevelUp = nullptr, *pageGameShop = nullptr,
        *pageMonstorInfo = nullptr, *pageSkillInfo = nullptr, *pageUserGuid = nullptr, *pageRank = nullptr,
        *pageForceGuid = nullptr, *pageStoryMap = nullptr, *pageChapterSelect = nullptr,
        *pageRewardList = nullptr, *pageDialog = nullptr, *pageChapterShop = nullptr,
        *pageHeroTalent = nullptr, *pageAchievement = nullptr, *pageStoryMapSkills = nullptr,
        *pageRewardReplaceSkill = nullptr;
  // Each page field with the name the game scene binds it by ("pageStart").
  struct PageSlot {
    const char* name;
    IPage** field;
  };
  std::array<PageSlot, 23> PageSlots();
  // The table loaders (every table, in TableLoadOrder); answers the failures.
  std::function<std::vector<TableError>()> loadTables;
  // The advert service's rewarded-video request and the analytics "hero chosen" event
  // (AdsManager::Request and AnalyticsManager::LogUseHero unless replaced).
  std::function<void()> requestRewardVideo;
  std::function<void(int heroId)> logUseHero;

  StoryType storyType = StoryType::endless;

 private:
  // Opens the run's first screen: the story map, or the built room on the scene page.
  void OpenRunScreen(int heroId, bool logBeforeOpen);

  bool isLongScreen = false;
  int loadingCount = 0;
  int lockedAtDeath = 0;  // a rescued hero locked again when it died in this run
  static inline App* instance = nullptr;
  static std::deque<FrameCallback>& FrameCallbacks();
};

}  // namespace dungeon
