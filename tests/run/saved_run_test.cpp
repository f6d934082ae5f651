// Saving a run and continuing it on the shipped tables, and saves that must not be continued.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/saved_run.h"
#include "engine/core/log.h"
#include "run/chapter_run.h"
#include "support/run_fixture.h"
#include "support/temp_folder.h"

namespace dungeon {
namespace {

// The store is looked up at each call and not kept in a reference, because the store file test
// replaces the store object while it runs.
eng::PrefsStore& Store() { return eng::Prefs(); }

// Builds runs whose values differ from a fresh run's, so that a field lost in saving shows up as a
// mismatch. The builders leave their run as the current one; tests save it and usually end it
// before they restore.
class SavedRunTest : public RunTest {
 protected:
  // An endless run that has been played a while: skills moved about, gold, steps, experience and the
  // room counters all away from their starting values.
  RunManager& PlayedEndlessRun() {
    RunManager& run = StartRun(1001, 1, 777);
    Hero& hero = TheHero();
    // One card sits in a chosen slot and another has a running cooldown, so the save has to keep
    // the slot and the cooldown along with each card's id.
    hero.SetSlot(2, CardFactory::Get(20005));
    hero.GetSlot(0)->SetCdLeft(2);
    hero.AddExp(3, nullptr);
    hero.critRate = 40;
    hero.hasRevivePoint = true;
    run.SetGold(57);
    run.SpendSteps(9);
    run.depth = 4;
    run.specialRoomLevelIdx = 2;
    run.normalRoomLevelIdx = 3;
    // These ids must have rows in the special room table, since a save that names an unknown room
    // is refused.
    run.playedSpecialRoomLevels = {1, 3};
    run.bossTimes = 1;
    return run;
  }

  // A chapter run that has moved one level on.
  ChapterRunManager& PlayedChapterRun(int chapter = 1) {
    RunManager::Create(1001, chapter, StoryType::chapter);
    ChapterRunManager& run = *RunManager::CurrentChapterRun();
    // A node has to be selected before FinishNode, which completes it and moves curLevel from 0 to
    // 1.
    run.selectedPos = run.GetNodes(0).front()->pos;
    run.FinishNode();  // saves the run
    // The dialogs and the gold are set after the save made by FinishNode, so a caller that wants
    // them stored must call SaveRun again.
    run.shownDialogs = {1};
    run.SetGold(31);
    return run;
  }

  // What the room holds, cell by cell, and the special room it was built as.
  std::string RoomLayout() {
    std::string text;
    // A cell becomes a short word: an open one holding monster 1062 is written as "om1062", a
    // closed empty one as "-". As one text, two rooms can be compared at once and a mismatch
    // prints the whole layout.
    TheRoom().ForEachCell([&](Cell* c) {
      text += c->IsWall() ? "#" : c->IsOpen() ? "o" : "-";
      if (Monster* m = c->GetMonster()) text += "m" + std::to_string(m->id);
      if (Card* k = c->HeldCard()) text += "c" + std::to_string(k->ConfigId());
      text += " ";
    });
    return text + "special " + std::to_string(TheRoom().special ? TheRoom().special->id : 0);
  }

  // Checks everything a refusal must leave behind: no current run, a logged error, no save that
  // could be tried again, and a copy of the bad one put aside. The copy's key carries the story
  // type's prefix, so it is "rejectedRun" for endless and "c_rejectedRun" for chapter.
  void ExpectRejected(StoryType type, const std::string& what) {
    eng::LogCapture log;
    EXPECT_FALSE(RunManager::Restore(type)) << what;
    EXPECT_EQ(RunManager::current(), nullptr) << what;
    EXPECT_TRUE(log.HasError("The saved run cannot be continued")) << what;
    EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(type)) << what;
    EXPECT_NE(Store().GetString(PlayerProfile::SavedRunPrefix(type) + "rejectedRun"), "") << what;
  }
};

TEST_F(SavedRunTest, ContinuedEndlessRunRebuildsHeroSlotsGoldStepsAndRoomCounters) {
  RunManager& run = PlayedEndlessRun();
  run.SaveRun();
  std::string heroText = TheHero().SaveState();
  // Counted after the save, so that the same number after continuing proves that the continue
  // wrote nothing to the store.
  int flushes = Store().FlushCount();
  EXPECT_EQ(Store().GetInt("SaveStory"), 1);
  EXPECT_EQ(Store().GetString("playedSpecialRoomLevels"), "1|3");
  EXPECT_FALSE(Store().HasKey("storyMap"));
  EXPECT_FALSE(Store().HasKey("c_SaveStory"));
  RunManager::EndRun();

  // This goes through the app, so the run is also begun, which could reset values that Restore had
  // already set.
  app.ContinueLastStory();
  ASSERT_NE(RunManager::current(), nullptr);
  RunManager& again = Run();
  EXPECT_EQ(Store().FlushCount(), flushes);
  EXPECT_EQ(TheHero().id, 1001);
  EXPECT_EQ(TheHero().SaveState(), heroText);
  EXPECT_EQ(TheHero().GetSlot(2)->ConfigId(), 20005);
  EXPECT_EQ(TheHero().GetSlot(0)->GetCdLeft(), 2);
  EXPECT_EQ(again.GetGold(), 57);
  // The builder spent 9 steps from a full count, and the restored maximum has to match for this
  // difference to hold.
  EXPECT_EQ(again.steps.GetValue(), again.steps.GetMax() - 9);
  EXPECT_EQ(again.depth, 4);
  EXPECT_EQ(again.randomSeed, 777);
  EXPECT_EQ(again.difficultyLevel, 1);
  // The room counters outlive the continue's BeginRun.
  EXPECT_EQ(again.specialRoomLevelIdx, 2);
  EXPECT_EQ(again.normalRoomLevelIdx, 3);
  EXPECT_EQ(again.playedSpecialRoomLevels, (std::vector<int>{1, 3}));
  EXPECT_EQ(again.bossTimes, 1);
}

TEST_F(SavedRunTest, AContinuedRunIsTheSavedOneWithItsRoomCounters) {
  RunManager& run = StartRun(1001, 2, 4321);
  Hero& hero = TheHero();
  hero.SetHp(hero.GetMaxHp() - 7);
  hero.AddExp(3, nullptr);
  run.SetGold(77);
  run.SpendSteps(4);
  run.depth = 6;
  // The ids are out of order on purpose: the list must come back as 8, 4 and not sorted.
  run.playedSpecialRoomLevels = {8, 4};
  run.specialRoomLevelIdx = 3;
  run.normalRoomLevelIdx = 2;
  run.bossTimes = 1;
  std::string heroState = hero.SaveState();
  int steps = run.steps.GetValue(), maxSteps = run.steps.GetMax();
  run.SaveRun();
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  EXPECT_EQ(eng::Prefs().GetString("playedSpecialRoomLevels"), "8|4");
  EXPECT_FALSE(eng::Prefs().HasKey("storyMap"));
  EXPECT_FALSE(eng::Prefs().HasKey("c_HeroId"));
  RunManager::EndRun();

  // Here the test takes the steps itself: Restore reads the save, then the seed is applied, then
  // the run is begun. The values checked below must come through all of them.
  RunManager* again = RunManager::Restore(StoryType::endless);
  ASSERT_NE(again, nullptr);
  again->ApplyRandomSeed();
  again->BeginRun();
  EXPECT_EQ(again->randomSeed, 4321);
  EXPECT_EQ(again->hero->id, 1001);
  EXPECT_EQ(again->hero->SaveState(), heroState);
  EXPECT_EQ(again->GetGold(), 77);
  EXPECT_EQ(again->steps.GetValue(), steps);
  EXPECT_EQ(again->steps.GetMax(), maxSteps);
  EXPECT_EQ(again->depth, 6);
  EXPECT_EQ(again->difficultyLevel, 2);
  // The difficulty's row has to be found again from the saved level, not left at that of a default
  // level.
  EXPECT_EQ(again->difficulty.monsterHp, DifficultyTable::GetById(2).monsterHp);
  EXPECT_EQ(again->playedSpecialRoomLevels, (std::vector<int>{8, 4}));
  EXPECT_EQ(again->specialRoomLevelIdx, 3);
  EXPECT_EQ(again->normalRoomLevelIdx, 2);
  EXPECT_EQ(again->bossTimes, 1);
}

TEST_F(SavedRunTest, EachStoryTypeKeepsItsOwnSavedRun) {
  RunManager& endless = StartRun();
  endless.SetGold(5);
  endless.SaveRun();
  // This makes another run the current one, so the endless run is saved before it. Its plain keys
  // must not be overwritten by the chapter run's "c_" keys.
  RunManager& chapter = RunManager::Create(1001, 0, StoryType::chapter);
  chapter.SetGold(9);
  chapter.SaveRun();
  EXPECT_EQ(eng::Prefs().GetInt("gameGold"), 5);
  EXPECT_EQ(eng::Prefs().GetInt("c_gameGold"), 9);
  // An empty list is stored as empty text under an existing key. It reads back as an empty list,
  // whereas a missing key makes the save invalid.
  EXPECT_EQ(eng::Prefs().GetString("c_playedSpecialRoomLevels"), "");
  PlayerProfile::GetInstance().ClearSavedRun(StoryType::chapter);
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  RunManager* back = RunManager::Restore(StoryType::endless);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetGold(), 5);
  EXPECT_TRUE(back->playedSpecialRoomLevels.empty());
}

TEST_F(SavedRunTest, AStepValueEqualToItsSavedMaximumSurvives) {
  StartRun().SaveRun();
  RunManager::EndRun();
  // The maximum has to be restored before the value. If the value were set first against a smaller
  // maximum, it would be cut below 90.
  eng::Prefs().SetInt("StepMax", 90);
  eng::Prefs().SetInt("StepVal", 90);
  RunManager* run = RunManager::Restore(StoryType::endless);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->steps.GetValue(), 90);
  EXPECT_TRUE(run->steps.IsAtMax());
}

TEST_F(SavedRunTest, AContinuedRunRebuildsTheRoomItWasSavedIn) {
  // An ordinary room, and a room that the run's counters make a special one.
  for (int normalRoomLevelIdx : {2, Room::SpecialRoomPeriod}) {
    // The seed differs per pass: the first uses 2468 + 2 = 2470, so the two rooms do not come from
    // the same seed.
    RunManager& run = StartRun(1001, 0, 2468 + normalRoomLevelIdx);
    run.normalRoomLevelIdx = normalRoomLevelIdx;
    // The room is built again because the counter was changed after StartRun; the layout recorded
    // next then belongs to the counters that are saved.
    TheRoom().BuildRoom();
    std::string layout = RoomLayout();
    EXPECT_EQ(TheRoom().special != nullptr, normalRoomLevelIdx == Room::SpecialRoomPeriod) << layout;
    // Taken after the build, so that a change made by building the room is part of what must be
    // restored.
    std::vector<int> counters{run.specialRoomLevelIdx, run.normalRoomLevelIdx, run.bossTimes};
    std::vector<int> played = run.playedSpecialRoomLevels;
    run.SaveRun();
    RunManager::EndRun();

    app.ContinueLastStory();
    ASSERT_NE(RunManager::current(), nullptr);
    EXPECT_EQ(RoomLayout(), layout);
    EXPECT_EQ((std::vector<int>{Run().specialRoomLevelIdx, Run().normalRoomLevelIdx, Run().bossTimes}), counters);
    EXPECT_EQ(Run().playedSpecialRoomLevels, played);
    RunManager::EndRun();
  }
}

TEST_F(SavedRunTest, ChapterRunKeepsItsMapAndChapterAndLeavesTheEndlessSaveAlone) {
  PlayedEndlessRun().SaveRun();
  ChapterRunManager& run = PlayedChapterRun(2);
  run.SaveRun();
  // The map is copied before the run ends, as the restored run is compared with it afterwards.
  StoryMapSave map = run.ToSave();
  EXPECT_EQ(Store().GetInt("c_difficultyLevel"), 2);
  EXPECT_EQ(Store().GetInt("c_SaveStory"), 1);
  EXPECT_EQ(Store().GetString("storyMap"), ToJson(map));
  EXPECT_EQ(Store().GetInt("gameGold"), 57);  // the endless run's keys are its own
  RunManager::EndRun();

  // The cast gives null both for a refused save and for a run of another type, so the single
  // assertion after it covers both.
  ChapterRunManager* again = dynamic_cast<ChapterRunManager*>(RunManager::Restore(StoryType::chapter));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->levelCount, static_cast<int>(map.levels.size()));
  EXPECT_EQ(again->chapter, 2);
  EXPECT_EQ(again->curLevel, 1);
  EXPECT_EQ(again->shownDialogs, (std::vector<int>{1}));
  EXPECT_EQ(again->GetGold(), 31);
  EXPECT_EQ(again->chapterRow.id, ChapterTable::GetById(2).id);

  PlayerProfile::GetInstance().ClearSavedRun(StoryType::chapter);
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
}

TEST_F(SavedRunTest, AChapterBattleLeftByItsExitFinishesItsNodeSavesTheNextLevelAndReturnsToTheMap) {
  // Which of these two pages is open shows whether the player is in the battle or back on the map.
  fake::Page pageScene{"pageScene", &events}, pageStoryMap{"pageStoryMap", &events};
  app.pageScene = &pageScene;
  app.pageStoryMap = &pageStoryMap;
  RunManager::Create(1001, 0, StoryType::chapter);
  ChapterRunManager& run = *RunManager::CurrentChapterRun();
  StoryNode* node = run.GetNodes(0).front();
  ASSERT_TRUE(run.CanEnter(*node));
  // The position is copied because the node belongs to a run that ends before the restored map is
  // checked. It also serves as the node's index in its level.
  int slot = node->pos;
  run.selectedPos = slot;
  run.EnterBattle();
  EXPECT_TRUE(pageScene.open);
  EXPECT_EQ(run.depth, run.GetBattleEvent().depth);
  // Entering a battle saves nothing. The first save is made when the node is finished.
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));

  run.LeaveRoom();
  // The extra two seconds leave time for the node to be finished, the run to be saved and the
  // pages to change.
  Advance(scene.NextRoomTime() + 2);
  EXPECT_TRUE(node->finished);
  EXPECT_EQ(run.curLevel, 1);
  EXPECT_FALSE(pageScene.open);
  EXPECT_TRUE(pageStoryMap.open);
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  RunManager::EndRun();

  auto* again = dynamic_cast<ChapterRunManager*>(RunManager::Restore(StoryType::chapter));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->curLevel, 1);
  EXPECT_TRUE(again->levels[0].nodes[static_cast<std::size_t>(slot)]->finished);
  EXPECT_TRUE(again->CanEnter(*again->GetNodes(1).front()));
}

TEST_F(SavedRunTest, ChapterSaveWithoutMapTextBuildsANewMapForItsChapter) {
  PlayedChapterRun(2).SaveRun();
  RunManager::EndRun();
  // Empty map text is allowed and means that there is no map yet; a removed key is refused
  // instead. The chapter number comes from its own key and survives.
  Store().SetString("storyMap", "");
  ChapterRunManager* again = dynamic_cast<ChapterRunManager*>(RunManager::Restore(StoryType::chapter));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->chapter, 2);
  // Progress is lost with the map: the saved run stood on level 1, and the new map starts at 0.
  EXPECT_EQ(again->curLevel, 0);
  EXPECT_EQ(again->levelCount, ChapterTable::GetById(2).levelCount);
}

TEST_F(SavedRunTest, AnEndedRunIsNotContinued) {
  StartRun().SaveRun();
  app.EndGame(true);
  eng::LogCapture log;
  EXPECT_FALSE(RunManager::Restore(StoryType::endless));
  // A run that has ended is a normal case, so it gives a warning and not the error that a damaged
  // save gives.
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "ReadRun"));
  // Nothing was put aside: the run simply ended.
  EXPECT_FALSE(Store().HasKey("rejectedRun"));
}

TEST_F(SavedRunTest, ContinuingABrokenSaveLeavesThePlayerWithoutARunAndWithoutTheSave) {
  StartRun().SaveRun();
  RunManager::EndRun();
  // The text has too few fields, and the second one is not a number.
  Store().SetString("Hero", "12|x");
  eng::LogCapture log;
  app.ContinueLastStory();
  EXPECT_EQ(RunManager::current(), nullptr);
  EXPECT_FALSE(PlayerProfile::GetInstance().HasSavedRun(StoryType::endless));
  // The copy kept aside holds what was stored.
  EXPECT_NE(Store().GetString("rejectedRun").find("12|x"), std::string::npos);
}

// Every way a stored save can be damaged: each case changes the store after a good save of both
// story types and names the type whose save must now be refused.
TEST_F(SavedRunTest, DamagedSavesAreRefusedWithALog) {
  // The damage runs long after the loops that build the cases, so each closure must hold its key
  // and text by value; a reference would dangle by then.
  struct Case {
    std::string what;
    StoryType type;
    std::function<void()> damage;
  };
  // The good saves the cases start from.
  PlayedEndlessRun().SaveRun();
  // Both saves fit in one store because the chapter keys have their own prefix, which lets each
  // case check that the other type is unharmed.
  PlayedChapterRun().SaveRun();
  RunManager::EndRun();
  std::vector<Case> cases;
  auto each = [](StoryType type) { return PlayerProfile::SavedRunPrefix(type); };
  // The keys are spelled exactly as they are stored. With any other spelling a removal would
  // change nothing, the save would stay good and the case would fail.
  const char* intKeys[] = {"RandomSeed", "HeroId", "Depth", "StepVal", "StepMax", "gameGold", "specialRoomLevelIdx",
                           "nomarlRoomLevelIdx", "boosTimes", "difficultyLevel", "specialRoomId"};
  const char* textKeys[] = {"Hero", "playedSpecialRoomLevels"};
  for (StoryType type : {StoryType::endless, StoryType::chapter}) {
    std::string p = each(type);
    for (const char* key : intKeys) {
      std::string k = p + key;
      cases.push_back({k + " removed", type, [k] { Store().DeleteKey(k); }});
      // The text "1" reads as a number, but the type of the stored value counts, so it must be
      // refused as well.
      cases.push_back({k + " as text", type, [k] { Store().SetString(k, "1"); }});
    }
    for (const char* key : textKeys) {
      std::string k = p + key;
      cases.push_back({k + " removed", type, [k] { Store().DeleteKey(k); }});
      cases.push_back({k + " as a number", type, [k] { Store().SetInt(k, 1); }});
    }
    cases.push_back({p + "HeroId without a row", type, [p] { Store().SetInt(p + "HeroId", 9999); }});
    cases.push_back({p + "difficultyLevel off the table", type, [p] { Store().SetInt(p + "difficultyLevel", 99); }});
    cases.push_back({p + "special room without a row", type, [p] { Store().SetInt(p + "specialRoomId", 99999); }});
    cases.push_back({p + "played special room without a row", type,
                     [p] { Store().SetString(p + "playedSpecialRoomLevels", "1|99999"); }});
    // The middle entry between the two bars is empty, and it must not be skipped or read as 0.
    cases.push_back({p + "played special rooms not numbers", type,
                     [p] { Store().SetString(p + "playedSpecialRoomLevels", "1||2"); }});
    // Values no save point holds: a run is saved in a room from depth 1, with a living hero and steps.
    cases.push_back({p + "negative depth", type, [p] { Store().SetInt(p + "Depth", -1); }});
    cases.push_back({p + "depth 0", type, [p] { Store().SetInt(p + "Depth", 0); }});
    cases.push_back({p + "step maximum 0", type, [p] { Store().SetInt(p + "StepMax", 0); }});
    // The hero's text: cut short at every byte, a card that is no skill, a slot that is not open, the
    // same slot twice, a card count that does not match.
    std::string hero = Store().GetString(p + "Hero");
    // The cuts run from nothing kept to all but the last byte. That last cut leaves the final
    // field empty, which has to be noticed although the number of bars is still right.
    for (std::size_t cut = 0; cut < hero.size(); ++cut)
      cases.push_back({p + "Hero cut at " + std::to_string(cut), type,
                       [p, t = hero.substr(0, cut)] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero with an extra field", type, [p, hero] { Store().SetString(p + "Hero", hero + "|0"); }});
    // Returns the hero's text with one field replaced, counted from 0: field 1 of "12|5|7" set to
    // "x" gives "12|x|7". The field must exist, since the index is not checked.
    auto heroWith = [hero](std::size_t field, const std::string& value) {
      std::vector<std::string> parts;
      std::size_t start = 0;
      for (std::size_t bar; (bar = hero.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(hero.substr(start, bar - start));
      // The last field has no bar after it, so the loop does not reach it.
      parts.push_back(hero.substr(start));
      parts[field] = value;
      std::string text;
      for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "|" : "") + parts[i];
      return text;
    };
    // Field 13 is the card count and the cards follow with three fields each: the first card's id
    // is field 14 and its slot 16, so the second card's slot is 19.
    cases.push_back({p + "Hero card no skill", type, [p, t = heroWith(14, "30001")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero card unknown", type, [p, t = heroWith(14, "20099")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero card slot shut", type, [p, t = heroWith(16, "7")] { Store().SetString(p + "Hero", t); }});
    // The second card is given slot 0, which the first card already holds.
    cases.push_back({p + "Hero two cards one slot", type, [p, t = heroWith(19, "0")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero card count", type, [p, t = heroWith(13, "1")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero level 0", type, [p, t = heroWith(7, "0")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero HP 0", type, [p, t = heroWith(4, "0")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero maximum HP 0", type, [p, t = heroWith(3, "0")] { Store().SetString(p + "Hero", t); }});
    // Numbers past what the run can hold: one past the edge, huge, negative.
    for (auto [key, past] : std::initializer_list<std::pair<const char*, int>>{
             {"gameGold", 100'000'001}, {"gameGold", INT_MAX}, {"StepVal", 10'000'001}, {"StepMax", INT_MAX},
             {"Depth", 1'000'001}, {"boosTimes", -1}, {"nomarlRoomLevelIdx", INT_MAX}}) {
      // The gold limit is exact: 100'000'001 is refused here, while the edge test further down
      // continues a save with 100'000'000.
      std::string k = p + key;
      // The value is captured under a new name because a structured binding cannot be captured
      // directly before C++20.
      cases.push_back({k + " " + std::to_string(past), type, [k, v = past] { Store().SetInt(k, v); }});
    }
    // Each pair is a field index and a value that is out of range for that field. They are applied
    // one at a time to the good text, so a single bad number must be enough for a refusal.
    const std::pair<std::size_t, const char*> heroFields[] = {
        {2, "2147483647"}, {2, "10000001"}, {2, "-1"},  {3, "2147483647"}, {4, "10000001"}, {0, "-5"},
        {7, "2147483647"}, {8, "9"},        {10, "-10000001"}, {15, "2147483647"}, {16, "8"},
    };
    for (auto [field, value] : heroFields)
      cases.push_back({p + "Hero field " + std::to_string(field) + " " + value, type,
                       [p, t = heroWith(field, value)] { Store().SetString(p + "Hero", t); }});
    // The index of the fifth field from the end. It is counted from the end because the cards
    // before it take a varying number of fields: 24 bars mean 25 fields, so tail is 20.
    std::size_t tail = std::count(hero.begin(), hero.end(), '|') + 1 - 5;
    cases.push_back({p + "Hero crit rate huge", type, [p, t = heroWith(tail, "2147483647")] { Store().SetString(p + "Hero", t); }});
    cases.push_back({p + "Hero revive point 2", type, [p, t = heroWith(tail + 4, "2")] { Store().SetString(p + "Hero", t); }});
  }
  // The story map: cut short at every byte, removed, of the wrong type, members missing or wrong,
  // links and slots that do not fit, rows that are not there.
  std::string map = Store().GetString("storyMap");
  // Starts at 1 because a cut at 0 would leave empty text, which is valid and builds a new map.
  for (std::size_t cut = 1; cut < map.size(); ++cut)
    cases.push_back({"storyMap cut at " + std::to_string(cut), StoryType::chapter,
                     [t = map.substr(0, cut)] { Store().SetString("storyMap", t); }});
  cases.push_back({"storyMap removed", StoryType::chapter, [] { Store().DeleteKey("storyMap"); }});
  cases.push_back({"storyMap as a number", StoryType::chapter, [] { Store().SetInt("storyMap", 1); }});
  // Only the first match is replaced. A missing match is reported at once, as the unchanged map
  // would otherwise be a good save listed as a damaged one.
  auto mapWith = [map](const std::string& from, const std::string& to) {
    std::string text = map;
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The searched texts rely on the chapter run built above, with level 1, chapter 1 and dialog 1,
  // so a change to that builder must be followed here. The "idx" edit turns "idx":0 into
  // "idx":7,"x":0, which keeps the JSON valid while the number no longer fits.
  const std::pair<std::string, std::string> mapEdits[] = {
      {"\"curLevel\":1", "\"curLevel\":99"},
      {"\"curLevel\":1", "\"curLevel\":\"1\""},
      {"\"curLevel\":1,", ""},
      {"\"chapterLevel\":1", "\"chapterLevel\":2"},
      {"\"hasShowDialog\":[1]", "\"hasShowDialog\":[99999]"},
      {"\"hasShowDialog\":[1]", "\"hasShowDialog\":[1.5]"},
      {"\"finished\":true", "\"finished\":1"},
      {"\"idx\":", "\"idx\":7,\"x\":"},
      {"\"type\":0", "\"type\":9"},
      {"\"preList\":[]", "\"preList\":[5]"},
      {"\"nextList\":[", "\"nextList\":[9,"},
      {"{\"levels\":[", "{\"levels\":[{\"nodes\":[]},"},
      {"\"levels\":[", "\"levels\":{\"a\":"},
  };
  for (const auto& [from, to] : mapEdits)
    cases.push_back({"storyMap " + to, StoryType::chapter, [t = mapWith(from, to)] { Store().SetString("storyMap", t); }});

  // This is a copy of both good saves, needed because the store is emptied before each case and
  // filled again from here.
  const auto good = Store().Values();
  for (const Case& c : cases) {
    Store().DeleteAll();
    for (const auto& [key, value] : good)
      std::visit([&, &k = key](const auto& v) {
        // Each value goes back with its own type; a number written as text would already count as
        // damage.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) Store().SetInt(k, v); else Store().SetString(k, v);
      }, value);
    c.damage();
    ExpectRejected(c.type, c.what);
    // The other story type's save is untouched.
    StoryType other = c.type == StoryType::endless ? StoryType::chapter : StoryType::endless;
    // The restored run becomes the current one, so it has to be ended before the next case, which
    // expects no current run.
    EXPECT_NE(RunManager::Restore(other), nullptr) << c.what;
    RunManager::EndRun();
  }
}

// The store's file cut short at any byte holds no saved run (and says so), and a save interrupted
// before its file was replaced leaves the earlier save whole.
// A save at the edges of what the run holds is continued, and the run's additions stay in range.
TEST_F(SavedRunTest, ASaveAtTheEdgesIsContinuedAndItsSumsStayWithinInt) {
  RunManager& run = PlayedEndlessRun();
  run.SaveRun();
  RunManager::EndRun();
  std::string hero = Store().GetString("Hero");
  // Finds the second bar, so the text between bar and next is field 2. In "1|2|3|4" bar is 3 and
  // next is 5, which encloses the "3".
  std::size_t bar = hero.find('|', hero.find('|') + 1);
  std::size_t next = hero.find('|', bar + 1);
  // The temporary defence at its edge.
  Store().SetString("Hero", hero.substr(0, bar + 1) + "10000000" + hero.substr(next));
  Store().SetInt("gameGold", 100'000'000);
  eng::LogCapture log;
  RunManager* again = RunManager::Restore(StoryType::endless);
  // If the save is refused after all, the first logged error is shown as the reason.
  ASSERT_NE(again, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
  EXPECT_EQ(again->GetGold(), 100'000'000);
  // Reads field 2 from freshly saved text, so the check covers what a later save would store and
  // not just what the hero reports.
  auto savedDefence = [&] {
    std::string text = again->hero->SaveState();
    std::size_t first = text.find('|') + 1, second = text.find('|', first) + 1;
    return text.substr(second, text.find('|', second) - second);
  };
  EXPECT_EQ(savedDefence(), "10000000");
  // Added to the 10,000,000 already there, this would overflow an int, so the sum has to stop at
  // INT_MAX.
  again->hero->defenceRestore = INT_MAX;
  again->hero->OnNextRoom();
  EXPECT_EQ(savedDefence(), std::to_string(INT_MAX)) << "saturates, never wraps";
  EXPECT_EQ(again->hero->GetTempDefence(), INT_MAX);
  RunManager::EndRun();
}

TEST_F(SavedRunTest, StoreFileCutShortHoldsNoSavedRunAndAnInterruptedSaveKeepsTheLastOne) {
  fake::TempFolder folder("saved_run");
  std::filesystem::create_directories(folder.Path());
  auto file = folder.Path() / "prefs.json";
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(file));
  // The profile is dropped after the store is replaced, so that the next GetInstance builds one on
  // the new store and keeps nothing from the old.
  PlayerProfile::ResetForTests();
  PlayerProfile::GetInstance();
  PlayedEndlessRun().SaveRun();
  RunManager::EndRun();
  std::string whole;
  {
    // Read in binary so that the cuts below count the bytes on disk, without any newline
    // translation.
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The backup is removed so that a shortened file cannot be made good from an earlier copy beside
  // it.
  std::filesystem::remove(folder.Path() / "prefs.json.bak");
  // The cuts are at 0, 7, 14 and so on, always below the full size, so the intact file is never
  // among them.
  for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
    {
      // The inner scope closes the stream, so the shortened file is fully on disk before a new
      // store opens it.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << whole.substr(0, cut);
    }
    // The capture starts before the store is opened, because the complaint may come from reading
    // the file as well as from restoring the run.
    eng::LogCapture log;
    eng::SetPrefs(std::make_unique<eng::FilePrefs>(file));
    PlayerProfile::ResetForTests();
    EXPECT_FALSE(RunManager::Restore(StoryType::endless)) << cut;
    EXPECT_GT(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << cut;
    // Copies of damaged files that were put aside are deleted on each pass so that they do not
    // pile up in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().string().find(".corrupt-") != std::string::npos) std::filesystem::remove(entry.path());
  }

  // A whole save, then a later one that dies before its file replaces the old one.
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << whole;
  }
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(file));
  PlayerProfile::ResetForTests();
  RunManager* run = RunManager::Restore(StoryType::endless);
  ASSERT_NE(run, nullptr);
  run->SetGold(999);
  // The exception stands in for a process that dies at the "written" step, when the new contents
  // exist but have not yet replaced the old file.
  eng::FilePrefs::flushStepHook = [](const char* step) {
    if (std::string(step) == "written") throw std::runtime_error("killed");
  };
  EXPECT_THROW(run->SaveRun(), std::runtime_error);
  // The hook is static and outlives this store, so if it stayed set, later flushes in other tests
  // would throw too.
  eng::FilePrefs::flushStepHook = nullptr;
  RunManager::EndRun();
  // A new store has to read the file again; the old object could still hold the 999 in memory.
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(file));
  PlayerProfile::ResetForTests();
  RunManager* kept = RunManager::Restore(StoryType::endless);
  ASSERT_NE(kept, nullptr);
  // This is the gold of the first save, so nothing of the interrupted one reached the file.
  EXPECT_EQ(kept->GetGold(), 57);
  RunManager::EndRun();
  // The file store is replaced before the temporary folder goes out of scope, so that no store in
  // use points into it afterwards.
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
}

}  // namespace
}  // namespace dungeon
