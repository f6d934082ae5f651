#pragma once
// The real game scene on a headless engine, with fresh preferences and seeded runs: the shell
// starts, the start page opens, and the script player drives the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "run/card_factory.h"
#include "data/player_profile.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/prefab.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui_support.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/script_player.h"
#include "ui/run/view_cell.h"
#include "ui/ui.h"

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    eng::GameRandom().Seed(seed);
    dungeon::RunManager::SetSeedSourceForTests([] { return static_cast<std::int32_t>(eng::GameRandom().NextU32()); });
    eng::EngineOptions o;
    o.headless = true;
    o.audio = false;
    o.width = width;
    o.height = height;
    engine = std::make_unique<eng::Engine>(o);
    ASSERT_TRUE(engine->Ok()) << engine->Error();
    dungeon::RegisterUiComponents();
    engine->SetBuildScenes({"Scenes/Logo.scene", "Scenes/Game.scene"});
    ASSERT_TRUE(engine->LoadSceneNow(1));
  }
  void TearDown() override {
    dungeon::RunManager::EndRun();
    Reset();
    engine.reset();
  }
  static void Reset() { ResetUiServices(); }

  // Plays script lines and answers their report lines.
  std::vector<std::string> Play(const std::string& script) {
    std::string error;
    EXPECT_TRUE(player.Load(script, error)) << error;
    std::vector<std::string> lines;
    for (const auto& step : player.Steps()) lines.push_back(player.PlayStep(*engine, step));
    return lines;
  }

  int seed = 7;
  // Half the reference size keeps the software drawing of every frame cheap; the layout is the same.
  int width = 375, height = 667;
  std::unique_ptr<eng::Engine> engine;
  dungeon::ScriptPlayer player;
};
