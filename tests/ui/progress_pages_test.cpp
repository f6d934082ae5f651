// The scroll list's recycling on a bare scroll view, the rules of the talent tiers and the
// achievement stars, and the talent, achievement and ranking pages on the real scene: a learned
// talent reaches the hero of the next run and survives a restart, and so does a reset.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/hero_tables.h"
#include "data/language_table.h"
#include "engine/animator.h"
#include "engine/core/log.h"
#include "loop_fixture.h"
#include "shell/services.h"
#include "ui/menus/page_achievement.h"
#include "ui/menus/page_hero_talent.h"
#include "ui/menus/page_rank.h"
#include "ui/run/scroll_list.h"

namespace dungeon {
namespace {

// ---------------------------------------------------------------- scroll list

// A scroll view 500 high over items 100 high with 10 between them, every fill recorded.
class ScrollListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimerUtil::ResetForTests();
    root = eng::Node::Create("list");
    root->sizeDelta = {300, 500};
    scroll = root->AddComponent<eng::ScrollRect>();
    content = root->AddChild(eng::Node::Create("content"));
    scroll->content = content->Ref();
    eng::Node* templ = content->AddChild(eng::Node::Create("item"));
    templ->sizeDelta = {300, 100};
    templ->SetActive(false);
    list = root->AddComponent<ScrollList>();
    list->item = templ;
    list->rowSpace = 10;
    list->onItemRender = [this](int index, eng::Node& view) { fills.emplace_back(index, &view); };
  }
  void TearDown() override { TimerUtil::ResetForTests(); }

  // Init and the next frame's build.
  void Build() {
    list->Init();
    TimerUtil::Update(0.016f);
  }
  // The data indices the shown views carry, in view order.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (auto& child : content->Children())
      if (child->ActiveSelf()) out.push_back(std::stoi(child->Name()));
    std::sort(out.begin(), out.end());
    return out;
  }
  void ScrollTo(float y) {
    content->anchoredPosition.y = y;
    scroll->onValueChanged.Invoke({});
  }

  eng::NodePtr root;
  eng::ScrollRect* scroll = nullptr;
  eng::Node* content = nullptr;
  ScrollList* list = nullptr;
  std::vector<std::pair<int, eng::Node*>> fills;
};

TEST_F(ScrollListTest, OnlyTheViewsThatFitPlusOneAreMadeAndEachScrollStepRefillsOneView) {
  Build();
  EXPECT_EQ(list->viewCount, 6);
  for (auto [count, views] : {std::pair{40, 6}, std::pair{4, 4}, std::pair{-3, 0}}) {
    list->SetChildCount(count);
    EXPECT_EQ(static_cast<int>(Shown().size()), views) << count << " items";
  }
  EXPECT_EQ(list->childCount, 0);

  list->SetChildCount(40);
  EXPECT_EQ(content->RectSize().y, 40 * 100 + 39 * 10);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(content->ChildCount(), 6u) << "views are made once and reused";
  fills.clear();
  ScrollTo(110);
  ASSERT_EQ(fills.size(), 1u) << "only the view that changed index is filled";
  EXPECT_EQ(fills[0].first, 6);
  EXPECT_EQ(fills[0].second->Name(), "6");
  EXPECT_EQ(fills[0].second->LocalPosition().y, -6 * 110.0f);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  fills.clear();
  ScrollTo(150);
  EXPECT_TRUE(fills.empty()) << "still the same window";

  // Fewer items while scrolled past their end: back to the last full page.
  ScrollTo(3000);
  list->SetChildCount(10);
  EXPECT_EQ(content->anchoredPosition.y, 1090 - 500);
  EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(content->ChildCount(), 6u);
}

TEST_F(ScrollListTest, ChangesOutsideTheListAndTheEndOfAShortListFillNothing) {
  Build();
  list->SetChildCount(3);
  fills.clear();
  for (int outside : {-1, 3, 7}) list->RemoveChild(outside);
  list->AddChild(-1);
  EXPECT_EQ(list->childCount, 3);
  EXPECT_TRUE(fills.empty());
  // Three items are fewer than the views less one: the content moves, no view is filled.
  list->BackBottom();
  EXPECT_TRUE(fills.empty());
  EXPECT_EQ(content->anchoredPosition.y, 320 - 500);
  list->BackTop();
  list->RemoveChild(0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  list->RefreshViewItem();
  EXPECT_EQ(fills.back().first, 1);
}

TEST_F(ScrollListTest, AScrollViewWithoutContentIsReportedAndStaysEmpty) {
  scroll->content.reset();
  eng::LogCapture log;
  Build();
  EXPECT_TRUE(log.HasError("ScrollRect list Has No Content, Please Check And Retry."));
  list->SetChildCount(20);
  list->BackBottom();
  EXPECT_EQ(list->viewCount, 0);
  EXPECT_TRUE(fills.empty());
}

// ---------------------------------------------------------------- rules

TEST(ProgressRules, AchievementStarsAndTargetsFollowTheThresholds) {
  struct Case {
    int progress, goal;
    std::vector<int> stars;
    AchievementStage want;
  };
  for (const Case& c : std::vector<Case>{{0, 10, {3, 6}, {0, 3, false}},
                                         {3, 10, {3, 6}, {1, 6, false}},
                                         {6, 10, {3, 6}, {2, 10, false}},
                                         {10, 10, {3, 6}, {3, 10, true}},
                                         {12, 10, {3, 6}, {3, 10, true}},
                                         {7, 10, {5}, {0, 10, false}},
                                         {0, 1, {3, 6}, {0, 1, false}}})
    EXPECT_EQ(AchievementStage::Of(c.progress, c.goal, c.stars), c.want) << c.progress << "/" << c.goal;
}

TalentRow Talent(int id, int tier, int price) {
  TalentRow row;
  row.id = id;
  row.level = tier;
  row.price = price;
  return row;
}

TEST(ProgressRules, TiersOpenOneAfterTheOtherAndRefusalsNameTheirReason) {
  TalentTree tree;
  tree.talents = {Talent(11, 1, 1), Talent(12, 1, 1), Talent(21, 2, 3)};
  tree.tierCounts = {{1, 2}, {2, 1}};
  EXPECT_EQ(tree.OpenTier({}), 1);
  EXPECT_EQ(tree.OpenTier({11}), 1);
  EXPECT_EQ(tree.OpenTier({11, 12}), 2);
  EXPECT_EQ(tree.OpenTier({12, 21, 11}), INT_MAX);
  struct Case {
    int talent;
    std::vector<int> unlocked;
    int points, tip;
  };
  for (const Case& c : std::vector<Case>{{0, {}, 1, 0},
                                         {0, {11}, 5, PageHeroTalent::kAlreadyLearnedTip},
                                         {2, {}, 5, PageHeroTalent::kTierClosedTip},
                                         {2, {11, 12}, 2, PageHeroTalent::kNoPointsTip},
                                         {2, {11, 12}, 3, 0}}) {
    const TalentRow& row = tree.talents[static_cast<size_t>(c.talent)];
    EXPECT_EQ(TalentTree::Refusal(row, tree.OpenTier(c.unlocked), c.unlocked, c.points), c.tip) << row.id;
  }
}

// ---------------------------------------------------------------- pages

class ProgressPagesTest : public GameSceneTest {
 protected:
  PageHeroTalent* Talents() { return dynamic_cast<PageHeroTalent*>(TheApp().pageHeroTalent); }
  PageAchievement* Achievements() { return dynamic_cast<PageAchievement*>(TheApp().pageAchievement); }
  PageRank* Rank() { return dynamic_cast<PageRank*>(TheApp().pageRank); }
  eng::Node* TalentNode(size_t k) { return Talents()->talentRoot->Child(k); }
  // What the store's file holds now (not what a quit would flush).
  std::string OnDisk(const std::string& key) {
    return eng::FilePrefs(eng::DefaultPrefsFile(data.Path())).GetString(key);
  }

  // From the start page to the hero page with hero 1001 selected.
  void OpenHeroPage() {
    Tap(Start()->btn_endless);
    StepSeconds(1.2f);
    ASSERT_TRUE(Hero()->IsOpen());
    ASSERT_EQ(Hero()->selectedHero, 0);
  }
  int MaxHpOfANewRun() {
    TheApp().StartNewStory(1001, 0);
    EXPECT_NE(Run(), nullptr);
    return Run() ? Run()->hero->GetMaxHp() : 0;
  }
};

TEST_F(ProgressPagesTest, ALearnedTalentIsKeptAcrossARestartAndStrengthensTheNextRun) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"hero_lv_1001", 3}}));
  int plainHp = MaxHpOfANewRun();
  ShutDown();

  ASSERT_NO_FATAL_FAILURE(Launch());
  Profile().SetTalentPoints(1001, 3);
  ASSERT_NO_FATAL_FAILURE(OpenHeroPage());
  ASSERT_NE(Hero()->talent, nullptr);
  EXPECT_TRUE(Hero()->talent->GetNode().Child(0)->ActiveSelf()) << "the mark: points buy a talent";
  EXPECT_TRUE(Hero()->talent->GetNode().GetComponent<eng::Animator>()->Enabled());
  Screenshot("progress_00_hero_talent_button.png");
  Tap(Hero()->talent);
  ASSERT_TRUE(Talents()->IsOpen());
  EXPECT_EQ(Talents()->openTier, 1);
  EXPECT_EQ(Talents()->canUsePoint->text, "3");
  EXPECT_EQ(Talents()->selectedNode, Talents()->defaultTalent);
  EXPECT_EQ(Talents()->needpoint->text, "");
  EXPECT_EQ(Talents()->lineRoot->ChildCount(), 9u);

  // A tier-2 talent is closed and half shown; learning it is refused and costs nothing.
  eng::Node* tier2 = TalentNode(3);
  EXPECT_EQ(tier2->Child(0)->GetComponent<eng::Image>()->spritePath, Talents()->closeed);
  EXPECT_EQ(tier2->Child(1)->GetComponent<eng::Image>()->color.a, 0.5f);
  Tap(tier2);
  int tips = UiTools::FlyTipsCount();
  Tap(Talents()->GetNode().Find("buttons/btn_learn"));
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  EXPECT_EQ(Profile().GetTalentPoints(1001), 3);

  // The avoid talent (60 per mille) reads in percent.
  Tap(TalentNode(7));
  EXPECT_EQ(Talents()->talentDesc->text,
            FormatText(LanguageTable::GetText(TalentTable::GetById(1108).desc), {"6"}));

  Tap(TalentNode(0));
  EXPECT_EQ(Talents()->needpoint->text, FormatText(LanguageTable::GetText(PageHeroTalent::kCostText), {"1"}));
  EXPECT_EQ(Talents()->needpoint->text, "Talent point cost: 1") << "no plural to get wrong";
  // The points and the talent go to the file in one write.
  int writes = 0;
  eng::FilePrefs::flushStepHook = [&writes](const char* step) { writes += std::string(step) == "written"; };
  Tap(Talents()->GetNode().Find("buttons/btn_learn"));
  eng::FilePrefs::flushStepHook = nullptr;
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(Profile().GetTalents(1001), std::vector<int>{1101});
  EXPECT_EQ(OnDisk("talent1001"), "1101");
  EXPECT_NE(OnDisk("talentPoint").find("1001|2"), std::string::npos);
  EXPECT_EQ(Talents()->canUsePoint->text, "2");
  EXPECT_EQ(Talents()->needpoint->text, LanguageTable::GetText(PageHeroTalent::kLearnedText));
  EXPECT_EQ(TalentNode(0)->Child(0)->GetComponent<eng::Image>()->spritePath, Talents()->opended);
  Screenshot("progress_01_talents.png");
  Tap(Talents()->GetNode().Find("btn_back"));
  EXPECT_FALSE(Talents()->IsOpen());
  EXPECT_TRUE(Hero()->IsOpen());
  ShutDown();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Profile().GetTalents(1001), std::vector<int>{1101});
  EXPECT_EQ(Profile().GetTalentPoints(1001), 2);
  EXPECT_EQ(MaxHpOfANewRun(), plainHp + TalentTable::GetById(1101).values[0]);
}

TEST_F(ProgressPagesTest, AResetGivesBackThePointsOfTheLevelsAndSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"hero_lv_1001", 3}}));
  Profile().SetTalentPoints(1001, 0);
  Profile().GetTalents(1001);
  for (int id : HeroTable::GetById(1001).talents) Profile().AddTalent(1001, id);
  ASSERT_NO_FATAL_FAILURE(OpenHeroPage());
  EXPECT_FALSE(Hero()->talent->GetNode().Child(0)->ActiveSelf()) << "no points, no mark";
  Hero()->OpenTalent();
  Step();
  ASSERT_TRUE(Talents()->IsOpen());
  eng::Node* pointsPanel = Talents()->canUsePoint->GetNode().Parent();
  EXPECT_EQ(Talents()->openTier, INT_MAX);
  EXPECT_FALSE(pointsPanel->ActiveSelf()) << "every tier complete";
  Tap(Talents()->GetNode().Find("buttons/btn_reset"));
  // Proficiency levels 0, 1 and 2 gave one point each.
  EXPECT_EQ(Profile().GetTalentPoints(1001), 3);
  EXPECT_TRUE(Profile().GetTalents(1001).empty());
  EXPECT_EQ(OnDisk("talent1001"), "");
  EXPECT_NE(OnDisk("talentPoint").find("1001|3"), std::string::npos);
  EXPECT_EQ(Talents()->openTier, 1);
  EXPECT_TRUE(pointsPanel->ActiveSelf());

  // A hero missing from the layout is reported; the tree draws no link.
  Talents()->talentMap.list.clear();
  eng::LogCapture log;
  Talents()->Show(HeroTable::GetById(1001));
  EXPECT_TRUE(log.HasError("未发现英雄1001的天赋坐标"));
  for (auto& link : Talents()->lineRoot->Children()) EXPECT_FALSE(link->ActiveSelf());
  ShutDown();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Profile().GetTalentPoints(1001), 3);
  EXPECT_TRUE(Profile().GetTalents(1001).empty());
}

TEST_F(ProgressPagesTest, TheAchievementsShowTheirStagesAndReturnToTheCallingPage) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  Profile().SetAchievementProgress(1, 3, 1);
  Profile().SetAchievementProgress(2, 100, 2);
  ASSERT_NO_FATAL_FAILURE(OpenHeroPage());
  StepSeconds(0.5f);
  Tap(Hero()->GetNode().Find("btn_achievement"));
  StepSeconds(0.2f);
  ASSERT_TRUE(Achievements()->IsOpen());
  EXPECT_FALSE(Hero()->IsOpen());
  int total = AchievementTable::Count();
  EXPECT_EQ(Achievements()->proValue->text, "1/" + std::to_string(total));
  eng::Node* content = Achievements()->scrollList->content;
  eng::Node* first = content->FindChild("0");
  eng::Node* second = content->FindChild("1");
  ASSERT_TRUE(first && second);
  const AchievementRow& row = *AchievementTable::GetById(1);
  EXPECT_EQ(first->Child(3)->GetComponent<eng::Text>()->text, FormatText(LanguageTable::GetText(row.desc), {"3/6"}));
  auto litStars = [](eng::Node* item) {
    int lit = 0;
    for (auto& star : item->Child(1)->Children()) lit += star->ActiveSelf();
    return lit;
  };
  EXPECT_EQ(litStars(first), 1);
  EXPECT_FALSE(first->Child(4)->ActiveSelf());
  EXPECT_EQ(litStars(second), 3);
  EXPECT_TRUE(second->Child(4)->ActiveSelf());
  Screenshot("progress_02_achievements.png");

  // The reset asks first and stores the cleared list at once.
  Tap(Achievements()->GetNode().Find("btn_reset"));
  ASSERT_TRUE(PageMsgBox::Shared()->IsOpen());
  PageMsgBox::Shared()->OnOK();
  EXPECT_EQ(Achievements()->proValue->text, "0/" + std::to_string(total));
  EXPECT_EQ(eng::Prefs().GetString("achievement"), "");

  StepSeconds(0.2f);
  Tap(Achievements()->GetNode().Find("btn_close"));
  EXPECT_FALSE(Achievements()->IsOpen());
  EXPECT_TRUE(Hero()->IsOpen());
}

// The ranking page is the local games service's leaderboard screen: each difficulty's board under
// its name, the kept depths best first and the player's own marked; both leaderboard buttons open
// it, its close button and Escape close it, in English and Chinese; with no games service it
// says there are no scores (no loading mark that never ends).
TEST_F(ProgressPagesTest, TheRankingListsEachLocalBoardBestFirstWithThePlayersOwnMarked) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  const std::string me = session->Services().LocalGames()->PlayerName();
  std::filesystem::create_directories(data.Path() / "leaderboards");
  std::ofstream(data.Path() / "leaderboards" / "endless_0.json")
      << R"({"board":"endless_0","entries":[{"player":"ana","score":7},{"player":")" << me
      << R"(","score":3},{"player":"bo","score":2}]})";
  StepSeconds(0.2f);  // signed in
  ASSERT_TRUE(SocialMgr::Instance() && SocialMgr::Instance()->IsSignedIn());

  Tap(Start()->btn_leadBoard);
  ASSERT_TRUE(Rank()->IsOpen());
  StepSeconds(0.5f);
  using Kind = RankingEntry::Kind;
  const auto& rows = Rank()->rankEntries;
  ASSERT_EQ(rows.size(), 4u + 2 * 4);
  EXPECT_EQ(rows[0].kind, Kind::board);
  EXPECT_EQ(rows[0].name, LanguageTable::GetText(DifficultyTable::GetById(0).name));
  EXPECT_EQ(rows[1].name, "ana");
  EXPECT_EQ(rows[1].score, 7);
  EXPECT_FALSE(rows[1].mine);
  EXPECT_TRUE(rows[2].mine);
  EXPECT_EQ(rows[2].place, 2);
  EXPECT_EQ(rows[2].name, me + " (" + LanguageTable::GetText(PageRank::kYouText) + ")");
  EXPECT_EQ(rows[3].score, 2);
  EXPECT_EQ(rows[4].kind, Kind::board);
  EXPECT_EQ(rows[5].kind, Kind::empty);
  EXPECT_EQ(rows[5].name, LanguageTable::GetText(PageRank::kNoScoresText));
  EXPECT_FALSE(Rank()->loading->ActiveSelf());
  EXPECT_FALSE(Rank()->empty->ActiveSelf());
  // The views show it: the heading alone on its row, the player's row marked.
  eng::Node* heading = Rank()->scrollList->content->Find("0");
  eng::Node* mine = Rank()->scrollList->content->Find("2");
  ASSERT_TRUE(heading && mine);
  EXPECT_TRUE(heading->Child(4)->ActiveSelf());
  EXPECT_FALSE(heading->Child(0)->ActiveSelf());
  EXPECT_TRUE(mine->Child(5)->ActiveSelf());
  EXPECT_EQ(mine->Child(0)->Child(0)->GetComponent<eng::Text>()->text, "2");
  EXPECT_EQ(mine->Child(3)->GetComponent<eng::Text>()->text, "3");
  Screenshot("ranking_en.png");
  eng::Input().FeedKey(SDLK_ESCAPE);
  Step(2);
  EXPECT_FALSE(Rank()->IsOpen());
  EXPECT_TRUE(Start()->IsOpen());

  // From the hero page the board opens over it, and closing leaves the hero page.
  ASSERT_NO_FATAL_FAILURE(OpenHeroPage());
  Tap(Hero()->btn_leadBoard);
  ASSERT_TRUE(Rank()->IsOpen());
  StepSeconds(0.5f);
  Tap(Rank()->GetNode().Find("btn_close"));
  EXPECT_FALSE(Rank()->IsOpen());
  EXPECT_TRUE(Hero()->IsOpen());
  EXPECT_FALSE(Start()->IsOpen());

  // In Chinese, through the ranking button.
  ShutDown();
  LanguageManager::SetOverride(Language::Chinese);
  ASSERT_NO_FATAL_FAILURE(Launch());
  Tap(Start()->btn_rank);
  StepSeconds(0.5f);
  ASSERT_TRUE(Rank()->IsOpen());
  ASSERT_FALSE(Rank()->rankEntries.empty());
  EXPECT_EQ(Rank()->rankEntries[0].name, "休闲");
  Screenshot("ranking_zh.png");

  // No games service: nothing to list, said so.
  ShutDown();
  std::ofstream(data.Path() / "services.json") << R"({"games": "none"})";
  ASSERT_NO_FATAL_FAILURE(Launch());
  Tap(Start()->btn_rank);
  StepSeconds(0.5f);
  EXPECT_TRUE(Rank()->rankEntries.empty());
  EXPECT_TRUE(Rank()->empty->ActiveSelf());
  EXPECT_FALSE(Rank()->loading->ActiveSelf());
  for (auto& view : Rank()->scrollList->content->Children()) EXPECT_FALSE(view->ActiveSelf());
  Tap(Rank()->GetNode().Find("btn_close"));
  EXPECT_FALSE(Rank()->IsOpen());
  EXPECT_TRUE(Start()->IsOpen());
  // Nor a leaderboard or a share button that would lead nowhere, on the start page or the hero page.
  EXPECT_FALSE(Start()->btn_leadBoard->ActiveSelf());
  EXPECT_FALSE(Start()->btn_share->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(OpenHeroPage());
  EXPECT_FALSE(Hero()->btn_leadBoard->ActiveSelf());
}

}  // namespace
}  // namespace dungeon
