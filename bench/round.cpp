// One busy round: every cell of the room holds an awake monster, enemies and friends of the hero in a
// checkerboard, so at the round's end every enemy strikes a friend and every friend strikes back.
#include <benchmark/benchmark.h>

#include <memory>

#include "cards/run_action.h"
#include "data/player_profile.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace {

using namespace dungeon;

constexpr int kEnemy = 1062;
constexpr int kFriend = 1063;

// The player's action: one round that ends once the run is idle.
class Touch : public RunAction {
 public:
  ActionResult Execute() override {
    RunManager* run = RunManager::current();
    run->StartRound();
    run->SetRoundEnding(true);
    return ActionResult(1, true);
  }
};

// Puts a fresh, full monster into every cell whose monster died, and heals the others.
void FillRoom(Room& room) {
  room.ForEachCell([&](Cell* cell) {
    Monster* m = cell->GetMonster();
    if (!m) {
      m = Monster::Get((cell->pos.x + cell->pos.y) % 2 == 0 ? kEnemy : kFriend);
      room.PutMonster(cell->pos, m);
    }
    m->SetHp(m->GetMaxHp());
    if (!cell->IsOpen()) cell->SetOpen(true);
  });
}

void BM_BusyRound(benchmark::State& state) {
  eng::SetStderrLogging(false);
  eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  ResetAllTables();
  if (!LoadAllTables().empty()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  PlayerProfile::GetInstance().SetNewPlayer(false);
  RunManager& run = RunManager::Create(1001, 0);
  run.SetRandomSeed(7);
  Room& room = RunManager::GetRoom();
  for (auto _ : state) {
    state.PauseTiming();
    FillRoom(room);
    run.steps.Reset(1000);
    state.ResumeTiming();
    run.EnqueueAction(std::make_shared<Touch>());
    do {
      run.Tick(1.0f / 60);
    } while (run.QueuedActions() > 0 || run.IsBusy());
  }
  RunManager::EndRun();
}
BENCHMARK(BM_BusyRound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
