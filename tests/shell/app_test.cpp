/*
 * Tests App as the conductor of the game shell: start-up, frame callbacks, the loading indicator
 * and the life of a run from start or continue through death and revival to its end. The fakes for
 * platform, run, pages and effects write to one shared log, so a single comparison checks both
 * which calls were made and their order across all of them. Tests clear that log after preparing,
 * usually through Started, to compare only the step in question. Two tests use the real table
 * loading, and both point the resource root at a temporary folder and put it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/hero_tables.h"
#include "data/player_profile.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/language_manager.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "support/fake_shell.h"
#include "support/table_text.h"
#include "support/temp_folder.h"

using namespace dungeon;
using Log = fake::EventLog;

namespace {

// These classes keep state for the whole process, so one test's leftovers would reach the next. It
// runs before each test and again in TearDown, while the fixture's fakes still exist, so that
// nothing registered keeps pointing at them.
void ResetShell() {
  App::ResetForTests();
  TimerUtil::ResetForTests();
  AudioManager::ResetForTests();
  UiTools::ResetForTests();
  LanguageManager::ResetForTests();
  ResetAllTables();
  PlayerProfile::ResetForTests();
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    ResetShell();
    app.platform = &platform;
    app.runHost = &run;
    app.commonPanel = &panel;
    app.effectPool = &pool;
    app.pageStart = &start;
    app.pageHero = &hero;
    app.pageScene = &scene;
    app.pageDie = &die;
    app.pageLevelUp = &levelUp;
    app.pageStoryMap = &storyMap;
    app.pageMonstorInfo = &monsterInfo;
    app.pageSkillInfo = &skillInfo;
    // Replaces the real loading with an entry in the log and an empty error list, which means
    // success. The text differs if App::Instance is already set, so the start-up test also proves
    // that the instance is published only after the tables are in.
    app.loadTables = [this] {
      log.push_back(App::Instance() ? "LoadTables after publishing" : "LoadTables");
      return std::vector<TableError>{};
    };
    app.requestRewardVideo = [this] { log.push_back("RequestRewardVideo"); };
    app.logUseHero = [this](int id) { log.push_back("LogUseHero " + std::to_string(id)); };
  }
  void TearDown() override { ResetShell(); }

  void Started() {
    ASSERT_TRUE(app.Start());
    log.clear();
  }

  // Binding takes the object's address, so a Counter must stay where it is while it is registered.
  struct Counter {
    Log* log;
    std::string name;
    void OnFrame(float) { log->push_back(name); }
  };

  // Must come before the fakes, which take its address; it is then also destroyed after them.
  Log log;
  fake::Platform platform{&log};
  fake::RunHost run{&log};
  fake::CommonPanel panel{&log};
  fake::EffectPool pool{&log};
  fake::Page start{"start", &log}, hero{"hero", &log}, scene{"scene", &log}, die{"die", &log},
      levelUp{"levelUp", &log}, storyMap{"storyMap", &log}, monsterInfo{"monsterInfo", &log},
      skillInfo{"skillInfo", &log};
  App app;
};

TEST_F(AppTest, FrameRunsTheTickFirstThenCallbacksInOrderEachOnce) {
  Counter first{&log, "first"}, second{&log, "second"};
  App::Register(FrameCallback::Bind(&first, &Counter::OnFrame));
  App::Register(FrameCallback::Bind(&second, &Counter::OnFrame));
  // A second registration of the same object and method is ignored: "first" still runs once and
  // keeps its place ahead of "second".
  App::Register(FrameCallback::Bind(&first, &Counter::OnFrame));
  app.Update(0.5f);
  EXPECT_EQ(log, (Log{"first", "second"})) << "no run: callbacks only";
  log.clear();
  run.hasRun = true;
  app.Update(0.5f);
  EXPECT_EQ(log, (Log{"Tick 0.5", "first", "second"}));
}

TEST_F(AppTest, CallbackRegisteredDuringTheWalkStartsNextFrame) {
  Counter late{&log, "late"};
  // Forty extra callbacks make the list grow a good deal while it is being walked, which would
  // upset a walk that relied on the list's storage staying put.
  std::vector<Counter> many(40, Counter{&log, "x"});
  App::Register(FrameCallback(&app, 1, [&](float) {
    App::Register(FrameCallback::Bind(&late, &Counter::OnFrame));
    for (auto& c : many) App::Register(FrameCallback::Bind(&c, &Counter::OnFrame));
    log.push_back("registrar");
  }));
  app.Update(0);
  EXPECT_EQ(log, (Log{"registrar"}));
  log.clear();
  app.Update(0);
  // The registrar, "late" and the forty others make 42. The registrar runs again in this frame and
  // registers the same callbacks, but they are already known and add nothing.
  EXPECT_EQ(log.size(), 42u);
  EXPECT_EQ(log[1], "late");
}

TEST_F(AppTest, StartUpRunsInOrderAndStopsWhenATableFails) {
  platform.screenWidth = 1000;
  // One pixel past the limit: 2251 / 1000 is 2.251, and the limit is 2000 / 1000 + 0.25 = 2.25.
  platform.screenHeight = 2251;
  platform.referenceWidth = 1000;
  platform.referenceHeight = 2000;
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(log, (Log{"RequestRewardVideo", "SetTargetFrameRate 60", "LoadTables", "MultiTouch off",
                      "scene.PreInit", "hero.PreInit", "start.Open"}));
  EXPECT_EQ(App::Instance(), &app);
  EXPECT_EQ(App::GetInstance(), &app);
  EXPECT_TRUE(app.IsLongScree());

  App other;
  other.pageStart = &start;
  // The first start opened this shared page. Clearing the flag lets the check below prove that the
  // failed start never got as far as opening it.
  start.open = false;
  other.loadTables = [] { return std::vector<TableError>{TableError{"Config/Hero", 0, 0, "", "Path not found"}}; };
  eng::LogCapture capture;
  EXPECT_FALSE(other.Start());
  EXPECT_TRUE(capture.HasError("App start-up stopped"));
  EXPECT_FALSE(start.open);
  // A failed start must not replace the instance that is already running.
  EXPECT_EQ(App::Instance(), &app);
}

TEST_F(AppTest, TablesLoadInTheGameOrder) {
  // With no resources every table fails, each in its turn.
  auto empty = std::filesystem::temp_directory_path() / ("no-tables-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  auto root = eng::ResourceRoot();
  eng::SetResourceRoot(empty);
  eng::LogCapture quiet;
  auto errors = LoadAllTables();
  // Put back before the comparison, so that a mismatch can't leave later tests without resources.
  eng::SetResourceRoot(root);
  std::filesystem::remove_all(empty);
  std::vector<std::string_view> order;
  for (auto& e : errors) order.push_back(e.table);
  // Since each table reports its own failure, the order of the errors is the order of loading.
  auto& want = App::TableLoadOrder();
  EXPECT_EQ(order, std::vector<std::string_view>(want.begin(), want.end()));
}

// The start-up App runs by default checks the ids the code asks for by number: shipped tables that
// lost one of them stop the start with the row named, rather than a boss with 1 HP or an empty cell.
TEST_F(AppTest, StartUpNamesARowTheCodeNeedsThatTheTablesLost) {
  // The table file to damage, the row to take out, and the full message that must name it.
  struct Case {
    const char* file;
    int id;
    std::string expected;
  } cases[] = {
      {"monster", 1056, "Config/monster Id: monster 1056 has no Config/monster row"},
      {"Buff", 1001, "Config/Buff Id: buff 1001 has no row"},
      {"Skill", 30055, "Config/Skill Id: card 30055 has no Config/Skill row"},
      {"Language", 71602, "Config/Language Id: text 71602 has no Config/Language row"},
  };
  fake::TempFolder copy("start-up-ids");
  auto root = eng::ResourceRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case starts from a fresh copy, so only one table at a time has lost a row.
    std::filesystem::remove_all(copy.Path());
    std::filesystem::create_directories(copy.Path());
    std::filesystem::copy(std::filesystem::path(DUNGEON_RESOURCE_DIR) / "Config", copy.Path() / "Config",
                          std::filesystem::copy_options::recursive);
    auto file = copy.Path() / "Config" / (std::string(c.file) + ".xml");
    // The quotes belong to the search text, so 1001 doesn't also match 10010. The filter drops
    // whole lines and so counts on a row standing on a line of its own.
    std::string kept, line, row = "Id=\"" + std::to_string(c.id) + "\"";
    for (std::ifstream in(file); std::getline(in, line);)
      if (line.find(row) == std::string::npos) kept += line + "\n";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the tables are read.
    std::ofstream(file, std::ios::trunc) << kept;
    eng::SetResourceRoot(copy.Path());
    ResetAllTables();
    eng::LogCapture quiet;
    std::vector<std::string> messages;
    // A new App is used because the fixture's own has its loadTables replaced; this one runs the
    // default loading with its id checks.
    for (const TableError& e : App().loadTables()) messages.push_back(e.Message());
    // Searches for the message and does not compare the whole list, as one missing row may lead to
    // further errors.
    EXPECT_NE(std::find(messages.begin(), messages.end(), c.expected), messages.end()) << testing::PrintToString(messages);
  }
  eng::SetResourceRoot(root);
  ResetAllTables();
}

// The quarter is added to the height-to-width ratio and is not 25 percent of it. For 1125x2436
// against 750x1334 the ratios are about 2.165 and 1.779, a difference of 0.387, so the screen is
// long. At exactly 0.25 it isn't, and a zero width or height on either side gives false.
TEST(LongScreen, StrictlyMoreThanAQuarterAboveTheReferenceRatio) {
  struct Case {
    int w, h;
    float refW, refH;
    bool longScreen;
  } cases[] = {
      {1000, 2250, 1000, 2000, false}, {1000, 2251, 1000, 2000, true}, {750, 1334, 750, 1334, false},
      {1125, 2436, 750, 1334, true},   {0, 2000, 1000, 2000, false},   {1000, 2500, 0, 2000, false},
      {1000, 0, 1000, 2000, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(App::IsLongScreenFor(c.w, c.h, c.refW, c.refH), c.longScreen) << c.w << "x" << c.h;
}

TEST_F(AppTest, LoadingIndicatorIsCounted) {
  app.LoadingBegin();
  app.LoadingBegin();
  // Two begins and one end leave a count of 1, so the indicator stays on until the second end.
  app.LoadingEnd();
  EXPECT_TRUE(platform.loadingVisible);
  app.LoadingEnd();
  EXPECT_FALSE(platform.loadingVisible);
  app.LoadingEnd();  // below zero: the next begin starts from 0 again
  app.LoadingBegin();
  app.LoadingBegin();
  // The forced end drops the whole count from 2 to 0, not just the display. If 1 were left over,
  // the single begin and end below would leave the indicator on.
  app.LoadingEnd(true);
  EXPECT_FALSE(platform.loadingVisible);
  app.LoadingBegin();
  EXPECT_TRUE(platform.loadingVisible);
  app.LoadingEnd();
  EXPECT_FALSE(platform.loadingVisible);
}

TEST_F(AppTest, NewStoryWaitsForThePagesThenStarts) {
  Started();
  // A page that is still preparing holds the story back: the player gets a tip, and no run is
  // created.
  scene.preInitFinished = false;
  eng::LogCapture quiet;  // no language table: the tip is the id itself
  app.StartNewStory(1001, 2);
  EXPECT_EQ(log, (Log{"Effect Effect/EffectFlyTips.prefab 70079 at (0,0,0) sound"})) << "only the tip";
  log.clear();

  scene.preInitFinished = true;
  app.StartNewStory(1001, 2);
  EXPECT_EQ(log, (Log{"Create endless 1001 2", "NewRandomSeed", "BuildRoom", "scene.Open", "LogUseHero 1001",
                      "start.Close", "hero.Close", "die.Close"}));
  // The attempt that was turned away must not count as a game played.
  EXPECT_EQ(PlayerProfile::GetInstance().GetHeroPlayedCount(1001), 1);

  app.EndGame(false);
  log.clear();
  app.storyType = StoryType::chapter;
  app.StartNewStory(1002, 0);
  // A chapter opens the story map where the endless story builds a room and opens the scene; the
  // use of the hero isn't logged at this point.
  EXPECT_EQ(log, (Log{"Create chapter 1002 0", "NewRandomSeed", "storyMap.Open", "start.Close", "hero.Close",
                      "die.Close"}));
}

TEST_F(AppTest, ContinueNeedsASavedRun) {
  Started();
  eng::LogCapture capture;
  app.ContinueLastStory();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Has(eng::LogLevel::Warning, "no saved run"));

  // Both halves of a saved run: the flag in the preferences that allows continuing, and the hero
  // the fake run restores.
  eng::Prefs().SetInt("SaveStory", 1);
  run.savedHeroId = 1003;
  app.ContinueLastStory();
  // Continuing applies the stored random seed where a new story draws a new one. The hero comes
  // from the restored run, since the call names none, and it counts as played here too.
  EXPECT_EQ(log, (Log{"Restore endless", "ApplyRandomSeed", "BeginRun", "ClearCells", "BuildRoom",
                      "LogUseHero 1003", "scene.Open", "hero.Close"}));
  EXPECT_EQ(PlayerProfile::GetInstance().GetHeroPlayedCount(1003), 1);
}

TEST_F(AppTest, EndGameEndsTheRunOnce) {
  Started();
  app.StartNewStory(1001, 0);
  // Set by hand so that the check for a saved run below can only pass if EndGame removes it.
  eng::Prefs().SetInt("SaveStory", 1);
  log.clear();
  app.EndGame(true);
  EXPECT_EQ(log, (Log{"scene.Close", "storyMap.Close", "ClearCells", "EndRun"}));
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  log.clear();
  app.EndGame(true);
  // The second call still closes the pages, but there is no run left to clear or end.
  EXPECT_EQ(log, (Log{"scene.Close", "storyMap.Close"}));
}

class HeroDeath : public AppTest {
 protected:
  void SetUp() override {
    // The base set-up resets tables and profile, so the heroes can be loaded and unlocked only
    // after it. Started comes last and leaves the log empty.
    AppTest::SetUp();
    // Hero 1001 is a default hero, 1002 waits to be rescued.
    ASSERT_TRUE(HeroTable::LoadText(fake::HeroTableXml({{1001, 0}, {1002, 1}})));
    auto& profile = PlayerProfile::GetInstance();
    profile.UnlockHero(1001);
    profile.UnlockHero(1002);
    Started();
  }
  static bool Unlocked(int heroId) {
    const auto& list = PlayerProfile::GetInstance().GetUnlockedHeroes();
    return std::find(list.begin(), list.end(), heroId) != list.end();
  }
  // Death needs a run, so one is started first; its entries are cleared so that the log holds only
  // what the death itself caused.
  void Die(int heroId) {
    app.StartNewStory(heroId, 0);
    log.clear();
    app.OnHeroDie();
  }
};

TEST_F(HeroDeath, DeathFadesToTheDeathPageAndReviveComesBack) {
  Die(1001);
  EXPECT_EQ(log, (Log{"monsterInfo.Close force", "skillInfo.Close force", "FadeOut 2"}));
  // Touches on the scene stay off from the death until Revive turns them on again.
  EXPECT_FALSE(platform.sceneTouch);
  log.clear();
  // Ends the fade. The death page opens from there, not from OnHeroDie, whose log above stops at
  // the fade.
  panel.Finish();
  EXPECT_EQ(log, (Log{"die.Open", "levelUp.Close"}));
  log.clear();
  app.Revive();
  EXPECT_EQ(log, (Log{"ReviveHero", "die.Close", "FadeIn 1", "PlayRunMusic"}));
  EXPECT_TRUE(platform.sceneTouch);
  EXPECT_TRUE(Unlocked(1001));
}

TEST_F(HeroDeath, RescuedHeroIsLockedAtDeathAndUnlockedAgainByRevive) {
  Die(1002);
  EXPECT_FALSE(Unlocked(1002));
  app.Revive();
  EXPECT_TRUE(Unlocked(1002));

  // Dying again locks hero 1002 once more. EndGame then removes the run, so the last Revive has
  // nothing to bring back and the lock stays, while default hero 1001 keeps its place.
  app.OnHeroDie();
  app.EndGame(true);
  app.Revive();  // no run any more: nothing
  EXPECT_FALSE(Unlocked(1002));
  EXPECT_TRUE(Unlocked(1001));
}

}  // namespace
