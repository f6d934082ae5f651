// Runs on the real scene and tables, played through the pointer with the script player: every step
// is checked against the run, and the heads-up display must show what the run holds.
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/widgets.h"
#include "run/cell.h"
#include "run/room.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "game_fixture.h"

using namespace dungeon;

namespace {

class PlayTest : public GameSceneTest {
 protected:
  Hero* TheHero() const { return RunManager::current() ? RunManager::current()->hero : nullptr; }
  std::string Text(eng::Text* t) const { return t ? t->text : "?"; }

  // The status the game page shows is the run's.
  void ExpectStatusShown(const std::string& step) {
    PageGame* game = PageGame::Instance();
    Hero* h = TheHero();
    RunManager* run = RunManager::current();
    ASSERT_TRUE(game && h && run);
    EXPECT_EQ(Text(game->bloodText), std::to_string(h->GetHp()) + "/" + std::to_string(h->GetMaxHp())) << step;
    EXPECT_EQ(Text(game->stepLeft), std::to_string(run->steps.GetValue())) << step;
    EXPECT_EQ(Text(game->expText), std::to_string(h->GetExp().GetValue()) + "/" + std::to_string(h->GetExp().GetMax()))
        << step;
    EXPECT_EQ(Text(game->level), std::to_string(h->level)) << step;
    // A gain lets the bar rise at its pace; a loss shows at once.
    EXPECT_LE(game->blood->Value(), h->GetHpRatio() + 0.011f) << step;
  }

  enum class Move { attack, open, use, exit };
  // In grid order: an awake enemy on an open cell, else a closed cell that can be opened, else a card
  // on an open cell not tried twice yet, else the exit.
  std::optional<GridPos> NextTarget(Move& move) {
    Room& room = RunManager::GetRoom();
    std::optional<GridPos> open, use, exit;
    for (int y = 0; y < Room::Height; ++y)
      for (int x = 0; x < Room::Width; ++x) {
        Cell* c = room.GetCell(x, y);
        Monster* m = c->GetMonster();
        Card* card = c->HeldCard();
        if (c->IsOpen() && m && m->IsEnemy() && !m->IsDead()) {
          move = Move::attack;
          return c->pos;
        }
        if (!open && !c->IsOpen() && !c->IsWall() && c->CanOpen()) open = c->pos;
        if (c->IsOpen() && card && !m) {
          if (card->ConfigId() == UiTools::kExitCard) exit = c->pos;
          else if (!use && tried[x][y] < 2) use = c->pos;
        }
      }
    move = open ? Move::open : use ? Move::use : Move::exit;
    auto at = open ? open : use ? use : exit;
    if (at) ++tried[at->x][at->y];
    return at;
  }
  int tried[Room::Width][Room::Height] = {};
};

std::string Line(const char* verb, GridPos p) {
  return std::string(verb) + " cell " + std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace

TEST_F(PlayTest, AnEndlessRunIsPlayedWithThePointerUntilTheHeroDies) {
  // A frail hero on the hardest level: the run ends within its first room.
  std::string script = "wait 2\nstart 1001 4\nready\nhp 14\n";
  Play(script);
  ASSERT_NE(TheHero(), nullptr);
  ExpectStatusShown("start");
  // The room shows its contents until the first lift of a finger deals them into closed cells.
  EXPECT_TRUE(RunManager::GetRoom().IsDealPending());
  Play("tap cell 3 3\nwait 3\nready\n");
  script += "tap cell 3 3\nwait 3\nready\n";
  EXPECT_FALSE(RunManager::GetRoom().IsDealPending());
  EXPECT_LT(RunManager::GetRoom().CountOpenCells(), 20);
  Play("screenshot " + OutputPath("run_start.png") + "\n");

  int opened = 0, blows = 0, hitsTaken = 0, rooms = 1;
  bool midFightShot = false;
  // Four times the pace: the same run in fewer frames.
  Play("speed 4\n");
  script += "speed 4\n";
  for (int i = 0; i < 300 && !TheHero()->IsDead(); ++i) {
    // Opened cells give experience: the level-up page the game page opens is answered with its first raise.
    if (dungeon::App::Instance()->pageLevelUp->IsOpen()) {
      Play("wait 0.5\ntap 0 30\n");
      script += "wait 0.5\ntap 0 30\n";
      continue;
    }
    // A card or monster met for the first time explains itself; the next press only closes that.
    dungeon::App* app = dungeon::App::Instance();
    if (app->pageSkillInfo->IsOpen() || app->pageMonstorInfo->IsOpen()) {
      Play("wait 0.3\ntap 0 30\n");
      script += "wait 0.3\ntap 0 30\n";
      continue;
    }
    Move move = Move::open;
    auto target = NextTarget(move);
    ASSERT_TRUE(target) << "nothing left to do at step " << i;
    Room& room = RunManager::GetRoom();
    Cell* cell = room.GetCell(*target);
    int steps = RunManager::current()->steps.GetValue();
    int depth = RunManager::current()->depth;
    int heroHp = TheHero()->GetHp() + TheHero()->GetTempDefence();
    Monster* monster = cell->GetMonster();
    int monsterHp = monster ? monster->GetHp() + monster->GetTempDefence() : 0;
    std::string line = Line("tap", *target);
    Play(line + "\n");
    script += line + "\n";
    if (TheHero()->IsDead()) break;
    if (move == Move::attack) {
      ++blows;
      Monster* after = cell->GetMonster();
      bool hurt = after != monster || !after || after->GetHp() + after->GetTempDefence() < monsterHp || after->IsDead();
      EXPECT_TRUE(hurt || TheHero()->isMiss) << line << ": the blow neither landed nor missed";
    } else if (move == Move::open) {
      ++opened;
      EXPECT_TRUE(cell->IsOpen()) << line;
      EXPECT_LE(RunManager::current()->steps.GetValue(), steps) << line;
    }
    if (RunManager::current()->depth != depth) {
      // Through the exit: the next room zooms in and is dealt at the first touch.
      ++rooms;
      std::memset(tried, 0, sizeof tried);
      Play("ready 20\ntap cell 3 3\nwait 1\nready\n");
      script += "ready 20\ntap cell 3 3\nwait 1\nready\n";
      EXPECT_FALSE(RunManager::GetRoom().IsDealPending());
    }
    if (TheHero()->GetHp() + TheHero()->GetTempDefence() < heroHp) ++hitsTaken;
    ExpectStatusShown(line);
    if (!midFightShot && move == Move::attack && TheHero()->GetHp() < TheHero()->GetMaxHp()) {
      Play("screenshot " + OutputPath("run_fight.png") + "\n");
      midFightShot = true;
    }
  }
  Play("speed 1\n");
  script += "speed 1\n";
  ASSERT_TRUE(TheHero()->IsDead()) << "the hero outlived " << opened << " openings, " << blows << " blows and "
                                    << rooms << " rooms";
  EXPECT_GT(opened, 3);
  EXPECT_GT(blows, 0);
  EXPECT_GT(hitsTaken, 0);
  EXPECT_TRUE(midFightShot);
  Play("wait 0.5\nscreenshot " + OutputPath("run_death.png") + "\n");
  EXPECT_EQ(Text(PageGame::Instance()->gold), std::to_string(RunManager::current()->GetGold()));
  // Touch goes off at death; the screen fades to black.
  EXPECT_FALSE(PageScene::Instance()->TouchEnabled());
  // The taps as a script that replays this run: dungeon --headless --seed 7 --script run_script.txt
  std::ofstream(OutputPath("run_script.txt")) << "menu\n" << script << "wait 0.5\nscreenshot run_death.png\n";
}

TEST_F(PlayTest, TheFirstRoomOfANewPlayerIsPlayedFromAWrittenScript) {
  // The tutorial room of "Config/FirstMap": a column from the entrance (3, 7) to the door (3, 2), played
  // as its tutorial asks: a tap on the mask goes on from a step that explains, once its text is typed.
  auto lines = Play(R"(wait 2
tap 0 -170   # the endless button: a new player goes straight into the first room
ready
wait 2.5
tap -300 420 # the welcome
wait 2.5
tap -300 420 # the steps
wait 2
tap cell 3 6
wait 2
tap -300 420 # the number
wait 2
tap cell 3 5
)");
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], "tap 0 -170 | hp 50/50 steps 15/15 exp 0/10 lv 1 gold 20 depth 1 open 4");
  Room& room = RunManager::GetRoom();
  EXPECT_TRUE(room.GetCell(3, 6)->IsOpen());
  EXPECT_TRUE(room.GetCell(3, 5)->IsOpen());
  EXPECT_EQ(RunManager::current()->steps.GetValue(), 13);
  ExpectStatusShown("first room");
  EXPECT_TRUE(PageGame::Instance()->IsOpen());
}

TEST_F(PlayTest, InTheRoomsInfoModeAPressShowsACardWithoutUsingItAndTheLiftLeavesTheMode) {
  Play("wait 2\nstart 1001 1\nready\ntap cell 3 3\nwait 3\nready\n");
  Room& room = RunManager::GetRoom();
  Cell* cell = room.RandomOpenCell(CellFilter::eNone, TargetSide::any);
  ASSERT_NE(cell, nullptr);
  Card* card = CardFactory::Get(30001);
  ASSERT_TRUE(room.PutCard(cell, card));
  int gold = RunManager::current()->GetGold();
  dungeon::App& app = *dungeon::App::Instance();
  Play("infomode\n" + Line("press", cell->pos) + "\nwait 0.6\nscreenshot " + OutputPath("info_mode.png") + "\n");
  EXPECT_TRUE(room.InfoMode());
  EXPECT_TRUE(app.pageSkillInfo->IsOpen());
  Play("lift\nwait 0.6\n");
  EXPECT_FALSE(room.InfoMode());
  EXPECT_FALSE(app.pageSkillInfo->IsOpen());
  EXPECT_EQ(cell->HeldCard(), card) << "nothing was used";
  EXPECT_EQ(RunManager::current()->GetGold(), gold);
  EXPECT_FALSE(RunManager::current()->IsBusy());
}

TEST(ScriptPlayerTest, ReadsEveryKindOfStepAndNamesTheLineItCannotRead) {
  ScriptPlayer player;
  std::string error;
  ASSERT_TRUE(player.Load("menu\nwait 1.5 # a comment\n\nstart 1001 2\ntap 10 -20\ntap cell 3 4\n"
                          "longpress cell 1 2 0.8\ndrag cell 0 0 cell 1 0 0.3\nscreenshot out.png\nready 5\nstate\n",
                          error))
      << error;
  const auto& s = player.Steps();
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[1].text, "wait 1.5");
  EXPECT_FLOAT_EQ(s[1].seconds, 1.5f);
  EXPECT_EQ(s[2].hero, 1001);
  EXPECT_EQ(s[2].level, 2);
  EXPECT_EQ(s[3].at.canvas, (eng::Vec2{10, -20}));
  EXPECT_TRUE(s[4].at.isCell);
  EXPECT_EQ(s[4].at.column, 3);
  EXPECT_FLOAT_EQ(s[5].seconds, 0.8f);
  EXPECT_EQ(s[6].to.column, 1);
  EXPECT_EQ(s[7].file, "out.png");
  EXPECT_FLOAT_EQ(s[8].seconds, 5);
  EXPECT_FALSE(player.Load("wait 1\ntap cell x\n", error));
  EXPECT_EQ(error, "line 2: cannot read \"tap cell x\"");
  EXPECT_FALSE(player.Load("jump 3\n", error));
  ASSERT_TRUE(player.Load("infomode\npress cell 2 5\nlift\n", error)) << error;
  EXPECT_EQ(player.Steps()[0].kind, ScriptStep::Kind::infoMode);
  EXPECT_EQ(player.Steps()[1].kind, ScriptStep::Kind::press);
  EXPECT_EQ(player.Steps()[1].at.row, 5);
  EXPECT_EQ(player.Steps()[2].kind, ScriptStep::Kind::lift);
}
