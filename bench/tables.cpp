// Loading the configuration tables at start-up (goal: all 21 in under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/content_check.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

using namespace dungeon;

// DUNGEON_TABLE_ROOT when set, else the shipped tables, or the test fixtures while there are none.
std::filesystem::path TableRoot() {
  // A set variable is returned as it stands, without a check that the folder exists. Even an empty
  // value counts as set, because only a null pointer falls through to the next choice.
  if (const char* root = std::getenv("DUNGEON_TABLE_ROOT")) return root;
  std::filesystem::path shipped = DUNGEON_RESOURCE_DIR;
  // Skill.xml alone decides whether the shipped set counts as present; the other tables are not
  // looked for here.
  if (std::filesystem::exists(shipped / "Config" / "Skill.xml")) return shipped;
  // The first parent_path gives the folder of this source, the second the folder above it, which
  // is where tests is expected. The path comes from the build, so the source tree must still be in
  // place when the benchmark runs.
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "fixtures";
}

void BM_LoadAllTables(benchmark::State& state) {
  eng::SetStderrLogging(false);
  eng::SetResourceRoot(TableRoot());
  for (auto _ : state) {
    // The reset sits inside the timed loop, so its cost is part of the reported time.
    ResetAllTables();
    auto errors = LoadAllTables();
    // Only the first error is reported, even when several tables failed.
    if (!errors.empty()) state.SkipWithError(errors.front().Message().c_str());
  }
  // The label names the folder, so that times taken on the small fixtures are not mistaken for
  // times on the shipped tables.
  state.SetLabel(TableRoot().string());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// What the game's start-up does with them: every table loaded, then the rows and ids checked.
void BM_LoadAndCheckGameContent(benchmark::State& state) {
  eng::SetStderrLogging(false);
  eng::SetResourceRoot(TableRoot());
  // The ids are gathered once before the loop and so stay out of the measured time.
  RequiredIds required = GameRequiredIds();
  for (auto _ : state) {
    ResetAllTables();
    auto errors = LoadAndCheckGameContent(required);
    if (!errors.empty()) state.SkipWithError(errors.front().Message().c_str());
  }
  state.SetLabel(TableRoot().string());
}
BENCHMARK(BM_LoadAndCheckGameContent)->Unit(benchmark::kMillisecond);

// One table at a time (the argument is its place in the loading order), to see where the time goes.
void BM_LoadTable(benchmark::State& state) {
  eng::SetStderrLogging(false);
  eng::SetResourceRoot(TableRoot());
  ResetAllTables();
  LoadAllTables();  // the achievements read the heroes
  // The argument indexes the list directly, with no range check, so the range registered below
  // must not reach past the last table.
  const TableInfo& table = AllTables()[state.range(0)];
  for (auto _ : state) {
    // There is no reset between passes: each timed load runs on a table that was already loaded.
    if (!table.load()) state.SkipWithError(table.resource);
  }
  state.SetLabel(table.resource);
}
// DenseRange includes both ends, so 0 to 20 makes 21 runs, one for each of the 21 tables. The
// upper bound has to change together with the number of tables.
BENCHMARK(BM_LoadTable)->DenseRange(0, 20)->Unit(benchmark::kMicrosecond);

// A game-sized set made in memory: the rows of the largest tables at their expected counts.
std::string Rows(int count, const std::function<std::string(int)>& row) {
  // A count of 2 gives the opening root line, row(0), row(1) and the closing line; a count of 0
  // gives a root without rows.
  std::string xml = "<root>\n";
  for (int i = 0; i < count; ++i) xml += row(i) + "\n";
  return xml + "</root>\n";
}

void BM_LoadGameSizedTables(benchmark::State& state) {
  eng::SetStderrLogging(false);
  // All five texts are built before the timed loop, so only their loading is measured. The ids
  // here run from 70000 to 71699.
  const std::string language = Rows(1700, [](int i) {
    return "<r Id=\"" + std::to_string(70000 + i) + "\" _Chinese=\"这是一个相当长的说明文字，第{0}层\" _English=\"A fairly long line of text shown to the player on depth {0}\"/>";
  });
  const std::string skill = Rows(237, [](int i) {
    return "<r Id=\"" + std::to_string(20000 + i) + "\" _Name=\"1\" _Desc=\"2\" _Icon=\"Skill/s" + std::to_string(i) +
           ".png\" _Val1=\"5*1*2|7|30*2\" _Cd=\"3\" _Step=\"1\" _CdRestore=\"0\" _Effects=\"Effect/a.prefab|Effect/b.prefab\" "
           "_UseEffects=\"Effect/u.prefab\" _ObjectiveEffects=\"Effect/o.prefab\"/>";
  });
  const std::string monster = Rows(60, [](int i) {
    return "<r Id=\"" + std::to_string(1000 + i) + "\" _Name=\"1\" _Desc=\"2\" _Icon=\"M/m.png\" _Image=\"M/i.png\" _Hp=\"30\" "
           "_Damage=\"3|5\" _Armor=\"1\" _Speed=\"1\" _HeroSkillDrop=\"0\" _Drop=\"300|30001|500|30002|200|30003\" _Exp=\"4\" "
           "_Skill=\"10001|10002\" _Effects=\"Effect/m.prefab\" _Tips=\"0\" _Friend=\"0\"/>";
  });
  const std::string checkpoint = Rows(20, [](int i) {
    // The ranges join without a gap: row 0 gets "1|10", row 1 gets "11|20" and row 19 gets
    // "191|200".
    return "<r _Number=\"" + std::to_string(i * 10 + 1) + "|" + std::to_string(i * 10 + 10) +
           "\" _Monster=\"1000|1001|1002|1003\" _Digital=\"3|6\" _Props=\"30001|30002|30003\" _PropsNum=\"1|3\" "
           "_Fixed=\"30022|0|2|30025|0|1\" _FixedStore=\"0\" _Step=\"10|20\" _PropsMax=\"30001|2|30002|1\" _KeyNotCarry=\"1|2\" "
           "_PropsCarry=\"0|2\" _FixedDoor=\"30024|30053\" _stoneHeap=\"0|2\" _Abyss=\"100\" _MonsterMax=\"1000|3|1001|2\"/>";
  });
  const std::string reward = Rows(80, [](int i) {
    // The remainders spread the rows over the kinds: i = 18 gives Id 19, Species 1, Price 0 and
    // Type 1, while i = 17 gives Species 3, Price 1 and Type 18.
    return "<r Id=\"" + std::to_string(1 + i) + "\" _Name=\"1\" _Desc=\"2\" _Icon=\"R/r.png\" _Species=\"" +
           std::to_string(1 + i % 3) + "\" _Price=\"" + std::to_string(i % 2) + "\" _Type=\"" + std::to_string(1 + i % 18) +
           "\" _Val=\"15|20\"/>";
  });
  for (auto _ : state) {
    // The chain stops at the first table that fails, so the ones after it are not loaded in that
    // pass.
    bool ok = LanguageTable::LoadText(language) && SkillTable::LoadText(skill) && MonsterTable::LoadText(monster) &&
              CheckpointTable::LoadText(checkpoint) && RewardEventTable::LoadText(reward);
    if (!ok) state.SkipWithError("a game-sized table did not load");
  }
  // The tables are shared by the whole process; the reset keeps the made-up rows from staying
  // behind for a benchmark that runs later.
  ResetAllTables();
}
BENCHMARK(BM_LoadGameSizedTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
