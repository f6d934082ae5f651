#include "engine/core/prefs.h"
#include "run/saved_run.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class SavedRunTest : public RunTest {};

TEST_F(SavedRunTest, AContinuedRunIsTheSavedOneWithItsRoomCounters) {
  RunManager& run = StartRun(1001, 2, 4321);
  Hero& hero = TheHero();
  hero.SetHp(hero.GetMaxHp() - 7);
  hero.AddExp(3, nullptr);
  run.SetGold(77);
  run.SpendSteps(4);
  run.depth = 6;
  run.playedSpecialRoomLevels = {9, 4};
  run.specialRoomLevelIdx = 3;
  run.normalRoomLevelIdx = 2;
  run.bossTimes = 1;
  std::string heroState = hero.SaveState();
  int steps = run.steps.GetValue(), maxSteps = run.steps.GetMax();
  run.SaveRun();
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  EXPECT_EQ(eng::Prefs().GetString("playedSpecialRoomLevels"), "9|4");
  EXPECT_FALSE(eng::Prefs().HasKey("storyMap"));
  EXPECT_FALSE(eng::Prefs().HasKey("c_HeroId"));
  RunManager::EndRun();

  RunManager& again = RunManager::Restore(StoryType::endless);
  again.ApplyRandomSeed();
  again.BeginRun();
  EXPECT_EQ(again.randomSeed, 4321);
  EXPECT_EQ(again.hero->id, 1001);
  EXPECT_EQ(again.hero->SaveState(), heroState);
  EXPECT_EQ(again.GetGold(), 77);
  EXPECT_EQ(again.steps.GetValue(), steps);
  EXPECT_EQ(again.steps.GetMax(), maxSteps);
  EXPECT_EQ(again.depth, 6);
  EXPECT_EQ(again.difficultyLevel, 2);
  EXPECT_EQ(again.difficulty.monsterHp, DifficultyTable::GetById(2).monsterHp);
  EXPECT_EQ(again.playedSpecialRoomLevels, (std::vector<int>{9, 4}));
  EXPECT_EQ(again.specialRoomLevelIdx, 3);
  EXPECT_EQ(again.normalRoomLevelIdx, 2);
  EXPECT_EQ(again.bossTimes, 1);
}

TEST_F(SavedRunTest, EachStoryTypeKeepsItsOwnSavedRun) {
  RunManager& endless = StartRun();
  endless.SetGold(5);
  endless.SaveRun();
  RunManager& chapter = RunManager::Create(1001, 0, StoryType::chapter);
  chapter.SetGold(9);
  chapter.SaveRun();
  EXPECT_EQ(eng::Prefs().GetInt("gameGold"), 5);
  EXPECT_EQ(eng::Prefs().GetInt("c_gameGold"), 9);
  EXPECT_EQ(eng::Prefs().GetString("c_playedSpecialRoomLevels"), "");
  PlayerProfile::GetInstance().ClearSavedRun(StoryType::chapter);
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  RunManager& back = RunManager::Restore(StoryType::endless);
  EXPECT_EQ(back.GetGold(), 5);
  EXPECT_TRUE(back.playedSpecialRoomLevels.empty());
}

TEST_F(SavedRunTest, AStepValueEqualToItsSavedMaximumSurvives) {
  eng::Prefs().SetInt("HeroId", 1001);
  eng::Prefs().SetInt("StepMax", 90);
  eng::Prefs().SetInt("StepVal", 90);
  RunManager& run = RunManager::Restore(StoryType::endless);
  EXPECT_EQ(run.steps.GetValue(), 90);
  EXPECT_TRUE(run.steps.IsAtMax());
}

TEST_F(SavedRunTest, ABrokenHeroTextIsReportedAndTheRunGoesOn) {
  eng::LogCapture log;
  eng::Prefs().SetInt("HeroId", 1001);
  eng::Prefs().SetString("Hero", "3|x");
  RunManager& run = RunManager::Restore(StoryType::endless);
  ASSERT_NE(run.hero, nullptr);
  EXPECT_TRUE(log.HasError("saved hero state is broken for hero 1001"));
  EXPECT_EQ(run.hero->GetAttackMin(), 3);
}

}  // namespace
}  // namespace dungeon
