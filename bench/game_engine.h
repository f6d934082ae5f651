#pragma once
// The game's engine for the benchmarks: headless, software drawing at 750 by 1334, fresh preferences
// in memory, the game's two scenes, silent; with a seed, every run is drawn from it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "run/run_manager.h"
#include "ui/ui.h"

namespace dungeon::bench {

inline std::unique_ptr<eng::Engine> HeadlessGame(std::optional<int> seed, bool audio = false,
                                                 std::optional<std::filesystem::path> pictureCache = std::nullopt) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  if (seed) {
    eng::GameRandom().Seed(*seed);
    RunManager::SetSeedSourceForTests([] { return static_cast<std::int32_t>(eng::GameRandom().NextU32()); });
  }
  eng::EngineOptions o;
  o.headless = true;
  o.audio = audio;
  o.width = 750;
  o.height = 1334;
  o.pictureCache = std::move(pictureCache);
  auto engine = std::make_unique<eng::Engine>(o);
  RegisterUiComponents();
  engine->SetBuildScenes({"Scenes/Logo.scene", "Scenes/Game.scene"});
  return engine;
}

}  // namespace dungeon::bench
