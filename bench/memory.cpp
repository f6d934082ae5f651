// Peak resident memory, headless at 750 by 1334 with software drawing. The figure (peak_rss_MiB) is the
// process's peak so far, so run each case alone for its own:
//   bench_memory --benchmark_filter=StartPage   the logo, then the start page, 200 frames as the game plays them
//   bench_memory --benchmark_filter=Rooms       a run of the first hero down through 100 rooms by the stairs
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_engine.h"
#include "bench/peak_memory.h"
#include "engine/engine.h"
#include "run/run_manager.h"

namespace {

using dungeon::bench::kFrame;

void BM_PeakResidentStartPage(benchmark::State& state) {
  for (auto _ : state) {
    auto session = dungeon::bench::HeadlessGame({.seed = 11});
    if (!session->Ok()) {
      state.SkipWithError("the game did not start");
      return;
    }
    for (int i = 0; i < 200; ++i) session->Engine().Step(kFrame);
    if (session->Engine().CurrentSceneIndex() != 1) state.SkipWithError("the start page did not show");
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
  }
}

void BM_PeakResidentHundredRooms(benchmark::State& state) {
  for (auto _ : state) {
    auto session = dungeon::bench::HeadlessGame({.seed = 11, .logo = false});
    if (!session->Ok() || !dungeon::bench::StartEndlessRun(*session, 1001, 1)) {
      state.SkipWithError("the game or its first room did not come up");
      return;
    }
    int rooms = 1;
    while (rooms < 100 && dungeon::RunManager::current()) {
      dungeon::RunManager::current()->LeaveRoom();
      if (!dungeon::bench::RoomReady(session->Engine())) break;
      ++rooms;
    }
    state.counters["rooms"] = rooms;
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
    if (rooms < 100) state.SkipWithError("the run did not reach its hundredth room");
  }
}

}  // namespace

BENCHMARK(BM_PeakResidentStartPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakResidentHundredRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return dungeon::bench::RunBenchmarks(argc, argv); }
