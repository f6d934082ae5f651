// The player's progress and the store under it, in the running game: one write per player
// action, and a store that cannot be written told to the player once.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "loop_fixture.h"
#include "ui/menus/page_hero_talent.h"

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
