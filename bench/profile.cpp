// Reading the player's stored lists at launch: an achievement text of many entries (the argument)
// read through PlayerProfile's load, which checks each entry's key against those already read.
// A 4.3 MB text is about 300,000 entries; the time should grow with the text, not with its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

using namespace dungeon;

std::string AchievementText(int entries) {
  std::string text;
  for (int id = 1; id <= entries; ++id) {
    if (id > 1) text += '_';
    text += std::to_string(id) + "|" + std::to_string(id % 1000) + "|" + std::to_string(id % 7);
  }
  return text;
}

void BM_ReadStoredAchievementList(benchmark::State& state) {
  eng::SetStderrLogging(false);
  std::string text = AchievementText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    eng::Prefs().SetString("achievement", text);
    PlayerProfile::ResetForTests();
    state.ResumeTiming();
    benchmark::DoNotOptimize(&PlayerProfile::GetInstance());
  }
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
  state.SetComplexityN(state.range(0));
  PlayerProfile::ResetForTests();
}
BENCHMARK(BM_ReadStoredAchievementList)
    ->RangeMultiplier(8)
    ->Range(1000, 300'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
