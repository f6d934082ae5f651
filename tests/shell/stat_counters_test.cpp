/*
 * Drives the achievement counters with a small table built in SetUp and compares the stored
 * progress with the ids reported through onAchievement. Reports go into the StatCounters singleton
 * as kind, id, amount and optional extra numbers; the outcome is read back from PlayerProfile as a
 * pair of count and stage. Tables, profile, counters and preferences are shared by the whole
 * process, so the fixture sets up fresh ones before a test and resets tables and profile after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/hero_tables.h"
#include "data/player_profile.h"
#include "data/progress_tables.h"
#include "data/tables.h"
#include "engine/core/prefs.h"
#include "shell/stat_counters.h"
#include "support/table_text.h"

using namespace dungeon;

namespace {

class Stats : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    ResetAllTables();
    PlayerProfile::ResetForTests();
    ASSERT_TRUE(HeroTable::LoadText(fake::HeroTableXml({{1001, 0, "20001|20002"}})));
    ASSERT_TRUE(AchievementTable::LoadText(fake::AchievementTableXml({
        {1, 1, "1005|1006", 10, "3|6"},  // kill monster 1005 or 1006
        {2, 11, "8|2", 1, ""},           // endless depth 8 on difficulty 2
        {3, 11, "8", 1, ""},             // depth 8 alone: never matches a report with extra
        {4, 7, "1001", 0, ""},           // every special skill of hero 1001 (target from the hero)
        {5, 7, "1001", 0, ""},
        {6, 12, "2|1001", 1, ""},        // chapter 2 with hero 1001
    })));
    calls.clear();
    StatCounters::GetInstance().onAchievement = [this](int id) { calls.push_back(id); };
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture while the singleton lives on, so it has to be
    // dropped here, or a later report would call into a destroyed object.
    StatCounters::GetInstance().onAchievement = nullptr;
    ResetAllTables();
    PlayerProfile::ResetForTests();
  }
  static std::array<int, 2> Progress(int id) { return PlayerProfile::GetInstance().GetAchievementProgress(id); }
  static void Kill(int amount) { StatCounters::GetInstance().Add(StatKind::killMonstor, 1006, amount); }

  std::vector<int> calls;
};

TEST_F(Stats, CountsAdvanceOneStageAtATimeThenComplete) {
  struct Step {
    int amount;
    // The pair is the running count and the stages passed. With stage marks 3 and 6 and target 10:
    // 2+2=4 passes the first mark, 4+3=7 the second, and 7+3=10 completes the row with one more
    // call but leaves the stage at 2.
    std::array<int, 2> progress;
    int calls;
  } steps[] = {
      {2, {2, 0}, 0}, {2, {4, 1}, 1}, {3, {7, 2}, 2}, {3, {10, 2}, 3}, {5, {10, 2}, 3},  // complete: ignored
  };
  for (auto& s : steps) {
    Kill(s.amount);
    EXPECT_EQ(Progress(1), s.progress) << "after adding " << s.amount;
    EXPECT_EQ(static_cast<int>(calls.size()), s.calls);
  }
}

TEST_F(Stats, JumpsAndFinalReports) {
  Kill(7);  // over both thresholds: one stage
  EXPECT_EQ(Progress(1), (std::array<int, 2>{7, 1}));
  Kill(5);  // 12: complete, one call
  // The count is kept as 12, not cut to the target of 10, and completing leaves the stage at 1
  // although the mark at 6 was passed long ago.
  EXPECT_EQ(Progress(1), (std::array<int, 2>{12, 1}));
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
  StatCounters::GetInstance().Add(StatKind::magicDamage, 1006, 5);  // no rows of that kind
  StatCounters::GetInstance().Add(StatKind::killMonstor, 42, 5);    // no row names that monster
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Stats, ExtraNumbersMustAllMatch) {
  auto& stats = StatCounters::GetInstance();
  stats.Add(StatKind::roomDepth, 8, 1);  // no extra: nothing
  stats.Add(StatKind::roomDepth, 8, 1, std::vector<int>{3});
  EXPECT_TRUE(calls.empty());
  // Row 2 reads 8|2: the reported id has to be 8 and the extra number 2, so the earlier report
  // with extra 3 changed nothing.
  stats.Add(StatKind::roomDepth, 8, 1, std::vector<int>{2});
  EXPECT_EQ(calls, (std::vector<int>{2}));
  EXPECT_EQ(Progress(3), (std::array<int, 2>{0, 0}));
  stats.Add(StatKind::chapter, 2, 1, std::vector<int>{1001});
  EXPECT_EQ(calls, (std::vector<int>{2, 6}));
}

TEST_F(Stats, HeroSkillsCountOnceEachAndOnlyTheFirstRowRecordsThem) {
  auto& stats = StatCounters::GetInstance();
  PlayerProfile::GetInstance();  // made (and saved) first
  int flushes = eng::Prefs().FlushCount();
  // For this kind the last argument is the skill's id, not an amount: progress rises by 1, not by
  // 20001.
  stats.Add(StatKind::getHeroSkill, 1001, 20001);
  EXPECT_EQ(eng::Prefs().FlushCount(), flushes + 1) << "one report, one flush";
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSpecialSkill(1001, 20001));
  EXPECT_EQ(Progress(4), (std::array<int, 2>{1, 0}));
  EXPECT_EQ(Progress(5), (std::array<int, 2>{0, 0}));
  stats.Add(StatKind::getHeroSkill, 1001, 20001);
  EXPECT_EQ(Progress(4), (std::array<int, 2>{1, 0}));
  stats.Add(StatKind::getHeroSkill, 1001, 20002);
  // Row 4 has target 0, so its goal comes from the hero's own list, 20001|20002. The second
  // distinct skill therefore completes it, while the repeated report of 20001 added nothing.
  EXPECT_EQ(Progress(4), (std::array<int, 2>{2, 0}));
  EXPECT_EQ(calls, (std::vector<int>{4}));
}

}  // namespace
