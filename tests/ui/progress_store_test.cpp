// The player's progress and the store under it, in the running game: one write per player
// action, and a store that cannot be written told to the player once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <fstream>

#include "data/language_table.h"
#include "loop_fixture.h"
#include "ui/menus/page_hero_talent.h"
#include "ui/run/common_panel.h"

namespace dungeon {
namespace {

class ProgressStoreTest : public GameSceneTest {
 protected:
  // Counts the files the store writes while f runs.
  template <class F>
  int Writes(F f) {
    int writes = 0;
    eng::FilePrefs::flushStepHook = [&writes](const char* step) { writes += std::string(step) == "written"; };
    f();
    eng::FilePrefs::flushStepHook = nullptr;
    return writes;
  }
};

TEST_F(ProgressStoreTest, StartingARunIsOneWriteThatKeepsEveryCounter) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"playCount", 4}, {"hero_played_1001", 2}}));
  int current = Profile().GetCurVerPlayCount();
  EXPECT_EQ(Writes([&] { TheApp().StartNewStory(1001, 0); }), 1);
  ASSERT_NE(Run(), nullptr);
  // Each counter on the disk, as the next launch reads them.
  eng::FilePrefs stored(eng::DefaultPrefsFile(data.Path()));
  EXPECT_EQ(stored.GetInt("playCount", 0), 5);
  EXPECT_EQ(stored.GetInt("curVerPlayCount", 0), current + 1);
  EXPECT_EQ(stored.GetInt("hero_played_1001", 0), 3);
  stored.SimulateKill();
  // The room's save once it is ready is one write too.
  ASSERT_TRUE(WaitForTheRoom());
  EXPECT_TRUE(Profile().HasSavedRun(StoryType::endless));
}

TEST_F(ProgressStoreTest, ProgressThatCannotBeStoredIsToldOnceAndAgainAfterARecovery) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  // The data folder's place is taken by a file: nothing can be written under it.
  std::filesystem::path blocked = data.Path() / "blocked";
  { std::ofstream(blocked) << "not a folder"; }
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(blocked / "prefs.json"));
  eng::LogCapture log;
  int tips = UiTools::FlyTipsCount();
  Profile().SetMusicOn(false);
  EXPECT_TRUE(log.HasError("Preferences could not be written"));
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  StepSeconds(0.3f);
  Screenshot("progress_cannot_be_saved.png");
  // Every later failure is logged, but the player was told already.
  Profile().SetEffectOn(false);
  EXPECT_GE(log.Count(eng::LogLevel::Error), 2);
  StepSeconds(5);
  EXPECT_EQ(UiTools::FlyTipsCount(), 0) << "the tip has flown away and no other came";
  Profile().SetMusicOn(true);
  EXPECT_EQ(UiTools::FlyTipsCount(), 0);
  // Once a write succeeds, the next failure is told again.
  std::filesystem::remove(blocked);
  Profile().SetEffectOn(true);
  EXPECT_EQ(UiTools::FlyTipsCount(), 0);
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(data.Path() / "gone" / "x" / "prefs.json"));
  std::filesystem::remove_all(data.Path() / "gone");
  { std::ofstream(data.Path() / "gone") << "a file again"; }
  Profile().SetMusicOn(false);
  EXPECT_EQ(UiTools::FlyTipsCount(), 1);
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(eng::DefaultPrefsFile(data.Path())));
}

// The screen rectangle of a node, in pixels.
SDL_Rect OnScreen(const eng::Node& n) {
  eng::Rect r = n.GetRect();
  eng::Vec2 a = eng::LocalToScreen(n, {r.x, r.y}), b = eng::LocalToScreen(n, {r.x + r.w, r.y + r.h});
  return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
          static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
}

// The shown text that reads exactly that, or null.
eng::Text* Showing(const std::string& text) {
  std::function<eng::Text*(eng::Node&)> walk = [&](eng::Node& n) -> eng::Text* {
    if (!n.ActiveInHierarchy()) return nullptr;
    if (auto* t = n.GetComponent<eng::Text>(); t && t->text == text) return t;
    for (size_t i = 0; i < n.ChildCount(); ++i)
      if (eng::Text* found = walk(*n.Child(i))) return found;
    return nullptr;
  };
  for (const auto& root : eng::CurrentScene().Roots())
    if (eng::Text* found = walk(*root)) return found;
  return nullptr;
}

// A run's first save comes while the room's banner shows: the tip that it failed reads in the
// player's language, with the reason in its words (the system's own stay in the log), and rises
// clear of the banner.
TEST_F(ProgressStoreTest, TheSaveProblemTipReadsInThePlayersLanguageClearOfTheRoomsBanner) {
  InChinese chinese;
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  // A folder where the store writes the file's new copy.
  std::filesystem::create_directories(eng::DefaultPrefsFile(data.Path()).string() + ".tmp");
  eng::LogCapture log;
  TheApp().StartNewStory(1001, 0);
  ASSERT_NE(Run(), nullptr);
  EXPECT_TRUE(log.HasError("Is a directory"));
  const std::string said = LanguageTable::GetText(71761);
  EXPECT_EQ(said.rfind("无法保存进度", 0), 0u) << said;
  eng::Text* tip = Showing(said);
  ASSERT_NE(tip, nullptr) << "the tip reads in Chinese";
  EXPECT_EQ(tip->text.find("directory"), std::string::npos);
  auto banner = CommonPanel::Instance()->gameTitle.lock();
  ASSERT_NE(banner, nullptr);
  const eng::Node& body = *tip->GetNode().Parent();
  int together = 0;
  bool shot = false;
  for (double end = eng::Clock().GameTime() + 1.6; eng::Clock().GameTime() < end; Step()) {
    if (!body.ActiveInHierarchy() || !banner->ActiveInHierarchy()) continue;
    ++together;
    SDL_Rect a = OnScreen(body), b = OnScreen(*banner);
    EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "the tip at " << a.y << ".." << a.y + a.h << ", the banner at " << b.y
                                              << ".." << b.y + b.h;
    if (!shot && eng::Clock().GameTime() > end - 1.2) {
      Screenshot("save_problem_zh.png");
      shot = true;
    }
  }
  EXPECT_GT(together, 0) << "the banner showed while the tip flew";
  std::filesystem::remove(eng::DefaultPrefsFile(data.Path()).string() + ".tmp");
}

// A stored proficiency level far past the table is refused and read as 0: the talent reset
// finishes at once, with one log line.
TEST_F(ProgressStoreTest, AHugeStoredLevelNeitherHangsTheResetNorGivesPoints) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"hero_lv_1001", INT_MAX}}));
  eng::LogCapture log;
  EXPECT_EQ(TalentTree::EarnedPoints(1001), 0);
  EXPECT_TRUE(log.HasError("Stored hero_lv_1001 value '2147483647' is not a number in 0.."));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_EQ(eng::Prefs().GetString("hero_lv_1001_rejected"), "2147483647");
  // At the table's top level, every row's points.
  int top = ProficiencyTable::GetMaxLevel();
  Profile().SetHeroLevel(1001, top);
  int sum = 0;
  for (int level = 0; level < top; ++level) sum += ProficiencyTable::GetById(level).talentPoints;
  EXPECT_EQ(TalentTree::EarnedPoints(1001), sum);
}

}  // namespace
}  // namespace dungeon
