// The pages of the loop one by one, on the real scene: the start page for a new player, the hero
// page's selection and refused starts, the level-up draw and its timing, the message box's
// callbacks, and the death page's experience, revive advert and credit.
#include <algorithm>
#include <set>

#include "data/language_table.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "run/chapter_run.h"
#include "shell/language_manager.h"
#include "ui/run/pages/page_dialog.h"
#include "loop_fixture.h"
#include "support/fake_run.h"
#include "support/fake_services.h"
#include "support/fake_shell.h"

namespace dungeon {
namespace {

class LoopPagesTest : public GameSceneTest {
 protected:
  // A run of that hero on the Casual difficulty, started as the hero page starts it.
  dungeon::Hero& StartRun(int heroId = 1001) {
    TheApp().StartNewStory(heroId, 0);
    EXPECT_NE(Run(), nullptr);
    return *Run()->hero;
  }
};

// ---------------------------------------------------------------- start page

TEST_F(LoopPagesTest, ANewPlayersEndlessButtonGoesStraightIntoAFirstRun) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Profile().IsNewPlayer());
  EXPECT_FALSE(Start()->btn_chapter->GetNode().ActiveSelf());
  TheApp().storyType = StoryType::endless;
  Tap(Start()->btn_endless);
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(Run()->hero->Row().id, 1001);
  EXPECT_EQ(Run()->difficultyLevel, 1);
  EXPECT_FALSE(Start()->IsOpen());
  EXPECT_FALSE(Hero()->IsOpen());
}

TEST_F(LoopPagesTest, TheMenusReadInChinese) {
  InChinese chinese;
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  ASSERT_TRUE(LanguageTable::IsChinese());
  Tap(Start()->btn_endless);
  StepSeconds(1.2f);
  EXPECT_EQ(Hero()->heroItems[0].name->text, LanguageTable::GetText(HeroTable::GetById(1001).name));
  EXPECT_EQ(Hero()->heroItems[0].name->fontPath, LocalizedFont::kChineseFont);
  Screenshot("loop_14_hero_chinese.png");
  Tap(Hero()->startBtn);
  ASSERT_NE(Run(), nullptr);
  ASSERT_TRUE(WaitForTheRoom());
  Kill(*Run()->hero);
  ASSERT_TRUE(StepUntil([&] { return Die()->IsOpen() && Die()->btn_restart->ActiveInHierarchy(); }, 10));
  Screenshot("loop_15_game_over_chinese.png");
}

// ---------------------------------------------------------------- hero page

TEST_F(LoopPagesTest, TheSavedHeroIsChosenOnTheFirstOpeningOnlyAndItsStoryCanBeContinued) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"c_HeroId", 1003}, {"c_SaveStory", 1}}));
  TheApp().storyType = StoryType::chapter;
  Hero()->Open();
  Step();
  EXPECT_EQ(Hero()->selectedHero, 2);
  EXPECT_TRUE(Hero()->continueBtn->GetNode().ActiveSelf());
  EXPECT_FALSE(Hero()->diffcutlyLevelRoot->Parent()->ActiveSelf()) << "no difficulty in a chapter story";
  Tap(Hero()->heroButtons[0]);
  EXPECT_FALSE(Hero()->continueBtn->GetNode().ActiveSelf()) << "the saved story is another hero's";
  Hero()->Close(true);
  Hero()->Open();
  EXPECT_EQ(Hero()->selectedHero, 0);
  EXPECT_TRUE(Hero()->heroItems[0].select->ActiveSelf());
}

TEST_F(LoopPagesTest, AStartRefusedWhileTheGameGetsReadyKeepsThePageAndTheSavedStory) {
  Store({{"isNewPlayer", 0}, {"c_HeroId", 1001}, {"c_SaveStory", 1}});
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_FALSE(Hero()->IsPreInitFinished());
  TheApp().storyType = StoryType::chapter;
  Hero()->Open();
  Step();
  // A saved story: the box asks first; confirming tries to start while the game is not ready.
  Hero()->OnStartClick();
  PageMsgBox* box = PageMsgBox::Shared();
  ASSERT_TRUE(box && box->IsOpen());
  EXPECT_EQ(box->msgSubTitle->text, FormatText(LanguageTable::GetText(PageHero::kSavedStoryText),
                                               {LanguageTable::GetText(HeroTable::GetById(1001).name)}));
  int tips = UiTools::FlyTipsCount();
  box->OnOK();
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  EXPECT_EQ(Run(), nullptr);
  EXPECT_TRUE(Hero()->IsOpen());
  EXPECT_TRUE(Profile().HasSavedRun(StoryType::chapter));
  EXPECT_FALSE(box->IsOpen());
}

// ---------------------------------------------------------------- level-up page

TEST_F(LoopPagesTest, LevelUpsOfferThreeDifferentRaisesAndNoSlotPastEightSlots) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  dungeon::Hero& hero = StartRun();
  std::set<GrowthKind> seen;
  for (int slots : {hero.slotCount, dungeon::Hero::MaxSlotCount}) {
    hero.slotCount = slots;
    for (int draw = 0; draw < 30; ++draw) {
      LevelUp()->Open();
      const auto& c = LevelUp()->choices;
      EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
      for (GrowthKind k : c) {
        seen.insert(k);
        if (slots == dungeon::Hero::MaxSlotCount) {
          EXPECT_NE(k, GrowthKind::eSkillSlot);
        }
      }
      LevelUp()->Close(true);
    }
  }
  EXPECT_EQ(seen.size(), 6u);
  // Captions come from the texts with the hero's amounts.
  EXPECT_EQ(PageLevelUp::Caption(GrowthKind::eAttack, hero.Row()),
            FormatText(LanguageTable::GetText(70067), {std::to_string(hero.Row().damageUp)}));
  EXPECT_EQ(PageLevelUp::Caption(GrowthKind::eSkillSlot, hero.Row()), LanguageTable::GetText(70071));
}

TEST_F(LoopPagesTest, ATouchBeforeTheLevelUpsMinimumTimeChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  dungeon::Hero& hero = StartRun();
  hero.slotCount = dungeon::Hero::MaxSlotCount;
  LevelUp()->Open();
  int attack = hero.GetAttackMax(), hp = hero.GetMaxHp(), restores = hero.hpRestore + hero.stepRestore + hero.defenceRestore;
  Tap(LevelUp()->buttons[1]);
  EXPECT_TRUE(LevelUp()->IsOpen());
  EXPECT_EQ(hero.GetAttackMax(), attack);
  EXPECT_EQ(hero.GetMaxHp(), hp);
  EXPECT_EQ(hero.hpRestore + hero.stepRestore + hero.defenceRestore, restores);
  StepSeconds(0.6f);
  Tap(LevelUp()->buttons[1]);
  EXPECT_FALSE(LevelUp()->IsOpen());
  // A death closes the page and forgets what was waiting.
  LevelUp()->Open();
  LevelUp()->Open();
  EXPECT_EQ(LevelUp()->waiting, 1);
  StepSeconds(0.6f);
  TheApp().Die();
  EXPECT_FALSE(LevelUp()->IsOpen());
  EXPECT_EQ(LevelUp()->waiting, 0);
}

TEST_F(LoopPagesTest, ARaiseFliesToTheGamePageOnlyWhileItIsOpen) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  dungeon::Hero& hero = StartRun();
  struct GamePage : fake::GamePage {
    void OnAttributeChange(int attribute, Vec3) override { changes.push_back(attribute); }
    std::vector<int> changes;
  } game;
  RunView::SetGamePage(&game);
  fake::Page page("pageGame", nullptr);
  TheApp().pageGame = &page;
  hero.slotCount = dungeon::Hero::MaxSlotCount;  // attributes only
  for (bool open : {false, true}) {
    page.open = open;
    LevelUp()->Open();
    StepSeconds(0.6f);
    GrowthKind kind = LevelUp()->choices[0];
    Tap(LevelUp()->buttons[0]);
    EXPECT_EQ(game.changes, open ? std::vector<int>{static_cast<int>(kind)} : std::vector<int>{});
  }
}

// ---------------------------------------------------------------- message box

TEST_F(LoopPagesTest, TheMessageBoxRunsOneCallbackOnceAndThenForgetsBoth) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  PageMsgBox* box = PageMsgBox::Shared();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(PageMsgBox::Shared(), box);
  EXPECT_EQ(UiTools::GetMsgBox(), box) << "the run reaches the same box";
  auto* ok = box->GetNode().Find("frame/btn_ok");
  auto* close = box->GetNode().Find("frame/btn_close");
  int confirmed = 0, closed = 0;

  // Confirming runs the action once and closes the box; the close callback is dropped.
  box->Show("Drop the reward?", [&] { ++confirmed; });
  box->onCloseCall = [&] { ++closed; };
  EXPECT_EQ(box->msgTitle->text, LanguageTable::GetText(PageMsgBox::kDefaultTitle));
  EXPECT_EQ(box->msgSubTitle->text, "");
  EXPECT_EQ(box->msgContent->GetNode().LocalPosition(), PageMsgBox::kContentWithoutSubTitle);
  Step();
  Screenshot("loop_10_message_box.png");
  Tap(ok);
  EXPECT_FALSE(box->IsOpen());
  box->OnOK();
  box->OnCloseBtn();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 0);

  // Closing runs the close callback once; the action is dropped.
  box->Show("Title", "Sub", "Leave the room?", [&] { ++confirmed; });
  box->onCloseCall = [&] { ++closed; };
  EXPECT_EQ(box->msgTitle->text, "Title");
  EXPECT_EQ(box->msgContent->GetNode().LocalPosition(), box->contentHome);
  Tap(close);
  box->OnCloseBtn();
  box->OnOK();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 1);

  // A notice ends the same once whichever way it goes.
  box->ShowNotice("The chapter is over.", [&] { ++closed; });
  box->OnOK();
  box->OnCloseBtn();
  EXPECT_EQ(closed, 2);
  box->ShowNotice("The chapter is over.", [&] { ++closed; });
  Tap(close);
  box->OnOK();
  EXPECT_EQ(closed, 3);
  // An action may show the box again.
  box->Show("First", [&] { box->Show("Second", [&] { ++confirmed; }); });
  box->OnOK();
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->msgContent->text, "Second");
  box->OnOK();
  EXPECT_EQ(confirmed, 2);
  EXPECT_FALSE(box->IsOpen());
}

// ---------------------------------------------------------------- dialogue page

class DialogTest : public LoopPagesTest {
 protected:
  // A chapter run of hero 1001 whose chapter has these dialogues (gifts per choice, "|" and "-").
  void StartChapter(const std::vector<std::string>& gifts) {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().storyType = StoryType::chapter;
    TheApp().StartNewStory(1001, 0);
    chapter = RunManager::CurrentChapterRun();
    ASSERT_NE(chapter, nullptr);
    auto row = [](int id, int chapterId, const std::string& gift) {
      return "<row Id=\"" + std::to_string(id) + "\" _Chapter=\"" + std::to_string(chapterId) +
             "\" _Name=\"490050\" _Desc=\"490051\" _Choice=\"490052|490053|490052|490053\"" +
             " _ChoiceDesc=\"495050|495051|495050|495051\" _ChoiceGift=\"" + gift + "\"/>";
    };
    std::string xml = "<root>";
    int id = 901;
    for (const auto& g : gifts) xml += row(id++, chapter->chapterRow.id, g);
    // A dialogue of another chapter is never drawn.
    xml += row(999, chapter->chapterRow.id + 1, "0");
    ASSERT_TRUE(DialogueEventTable::LoadText(xml + "</root>"));
  }
  PageDialog* Dialog() { return dynamic_cast<PageDialog*>(TheApp().pageDialog); }
  void Choose(int choice) {
    Step();
    Tap(Dialog()->choiceList->Child(static_cast<size_t>(choice)));
  }
  ChapterRunManager* chapter = nullptr;
};

TEST_F(DialogTest, DrawsNeverRepeatTheLastDialogueAndStartOverOnceAllWereShown) {
  ASSERT_NO_FATAL_FAILURE(StartChapter({"0", "0", "0"}));
  std::vector<int> drawn;
  for (int i = 0; i < 9; ++i) {
    Dialog()->Show();
    ASSERT_TRUE(Dialog()->IsOpen());
    drawn.push_back(Dialog()->dialogue.id);
    Dialog()->Close(true);
  }
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NE(drawn[i], 999);
    if (i > 0) {
      EXPECT_NE(drawn[i], drawn[i - 1]);
    }
    if (i % 3 == 2) {
      // Every round of three shows each dialogue once.
      std::set<int> round(drawn.begin() + static_cast<std::ptrdiff_t>(i - 2), drawn.begin() + static_cast<std::ptrdiff_t>(i + 1));
      EXPECT_EQ(round.size(), 3u) << "round ending at " << i;
    }
  }
}

TEST_F(DialogTest, ChoicesGrantTheirRewardsOrLeadToTheirBattleAndTheChapterGoesOn) {
  // 0: nothing; 1: a skill the hero holds (skipped), 20 gold and 5 steps lost (grey); 2: a battle,
  // the gold after it ignored; 3: 8 hit points lost.
  ASSERT_NO_FATAL_FAILURE(StartChapter({"0|30-52-53|60-52|50"}));
  int level = chapter->curLevel;
  int gold = chapter->GetGold();

  Dialog()->Show();
  Step();
  Screenshot("loop_12_dialog.png");
  Choose(0);
  EXPECT_EQ(Dialog()->desc->text, LanguageTable::GetText(PageDialog::kNothingHappensText));
  EXPECT_TRUE(Dialog()->rewards.empty());
  EXPECT_FALSE(Dialog()->choiceList->ActiveSelf());
  Tap(Dialog()->btn_ok);
  EXPECT_FALSE(Dialog()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level + 1);
  Dialog()->OnClick();
  EXPECT_EQ(chapter->curLevel, level + 1) << "OK works once";

  Dialog()->Show();
  Choose(1);
  ASSERT_EQ(Dialog()->rewards.size(), 2u);
  EXPECT_EQ(Dialog()->rewards[0].id, 52);
  eng::Node* row = Dialog()->item->Parent();
  EXPECT_TRUE(row->ActiveSelf());
  EXPECT_FALSE(row->Child(0)->GetComponent<eng::Image>()->grey);
  EXPECT_TRUE(row->Child(1)->GetComponent<eng::Image>()->grey);
  Step();
  Screenshot("loop_13_dialog_outcome.png");
  Tap(Dialog()->btn_ok);
  EXPECT_EQ(chapter->GetGold(), gold + 20);
  EXPECT_EQ(chapter->curLevel, level + 2);

  Dialog()->Show();
  Choose(3);
  ASSERT_EQ(Dialog()->rewards.size(), 1u);
  EXPECT_FALSE(row->Child(1)->ActiveSelf()) << "a reward icon left over is hidden";
  int hp = chapter->hero->GetHp();
  Tap(Dialog()->btn_ok);
  EXPECT_EQ(chapter->hero->GetHp(), hp - 8);

  Dialog()->Show();
  Choose(2);
  EXPECT_TRUE(Dialog()->startBattle);
  EXPECT_TRUE(Dialog()->rewards.empty());
  int depth = chapter->depth;
  Tap(Dialog()->btn_ok);
  EXPECT_EQ(chapter->GetGold(), gold + 20);
  EXPECT_NE(chapter->depth, depth) << "the battle's room was built";
}

TEST_F(DialogTest, AChapterWithoutDialoguesLogsItAndGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartChapter({}));
  ASSERT_TRUE(DialogueEventTable::LoadText("<root></root>"));
  int level = chapter->curLevel;
  eng::LogCapture log;
  Dialog()->Show();
  EXPECT_TRUE(log.HasError("没有找到可用对话, chapterId " + std::to_string(chapter->chapterRow.id)));
  EXPECT_FALSE(Dialog()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level + 1);
}

// ---------------------------------------------------------------- death page

class DeathExperienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
    auto errors = LoadAllTables();
    ASSERT_TRUE(errors.empty());
  }
  void TearDown() override { ResetAllTables(); }
};

TEST_F(DeathExperienceTest, RoomsPassedTurnIntoProficiencyAndItsRewards) {
  // Rooms 1 to 5 give 5 each, 6 to 10 give 8; times 1.5 rounded down; the bonus rounded up.
  EXPECT_EQ(PageDie::RunExperience(0, 1.5f, 200), 0u);
  EXPECT_EQ(PageDie::RunExperience(5, 1.5f, 0), 37u);
  EXPECT_EQ(PageDie::RunExperience(5, 1.5f, 200), 45u);
  EXPECT_EQ(PageDie::RunExperience(7, 1.0f, 500), 62u);
  // Past the table's deepest row every room gives that row's experience; a depth as deep as a save
  // can hold is counted without walking it, and the sum stays within int.
  long long deepest = ExpTable::GetById(INT_MAX).id;
  long long walked = 0;
  for (int k = 1; k <= deepest; ++k) walked += ExpTable::GetById(k).exp;
  EXPECT_EQ(PageDie::RunExperience(static_cast<int>(deepest) + 50, 1.0f, 0),
            static_cast<std::uint32_t>(walked + 50 * ExpTable::GetById(static_cast<int>(deepest)).exp));
  EXPECT_LE(PageDie::RunExperience(INT_MAX, 1000.0f, 10'000'000), static_cast<std::uint32_t>(INT_MAX));

  struct Case {
    int level, exp;
    std::uint32_t gained;
    PageDie::Result want;
  };
  int top = ProficiencyTable::GetMaxLevel();
  const Case cases[] = {
      {0, 0, 0, {0, 0, 0, 0, 0}},
      {2, 10, 0, {2, 10, 0, 0, 0}},
      // 79 experience: a level (reward 1, talent 1) and 2 points for the experience.
      {0, 0, 79, {1, 39, 1, 3, 1}},
      {0, 39, 1, {1, 0, 1, 2, 1}},
      // Three levels in one death: 40 + 60 + 80.
      {0, 0, 180, {3, 0, 3, 3 + 5, 3}},
      // 79 experience and no level: the points come only with a level, nothing is credited.
      {3, 0, 79, {3, 79, 0, 0, 0}},
      {2, 10, 1, {2, 11, 0, 0, 0}},
      // The last level keeps no experience, and credits nothing either.
      {top, 10, 50, {top, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PageDie::Result r = PageDie::AddExperience(c.level, c.exp, c.gained);
    EXPECT_EQ(r.level, c.want.level) << c.level << " " << c.exp << " " << c.gained;
    EXPECT_EQ(r.exp, c.want.exp) << c.gained;
    EXPECT_EQ(r.levelsGained, c.want.levelsGained) << c.gained;
    EXPECT_EQ(r.revivePoints, c.want.revivePoints) << c.gained;
    EXPECT_EQ(r.talentPoints, c.want.talentPoints) << c.gained;
  }
}

class DeathAdvertTest : public LoopPagesTest {
 protected:
  void SetUp() override {
    LoopPagesTest::SetUp();
    adsBackend = &ads;  // in place of the house adverts once the game is built
  }
  // A run whose hero holds a revive dies: the page offers the revive.
  void DieWithARevive() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    dungeon::Hero& hero = StartRun();
    ASSERT_TRUE(WaitForTheRoom());
    hero.hasRevivePoint = true;
    Kill(hero);
    ASSERT_TRUE(StepUntil([&] { return Die()->IsOpen(); }, 5));
    ASSERT_TRUE(Die()->reviveNode->ActiveSelf());
    EXPECT_FALSE(Die()->gameOverNode->ActiveSelf());
  }
  fake::AdsBackend ads;
};

TEST_F(DeathAdvertTest, AWatchedAdvertRevivesTheHeroAndNoAdvertMeansNoRevive) {
  ASSERT_NO_FATAL_FAILURE(DieWithARevive());
  StepSeconds(1);
  Screenshot("loop_11_revive.png");
  // Nothing loaded: the tip, and the offer stays.
  int tips = UiTools::FlyTipsCount();
  Tap(Die()->btn_revive);
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  EXPECT_TRUE(Die()->reviveNode->ActiveSelf());
  EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "Show"), 0);

  ads.FinishLoad();
  Step(2);
  Tap(Die()->btn_revive);
  ASSERT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "Show"), 1);
  ads.Watch();
  ASSERT_TRUE(StepUntil([&] { return !Die()->IsOpen(); }, 2));
  ASSERT_NE(Run(), nullptr);
  EXPECT_FALSE(Run()->hero->isDead);
  EXPECT_FALSE(Run()->hero->hasRevivePoint);
  EXPECT_EQ(Run()->hero->GetHp(), Run()->hero->GetMaxHp() / 2);
  StepSeconds(0.5f);
  EXPECT_FALSE(Die()->IsOpen()) << "the advert's close does not bring the page back";
}

TEST_F(DeathAdvertTest, ASkippedAdvertEndsInTheGameOverOnce) {
  ASSERT_NO_FATAL_FAILURE(DieWithARevive());
  ads.FinishLoad();
  Step(2);
  Tap(Die()->btn_revive);
  ads.Skip();
  ASSERT_TRUE(StepUntil([&] { return Die()->gameOverNode->ActiveSelf(); }, 2));
  EXPECT_TRUE(Run()->hero->isDead);
  // Declining afterwards changes nothing: the game over runs once.
  Die()->OnNotReviveClick();
  EXPECT_TRUE(Die()->GameOverShown());
}

}  // namespace
}  // namespace dungeon
