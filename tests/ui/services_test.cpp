// The outside services as the game runs them: the game is built the way the program builds it
// (its session), so a run's rooms reach the analytics log and the local leaderboards.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "loop_fixture.h"
#include <SDL2/SDL.h>

#include "data/language_table.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "shell/local_social.h"
#include "shell/sdl/clipboard_share.h"
#include "shell/services.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

class ServicesInGameTest : public GameSceneTest {
 protected:
  // Every analytics event of the data folder's log with that name, as its JSON line.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(data.Path() / "analytics", ec)) {
      std::ifstream in(file.path());
      for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("kind", "") == "event" && j.value("name", "") == name) found.push_back(j);
      }
    }
    return found;
  }
  // Some text shown anywhere in the scene reads exactly that.
  static bool Shows(const std::string& text) {
    std::function<bool(const eng::Node&)> walk = [&](const eng::Node& n) {
      if (!n.ActiveInHierarchy()) return false;
      if (auto* t = n.GetComponent<eng::Text>(); t && t->text == text) return true;
      for (size_t i = 0; i < n.ChildCount(); ++i)
        if (walk(*n.Child(i))) return true;
      return false;
    };
    for (const auto& root : eng::CurrentScene().Roots())
      if (walk(*root)) return true;
    return false;
  }
  std::vector<LeaderboardEntry> Board(int level) {
    LocalGamesService reader(data.Path() / "leaderboards", {}, "reader");
    return reader.ReadBoard("endless_" + std::to_string(level));
  }
  // A returning player's endless run of hero 1001 on that level, until its first room is playable.
  void StartEndlessRun(int level) {
    TheApp().storyType = StoryType::endless;
    TheApp().StartNewStory(1001, level);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
    Step(2);  // the games service's answer reaches the profile on a later frame
  }
};

TEST_F(ServicesInGameTest, ARunsRoomsAreLoggedAndTheBestDepthIsKeptOnTheLeaderboardAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  ASSERT_NE(SocialMgr::Instance(), nullptr);
  ASSERT_NO_FATAL_FAILURE(StartEndlessRun(2));
  int depth = Run()->depth;
  ASSERT_GE(depth, 1);

  auto rooms = Events("EnterRoom");
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0]["params"], nlohmann::json::parse(R"([["difficultLevel","int",3],["depth","int",)" +
                                                      std::to_string(depth) + R"(],["heroId","int",1001]])"));
  auto board = Board(2);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].score, depth);
  EXPECT_EQ(Profile().GetDifficultyMaxScore(2), depth);

  // After a restart the same depth is no better; the next room is, and takes the old score's place.
  ShutDown();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Profile().GetDifficultyMaxScore(2), depth);
  ASSERT_NO_FATAL_FAILURE(StartEndlessRun(2));
  EXPECT_EQ(Board(2).size(), 1u);
  Run()->LeaveRoom();
  ASSERT_TRUE(StepUntil([&] { return Run() && Run()->depth == depth + 1; }));
  ASSERT_TRUE(WaitForTheRoom());
  Step(2);
  board = Board(2);
  ASSERT_EQ(board.size(), 1u) << "one entry a player";
  EXPECT_EQ(board[0].score, depth + 1);
  EXPECT_EQ(Profile().GetDifficultyMaxScore(2), depth + 1);
  EXPECT_EQ(Events("EnterRoom").size(), 3u);
  EXPECT_TRUE(Board(0).empty());
}

// The desktop has no share sheet: the text goes to the clipboard (the video subsystem's, here the
// dummy driver's) and a tip says so; the shares file keeps it too.
TEST_F(ServicesInGameTest, ShareFromTheStartAndDeathPagesCopiesAReadableTextAndSaysSo) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  std::string expected = LanguageTable::GetText(71057) + " \n";
  ASSERT_NE(SocialMgr::Instance(), nullptr);
  EXPECT_EQ(SocialMgr::Instance()->ShareText().rfind(expected, 0), 0u);

  auto shareFrom = [&](const eng::Node* button, const char* where) {
    SDL_SetClipboardText("");
    int tips = UiTools::FlyTipsCount();
    Tap(button);
    char* copied = SDL_GetClipboardText();
    std::string text = copied ? copied : "";
    SDL_free(copied);
    EXPECT_EQ(text, SocialMgr::Instance()->ShareText()) << where;
    EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1) << where;
    EXPECT_TRUE(Shows(LanguageTable::GetText(ClipboardShare::kCopiedText))) << where;
  };
  shareFrom(Start()->btn_share, "start page");

  TheApp().storyType = StoryType::endless;
  TheApp().StartNewStory(1001, 0);
  ASSERT_TRUE(WaitForTheRoom());
  Kill(*Run()->hero);
  ASSERT_TRUE(StepUntil([&] { return Die()->IsOpen(); }, 5));
  eng::Node* share = Find(Die(), "gameOverNode/endButtons/btn_share");
  ASSERT_TRUE(StepUntil([&] { return share && share->ActiveInHierarchy(); }, 10));
  StepSeconds(0.5f);
  shareFrom(share, "death page");

  auto shares = eng::ReadWholeFile(data.Path() / "shares.txt").value_or("");
  EXPECT_EQ(shares, SocialMgr::Instance()->ShareText() + "\n" + SocialMgr::Instance()->ShareText() + "\n");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

// A library may end the process in the middle of a frame (Xlib does when the window or the display
// goes away). The game stores what is pending and ends with the status it was given, without
// tearing down the half-drawn scene.
TEST_F(ServicesInGameTest, AProcessEndedFromUnderTheGameKeepsItsStatusAndItsProgress) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  ASSERT_NO_FATAL_FAILURE(StartEndlessRun(1));
  EXPECT_EXIT(
      {
        eng::Prefs().SetInt("pendingProbe", 17);
        engine->AddFrameHook([](float) { std::exit(7); });
        Step(3);
      },
      ::testing::ExitedWithCode(7), "");
  eng::FilePrefs stored(eng::DefaultPrefsFile(data.Path()));
  EXPECT_EQ(stored.GetInt("pendingProbe", 0), 17);
}
