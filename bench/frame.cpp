// One frame of a busy board, headless at 750 by 1334 with software drawing: a generated room laid
// out open before its deal (every cell holds a monster, a card or a wall and shows its numbers),
// the heads-up bands and the lasting effects. BM_Frame is a whole engine frame (the shell, the run,
// routines, tweens and layouts, then drawing); BM_FrameDraw the drawing alone; the update is their
// difference.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_engine.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace {

std::unique_ptr<dungeon::GameSession> board;

// The game scene with a run of the default hero on the hardest endless level, ready to play; made once.
eng::Engine* BusyBoard() {
  if (board) return &board->Engine();
  auto session = dungeon::bench::HeadlessGame({.seed = 11, .logo = false});
  if (!session->Ok() || !dungeon::bench::StartEndlessRun(*session, 1001, 4)) return nullptr;
  if (!dungeon::RunManager::current() || dungeon::RunManager::GetRoom().CountOpenCells() < 40) return nullptr;
  board = std::move(session);
  return &board->Engine();
}

void BM_Frame(benchmark::State& state) {
  eng::Engine* engine = BusyBoard();
  if (!engine) {
    state.SkipWithError("the busy board did not come up");
    return;
  }
  for (auto _ : state) engine->Step(dungeon::bench::kFrame);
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
  return dungeon::bench::RunBenchmarks(argc, argv, [] { board.reset(); });
}
