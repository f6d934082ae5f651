// The game in Chinese, page by page on the real scene: the game page in the middle of a room (the
// hero's name, the description bar, the room's title, a fly tip, the achievement banner), the story
// map, every menu page and a reward list of the longest reward names, each drawn and written as a
// picture, and no character drawn that no font has.
#include <algorithm>
#include <functional>

#include "data/language_table.h"
#include "data/place_tables.h"
#include "engine/core/log.h"
#include "engine/widgets.h"
#include "loop_fixture.h"
#include "run/chapter_run.h"
#include "ui/run/common_panel.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_reward_list.h"

namespace dungeon {
namespace {

class ChineseScreensTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LanguageManager::SetOverride(Language::Chinese);
  }
  // A chapter story begun, its opening notice confirmed, and a reward list of the three rewards
  // whose names are the longest in the language.
  void ShowTheLongestRewards(const std::string& picture) {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().storyType = StoryType::chapter;
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(RunManager::CurrentChapterRun(), nullptr);
    StepSeconds(2);
    if (PageMsgBox::Shared()->IsOpen()) PageMsgBox::Shared()->OnOK();
    Step();
    auto* list = dynamic_cast<PageRewardList*>(TheApp().pageRewardList);
    ASSERT_NE(list, nullptr);
    std::vector<RewardEventRow> rows(RewardEventTable::Rows().begin(), RewardEventTable::Rows().end());
    auto length = [](const RewardEventRow& r) { return LanguageTable::GetText(r.name).size(); };
    std::stable_sort(rows.begin(), rows.end(), [&](auto& a, auto& b) { return length(a) > length(b); });
    ASSERT_GE(rows.size(), 3u);
    list->Show({rows.begin(), rows.begin() + 3}, true);
    StepSeconds(1);
    Screenshot(picture);
    // Each name stays within its row ...
    for (size_t i = 0; i < 3; ++i) {
      eng::Node* name = list->Row(i) ? list->Row(i)->Find("name") : nullptr;
      ASSERT_NE(name, nullptr);
      auto* text = name->GetComponent<eng::Text>();
      EXPECT_LE(text->Fit().width, name->GetRect().w + 1) << text->text;
      // ... at a size a player reads, on as many lines as it takes
      EXPECT_GE(text->Fit(eng::CurrentView().Scale()).pixels,
                std::lround(eng::kMinReadableTextSize * eng::CurrentView().Scale())) << text->text;
      EXPECT_LE(text->Fit().height, name->GetRect().h + 1) << text->text;
    }
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    LanguageManager::SetOverride(std::nullopt);
    LanguageManager::ResetForTests();
  }
  // Opens the page, lets it draw and writes its picture; then closes it again.
  void Look(IPage* page, const std::string& name) {
    ASSERT_NE(page, nullptr) << name;
    page->Open();
    StepSeconds(1);
    Screenshot(name);
    page->Close(true);
    StepSeconds(0.5f);
  }
  // The longest text of the ids, by its bytes.
  static std::string Longest(const std::vector<int>& ids) {
    std::string best;
    for (int id : ids) {
      std::string t = LanguageTable::GetText(id);
      if (t.size() > best.size()) best = t;
    }
    return best;
  }
  void ExpectNoMissingGlyph(const eng::LogCapture& log) {
    for (auto& e : log.Entries()) EXPECT_EQ(e.text.find("Missing glyph"), std::string::npos) << e.text;
  }
};

TEST_F(ChineseScreensTest, TheGamePageAndEveryMenuPageDrawEveryCharacter) {
  eng::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  ASSERT_TRUE(LanguageTable::IsChinese());
  Screenshot("chinese_start.png");
  App& app = TheApp();
  for (auto [page, name] : std::vector<std::pair<IPage*, const char*>>{
           {app.pageHero, "chinese_hero.png"},
           {app.pageAchievement, "chinese_achievement.png"},
           {app.pageRank, "chinese_rank.png"},
           {app.pageSetting, "chinese_setting.png"},
           {app.pageUserGuid, "chinese_guide.png"},
           {app.pageChapterSelect, "chinese_chapter_select.png"}})
    ASSERT_NO_FATAL_FAILURE(Look(page, name));

  // A run: the room's title as it begins, then the room with a card's description, a tip and a banner.
  app.storyType = StoryType::endless;
  app.StartNewStory(1001, 1);
  ASSERT_NE(Run(), nullptr);
  StepSeconds(0.6f);
  Screenshot("chinese_game_room_title.png");
  ASSERT_TRUE(WaitForTheRoom());
  PageGame* game = PageGame::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->heroName->fontPath, LocalizedFont::kChineseFont);
  EXPECT_EQ(game->desc->fontPath, LocalizedFont::kChineseFont);
  game->ShowDesc(LanguageTable::GetText(211001), false, "");
  UiTools::ShowFlyTips(LanguageTable::GetText(70035));
  game->OnAchievementReached(1);
  StepSeconds(0.4f);
  Screenshot("chinese_game.png");
  ExpectNoMissingGlyph(log);
}

TEST_F(ChineseScreensTest, TheStoryMapAndARewardListOfTheLongestNamesDrawEveryCharacter) {
  eng::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(ShowTheLongestRewards("chinese_reward_list.png"));
  TheApp().pageRewardList->Close(true);
  StepSeconds(1);
  Screenshot("chinese_story_map.png");
  ExpectNoMissingGlyph(log);
}

TEST_F(ChineseScreensTest, ARewardListOfTheLongestEnglishNames) {
  LanguageManager::SetOverride(Language::English);
  ASSERT_NO_FATAL_FAILURE(ShowTheLongestRewards("english_reward_list.png"));
}

TEST_F(ChineseScreensTest, TheLongestTipAndDescriptionOfTheGamePageInEnglish) {
  LanguageManager::SetOverride(Language::English);
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  TheApp().storyType = StoryType::endless;
  TheApp().StartNewStory(1001, 1);
  ASSERT_TRUE(WaitForTheRoom());
  PageGame* game = PageGame::Instance();
  ASSERT_NE(game, nullptr);
  game->ShowDesc(LanguageTable::GetText(211001), false, "");
  const std::string tip = LanguageTable::GetText(70035);
  UiTools::ShowFlyTips(tip);
  StepSeconds(0.4f);
  Screenshot("english_game_tip.png");
  // The tip's lines stay inside its band.
  eng::Text* shown = nullptr;
  std::function<void(eng::Node&)> find = [&](eng::Node& n) {
    if (auto* t = n.GetComponent<eng::Text>(); t && t->text == tip && n.ActiveInHierarchy()) shown = t;
    for (size_t i = 0; i < n.ChildCount(); ++i) find(*n.Child(i));
  };
  for (auto& top : eng::CurrentScene().Roots()) find(*top);
  ASSERT_NE(shown, nullptr);
  auto fit = shown->Fit();
  EXPECT_LE(fit.width, shown->GetNode().GetRect().w + 1);
  EXPECT_LE(fit.height, shown->GetNode().GetRect().h + 1);
}

}  // namespace
}  // namespace dungeon
