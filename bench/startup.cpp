// Start-up, headless, with software drawing at 750 by 1334.
//   BM_StartupToLogoFrame: the engine comes up, the logo scene loads and one frame is drawn.
//   BM_StartupToStartPageFrame: the same, straight into the game scene, where the shell starts (every
//     table loads) and the start page draws; its pictures come from the raster cache, which the
//     first iteration fills (later starts of the game find them there).
//   BM_StartupToStartPageFrameColdCache: the same with an empty raster cache every time (every SVG
//     picture the start page shows is rasterised: the first start after an install or an art change).
//   BM_Startup: both in one run, as the game starts: the logo's first frame (logo_ms), then the logo
//     shows for its time while it prepares the game scene (not timed: the player watches the logo),
//     then the game scene loads and the start page draws its first frame. start_page_ms is the start-up
//     to the logo's frame plus the wait after the logo for the start page's frame; ratio is the two's ratio;
//     longest_logo_frame_ms the longest of the logo's frames while it prepared the game scene (wall time),
//     longest_logo_frame_cpu_ms the most time the main thread spent in one of them (steady on a busy machine).
// peak_rss_MiB is the process's peak resident size so far (run one case alone for its own figure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "bench/game_engine.h"
#include "bench/peak_memory.h"
#include "engine/engine.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game as it starts, with its sound; the first scene (the logo, or else the game scene) is loaded.
std::unique_ptr<dungeon::GameSession> Start(const fs::path& cache, bool logo) {
  return dungeon::bench::HeadlessGame({.audio = true, .pictureCache = cache, .logo = logo});
}

void Stop(std::unique_ptr<dungeon::GameSession>& session) {
  session.reset();
  dungeon::TimerUtil::ResetForTests();
  dungeon::AudioManager::ResetForTests();
  dungeon::App::ResetForTests();
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void FirstFrame(benchmark::State& state, int scene, bool coldCache) {
  fs::path cache = dungeon::bench::ScratchFolder(coldCache ? "cold" : "warm");
  for (auto _ : state) {
    if (coldCache) {
      state.PauseTiming();
      std::error_code ec;
      fs::remove_all(cache, ec);
      state.ResumeTiming();
    }
    auto session = Start(cache, scene == 0);
    if (!session->Ok()) {
      state.SkipWithError("the engine or the scene did not load");
      break;
    }
    session->Engine().Step(1.0f / 60.0f);
    state.PauseTiming();
    Stop(session);
    state.ResumeTiming();
  }
  state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
}

void BM_StartupToLogoFrame(benchmark::State& state) { FirstFrame(state, 0, false); }
void BM_StartupToStartPageFrame(benchmark::State& state) { FirstFrame(state, 1, false); }
void BM_StartupToStartPageFrameColdCache(benchmark::State& state) { FirstFrame(state, 1, true); }

void BM_Startup(benchmark::State& state) {
  fs::path cache = dungeon::bench::ScratchFolder("warm");
  double logoMs = 0, startMs = 0, longestLogoFrame = 0, longestLogoFrameCpu = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto session = Start(cache, true);
    if (!session->Ok()) {
      state.SkipWithError("the engine or the logo did not load");
      break;
    }
    eng::Engine* engine = &session->Engine();
    engine->Step(1.0f / 60.0f);
    auto logo = Clock::now() - t0;
    state.PauseTiming();
    // Two seconds of the logo (it asks for the game scene after two and a half); its preparation runs
    // in these frames.
    for (int i = 0; i < 120; ++i) {
      auto f0 = Clock::now();
      timespec c0{}, c1{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
      engine->Step(1.0f / 60.0f);
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
      longestLogoFrame = std::max(longestLogoFrame, Ms(Clock::now() - f0));
      longestLogoFrameCpu = std::max(longestLogoFrameCpu, (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6);
    }
    state.ResumeTiming();
    auto t1 = Clock::now();
    engine->LoadSceneNow(1);
    engine->Step(1.0f / 60.0f);
    auto start = logo + (Clock::now() - t1);
    state.PauseTiming();
    logoMs += Ms(logo);
    startMs += Ms(start);
    Stop(session);
    state.ResumeTiming();
  }
  double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["logo_ms"] = logoMs / n;
    state.counters["start_page_ms"] = startMs / n;
    state.counters["ratio"] = logoMs > 0 ? startMs / logoMs : 0;
    state.counters["longest_logo_frame_ms"] = longestLogoFrame;
    state.counters["longest_logo_frame_cpu_ms"] = longestLogoFrameCpu;
  }
  state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
}

}  // namespace

BENCHMARK(BM_StartupToLogoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToStartPageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToStartPageFrameColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return dungeon::bench::RunBenchmarks(argc, argv); }
