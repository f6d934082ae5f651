// The run's screens as the player meets them on the real scene: the special room's notice with its
// two names, the card panel kept on the screen over the first slot, the press that closes a panel
// and does nothing else, and the settings' ways out of a story only where one is played.
#include <optional>

#include "run/card.h"
#include "cards/families.h"
#include "data/language_table.h"
#include "data/place_tables.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/widgets.h"
#include "loop_fixture.h"
#include "ui_support.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "shell/language_manager.h"
#include "ui/menus/page_hero.h"
#include "ui/menus/page_setting.h"
#include "ui/menus/tips_rope.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_info.h"
#include "ui/run/view_cell.h"

namespace dungeon {
namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ScreensTest : public GameSceneTest {
 protected:
  // An endless run of hero 1001 whose first room is playable.
  void PlayARoom() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().storyType = StoryType::endless;
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
    Step(5);
  }
  PageMsgBox* Box() { return PageMsgBox::Shared(); }
  PageSkillInfo* SkillInfo() { return dynamic_cast<PageSkillInfo*>(TheApp().pageSkillInfo); }
  PageSetting* Settings() { return dynamic_cast<PageSetting*>(TheApp().pageSetting); }
  // A closed cell the hero may open now.
  static Cell* OpenableCell() {
    Room& room = RunManager::GetRoom();
    for (int y = 0; y < Room::Height; ++y)
      for (int x = 0; x < Room::Width; ++x)
        if (Cell* c = room.GetCell(x, y); c && !c->IsOpen() && c->CanOpen()) return c;
    return nullptr;
  }
  static eng::Vec2 ScreenOf(const Cell& cell) {
    ViewCell* view = PageScene::Instance()->GetViewCell(&cell);
    return eng::LocalToScreen(view->GetNode(), view->GetNode().GetRect().Center());
  }
  void TapAt(eng::Vec2 at) {
    eng::Input().FeedDown(at);
    Step();
    eng::Input().FeedUp(at);
    Step(3);
  }
};

TEST_F(ScreensTest, TheSpecialRoomsNoticeCarriesItsTwoNamesAsTitleAndSubtitle) {
  ASSERT_NO_FATAL_FAILURE(PlayARoom());
  ASSERT_NE(SpecialTable::GetById(1), nullptr);
  const SpecialRow& row = *SpecialTable::GetById(1);
  ASSERT_GE(row.name2, 1);
  RunManager::GetRoom().special = &row;
  int done = 0;
  PageScene::Instance()->ShowSpecialMsgBox([&] { ++done; });
  ASSERT_TRUE(Box()->IsOpen());
  EXPECT_EQ(Box()->msgTitle->text, LanguageTable::GetText(row.name1));
  EXPECT_EQ(Box()->msgSubTitle->text, LanguageTable::GetText(row.name2));
  EXPECT_EQ(Box()->msgContent->text, LanguageTable::GetText(row.desc));
  Screenshot("screens_01_special_notice.png");
  // Closed without confirming, the notice still calls back, once.
  StepSeconds(0.5f);
  Box()->OnCloseBtn();
  EXPECT_FALSE(Box()->IsOpen());
  EXPECT_EQ(done, 1);

  // Without a second name the subtitle is empty; without a first name there is no box at all.
  SpecialRow one = row;
  one.name2 = 0;
  RunManager::GetRoom().special = &one;
  PageScene::Instance()->ShowSpecialMsgBox(nullptr);
  EXPECT_EQ(Box()->msgTitle->text, LanguageTable::GetText(row.name1));
  EXPECT_EQ(Box()->msgSubTitle->text, "");
  StepSeconds(0.5f);
  Box()->OnOK();
  SpecialRow none = row;
  none.name1 = 0;
  RunManager::GetRoom().special = &none;
  PageScene::Instance()->ShowSpecialMsgBox([&] { ++done; });
  EXPECT_FALSE(Box()->IsOpen());
  EXPECT_EQ(done, 2);
  RunManager::GetRoom().special = nullptr;
}

TEST_F(ScreensTest, TheCardPanelStaysOnTheScreenOverTheFirstAndTheLastSlot) {
  ASSERT_NO_FATAL_FAILURE(PlayARoom());
  dungeon::Hero& hero = *Run()->hero;
  hero.slotCount = dungeon::Hero::MaxSlotCount;
  for (int slot : {0, dungeon::Hero::MaxSlotCount - 1}) {
    hero.SetSlot(slot, CardFactory::Get(20003));
    SkillInfo()->Show(*hero.GetSlot(slot));
    StepSeconds(0.4f);
    eng::Rect screen = eng::CurrentView().Viewport();
    eng::Node* panel = SkillInfo()->panel;
    eng::Rect r = panel->GetRect();
    eng::Vec2 low = eng::LocalToScreen(*panel, r.Min()), high = eng::LocalToScreen(*panel, r.Max());
    EXPECT_GE(std::min(low.x, high.x), screen.x) << slot;
    EXPECT_LE(std::max(low.x, high.x), screen.x + screen.w) << slot;
    EXPECT_GE(std::min(low.y, high.y), screen.y) << slot;
    EXPECT_LE(std::max(low.y, high.y), screen.y + screen.h) << slot;
    // Still over its card: the panel's middle is nearer its slot than the screen's middle is.
    eng::Vec2 card = eng::LocalToScreen(*SkillInfo()->root, eng::Vec2{});
    EXPECT_LT(std::abs((low.x + high.x) / 2 - card.x), std::abs(screen.x + screen.w / 2 - card.x)) << slot;
    if (slot == 0) Screenshot("screens_02_first_slot_panel.png");
    SkillInfo()->Close(true);
  }
}

TEST_F(ScreensTest, ThePressThatClosesAPanelDoesNothingElse) {
  ASSERT_NO_FATAL_FAILURE(PlayARoom());
  // The first lift deals the room into its closed cells.
  ASSERT_TRUE(RunManager::GetRoom().IsDealPending());
  TapAt(ScreenOf(*RunManager::GetRoom().GetCell(3, 3)));
  StepSeconds(3);
  ASSERT_TRUE(WaitForTheRoom());
  ASSERT_FALSE(RunManager::GetRoom().IsDealPending());
  Cell* cell = OpenableCell();
  ASSERT_NE(cell, nullptr);
  int steps = Run()->steps.GetValue();
  SkillInfo()->Show(*Run()->hero->GetSlot(0));
  StepSeconds(0.4f);
  TapAt(ScreenOf(*cell));
  EXPECT_FALSE(SkillInfo()->IsOpen());
  ASSERT_TRUE(WaitForTheRoom());
  EXPECT_FALSE(cell->IsOpen()) << "the press only closed the panel";
  EXPECT_EQ(Run()->steps.GetValue(), steps);
  // The next press is the board's again.
  TapAt(ScreenOf(*cell));
  ASSERT_TRUE(WaitForTheRoom());
  EXPECT_TRUE(cell->IsOpen());
}

TEST_F(ScreensTest, TheWaysOutOfAStoryShowOnlyWhereOneIsPlayedAndEachRunClearsItsOwnSave) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  // A saved endless run, then a chapter story left by the map's Back.
  TheApp().storyType = StoryType::endless;
  TheApp().StartNewStory(1001, 0);
  ASSERT_TRUE(WaitForTheRoom());
  ASSERT_TRUE(Profile().HasSavedRun(StoryType::endless));
  TheApp().EndGame(false);
  TheApp().storyType = StoryType::chapter;
  TheApp().StartNewStory(1001, 0);
  ASSERT_TRUE(TheApp().pageStoryMap->IsOpen());
  ASSERT_TRUE(StepUntil([] { return PageMsgBox::Shared()->IsOpen(); }, 5));
  Box()->OnOK();
  Step();
  Settings()->Open();
  EXPECT_TRUE(Settings()->btn_escape->ActiveSelf()) << "over the map, the chapter can be left";
  Settings()->Close(true);
  TheApp().pageStoryMap->Close();
  TheApp().pageHero->Open();
  Step();
  // From the start page, in endless mode, there is no run being played to leave.
  TheApp().pageHero->Close();
  TheApp().storyType = StoryType::endless;
  Start()->Open();
  Settings()->Open();
  Step();
  EXPECT_FALSE(Settings()->btn_back->ActiveSelf());
  EXPECT_FALSE(Settings()->btn_escape->ActiveSelf());
  Settings()->Close(true);
  // A run that ends with its save dropped drops its own, whatever mode the menus show.
  ASSERT_TRUE(Profile().HasSavedRun(StoryType::chapter) || RunManager::CurrentChapterRun());
  TheApp().EndGame(true);
  EXPECT_TRUE(Profile().HasSavedRun(StoryType::endless)) << "the endless save is not the chapter's";
  EXPECT_FALSE(Profile().HasSavedRun(StoryType::chapter));
}

TEST_F(ScreensTest, TheRoomsNoticeAndTheFirstSlotsPanelReadInChinese) {
  InChinese chinese;
  ASSERT_NO_FATAL_FAILURE(PlayARoom());
  ASSERT_TRUE(LanguageTable::IsChinese());
  RunManager::GetRoom().special = SpecialTable::GetById(1);
  PageScene::Instance()->ShowSpecialMsgBox(nullptr);
  StepSeconds(0.4f);
  EXPECT_EQ(Box()->msgSubTitle->text, LanguageTable::GetText(SpecialTable::GetById(1)->name2));
  Screenshot("screens_04_special_notice_chinese.png");
  Box()->OnOK();
  RunManager::GetRoom().special = nullptr;
  Step();
  SkillInfo()->Show(*Run()->hero->GetSlot(0));
  StepSeconds(0.4f);
  Screenshot("screens_05_first_slot_panel_chinese.png");
}

TEST_F(ScreensTest, TheHeroWithTheMostSkillsKeepsThemOnItsParchment) {
  InChinese chinese;
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  PageHero* hero = dynamic_cast<PageHero*>(TheApp().pageHero);
  Start()->Close(true);
  hero->Open();
  // The hero with the longest list of starting skills.
  size_t most = 0;
  int index = 0;
  for (int i = 0; i < static_cast<int>(hero->heroButtons.size()); ++i) {
    size_t count = HeroTable::GetById(1001 + i).specialSkills.size();
    if (count > most) most = count, index = i;
  }
  ASSERT_GE(most, 14u);
  hero->SelectHero(index);
  StepSeconds(1.2f);
  eng::Node* detail = hero->GetNode().Find("detail");
  ASSERT_NE(detail, nullptr);
  eng::Rect parchment = ScreenRect(*detail);
  // Inside its rim, a twentieth of the panel's height.
  float rim = parchment.h / 20;
  for (size_t i = 0; i < most; ++i) {
    eng::Rect icon = ScreenRect(hero->skillIcons[i]->GetNode());
    EXPECT_TRUE(hero->skillIcons[i]->GetNode().ActiveInHierarchy()) << i;
    EXPECT_GE(icon.y, parchment.y + rim) << i;
    EXPECT_LE(icon.y + icon.h, parchment.y + parchment.h - rim) << i;
  }
  hero->OnItemTouchDown(most - 1);
  StepSeconds(0.4f);
  EXPECT_TRUE(SkillInfo()->IsOpen());
  Screenshot("screens_06_hero_most_skills_chinese.png");
  hero->OnItemTouchUp(most - 1);
  EXPECT_FALSE(SkillInfo()->IsOpen());
}

TEST_F(ScreensTest, TheTipsRopeHangsClearOfTheGamePagesStatusAtEverySize) {
  struct Size {
    int w, h;
  };
  // The reference shape (the default window has it too), a tall phone and a long one.
  for (Size size : {Size{750, 1334}, Size{405, 720}, Size{750, 1624}, Size{540, 1200}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    screenWidth = size.w;
    screenHeight = size.h;
    ASSERT_NO_FATAL_FAILURE(PlayARoom());
    PageGame* game = PageGame::Instance();
    auto ropes = game->GetNode().GetComponentsInChildren<TipsRope>();
    ASSERT_EQ(ropes.size(), 1u);
    ASSERT_NE(ropes[0]->rope, nullptr);
    std::vector<eng::Rect> rope{ScreenRect(*ropes[0]->rope)};
    for (auto& child : ropes[0]->rope->Children()) rope.push_back(ScreenRect(*child));
    // The step warning at the height of its pulse on a full bar, where the handle stands.
    eng::Node* warning = game->GetNode().Find("top/step/handleArea/Handle/warning");
    ASSERT_NE(warning, nullptr);
    warning->SetActive(true);
    warning->scale = {1.6f, 1.6f};
    eng::Node* top = game->top;
    ASSERT_NE(top, nullptr);
    for (eng::Graphic* g : top->GetComponentsInChildren<eng::Graphic>()) {
      eng::Node& n = g->GetNode();
      // The band and its edge run under the whole width.
      if (&n == top || (n.Parent() == top && n.Name() == "edge")) continue;
      if (!n.ActiveInHierarchy() || g->color.a <= 0) continue;
      for (const eng::Rect& r : rope) EXPECT_FALSE(Overlap(ScreenRect(n), r)) << n.Name() << " under the rope";
    }
    warning->scale = {1, 1};
    warning->SetActive(false);
    Screenshot("screens_03_rope_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
    ShutDown();
  }
}

}  // namespace
}  // namespace dungeon

namespace dungeon {
namespace {

// Where a text's lines are drawn on the screen, as laid out at the window's scale.
eng::Rect InkOnScreen(const eng::Text& text) {
  const eng::Node& node = text.GetNode();
  float scale = eng::CurrentView().Scale();
  auto fit = text.Fit(scale);
  eng::Rect r = node.GetRect();
  float w = fit.width / scale, h = fit.height / scale;
  float x = text.hAlign == eng::HAlign::Left ? r.x : text.hAlign == eng::HAlign::Center ? r.x + (r.w - w) / 2 : r.x + r.w - w;
  float y = text.vAlign == eng::VAlign::Top ? r.y + r.h - h : text.vAlign == eng::VAlign::Middle ? r.y + (r.h - h) / 2 : r.y;
  eng::Vec2 a = eng::LocalToScreen(node, {x, y}), b = eng::LocalToScreen(node, {x + w, y + h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The board with monsters of two- to four-digit HP and defence, the status bar with its rates at 15%
// and 100%, and the hero page of a chapter story, in both languages on the reference window and on a
// long one: each monster's HP and defence are drawn apart, each rate apart from the next icon.
TEST_F(ScreensTest, MonsterNumbersAndRatesReadApartInBothLanguagesAndTheChapterButtonClearsItsIcon) {
  struct Size {
    int w, h;
  };
  const std::vector<std::pair<int, int>> monsters{{11, 1}, {20, 1}, {120, 12}, {9999, 9999}, {15, 10}};
  for (bool chinese : {false, true})
    for (Size size : {Size{750, 1334}, Size{540, 1200}}) {
      std::string name = std::string(chinese ? "chinese_" : "english_") + std::to_string(size.w) + "x" +
                         std::to_string(size.h);
      SCOPED_TRACE(name);
      std::optional<InChinese> inChinese;
      if (chinese) inChinese.emplace();
      screenWidth = size.w;
      screenHeight = size.h;
      ASSERT_NO_FATAL_FAILURE(PlayARoom());
      Room& room = RunManager::GetRoom();
      std::vector<Cell*> shown;
      for (int y = 0; y < Room::Height && shown.size() < monsters.size(); ++y)
        for (int x = 0; x < Room::Width && shown.size() < monsters.size(); ++x)
          if (Cell* c = room.GetCell(x, y); c && c->GetMonster()) {
            auto [hp, defence] = monsters[shown.size()];
            Monster* m = c->GetMonster();
            m->SetMaxHp(hp);
            m->SetHp(hp);
            m->SetTempDefence(defence);
            c->SetOpen(true);
            c->SetDirty(true);
            shown.push_back(c);
          }
      ASSERT_GE(shown.size(), 3u);
      dungeon::Hero& hero = *Run()->hero;
      hero.avoidRate = 150;
      hero.critRate = 150;
      hero.magicCritRate = 1000;
      PageGame::Instance()->SetDirty();
      Step(3);
      for (Cell* c : shown) {
        ViewCell* view = PageScene::Instance()->GetViewCell(c);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->monstorBloodText && view->monstorDefenceText);
        ASSERT_TRUE(view->monstorBloodText->GetNode().ActiveInHierarchy());
        EXPECT_FALSE(Overlap(InkOnScreen(*view->monstorBloodText), InkOnScreen(*view->monstorDefenceText)))
            << view->monstorBloodText->text << " and " << view->monstorDefenceText->text;
        EXPECT_LE(InkOnScreen(*view->monstorBloodText).x + InkOnScreen(*view->monstorBloodText).w,
                  ScreenRect(view->GetNode()).x + ScreenRect(view->GetNode()).w + 0.5f);
      }
      PageGame* game = PageGame::Instance();
      EXPECT_EQ(game->critRate->text, "15%");
      EXPECT_EQ(game->magicCritRate->text, "100%");
      // Each rate ends before the next attribute's icon.
      for (auto [rate, next] : {std::pair{game->avoidRate, game->critRate}, {game->critRate, game->magicCritRate}}) {
        eng::Rect ink = InkOnScreen(*rate), icon = ScreenRect(*next->GetNode().Parent());
        EXPECT_LT(ink.x + ink.w, icon.x) << rate->text;
      }
      Screenshot("cellview_board_" + name + ".png");
      // The hero page of a chapter story.
      TheApp().storyType = StoryType::chapter;
      Hero()->Open();
      StepSeconds(1.2f);
      eng::Node* button = Find(Hero(), "btn_chapters");
      ASSERT_TRUE(button && button->ActiveInHierarchy());
      auto* label = button->Find("label")->GetComponent<eng::Text>();
      EXPECT_FALSE(Overlap(InkOnScreen(*label), ScreenRect(*button->Find("icon")))) << label->text;
      EXPECT_GE(label->Fit().pixels, eng::kMinReadableTextSize);
      Screenshot("cellview_hero_chapter_" + name + ".png");
      ShutDown();
    }
}

}  // namespace
}  // namespace dungeon
