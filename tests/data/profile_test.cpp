/*
 * Checks what the player profile writes to the key-value store, and what it makes of stored values
 * that are old, broken or out of range. The profile is built from the store on the first
 * GetInstance after a reset, so tests put stored values in place before that call. Writes reach
 * the store's durable part on a flush, and a Batch gathers several into one. Relaunch drops what
 * was not flushed and builds the profile again, which shows what a killed game would keep.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/core/log.h"
#include "data/table_parse.h"

#include <climits>
#include <cstdlib>
#include <variant>

namespace dungeon {
namespace {

class Profile : public DataTest {
 protected:
  // The cast holds because DataTest's SetUp installs a MemoryPrefs. A test that swaps the store
  // and calls this must install the same type.
  eng::MemoryPrefs& Store() { return static_cast<eng::MemoryPrefs&>(eng::Prefs()); }
  // The profile as the next launch sees it: only what was flushed survives.
  PlayerProfile& Relaunch() {
    // Drops the unflushed writes first, then the profile in memory, so that the new instance can
    // read nothing but the flushed values. Use the returned reference from here on, not one taken
    // earlier.
    Store().SimulateCrash();
    PlayerProfile::ResetForTests();
    return PlayerProfile::GetInstance();
  }
};

TEST_F(Profile, FreshStoreGetsEveryKeyWithItsDefault) {
  // Set before the first GetInstance, which stores the version it finds.
  PlayerProfile::SetAppVersion("2.0");
  auto& p = PlayerProfile::GetInstance();
  auto& s = Store();
  // The fallback of -1 differs from each expected default, so a key that was never written cannot
  // pass for one that was. The "?" below does the same for keys whose default is an empty text.
  EXPECT_EQ(s.GetInt("revive", -1), 30);
  EXPECT_EQ(s.GetInt("audio_effect", -1), 1);
  EXPECT_EQ(s.GetInt("audio_music", -1), 1);
  EXPECT_EQ(s.GetString("unlockHero"), "1001");
  EXPECT_EQ(s.GetString("lastAppversion"), "2.0");
  for (const char* key : {"diffcutyMaxScore", "diffcLevel", "chapterLevel", "talentPoint", "achievement", "heroSpecialSkill"}) {
    EXPECT_TRUE(s.HasKey(key)) << key;
    EXPECT_EQ(s.GetString(key, "?"), "") << key;
  }
  // The defaults go out together in one flush, not one per key.
  EXPECT_EQ(s.FlushCount(), 1);
  EXPECT_TRUE(p.IsNewPlayer());
  // The version belongs to the class and not to the instance, so it is put back for the tests that
  // follow.
  PlayerProfile::SetAppVersion("1.0.0");
}

TEST_F(Profile, VersionChangeZeroesTheVersionCounters) {
  auto& s = Store();
  // Differs from the running version, which makes this launch the first one after an update.
  s.SetString("lastAppversion", "0.9");
  s.SetInt("curVerPlayCount", 7);
  s.SetInt("storeReviewTimes", 2);
  s.SetInt("playCount", 7);
  auto& p = PlayerProfile::GetInstance();
  EXPECT_EQ(p.GetCurVerPlayCount(), 0);
  EXPECT_EQ(s.GetInt("storeReviewTimes"), 0);
  // The overall count is not tied to a version and stays.
  EXPECT_EQ(p.GetPlayCount(), 7);
  // No batch is open, so the setter has to flush by itself for the value to outlive the crash in
  // Relaunch.
  p.SetCurVerPlayCount(3);
  EXPECT_EQ(Relaunch().GetCurVerPlayCount(), 3);  // same version: kept
}

TEST_F(Profile, EverythingRoundTripsThroughTheStore) {
  {
    auto& p = PlayerProfile::GetInstance();
    // Ends with the enclosing block, where its one flush happens; the stored texts and the
    // relaunch below depend on that.
    PlayerProfile::Batch batch;
    p.SetMusicOn(false);
    p.SetReviveCoin(12);
    p.UnlockHero(1003);
    p.SetHeroLevel(1001, ProficiencyTable::GetMaxLevel());
    p.SetHeroExp(1001, 55);
    p.AddHeroPlayedCount(1001);
    p.GetTalents(1001);
    p.AddTalent(1001, 501);
    // A talent may be held more than once, and both copies are expected in the stored text.
    p.AddTalent(1001, 501);
    p.SetTalentPoints(1001, 3);
    p.AddSpecialSkill(1001, 20500);
    p.AddSpecialSkill(1001, 20307);
    p.RaiseDifficultyLevel(1001, 2);
    p.RaiseChapterLevel(1001, 1);
    p.SetDifficultyMaxScore(2, 40);
    p.SetAchievementProgress(9, 5, 1);
    p.SetNewPlayer(false);
  }
  // The three formats differ: "|" joins a hero's id and its special skills, "_" joins the unlocked
  // heroes, and talents have a key per hero with the ids joined by "|". Changing one makes texts
  // already stored unreadable.
  EXPECT_EQ(Store().GetString("heroSpecialSkill"), "1001|20500|20307");
  EXPECT_EQ(Store().GetString("unlockHero"), "1001_1003");
  EXPECT_EQ(Store().GetString("talent1001"), "501|501");
  auto& p = Relaunch();
  EXPECT_FALSE(p.IsMusicOn());
  EXPECT_TRUE(p.IsEffectOn());
  EXPECT_EQ(p.GetReviveCoin(), 12);
  EXPECT_EQ(p.GetUnlockedHeroes(), (std::vector<int>{1001, 1003}));
  EXPECT_EQ(p.GetHeroLevel(1001), ProficiencyTable::GetMaxLevel());
  EXPECT_EQ(p.GetHeroExp(1001), 55);
  EXPECT_EQ(p.GetHeroPlayedCount(1001), 1);
  EXPECT_EQ(p.GetTalents(1001), (std::vector<int>{501, 501}));
  EXPECT_EQ(p.GetTalentPoints(1001), 3);
  EXPECT_EQ(p.GetSpecialSkillCount(1001), 2);
  EXPECT_TRUE(p.HasSpecialSkill(1001, 20307));
  EXPECT_EQ(p.GetDifficultyLevel(1001), 2);
  EXPECT_EQ(p.GetChapterLevel(1001), 1);
  EXPECT_EQ(p.GetDifficultyMaxScore(2), 40);
  EXPECT_EQ(p.GetAchievementProgress(9), (std::array<int, 2>{5, 1}));
  EXPECT_FALSE(p.IsNewPlayer());
}

// The unit that is dropped is as small as the format allows. In "x_1003__" the bad pieces go and
// hero 1003 stays, while an empty hero text reads as one hero with id 0. In "501|x||502" both good
// talents stay.
TEST_F(Profile, BadStoredTextsAreSkippedNeverFatal) {
  struct Case {
    const char* key;
    const char* text;
    std::function<void(PlayerProfile&)> check;
  } cases[] = {
      {"unlockHero", "", [](PlayerProfile& p) { EXPECT_EQ(p.GetUnlockedHeroes(), std::vector<int>{0}); }},
      {"unlockHero", "x_1003__", [](PlayerProfile& p) { EXPECT_EQ(p.GetUnlockedHeroes(), std::vector<int>{1003}); }},
      {"diffcLevel", "1001|2_x|5_1002_1003|1|9_1001|4_|_",
       [](PlayerProfile& p) {
         EXPECT_EQ(p.GetDifficultyLevel(1001), 2);  // the first of a repeated key is kept
         EXPECT_EQ(p.GetDifficultyLevel(1003), 1);  // numbers past the value are ignored
         EXPECT_EQ(p.GetDifficultyLevel(1002), 1);  // skipped, so the default level (fixture: 1)
         EXPECT_EQ(p.GetDifficultyLevel(0), 0);     // "x|5" is out of range; "|" reads as 0|0, logged
       }},
      {"talentPoint", "1001|99999999999", [](PlayerProfile& p) { EXPECT_EQ(p.GetTalentPoints(1001), 0); }},
      {"achievement", "1|5_2|3|1_3|x|1",
       [](PlayerProfile& p) {
         // "1|5" has one number where progress needs two, so the entry is dropped and reads as the
         // default.
         EXPECT_EQ(p.GetAchievementProgress(1), (std::array<int, 2>{0, 0}));
         EXPECT_EQ(p.GetAchievementProgress(2), (std::array<int, 2>{3, 1}));
         EXPECT_EQ(p.GetAchievementProgress(3), (std::array<int, 2>{0, 1}));  // x reads as 0, the rest stays
       }},
      {"heroSpecialSkill", "1001|20500|y_1002_1003|20307",
       [](PlayerProfile& p) {
         EXPECT_EQ(p.GetSpecialSkillCount(1001), 1);  // the bad number alone is dropped
         EXPECT_TRUE(p.HasSpecialSkill(1001, 20500));
         // The entry names a hero but no skill, so it adds nothing.
         EXPECT_EQ(p.GetSpecialSkillCount(1002), 0);
         EXPECT_TRUE(p.HasSpecialSkill(1003, 20307));
       }},
      {"talent1001", "501|x||502", [](PlayerProfile& p) { EXPECT_EQ(p.GetTalents(1001), (std::vector<int>{501, 502})); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    // A new store and a reset profile for each case, since a profile that is already built would
    // not read the text stored next.
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    eng::Prefs().SetString(c.key, c.text);
    // Opened before GetInstance, because the errors are logged while the stored text is being
    // read, there or in the check.
    eng::LogCapture log;
    auto& p = PlayerProfile::GetInstance();
    c.check(p);
    EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
  }
}

// Every stored number outside what the game can use reads as its default, with a log line
// naming the key and the value, and the original text kept aside beside the key.
TEST_F(Profile, HostileStoredNumbersReadAsTheirDefaultAndAreKeptAside) {
  using Value = eng::PrefsStore::Value;
  // The stored value may be an int or a text, as the store itself can hold either under a key.
  struct Case {
    const char* key;
    Value stored;
    std::function<int(PlayerProfile&)> read;
    int expected;
  };
  auto revive = [](PlayerProfile& p) { return p.GetReviveCoin(); };
  auto plays = [](PlayerProfile& p) { return p.GetPlayCount(); };
  auto level = [](PlayerProfile& p) { return p.GetHeroLevel(1001); };
  auto exp = [](PlayerProfile& p) { return p.GetHeroExp(1001); };
  // Taken from the table, so the edge cases follow the fixture if its highest level changes.
  int top = ProficiencyTable::GetMaxLevel();
  // The limits are tried on the last good value and one past it: 100,000,000 coins are kept,
  // 100,000,001 read as the default 30.
  Case cases[] = {
      {"revive", Value(100'000'000), revive, 100'000'000},   // the edge
      {"revive", Value(100'000'001), revive, 30},            // one past
      {"revive", Value(-1), revive, 30},                     // negative
      {"revive", Value(INT_MAX), revive, 30},                // huge
      {"revive", Value("18446744073709551586"), revive, 30}, // as the store keeps a number past int
      {"revive", Value("many"), revive, 30},                 // wrong type
      {"revive", Value(" 12 "), revive, 12},                 // a number as text is a number
      {"playCount", Value(1'000'000'000), plays, 1'000'000'000},
      {"playCount", Value(1'000'000'001), plays, 0},
      {"hero_lv_1001", Value(top), level, top},
      {"hero_lv_1001", Value(top + 1), level, 0},
      {"hero_lv_1001", Value(2147483647), level, 0},
      {"hero_lv_1001", Value(-3), level, 0},
      {"hero_exp_1001", Value("1.5"), exp, 0},
  };
  for (const Case& c : cases) {
    // The text form of the stored value, as the log line and the key kept aside show it. The
    // constexpr test is needed because std::to_string takes no string.
    std::string shown = std::visit([](auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) return std::to_string(v);
      else return v;
    }, c.stored);
    SCOPED_TRACE(std::string(c.key) + "=" + shown);
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    // Stored with its own type, so that a number and a text holding the same number go through
    // different paths.
    std::visit([&](auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) eng::Prefs().SetInt(c.key, v);
      else eng::Prefs().SetString(c.key, v);
    }, c.stored);
    eng::LogCapture log;
    EXPECT_EQ(c.read(PlayerProfile::GetInstance()), c.expected);
    // Works out from the case whether the value was turned down: the expected result then differs
    // from the number stored. For " 12 " both are 12, so nothing is kept aside; "1.5" gives 1
    // against an expected 0 and counts as refused.
    bool refused = c.expected != std::atoi(TrimSpace(shown).data()) || shown == "many";
    if (refused) {
      EXPECT_TRUE(log.HasError("Stored " + std::string(c.key) + " value '" + shown + "'"));
      EXPECT_EQ(eng::Prefs().GetString(std::string(c.key) + "_rejected"), shown);
      // The default is written over the bad value, so the next launch finds a good one. The
      // fallback of -99 is no expected value, so a missing key would show.
      EXPECT_EQ(eng::Prefs().GetInt(c.key, -99), c.expected) << "the default replaces it";
    } else {
      EXPECT_FALSE(eng::Prefs().HasKey(std::string(c.key) + "_rejected"));
    }
  }
  // Map entries: an entry with a value outside its range is skipped, the text kept aside.
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  // Dropped before the texts are stored, so that the next GetInstance reads them.
  PlayerProfile::ResetForTests();
  eng::Prefs().SetString("diffcLevel", "1001|4_1002|5_1003|-1");
  eng::Prefs().SetString("diffcutyMaxScore", "0|1000000_9|3_1|1000001");
  eng::LogCapture log;
  auto& p = PlayerProfile::GetInstance();
  EXPECT_EQ(p.GetDifficultyMaxScore(0), 1'000'000);
  // The score 3 is within range, so it is the difficulty number 9 that gets this entry left out.
  EXPECT_EQ(p.GetDifficultyMaxScore(9), 0);
  EXPECT_EQ(p.GetDifficultyMaxScore(1), 0);
  EXPECT_EQ(p.GetDifficultyLevel(1001), 4);
  EXPECT_EQ(p.GetDifficultyLevel(1002), 1) << "the default level (fixture: 1)";
  EXPECT_TRUE(log.HasError("Stored diffcLevel entry '1002|5': 5 is outside 0..4"));
  // The full text is kept, with the good entry 1001|4 in it, not just the entries that were
  // skipped.
  EXPECT_EQ(eng::Prefs().GetString("diffcLevel_rejected"), "1001|4_1002|5_1003|-1");
  EXPECT_EQ(eng::Prefs().GetString("diffcutyMaxScore_rejected"), "0|1000000_9|3_1|1000001");
}

// A long broken stored text costs a few short log lines at a launch, not a line (or the whole
// text) per piece, and is read back in one pass; a text with entries left out is kept aside.
TEST_F(Profile, ALongBrokenStoredTextIsToldInAFewShortLines) {
  // Two ways to break a text of 8000 characters: bars makes thousands of blank values inside one
  // entry, bad makes 4000 entries that are no numbers.
  std::string bars(8000, '|'), bad;
  for (int i = 0; i < 4000; ++i) bad += "x_";
  struct Case {
    const char* key;
    std::string text;
    bool keptAside;
  } cases[] = {
      {"achievement", "7" + bars, false},  // pieces read as 0
      {"achievement", bad, true},
      {"heroSpecialSkill", "1001|" + bars, true},
      {"talent1001", bars, true},
      {"unlockHero", bad, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    eng::Prefs().SetString(c.key, c.text);
    eng::LogCapture log;
    // Talents have a key per hero, so they are asked for by name here to make sure the talent1001
    // case is read as well.
    PlayerProfile::GetInstance().GetTalents(1001);
    size_t logged = 0;
    for (const std::string& line : log.Errors()) logged += line.size();
    EXPECT_GE(log.Errors().size(), 1u);
    // Both limits are far below the 8000 characters stored, so a line per piece or a line with the
    // whole text fails.
    EXPECT_LE(log.Errors().size(), 7u);
    EXPECT_LT(logged, 1500u);
    // Tests both directions at once: the whole text has to be there when entries were dropped, and
    // must not be when none were.
    EXPECT_EQ(eng::Prefs().GetString(std::string(c.key) + "_rejected") == c.text, c.keptAside);
  }
}

// Values written stay within what is read back.
TEST_F(Profile, WrittenCountersStayWithinTheirRange) {
  auto& p = PlayerProfile::GetInstance();
  // The setter cuts to the same ceiling that reading accepts. Stored as given, the number would be
  // refused at the next launch and the player would drop to the default 30.
  p.SetReviveCoin(INT_MAX);
  p.SetTalentPoints(1001, -5);
  EXPECT_EQ(p.GetReviveCoin(), 100'000'000);
  EXPECT_EQ(p.GetTalentPoints(1001), 0);
  EXPECT_EQ(Relaunch().GetReviveCoin(), 100'000'000);
}

// Levels, best scores and achievement progress can go up but not down, so a late or repeated call
// with a smaller value is harmless to them.
TEST_F(Profile, WritesFollowTheirRules) {
  auto& p = PlayerProfile::GetInstance();
  p.RaiseChapterLevel(1001, 3);
  p.RaiseChapterLevel(1001, 2);
  EXPECT_EQ(p.GetChapterLevel(1001), 3);
  p.RaiseDifficultyLevel(1001, 2);
  p.RaiseDifficultyLevel(1001, 1);
  EXPECT_EQ(p.GetDifficultyLevel(1001), 2);
  p.SetDifficultyMaxScore(0, 10);
  p.SetDifficultyMaxScore(0, 9);
  EXPECT_EQ(p.GetDifficultyMaxScore(0), 10);
  p.SetAchievementProgress(4, 7, 2);
  // Both numbers are smaller than those held, and both stay at 7 and 2.
  p.SetAchievementProgress(4, 5, 0);
  EXPECT_EQ(p.GetAchievementProgress(4), (std::array<int, 2>{7, 2}));
  EXPECT_EQ(p.GetAchievementProgress(5), (std::array<int, 2>{0, 0}));
  // Asking for achievement 5 gave zeros without adding an entry for it.
  EXPECT_EQ(Store().GetString("achievement"), "4|7|2");
  // Talent 0 is ignored instead of being stored as an id.
  p.AddTalent(1001, 0);
  EXPECT_TRUE(p.GetTalents(1001).empty());
  p.LockHero(1001);
  EXPECT_TRUE(p.GetUnlockedHeroes().empty());
  // Hero 1001 counts as unlocked even when the list is empty, so the list and this answer can
  // differ.
  EXPECT_TRUE(p.IsHeroUnlocked(1001));
  // The default endless level is the greatest of the first five whose "_LvUp" is 0, stored at once.
  EXPECT_EQ(p.GetDifficultyLevel(1002), 1);
  // Reading the level stored it, so the getter has a lasting effect: the entry 1002|1 appears
  // below although no setter was called for that hero.
  EXPECT_EQ(Relaunch().GetDifficultyLevel(1002), 1);
  EXPECT_EQ(Store().GetString("diffcLevel"), "1001|2_1002|1");
}

TEST_F(Profile, ABatchFlushesOnceAndEachTalentCommitSurvivesAKill) {
  auto& p = PlayerProfile::GetInstance();
  // Taken after GetInstance, whose own first write must not count.
  int before = Store().FlushCount();
  {
    PlayerProfile::Batch batch;
    p.SetTalentPoints(1001, 4);
    p.GetTalents(1001);
    p.AddTalent(1001, 501);
    p.SetHeroLevel(1001, 2);
    // The changes are held back while the batch is open, including those made by calls that would
    // flush on their own.
    EXPECT_EQ(Store().FlushCount(), before);
  }
  // The flush comes from the end of the batch's scope, so leaving the block is what commits the
  // four changes.
  EXPECT_EQ(Store().FlushCount(), before + 1);
  // Reset refunds and clears together; killed right after, neither the talent nor the refund is lost.
  {
    // The refund and the cleared talents belong in one batch. Flushed one by one, a kill in
    // between could keep the talents along with the refund, or lose both.
    PlayerProfile::Batch batch;
    p.SetTalentPoints(1001, 5);
    p.ResetTalents(1001);
  }
  auto& again = Relaunch();
  EXPECT_TRUE(again.GetTalents(1001).empty());
  EXPECT_EQ(again.GetTalentPoints(1001), 5);
  // A save that changes nothing does not write.
  int flushes = Store().FlushCount();
  again.Save();
  EXPECT_EQ(Store().FlushCount(), flushes);
}

TEST_F(Profile, SavedRunFlagsArePerStoryTypeAndClearingIsKept) {
  auto& s = Store();
  // Written before the first GetInstance, as an earlier launch would have left them. The chapter
  // run uses the same key names with "c_" in front, and the endless run has none.
  s.SetInt("SaveStory", 1);
  s.SetInt("c_SaveStory", 1);
  s.SetInt("c_HeroId", 1002);
  s.SetInt("c_difficultyLevel", 3);
  auto& p = PlayerProfile::GetInstance();
  EXPECT_EQ(p.GetSavedHeroId(StoryType::chapter), 1002);
  EXPECT_EQ(p.GetSavedDifficultyLevel(StoryType::chapter), 3);
  // No hero id was stored for the endless run, so it reads as 0 and does not borrow the chapter's.
  EXPECT_EQ(p.GetSavedHeroId(StoryType::endless), 0);
  // Has to flush by itself: without that, the relaunch would bring the endless run back.
  p.ClearSavedRun(StoryType::endless);
  auto& again = Relaunch();
  EXPECT_FALSE(again.HasSavedRun(StoryType::endless));
  EXPECT_TRUE(again.HasSavedRun(StoryType::chapter));
  // Clearing one story type leaves the other's details in place, not just its flag.
  EXPECT_EQ(Store().GetInt("c_HeroId"), 1002);
}

}  // namespace
}  // namespace dungeon
