// Peak resident memory, headless at 750 by 1334 with software drawing. The figure (peak_rss_MiB) is the
// process's peak so far, so run each case alone for its own:
//   bench_memory --benchmark_filter=StartPage   the logo, then the start page, 200 frames as the game plays them
//   bench_memory --benchmark_filter=Rooms       a run of the first hero down through 100 rooms by the stairs
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/game_engine.h"
#include "bench/peak_memory.h"
#include "data/player_profile.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "run/run_manager.h"
#include "shell/app.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_scene.h"
#include "ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<eng::Engine> Game() { return dungeon::bench::HeadlessGame(11); }

void BM_PeakResidentStartPage(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = Game();
    if (!engine->Ok() || !engine->LoadSceneNow(0)) {
      state.SkipWithError("the engine or the logo did not load");
      return;
    }
    for (int i = 0; i < 200; ++i) engine->Step(kFrame);
    if (engine->CurrentSceneIndex() != 1) state.SkipWithError("the start page did not show");
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
    dungeon::EffectHost::Instance().Shutdown();
  }
}

bool Ready(eng::Engine& engine) {
  for (int i = 0; i < 1200; ++i) {
    engine.Step(kFrame);
    auto* scene = dungeon::PageScene::Instance();
    if (scene && scene->RoomReady()) return true;
  }
  return false;
}

void BM_PeakResidentHundredRooms(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = Game();
    if (!engine->Ok() || !engine->LoadSceneNow(1)) {
      state.SkipWithError("the engine or the game scene did not load");
      return;
    }
    for (int i = 0; i < 150; ++i) engine->Step(kFrame);
    dungeon::App* app = dungeon::App::Instance();
    if (!app) {
      state.SkipWithError("no shell");
      return;
    }
    dungeon::PlayerProfile::GetInstance().SetNewPlayer(false);
    app->StartNewStory(1001, 1);
    int rooms = 0;
    while (rooms < 100 && dungeon::RunManager::current() && Ready(*engine)) {
      ++rooms;
      if (rooms < 100) dungeon::RunManager::current()->LeaveRoom();
    }
    state.counters["rooms"] = rooms;
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
    if (rooms < 100) state.SkipWithError("the run did not reach its hundredth room");
    dungeon::EffectHost::Instance().Shutdown();
  }
}

}  // namespace

BENCHMARK(BM_PeakResidentStartPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakResidentHundredRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
