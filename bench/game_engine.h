#pragma once
// The game for the benchmarks, built as the program builds it (its session: preferences, services and
// scenes) but headless, with software drawing at 750 by 1334, a fresh data folder and silent; with a
// seed, every run is drawn from it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "data/player_profile.h"
#include "shell/app.h"
#include "ui/game_session.h"
#include "ui/run/page_scene.h"

namespace dungeon::bench {

struct GameOptions {
  std::optional<int> seed;
  bool audio = false;
  std::optional<std::filesystem::path> pictureCache;  // unset: the user's cache
  bool logo = true;  // the logo scene first, as the game starts; otherwise the game scene alone
};

// A folder of this process's own under the temporary folder.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("dungeon-bench-" + std::to_string(::getpid())) / name;
}

// The benchmark's main: runs the cases, lets the sessions kept between them go (done), then removes
// this process's folders.
inline int RunBenchmarks(int argc, char** argv, void (*done)() = nullptr) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (done) done();
  std::error_code ec;
  std::filesystem::remove_all(ScratchFolder("").parent_path(), ec);
  return 0;
}

// A session on a new data folder (a new player each time); its first scene is loaded.
inline std::unique_ptr<GameSession> HeadlessGame(const GameOptions& options = {}) {
  static int sessions = 0;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  GameSessionOptions o;
  o.dataDir = ScratchFolder("data-" + std::to_string(++sessions));
  o.headless = true;
  o.audio = options.audio;
  o.width = 750;
  o.height = 1334;
  o.seed = options.seed;
  o.pictureCache = options.pictureCache;
  if (!options.logo) o.scenes = {"Scenes/Game.scene"};
  return std::make_unique<GameSession>(o);
}

inline constexpr float kFrame = 1.0f / 60.0f;

// Frames until the scene page's room is playable (at most 20 s of them).
inline bool RoomReady(eng::Engine& engine) {
  for (int i = 0; i < 1200; ++i) {
    engine.Step(kFrame);
    if (auto* scene = PageScene::Instance(); scene && scene->RoomReady()) return true;
  }
  return false;
}

// On the game scene: the shell's start, then a returning player's endless run of that hero and level
// until its first room is playable.
inline bool StartEndlessRun(GameSession& session, int hero, int level) {
  for (int i = 0; i < 150; ++i) session.Engine().Step(kFrame);
  App* app = App::Instance();
  if (!app) return false;
  PlayerProfile::GetInstance().SetNewPlayer(false);
  app->StartNewStory(hero, level);
  return RoomReady(session.Engine());
}

}  // namespace dungeon::bench
