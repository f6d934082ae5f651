// The program's session as main() makes it: a terminate, an interrupt or a hang-up asks the game to
// quit (the frame loop ends, main returns and the session flushes the progress) instead of ending
// the process where it stands.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "shell/data_dir.h"
#include "support/temp_folder.h"
#include "ui/game_session.h"
#include "ui_support.h"

namespace dungeon {
namespace {

TEST(GameSessionSignals, TerminateInterruptAndHangUpTakeTheQuitPath) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    ResetUiServices();
    fake::TempFolder data("session-signal");
    GameSessionOptions options;
    options.dataDir = data.Path();
    options.headless = true;
    options.audio = false;
    options.seededByTest = true;
    options.pictureCache = std::filesystem::path();
    options.scenes = {"Scenes/Game.scene"};
    {
      GameSession session(options);
      ASSERT_TRUE(session.Ok()) << session.Error();
      session.Engine().Run(2);
      ASSERT_FALSE(session.Engine().QuitRequested());
      std::raise(signal);
      session.Engine().Run(5);
      EXPECT_TRUE(session.Engine().QuitRequested());
    }
  }
  ResetUiServices();
  SetDataDir({});
}

}  // namespace
}  // namespace dungeon
