// The game's loop on the real scene and tables: the start page, the hero page, a run with its
// level-ups and its death fought on the board through the pointer, the game-over summary, back to
// the hero page, a second run, and the progress still there after the game starts again.
#include <optional>

#include "loop_fixture.h"
#include "run/cell.h"
#include "ui/run/script_player.h"

namespace dungeon {
namespace {

class LoopTest : public GameSceneTest {
 protected:
  // The hero's value that a raise changes, and by how much.
  struct Raise {
    int value, amount;
  };
  static Raise RaiseOf(const dungeon::Hero& h, GrowthKind kind) {
    const HeroRow& row = h.Row();
    switch (kind) {
      case GrowthKind::eAttack:
        return {h.GetAttackMax(), row.damageUp};
      case GrowthKind::eHpTop:
        return {h.GetMaxHp(), row.hpUp};
      case GrowthKind::eHpRestore:
        return {h.hpRestore, row.hpRestoreUp};
      case GrowthKind::eDefenceRestore:
        return {h.defenceRestore, row.armorRestoreUp};
      case GrowthKind::eStepRestore:
        return {h.stepRestore, row.roundRestoreUp};
      default:
        return {h.slotCount, 1};
    }
  }

  // Taps the level-up choice and checks that its raise reached the hero.
  void ChooseRaise(int button) {
    dungeon::Hero& h = *Run()->hero;
    GrowthKind kind = LevelUp()->choices[button];
    Raise before = RaiseOf(h, kind);
    Tap(LevelUp()->buttons[button]);
    EXPECT_EQ(RaiseOf(h, kind).value, before.value + before.amount) << "raise " << static_cast<int>(kind);
  }

  // Plays the room through the pointer until the hero falls, going in with 1 hit point: the deal,
  // then an enemy on an open cell is attacked, otherwise the first cell that can be opened is opened.
  void FightUntilDeath() {
    dungeon::Hero& hero = *Run()->hero;
    hero.SetHp(1);
    for (int turns = 0; turns < 150 && !hero.IsDead(); ++turns) {
      // Opened cells give experience: a level-up on the way is taken as a player takes it.
      if (LevelUp()->IsOpen()) {
        StepSeconds(0.6f);
        Tap(LevelUp()->buttons[0]);
        hero.SetHp(1);
        continue;
      }
      std::optional<GridPos> target = NextTarget();
      // The deal covers the room ring by ring before any cell can be opened.
      if (!target) {
        StepSeconds(0.25f);
        continue;
      }
      auto at = ScriptPlayer::ScreenPoint({true, {}, target->x, target->y});
      ASSERT_TRUE(at) << "no view of cell " << target->x << " " << target->y;
      eng::Input().FeedDown(*at);
      eng::Input().FeedUp(*at);
      Step(2);
      ASSERT_TRUE(StepUntil([&] { return hero.IsDead() || (!Run()->IsBusy() && Run()->QueuedActions() == 0); }));
    }
    ASSERT_TRUE(hero.IsDead());
  }
  // The first lift of a finger on a new room deals its contents into the closed cells.
  static std::optional<GridPos> NextTarget() {
    Room& room = RunManager::GetRoom();
    if (room.IsDealPending()) return GridPos{0, 0};
    std::optional<GridPos> closed;
    for (int y = 0; y < Room::Height; ++y)
      for (int x = 0; x < Room::Width; ++x) {
        Cell* c = room.GetCell(x, y);
        Monster* m = c->GetMonster();
        if (c->IsOpen() && m && m->IsEnemy() && !m->IsDead()) return c->pos;
        if (!closed && !c->IsOpen() && !c->IsWall() && c->CanOpen()) closed = c->pos;
      }
    return closed;
  }

  // Frames until the game-over summary has rolled, credited and animated its experience.
  void WaitForTheSummary() {
    ASSERT_TRUE(StepUntil([&] { return Die()->IsOpen(); }, 5));
    ASSERT_TRUE(StepUntil([&] { return Die()->btn_restart->ActiveInHierarchy(); }, 15));
  }
};

TEST_F(LoopTest, StartPickPlayLevelUpDieAgainAndKeepTheProgress) {
  // The second hero has played before: 35 proficiency experience, 5 short of its first level.
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer({{"hero_exp_1002", 35}}));
  const int heroId = 1002;
  const int revive0 = Profile().GetReviveCoin();
  const int talent0 = Profile().GetTalentPoints(heroId);

  // The start page: both stories for a returning player; the endless one.
  StepSeconds(1);
  Screenshot("loop_01_start.png");
  EXPECT_TRUE(Start()->btn_chapter->GetNode().ActiveSelf());
  Tap(Start()->btn_endless);
  ASSERT_TRUE(Hero()->IsOpen());
  EXPECT_FALSE(Start()->IsOpen());
  EXPECT_EQ(TheApp().storyType, StoryType::endless);

  // The hero page: the second hero, a locked difficulty refused with a tip, then Normal.
  Tap(Hero()->heroButtons[1]);
  EXPECT_EQ(Hero()->selectedHero, 1);
  EXPECT_EQ(Profile().GetDifficultyLevel(heroId), 1);
  int tips = UiTools::FlyTipsCount();
  Tap(Hero()->difficultyTriggers[4]);
  EXPECT_EQ(Hero()->selectedDifficulty, 0);
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  Tap(Hero()->difficultyTriggers[0]);
  EXPECT_EQ(Hero()->selectedDifficulty, 0);
  Tap(Hero()->difficultyTriggers[1]);
  EXPECT_EQ(Hero()->selectedDifficulty, 1);
  StepSeconds(1.5f);
  Screenshot("loop_02_hero.png");

  // A run: the chosen hero on the chosen difficulty.
  Tap(Hero()->startBtn);
  ASSERT_NE(Run(), nullptr);
  EXPECT_FALSE(Hero()->IsOpen());
  EXPECT_EQ(Run()->hero->Row().id, heroId);
  EXPECT_EQ(Run()->difficultyLevel, 1);
  EXPECT_EQ(Profile().GetHeroPlayedCount(heroId), 1);
  ASSERT_TRUE(WaitForTheRoom());

  // Two level-ups in a row: the game page opens the level-up page for each, half a second later,
  // and each gets its own raise.
  dungeon::Hero& hero = *Run()->hero;
  int level0 = hero.level;
  for (int i = 0; i < 2; ++i) hero.AddExp(hero.GetExp().GetMax() - hero.GetExp().GetValue(), nullptr);
  EXPECT_EQ(hero.level, level0 + 2);
  ASSERT_TRUE(StepUntil([&] { return LevelUp()->IsOpen(); }, 1));
  EXPECT_EQ(LevelUp()->waiting, 1);
  StepSeconds(0.6f);
  Screenshot("loop_03_level_up.png");
  ChooseRaise(0);
  ASSERT_TRUE(LevelUp()->IsOpen()) << "the second level-up waits for its own choice";
  // Its choice cannot be taken by the same tap burst.
  GrowthKind second = LevelUp()->choices[2];
  int untouched = RaiseOf(hero, second).value;
  Tap(LevelUp()->buttons[2]);
  EXPECT_EQ(RaiseOf(hero, second).value, untouched);
  StepSeconds(0.6f);
  ChooseRaise(2);
  EXPECT_FALSE(LevelUp()->IsOpen());

  // Down to the next room by the stairs.
  Run()->LeaveRoom();
  ASSERT_TRUE(StepUntil([&] { return Run()->depth == 2; }, 10));
  ASSERT_TRUE(WaitForTheRoom());
  Screenshot("loop_04_room.png");

  // The scene page saved the room once it was ready.
  ASSERT_TRUE(Profile().HasSavedRun(StoryType::endless));

  // Death, fighting on the board: the game-over summary rolls the experience of one room on
  // Normal (5, times 1.5 rounded down, plus 20% rounded up: 9), which lifts the hero to
  // proficiency 1 with 4 over.
  ASSERT_NO_FATAL_FAILURE(FightUntilDeath());
  ASSERT_TRUE(StepUntil([&] { return Die()->IsOpen(); }, 5));
  EXPECT_FALSE(Die()->reviveNode->ActiveSelf());
  EXPECT_EQ(Die()->expGained, 9u);
  ASSERT_TRUE(StepUntil([&] { return Die()->barAnimating; }, 5));
  // Credited before the bar moves: quitting now would lose nothing.
  EXPECT_EQ(Profile().GetHeroLevel(heroId), 1);
  EXPECT_EQ(Profile().GetHeroExp(heroId), 4);
  // The level's reward and one point for the experience.
  EXPECT_EQ(Profile().GetReviveCoin(), revive0 + 2);
  EXPECT_EQ(Profile().GetTalentPoints(heroId), talent0 + 1);
  EXPECT_FALSE(Profile().HasSavedRun(StoryType::endless)) << "a paid-for run cannot be continued";
  eng::FilePrefs stored(eng::DefaultPrefsFile(data.Path()));
  EXPECT_EQ(stored.GetInt("hero_lv_1002", 0), 1);
  EXPECT_EQ(stored.GetInt("hero_exp_1002", 0), 4);
  EXPECT_EQ(stored.GetInt("SaveStory", 1), 0);
  Screenshot("loop_05_summary_rolling.png");
  ASSERT_NO_FATAL_FAILURE(WaitForTheSummary());
  EXPECT_EQ(Die()->shownLevel, 1);
  ASSERT_TRUE(Die()->heroLvUpNode->ActiveSelf());
  StepSeconds(2.6f);
  Screenshot("loop_06_proficiency_up.png");
  Tap(Die()->btn_herolvUp_ok);
  EXPECT_FALSE(Die()->heroLvUpNode->ActiveSelf());
  Screenshot("loop_07_game_over.png");

  // Back to the hero page, the same hero still chosen, with its new proficiency.
  Tap(Die()->btn_restart);
  EXPECT_FALSE(Die()->IsOpen());
  EXPECT_EQ(Run(), nullptr);
  ASSERT_TRUE(Hero()->IsOpen());
  EXPECT_EQ(Hero()->selectedHero, 1);
  EXPECT_EQ(Hero()->heroItems[1].expval->text, "4/60");
  StepSeconds(1.5f);
  Screenshot("loop_08_hero_again.png");

  // A second run, lost in its first room: no room passed, no experience.
  Tap(Hero()->startBtn);
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(Run()->hero->Row().id, heroId);
  ASSERT_TRUE(WaitForTheRoom());
  ASSERT_NO_FATAL_FAILURE(FightUntilDeath());
  ASSERT_NO_FATAL_FAILURE(WaitForTheSummary());
  EXPECT_EQ(Die()->expGained, 0u);
  EXPECT_FALSE(Die()->heroLvUpNode->ActiveSelf());
  Screenshot("loop_09_game_over_empty.png");
  Tap(Die()->btn_restart);
  ASSERT_TRUE(Hero()->IsOpen());

  // The game starts again on the same data folder: the progress is there.
  ShutDown();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Profile().GetHeroLevel(heroId), 1);
  EXPECT_EQ(Profile().GetHeroExp(heroId), 4);
  EXPECT_EQ(Profile().GetHeroPlayedCount(heroId), 2);
  EXPECT_EQ(Profile().GetReviveCoin(), revive0 + 2);
  EXPECT_EQ(Profile().GetTalentPoints(heroId), talent0 + 1);
  Tap(Start()->btn_endless);
  ASSERT_TRUE(Hero()->IsOpen());
  EXPECT_EQ(Hero()->heroItems[1].expval->text, "4/60");
  EXPECT_TRUE(Hero()->heroItems[1].lvbk->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dungeon
