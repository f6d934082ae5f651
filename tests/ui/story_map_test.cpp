// The chapter story on the real scene and tables: the story map built from the chapter run (its
// level views, links, mask hole and scroll), its nodes pressed through the pointer, the bag of skill
// slots, and a whole chapter played from the start page to its end.
#include <algorithm>
#include <set>

#include "run/card_factory.h"
#include "data/language_table.h"
#include "loop_fixture.h"
#include "shell/language_manager.h"
#include "run/chapter_run.h"
#include "ui/menus/page_chapter_shop.h"
#include "ui/menus/page_story_map.h"
#include "ui/menus/page_story_map_skills.h"
#include "ui/menus/view_map_level.h"
#include "ui/menus/view_map_node.h"
#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_reward_list.h"
#include "ui/run/script_player.h"

namespace dungeon {
namespace {

class StoryMapTest : public GameSceneTest {
 protected:
  PageStoryMap* Map() { return dynamic_cast<PageStoryMap*>(TheApp().pageStoryMap); }
  PageStoryMapSkills* Bag() { return dynamic_cast<PageStoryMapSkills*>(TheApp().pageStoryMapSkills); }
  ChapterRunManager* Chapter() { return RunManager::CurrentChapterRun(); }

  // A returning player's chapter story of hero 1001, started as the hero page does.
  void StartChapter() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().storyType = StoryType::chapter;
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Chapter(), nullptr);
    ASSERT_TRUE(Map()->IsOpen());
  }
  // Frames until the map is built, has scrolled into place and takes touches; the chapter's story
  // notice of the first level is confirmed.
  bool WaitForTheMap() {
    bool ready = StepUntil([this] { return Map()->IsOpen() && Map()->Built() && Map()->mapReady; });
    if (PageMsgBox* box = PageMsgBox::Shared(); ready && box->IsOpen()) box->OnOK();
    Step();
    return ready;
  }
  // Confirms the message boxes shown one after the other (at most a few).
  void ConfirmBoxes() {
    for (int box = 0; box < 3 && PageMsgBox::Shared()->IsOpen(); ++box) {
      Tap(PageMsgBox::Shared()->GetNode().Find("frame/btn_ok"));
      Step();
    }
  }
  // Leaves the trader without buying, as the player does: the close button, then the confirmation.
  void LeaveTrader() {
    auto* trader = dynamic_cast<PageChapterShop*>(TheApp().pageChapterShop);
    if (!trader || !trader->IsOpen()) return;
    Tap(trader->GetNode().Find("frame/btn_close"));
    ConfirmBoxes();
  }
  MapNodeView* NodeView(int level, int slot) {
    return Map()->levelViews[static_cast<size_t>(level)]->mapNodeViews[static_cast<size_t>(slot)];
  }
  // The map's levels, nodes and links (the links in the order of the levels before: a loaded map
  // lists each node's links to the next level in slot order).
  static std::string Layout(const ChapterRunManager& run) {
    StoryMapSave save = run.ToSave();
    for (StoryLevelSave& level : save.levels)
      for (StoryNodeSave& node : level.nodes) node.nextList.clear();
    return ToJson(save);
  }
  static float Size(const MapNodeView* view) { return view->image->GetNode().RectSize().x; }

  // A map of that many levels with one battle node in slot 1, linked straight down.
  static StoryMapSave Column(int levels) {
    StoryMapSave save;
    for (int i = 0; i < levels; ++i) {
      StoryNodeSave node;
      node.idx = 1;
      if (i > 0) node.preList = {1};
      save.levels.push_back({{node}});
    }
    return save;
  }
  static StoryNodeSave Node(int slot, std::vector<int> before, bool finished = false,
                            StoryNodeType type = StoryNodeType::battle) {
    StoryNodeSave node;
    node.idx = slot;
    node.preList = std::move(before);
    node.finished = finished;
    node.type = type;
    return node;
  }
};

TEST_F(StoryMapTest, TheMapIsBuiltFromTheChapterRunWithItsLinksScrollAndLooks) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  // Before the first map is built, a 12-level map on level 5: level 0..1 played on the left, the
  // right-hand path skipped; level 2 joins both paths into one node that goes on to three; on level 5
  // one node can be entered and one has a way in only from a node never played.
  StoryMapSave save = Column(12);
  save.levels[0].nodes = {Node(0, {}, true), Node(3, {})};
  save.levels[1].nodes = {Node(0, {0}, true), Node(3, {3})};
  save.levels[2].nodes = {Node(1, {0, 3}, true)};
  save.levels[3].nodes = {Node(0, {1}, true), Node(1, {1}), Node(2, {1})};
  save.levels[4].nodes = {Node(1, {0}, true), Node(2, {1})};
  save.levels[5].nodes = {Node(0, {2}), Node(1, {1})};
  save.levels[6].nodes = {Node(1, {0, 1})};
  save.curLevel = 5;
  Chapter()->Reset(save);
  Map()->Close(true);
  Map()->Open();
  // Eleven copies of the one level view in the scene, at most five a frame.
  std::vector<size_t> views;
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    views.push_back(Map()->levelViews.size());
  }
  EXPECT_EQ(views, (std::vector<size_t>{6, 11, 12}));
  ASSERT_TRUE(WaitForTheMap());
  EXPECT_FALSE(Chapter()->mapReady) << "the build is done";
  Screenshot("story_01_map_level5.png");

  // 12 levels: a map 4000 high, scrolled to 4000 - (5 x 250 + 1000) on level 5.
  eng::Node* content = Map()->map->Parent();
  EXPECT_FLOAT_EQ(content->RectSize().y, 4000);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1750);
  EXPECT_FALSE(Map()->MapMask->raycastTarget);

  // The links: the left path runs on through level 2 to level 6, the right one through level 2 to the
  // last level, and level 2's third way out starts a line of its own that ends on level 3.
  std::vector<int> points;
  for (eng::LineRenderer* line : Map()->linesInUse) points.push_back(line->PositionCount());
  std::sort(points.begin(), points.end());
  EXPECT_EQ(points, (std::vector<int>{2, 7, 12}));
  EXPECT_TRUE(NodeView(2, 1)->connectIn.empty()) << "both incoming lines went on";
  ASSERT_EQ(NodeView(3, 2)->connectIn.size(), 1u);
  EXPECT_EQ(NodeView(3, 2)->connectIn[0]->PositionCount(), 2);

  // Looks: played nodes show the finished picture, skipped ones are grey, the enterable one is larger.
  EXPECT_EQ(NodeView(0, 0)->icon->spritePath, Map()->tex_finished);
  EXPECT_TRUE(NodeView(1, 3)->image->grey);
  EXPECT_FALSE(NodeView(1, 0)->image->grey);
  EXPECT_FLOAT_EQ(Size(NodeView(1, 3)), 130);
  EXPECT_FLOAT_EQ(Size(NodeView(5, 1)), 195);
  EXPECT_FLOAT_EQ(Size(NodeView(5, 0)), 130);
  EXPECT_FALSE(NodeView(5, 2)->GetNode().ActiveSelf()) << "an empty slot";
  // The first and the last level sit straight; the boss level's battle has its own picture.
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(NodeView(0, slot)->image->GetNode().LocalPosition(), eng::Vec2{});
    EXPECT_EQ(NodeView(11, slot)->image->GetNode().LocalPosition(), eng::Vec2{});
  }
  EXPECT_EQ(NodeView(11, 1)->icon->spritePath, Map()->tex_battleBoss);
  EXPECT_EQ(Map()->levelViews[11]->data, &Chapter()->levels[11]);

  // The hole sits on the enterable node; a press on the node without a played way in does nothing.
  ASSERT_EQ(Map()->MapMask->holeCount, 1);
  eng::Vec2 hole = Map()->MapMask->GetNode().LocalToWorld(Map()->MapMask->holes[0].center);
  eng::Vec2 node = NodeView(5, 1)->image->GetNode().WorldPosition();
  EXPECT_NEAR(hole.x, node.x, 0.01);
  EXPECT_NEAR(hole.y, node.y, 0.01);
  Tap(NodeView(5, 0)->image);
  EXPECT_TRUE(Map()->IsOpen());
  EXPECT_EQ(Chapter()->curLevel, 5);

  // A press on the enterable battle node starts its room; the map comes back when the room is left.
  Tap(NodeView(5, 1)->image);
  EXPECT_FALSE(Map()->IsOpen());
  ASSERT_TRUE(TheApp().pageScene->IsOpen());
  ASSERT_TRUE(WaitForTheRoom());
  Run()->LeaveRoom();
  ASSERT_TRUE(WaitForTheMap());
  EXPECT_EQ(Chapter()->curLevel, 6);
  EXPECT_TRUE(Chapter()->levels[5].nodes[1]->finished);
  // The map was not rebuilt, and the played node turns to the finished picture.
  EXPECT_EQ(NodeView(5, 1)->icon->spritePath, Map()->tex_finished);
  EXPECT_TRUE(NodeView(5, 0)->image->grey);

  // With nothing left to enter on the current level the whole map is dark.
  Chapter()->levels[6].nodes[1]->finished = true;
  Step();
  EXPECT_EQ(Map()->MapMask->holeCount, 0);
}

TEST_F(StoryMapTest, WhileABoughtRewardFliesNoOtherNodeOfTheLevelCanBeEntered) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  ASSERT_TRUE(WaitForTheMap());
  // Level 0 offers a trader and a gift; both lead to level 1.
  StoryMapSave save = Column(3);
  save.levels[0].nodes = {Node(0, {}, false, StoryNodeType::shop), Node(2, {}, false, StoryNodeType::gift)};
  save.levels[1].nodes = {Node(1, {0, 2})};
  Chapter()->Reset(save);
  Map()->Close(true);
  Map()->Open();
  ASSERT_TRUE(WaitForTheMap());
  auto* trader = dynamic_cast<PageChapterShop*>(TheApp().pageChapterShop);
  auto* gifts = dynamic_cast<PageRewardList*>(TheApp().pageRewardList);
  Tap(NodeView(0, 0)->image);
  ASSERT_TRUE(trader->IsOpen());
  Chapter()->SetGold(100000);
  trader->OnSelected(0);
  Tap(trader->GetNode().Find("frame/list/btn_buy"));
  ASSERT_FALSE(trader->IsOpen());
  ASSERT_EQ(Chapter()->curLevel, 0) << "the reward is still on its way";
  // A press on the gift meanwhile enters nothing.
  Tap(NodeView(0, 2)->image);
  EXPECT_FALSE(gifts->IsOpen());
  ASSERT_TRUE(StepUntil([&] { return Chapter()->curLevel == 1; }, 3));
  EXPECT_TRUE(Chapter()->levels[0].nodes[0]->finished) << "the trader's node is the one finished";
  EXPECT_FALSE(Chapter()->levels[0].nodes[2]->finished);
  Step(3);
  EXPECT_EQ(Chapter()->curLevel, 1) << "no level skipped";
  // Once finished, the next level's node takes presses again.
  Tap(NodeView(1, 1)->image);
  EXPECT_FALSE(Map()->IsOpen());
}

TEST_F(StoryMapTest, TheMapFollowsTheChapterPastEventNodesAndScrollsByHand) {
  InChinese chinese;
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  ASSERT_TRUE(WaitForTheMap());
  StoryMapSave save = Column(12);
  for (int level = 0; level < 6; ++level) save.levels[static_cast<size_t>(level)].nodes[0].type = StoryNodeType::gift;
  Chapter()->Reset(save);
  Map()->Close(true);
  Map()->Open();
  ASSERT_TRUE(WaitForTheMap());
  eng::Node* content = Map()->map->Parent();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, PageStoryMap::ScrollTarget(12, 0));
  // Five event nodes finished one after the other while the map stays open: it follows each.
  for (int level = 0; level < 5; ++level) {
    Chapter()->selectedPos = 1;
    Chapter()->FinishNode();
    StepSeconds(0.3f);
  }
  StepSeconds(1.2f);
  ASSERT_EQ(Chapter()->curLevel, 5);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, PageStoryMap::ScrollTarget(12, 5));
  Screenshot("story_03_map_five_nodes_chinese.png");

  // A drag moves the map with the finger and enters nothing; it stops at the map's ends.
  float before = content->anchoredPosition.y;
  eng::Vec2 from = eng::LocalToScreen(NodeView(5, 1)->image->GetNode(), eng::Vec2{});
  eng::Input().FeedDown(from);
  Step();
  for (int k = 1; k <= 6; ++k) {
    eng::Input().FeedMove(from + eng::Vec2{0, 40.0f * static_cast<float>(k)});
    Step();
  }
  eng::Input().FeedUp(from + eng::Vec2{0, 240});
  Step();
  EXPECT_LT(content->anchoredPosition.y, before - 100) << "the map came down with the finger";
  EXPECT_TRUE(Map()->IsOpen());
  EXPECT_EQ(Chapter()->curLevel, 5);
  for (float sweep : {4000.0f, -4000.0f}) {
    eng::Vec2 at = eng::LocalToScreen(*Map()->map->Parent()->Parent(), eng::Vec2{});
    eng::Input().FeedDown(at);
    Step();
    for (int k = 1; k <= 20; ++k) {
      eng::Input().FeedMove(at + eng::Vec2{0, sweep * static_cast<float>(k) / 20});
      Step();
    }
    eng::Input().FeedUp(at + eng::Vec2{0, sweep});
    Step();
    EXPECT_GE(content->anchoredPosition.y, 0);
    EXPECT_LE(content->anchoredPosition.y, PageStoryMap::ScrollTarget(12, 0));
  }
}

TEST_F(StoryMapTest, OnALongScreenTheMapStaysInsideTheScreen) {
  InChinese chinese;
  screenWidth = 540;
  screenHeight = 1200;
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  ASSERT_TRUE(WaitForTheMap());
  ASSERT_TRUE(TheApp().IsLongScree());
  Screenshot("story_04_map_long_screen_chinese.png");
  // Nothing is hit in the bars around the canvas.
  eng::Rect vp = eng::CurrentView().Viewport();
  ASSERT_GT(vp.y, 1);
  EXPECT_EQ(eng::RaycastTop({270, vp.y / 2}), nullptr);
}

TEST_F(StoryMapTest, TheHerosBarsWarningGoldAndBagFollowTheRun) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  ASSERT_TRUE(WaitForTheMap());
  ASSERT_TRUE(Bag()->IsOpen());
  dungeon::Hero& hero = *Chapter()->hero;

  // The bars follow the hero every frame; a gold message pops the counter for a tenth of a second.
  hero.SetHp(hero.GetMaxHp() * 2 / 5);
  Chapter()->SetGold(250);
  Step();
  EXPECT_FLOAT_EQ(Map()->hpPro->scale.x, hero.GetHpRatio());
  EXPECT_EQ(Map()->hpText->text, std::to_string(hero.GetHp()) + "/" + std::to_string(hero.GetMaxHp()));
  EXPECT_EQ(Map()->gold->text, "250");
  EXPECT_FLOAT_EQ(Map()->gold->GetNode().scale.x, 1.2f);
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(Map()->gold->GetNode().scale.x, 1);
  // Losing hit points flashes the warning; at a quarter or less it stays.
  Map()->OnHpDown();
  EXPECT_TRUE(Map()->warringImg->GetNode().ActiveSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(Map()->warringImg->GetNode().ActiveSelf());
  hero.SetHp(hero.GetMaxHp() / 5);
  Map()->OnHpDown();
  StepSeconds(0.6f);
  EXPECT_TRUE(Map()->warringImg->GetNode().ActiveSelf());

  hero.ClearCards();
  hero.slotCount = 4;
  hero.SetSlot(0, CardFactory::Get(20001));
  hero.SetSlot(2, CardFactory::Get(20002));
  Tap(Bag()->btnOpenList);
  EXPECT_TRUE(Bag()->listOpen);
  EXPECT_TRUE(Bag()->skillList->ActiveSelf());
  StepSeconds(0.1f);
  Screenshot("story_02_bag.png");
  ASSERT_EQ(Bag()->slotImages.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    eng::Image* image = Bag()->slotImages[i];
    Card* card = hero.GetSlot(static_cast<int>(i));
    std::string expected = i == 0 || i == 2 ? "skill" : i < 4 ? "empty" : "locked";
    std::string shown = !image->GetNode().ActiveSelf()                          ? "empty"
                        : image->spritePath == PageStoryMapSkills::LockTexture() ? "locked"
                        : card && image->spritePath == card->Row().icon         ? "skill"
                                                                                : "?";
    EXPECT_EQ(shown, expected) << "slot " << i;
  }
  // A skill gained on the map shows within a fixed step; the bag closes with the map.
  hero.SetSlot(1, CardFactory::Get(20003));
  StepSeconds(0.05f);
  EXPECT_TRUE(Bag()->slotImages[1]->GetNode().ActiveSelf());
  Tap(Bag()->btnCloseList);
  EXPECT_FALSE(Bag()->skillList->ActiveSelf());
  Map()->Back();
  EXPECT_FALSE(Bag()->IsOpen());
  EXPECT_TRUE(Hero()->IsOpen());
}

TEST_F(StoryMapTest, ACampfireOffersTheChaptersTwoRewardsAndOneTheHeroCanTake) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  ChapterRunManager& run = *Chapter();
  const std::vector<int> fixed = run.chapterRow.torchValues;
  ASSERT_EQ(fixed.size(), 3u);
  for (int draw = 0; draw < 5; ++draw) {
    std::vector<RewardEventRow> offered = MapNodeView::FireRewards(run);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].id, fixed[0]);
    EXPECT_EQ(offered[1].id, fixed[1]);
    EXPECT_EQ(static_cast<int>(offered[2].rewardKind), fixed[2]);
  }
  // A third kind with nothing the hero can take leaves the other two; unknown rows are left out.
  run.chapterRow.torchValues = {fixed[0], 999999, 0};
  std::vector<RewardEventRow> offered = MapNodeView::FireRewards(run);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].id, fixed[0]);
}

TEST_F(StoryMapTest, ALevelUpOnTheMapIsNeitherLostNorHalfKeptWhenTheGameIsStartedAgain) {
  // The game is quit on the map after the level-up's choice, or while the choice still waits.
  for (bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "chosen" : "waiting");
    ASSERT_NO_FATAL_FAILURE(StartChapter());
    ASSERT_TRUE(WaitForTheMap());
    // Level 0 is a gift; its experience raises the hero a level while the box is open.
    StoryMapSave save = Column(3);
    save.levels[0].nodes[0].type = StoryNodeType::gift;
    Chapter()->Reset(save);
    Chapter()->SaveRun();
    Map()->Close(true);
    Map()->Open();
    ASSERT_TRUE(WaitForTheMap());
    const std::string before = Chapter()->hero->SaveState();
    auto* list = dynamic_cast<PageRewardList*>(TheApp().pageRewardList);
    Tap(NodeView(0, 1)->image);
    ASSERT_TRUE(list->IsOpen());
    dungeon::Hero& hero = *Chapter()->hero;
    hero.AddExp(hero.GetExp().GetMax(), nullptr);
    ASSERT_TRUE(StepUntil([list] { return list->revealDone; }));
    // A reward taken while another still flies waits for the next touch.
    for (int round = 0; round < 5 && list->IsOpen(); ++round)
      for (size_t i = 0; i < list->rewards.size() && list->IsOpen(); ++i)
        if (eng::Node* row = list->Row(i); row && row->ActiveInHierarchy()) {
          Tap(row);
          StepSeconds(0.5f);
        }
    ASSERT_TRUE(StepUntil([list] { return !list->IsOpen(); }));
    ASSERT_TRUE(WaitForTheMap());
    ASSERT_EQ(Chapter()->curLevel, 1);
    ASSERT_TRUE(LevelUp()->IsOpen()) << "the level-up waits over the map";
    if (chosen) {
      StepSeconds(0.6f);
      Tap(LevelUp()->buttons[0]);
      ASSERT_FALSE(LevelUp()->IsOpen());
    }
    const std::string after = Chapter()->hero->SaveState();
    ShutDown();
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    Tap(Start()->btn_chapter);
    Tap(Hero()->continueBtn);
    ASSERT_NE(Chapter(), nullptr);
    ASSERT_TRUE(WaitForTheMap());
    if (chosen) {
      // The raise and the gift are kept, the map goes on.
      EXPECT_EQ(Chapter()->curLevel, 1);
      EXPECT_EQ(Chapter()->hero->SaveState(), after);
    } else {
      // The gift is played again, and its level-up with it.
      EXPECT_EQ(Chapter()->curLevel, 0);
      EXPECT_FALSE(Chapter()->levels[0].nodes[1]->finished);
      EXPECT_EQ(Chapter()->hero->SaveState(), before);
    }
    ShutDown();
  }
}

TEST_F(StoryMapTest, AChapterIsPlayedFromTheStartPageToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  StepSeconds(1);
  ASSERT_TRUE(Start()->btn_chapter->GetNode().ActiveSelf());
  Tap(Start()->btn_chapter);
  ASSERT_TRUE(Hero()->IsOpen());
  EXPECT_EQ(TheApp().storyType, StoryType::chapter);
  Tap(Hero()->startBtn);
  ASSERT_NE(Chapter(), nullptr);
  ASSERT_TRUE(Map()->IsOpen());
  StepSeconds(0.3f);
  Screenshot("story_03_map_opening.png");
  ASSERT_TRUE(StepUntil([this] { return Map()->mapReady; }));
  // The chapter's story is told on its first level.
  ASSERT_TRUE(PageMsgBox::Shared()->IsOpen());
  EXPECT_EQ(PageMsgBox::Shared()->msgContent->text, LanguageTable::GetText(Chapter()->chapterRow.story));
  Screenshot("story_04_story_notice.png");
  ASSERT_TRUE(WaitForTheMap());
  const int levels = Chapter()->levelCount;
  const int chapterLevel = Profile().GetChapterLevel(1001);
  Screenshot("story_05_map.png");

  std::set<StoryNodeType> played;
  for (int level = 0; level < levels; ++level) {
    ASSERT_EQ(Chapter()->curLevel, level);
    MapNodeView* view = nullptr;
    for (MapNodeView* v : Map()->levelViews[static_cast<size_t>(level)]->mapNodeViews)
      if (StoryNode* node = v->Data(); node && Chapter()->CanEnter(*node)) view = view ? view : v;
    ASSERT_NE(view, nullptr) << "level " << level;
    StoryNodeType type = view->Data()->type;
    played.insert(type);
    Tap(view->image);
    switch (type) {
      case StoryNodeType::battle: {
        ASSERT_TRUE(TheApp().pageScene->IsOpen());
        ASSERT_TRUE(WaitForTheRoom());
        if (level == 0) Screenshot("story_06_battle.png");
        // A special room tells of itself first; the first touch deals the room; then the hero takes the exit.
        StepSeconds(0.5f);
        ConfirmBoxes();
        auto at = ScriptPlayer::ScreenPoint({true, {}, 3, 3});
        ASSERT_TRUE(at);
        eng::Input().FeedDown(*at);
        eng::Input().FeedUp(*at);
        ASSERT_TRUE(WaitForTheRoom());
        Run()->LeaveRoom();
        break;
      }
      case StoryNodeType::shop:
        Step();
        Screenshot("story_07_trader.png");
        LeaveTrader();
        break;
      case StoryNodeType::dialog: {
        auto* dialog = dynamic_cast<PageDialog*>(TheApp().pageDialog);
        ASSERT_TRUE(dialog->IsOpen());
        Step();
        Screenshot("story_07_dialog.png");
        Tap(dialog->choiceList->Child(0));
        // An outcome may lead into a battle, played like a battle node, or to the trader.
        bool battle = dialog->startBattle;
        Tap(dialog->btn_ok);
        if (battle) {
          ASSERT_TRUE(WaitForTheRoom());
          Run()->LeaveRoom();
        }
        LeaveTrader();
        break;
      }
      case StoryNodeType::gift:
      case StoryNodeType::fire: {
        // The box's rewards are all taken once dealt; at a campfire the first is chosen.
        auto* list = dynamic_cast<PageRewardList*>(TheApp().pageRewardList);
        ASSERT_TRUE(list && list->IsOpen());
        if (list->chooseOne) {
          list->OnSelectedReward(list->Row(0));
          list->OnClick();
        } else {
          ASSERT_TRUE(StepUntil([list] { return list->revealDone; }));
          for (size_t i = 0; i < list->rewards.size(); ++i) list->OnSelected(list->Row(i));
        }
        ASSERT_TRUE(StepUntil([list] { return !list->IsOpen(); }));
        break;
      }
      default:
        break;
    }
    if (Chapter() && Chapter()->hero->IsDead()) GTEST_SKIP() << "the hero fell on level " << level;
    if (level + 1 < levels) {
      ASSERT_TRUE(WaitForTheMap()) << "level " << level;
      ASSERT_TRUE(Chapter()->levels[static_cast<size_t>(level)].nodes[static_cast<size_t>(view->idx)]->finished);
    }
    if (level == 0) {
      // The game is quit and started again: the hero page continues the story on the same map.
      const int slot = view->idx;
      std::string map = Layout(*Chapter());
      ShutDown();
      ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
      Tap(Start()->btn_chapter);
      ASSERT_TRUE(Hero()->continueBtn->GetNode().ActiveSelf());
      Tap(Hero()->continueBtn);
      ASSERT_NE(Chapter(), nullptr);
      ASSERT_TRUE(WaitForTheMap());
      EXPECT_EQ(Layout(*Chapter()), map);
      EXPECT_EQ(NodeView(0, slot)->icon->spritePath, Map()->tex_finished);
    }
  }
  EXPECT_TRUE(played.count(StoryNodeType::battle));

  // The boss is beaten: its story, then the chapter's end, and the hero page with the next chapter open.
  ASSERT_TRUE(StepUntil([] { return PageMsgBox::Shared()->IsOpen(); }));
  Screenshot("story_08_chapter_end.png");
  ConfirmBoxes();
  EXPECT_EQ(Run(), nullptr);
  EXPECT_TRUE(Hero()->IsOpen());
  EXPECT_FALSE(Map()->IsOpen());
  EXPECT_EQ(Profile().GetChapterLevel(1001), std::max(chapterLevel, 1));
}

}  // namespace
}  // namespace dungeon
