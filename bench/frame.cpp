// One frame of a busy board, headless at 750 by 1334 with software drawing: a generated room laid
// out open before its deal (every cell holds a monster, a card or a wall and shows its numbers),
// the heads-up bands and the lasting effects. BM_Frame is a whole engine frame (the shell, the run,
// routines, tweens and layouts, then drawing); BM_FrameDraw the drawing alone; the update is their
// difference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/game_engine.h"
#include "data/player_profile.h"
#include "engine/canvas.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/app.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_scene.h"
#include "ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
std::unique_ptr<eng::Engine> board;

// The game scene with a run of the default hero on the hardest endless level, ready to play; made once.
eng::Engine* BusyBoard() {
  if (board) return board.get();
  auto engine = dungeon::bench::HeadlessGame(11);
  if (!engine->Ok() || !engine->LoadSceneNow(1)) return nullptr;
  for (int i = 0; i < 150; ++i) engine->Step(kFrame);
  dungeon::App* app = dungeon::App::Instance();
  if (!app) return nullptr;
  dungeon::PlayerProfile::GetInstance().SetNewPlayer(false);
  app->StartNewStory(1001, 4);
  for (int i = 0; i < 600; ++i) {
    engine->Step(kFrame);
    auto* scene = dungeon::PageScene::Instance();
    if (scene && scene->RoomReady()) break;
  }
  if (!dungeon::RunManager::current() || dungeon::RunManager::GetRoom().CountOpenCells() < 40) return nullptr;
  board = std::move(engine);
  return board.get();
}

void BM_Frame(benchmark::State& state) {
  eng::Engine* engine = BusyBoard();
  if (!engine) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  for (auto _ : state) engine->Step(kFrame);
}

void BM_FrameDraw(benchmark::State& state) {
  eng::Engine* engine = BusyBoard();
  if (!engine) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  eng::Renderer& renderer = engine->GetRenderer();
  for (auto _ : state) {
    renderer.Clear(eng::Color::Black());
    eng::DrawCanvases(renderer);
  }
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  dungeon::EffectHost::Instance().Shutdown();
  board.reset();
  return 0;
}
