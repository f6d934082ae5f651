/*
 * Covers chapter runs: the map of linked nodes drawn from a seed, the walk through its levels, its
 * saved form, and the rewards. StartChapter seeds the generator and creates the run, whose map is
 * then ready. To finish a node, a test puts its position in selectedPos and calls FinishNode,
 * which marks the node and moves to the next level, or ends the chapter on the last one. The fake
 * pages and message box write to a shared event list, so the tests can count which pages were
 * opened.
 */
#include <algorithm>

#include "data/language_table.h"
#include "engine/core/prefs.h"
#include "run/chapter_run.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

// Records what the run asks the chapter pages to show, and has no level-up waiting when asked.
class ChapterPages : public IChapterPages {
 public:
  void OnHpUp() override { ++ups; }
  void OnHpDown() override { ++downs; }
  void ShowReplaceSkill(int id) override { replaced.push_back(id); }
  bool LevelUpWaiting() const override { return false; }
  int ups = 0, downs = 0;
  std::vector<int> replaced;
};

// The links towards the next level come back in the order the next level's nodes are rebuilt.
StoryMapSave Normalized(StoryMapSave save) {
  // Sorts a copy, so the caller's save keeps its order: {1, 0} and {0, 1} compare equal
  // afterwards. The lists of previous nodes are left alone and must match as they stand.
  for (auto& level : save.levels)
    for (auto& node : level.nodes) std::sort(node.nextList.begin(), node.nextList.end());
  return save;
}

class ChapterTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The fakes go in before a run exists; each test starts its own through StartChapter.
    RunView::SetChapterPages(&pages);
    app.ui = &ui;
    app.pageHero = &pageHero;
    app.pageScene = &pageScene;
    app.pageStoryMap = &pageStoryMap;
  }
  ChapterRunManager& StartChapter(int chapter = 0, int seed = 99) {
    // Has to come before Create, which draws the map: the same chapter and seed are meant to give
    // the same nodes.
    eng::GameRandom().Seed(seed);
    RunManager::Create(1001, chapter, StoryType::chapter);
    return *RunManager::CurrentChapterRun();
  }
  ChapterPages pages;
  fake::UiServices ui{&events};
  fake::Page pageHero{"pageHero", &events};
  fake::Page pageScene{"pageScene", &events};
  fake::Page pageStoryMap{"pageStoryMap", &events};
};

TEST_F(ChapterTest, EveryMapHasItsFixedLevelsAndEveryNodeIsLinkedBothWays) {
  for (int chapter = 0; chapter < ChapterTable::Count(); ++chapter)
    for (int seed = 1; seed <= 20; ++seed) {
      ChapterRunManager& run = StartChapter(chapter, seed);
      int n = run.levelCount;
      ASSERT_EQ(n, ChapterTable::GetById(chapter).levelCount);
      ASSERT_EQ(static_cast<int>(run.levels.size()), n);
      EXPECT_TRUE(run.mapReady);
      for (int level = 0; level < n; ++level) {
        auto nodes = run.GetNodes(level);
        ASSERT_FALSE(nodes.empty());
        // First, middle and last level are single battles, and the level before the last is a
        // single fire. With 10 levels that is level 8, followed by the battle on level 9. Should
        // the middle level fall on that place, battle wins.
        bool fixedBattle = level == 0 || run.IsMiddleLevel(level) || run.IsLastLevel(level);
        if (fixedBattle || n == level + 2) {
          ASSERT_EQ(nodes.size(), 1u) << chapter << " level " << level;
          EXPECT_EQ(nodes[0]->type, fixedBattle ? StoryNodeType::battle : StoryNodeType::fire) << level;
        }
        for (StoryNode* node : nodes) {
          EXPECT_EQ(node->level, level);
          // Only the first level may lack earlier neighbours, and only the last may lack later
          // ones; elsewhere a missing link would make a node unreachable or a dead end.
          EXPECT_TRUE(level == 0 || !node->prevNodes.empty()) << chapter << "/" << seed << " level " << level;
          EXPECT_TRUE(level + 1 == n || !node->nextNodes.empty()) << chapter << "/" << seed << " level " << level;
        }
      }
    }
}

TEST_F(ChapterTest, NodesAreEnteredOnTheCurrentLevelAfterAFinishedNeighbour) {
  ChapterRunManager& run = StartChapter();
  StoryNode* first = run.GetNodes(0).front();
  EXPECT_TRUE(run.CanEnter(*first)) << "no earlier neighbours";
  // Level 0 has a single node, so whichever node of level 1 is taken is linked to it.
  StoryNode* next = run.GetNodes(1).front();
  EXPECT_FALSE(run.CanEnter(*next));
  // FinishNode takes no argument and works on the selected position, so this must be set first.
  run.selectedPos = first->pos;
  run.FinishNode();
  EXPECT_EQ(run.curLevel, 1);
  EXPECT_TRUE(first->finished);
  EXPECT_TRUE(run.CanEnter(*next));
  EXPECT_FALSE(run.CanEnter(*first));
  // Jumps ahead so that level 1 lies behind: its node was never finished and counts as missed,
  // while the finished first node does not.
  run.curLevel = 3;
  EXPECT_TRUE(run.IsMissed(*next));
  EXPECT_FALSE(run.IsMissed(*first));
}

TEST_F(ChapterTest, TheSavedMapComesBackTheSame) {
  ChapterRunManager& run = StartChapter(1, 5);
  run.curLevel = 2;
  run.shownDialogs = {3, 8};
  run.GetNodes(0).front()->finished = true;
  StoryMapSave save = run.ToSave();
  std::string text = ToJson(save);
  // Text keeps the order of the links, so this comparison needs no normalizing.
  ASSERT_EQ(StoryMapFromJson(text), save);
  RunManager::EndRun();
  // Another chapter and seed, so whatever matches below must come from the save and not from the
  // new run.
  ChapterRunManager& back = StartChapter(0, 77);
  back.Reset(save);
  EXPECT_EQ(Normalized(back.ToSave()), Normalized(save));
  EXPECT_EQ(back.chapter, 1);
  EXPECT_EQ(back.curLevel, 2);
  EXPECT_EQ(back.chapterRow.levelCount, ChapterTable::GetById(1).levelCount);

  StoryMapSave example;
  example.levels = {StoryLevelSave{{StoryNodeSave{{}, {0, 1}, true, 1, StoryNodeType::battle}}}};
  example.chapterLevel = 2;
  // Pins the names, order and number form of the stored text, such as battle written as 0.
  // Renaming a field would leave existing saves unreadable.
  EXPECT_EQ(ToJson(example),
            R"({"levels":[{"nodes":[{"preList":[],"nextList":[0,1],"finished":true,"idx":1,"type":0}]}],)"
            R"("curLevel":0,"chapterLevel":2,"hasShowDialog":[]})");
  eng::LogCapture log;
  // A number where the list of levels belongs gives no map and one logged error, rather than a map
  // without levels.
  EXPECT_FALSE(StoryMapFromJson("{\"levels\":3}").has_value());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(ChapterTest, AChapterRunSavesItsMapAndContinuesFromIt) {
  ChapterRunManager& run = StartChapter(1, 6);
  run.selectedPos = run.GetNodes(0).front()->pos;
  run.FinishNode();  // saves at the next level
  EXPECT_TRUE(PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter));
  EXPECT_TRUE(eng::Prefs().HasKey("storyMap"));
  EXPECT_TRUE(eng::Prefs().HasKey("c_HeroId"));
  // Taken before EndRun, to be compared with the restored run.
  StoryMapSave saved = run.ToSave();
  RunManager::EndRun();
  RunManager::Restore(StoryType::chapter);
  ChapterRunManager* back = RunManager::CurrentChapterRun();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Normalized(back->ToSave()), Normalized(saved));
  EXPECT_EQ(back->difficultyLevel, 1);

  // Empties the map alone. The other saved keys stay, which is why the chapter is still known
  // below.
  eng::Prefs().SetString("storyMap", "");
  RunManager::Restore(StoryType::chapter);
  back = RunManager::CurrentChapterRun();
  EXPECT_EQ(back->chapter, 1) << "no map saved: a new one for the saved chapter";
  EXPECT_EQ(back->curLevel, 0);
  EXPECT_EQ(back->levelCount, ChapterTable::GetById(1).levelCount);
}

TEST_F(ChapterTest, ClearingTheLastLevelOpensTheNextChapterAndEndsTheRunOnce) {
  ChapterRunManager& run = StartChapter(0);
  // Goes straight to the last level instead of playing through the ones before it.
  run.curLevel = run.levelCount - 1;
  run.selectedPos = run.GetNodes(run.curLevel).front()->pos;
  run.FinishNode();
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(PlayerProfile::GetInstance().GetChapterLevel(1001), 1);
  // A story text may come first; its box leads to the chapter's cleared box.
  for (int boxes = 0; RunManager::current() && boxes < 3; ++boxes) {
    ASSERT_TRUE(ui.msgBox.confirm);
    // Calls a copy, since confirming may open another box and overwrite the stored callback while
    // it runs.
    SimpleCallback confirm = ui.msgBox.confirm;
    confirm();
    if (!RunManager::current()) confirm();  // the box's close after its confirm
  }
  EXPECT_EQ(RunManager::current(), nullptr);
  EXPECT_EQ(ui.msgBox.shown.back(), LanguageTable::GetText(70158));
  // The callback ran once more after the run was gone, yet the hero page may open only once.
  EXPECT_EQ(std::count(events.begin(), events.end(), "pageHero.Open"), 1);
}

TEST_F(ChapterTest, TheLastChapterOpensNoFurtherChapter) {
  int last = ChapterTable::Count() - 1;
  ChapterRunManager& run = StartChapter(last);
  // Compared with the value afterwards, so the test holds whatever level the profile starts with.
  int before = PlayerProfile::GetInstance().GetChapterLevel(1001);
  run.curLevel = run.levelCount - 1;
  run.selectedPos = run.GetNodes(run.curLevel).front()->pos;
  run.FinishNode();
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(PlayerProfile::GetInstance().GetChapterLevel(1001), before);
}

TEST_F(ChapterTest, RewardsChangeTheRunAndSkillsNeedASlot) {
  ChapterRunManager& run = StartChapter();
  Hero& hero = *run.hero;
  RewardEventRow reward;
  reward.rewardKind = RewardKind::gold;
  reward.val = {15, 0};
  int gold = run.GetGold();
  EXPECT_TRUE(run.ApplyReward(reward));
  EXPECT_EQ(run.GetGold(), gold + 15);

  hero.SetMaxHp(40);
  hero.SetHp(10);
  reward.rewardKind = RewardKind::hpPercent;
  // A loss far beyond the 10 hit points left stops at 0, and the page hears of it once.
  reward.val = {-250, 0};
  EXPECT_TRUE(run.ApplyReward(reward));
  EXPECT_EQ(hero.GetHp(), 0);
  EXPECT_EQ(pages.downs, 1);

  reward.rewardKind = RewardKind::heroSkill;
  reward.val = {20004, 0};
  // Fills the free slots, so the new skill can only be offered as a replacement.
  for (int i = 0; i < hero.slotCount; ++i)
    if (!hero.GetSlot(i)) hero.SetSlot(i, CardFactory::Get(20005));
  EXPECT_TRUE(run.ApplyReward(reward));
  EXPECT_EQ(pages.replaced, (std::vector<int>{20004}));
  // Without slots the reward reports failure, though the replace page is still asked, which makes
  // the second entry.
  hero.slotCount = 0;
  EXPECT_FALSE(run.ApplyReward(reward));
  EXPECT_EQ(pages.replaced.size(), 2u);
  reward.rewardKind = RewardKind::box;
  EXPECT_FALSE(run.ApplyReward(reward));

  std::vector<RewardEventRow> offers(3);
  for (auto& o : offers) o.rewardKind = RewardKind::heroSkill;
  offers[0].val = {20005, 0};  // held already
  offers[1].val = {20611, 0};  // not in the hero's pool
  // Stays in the list: the reward above was only passed to the page, which recorded the id and put
  // nothing in a slot.
  offers[2].val = {20004, 0};
  run.RemoveOwnedSkillRewards(offers);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].val.start, 20004);
}

TEST_F(ChapterTest, ABattleNodeBuildsTheRoomOfItsBattleEvent) {
  ChapterRunManager& run = StartChapter();
  run.EnterBattle();
  EXPECT_EQ(run.depth, run.GetBattleEvent().depth);
  // Entering the battle builds the room and opens the scene page, but the dealing is still to
  // come.
  EXPECT_TRUE(TheRoom().IsDealPending());
  EXPECT_EQ(std::count(events.begin(), events.end(), "pageScene.Open"), 1);
}

}  // namespace
}  // namespace dungeon
