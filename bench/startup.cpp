// Start-up to the first drawn frame, headless: the engine comes up, the first scene loads and
// one frame is drawn. The second case goes on to the game scene, where the shell starts (every
// table loads) and the start page draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/prefs.h"
#include "engine/engine.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "ui/ui.h"
#include "shell/timer_util.h"

namespace {

void FirstFrame(benchmark::State& state, const char* scene) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::EngineOptions o;
    o.headless = true;
    auto engine = std::make_unique<eng::Engine>(o);
    dungeon::RegisterUiComponents();
    engine->SetBuildScenes({scene});
    if (!engine->Ok() || !engine->LoadSceneNow(0)) {
      state.SkipWithError("the engine or the scene did not load");
      break;
    }
    engine->Step(1.0f / 60.0f);
    state.PauseTiming();
    engine.reset();
    dungeon::TimerUtil::ResetForTests();
    dungeon::AudioManager::ResetForTests();
    dungeon::App::ResetForTests();
    state.ResumeTiming();
  }
}

void BM_StartupToLogoFrame(benchmark::State& state) { FirstFrame(state, "Scenes/Logo.scene"); }
void BM_StartupToStartPageFrame(benchmark::State& state) { FirstFrame(state, "Scenes/Game.scene"); }

}  // namespace

BENCHMARK(BM_StartupToLogoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToStartPageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
