#pragma once
// How App reaches the run core: the current run, its Room and its hero.
#include "shell/run_host.h"

namespace dungeon {

class RunCoreHost : public IRunHost {
 public:
  bool HasRun() const override;
  void Tick(float dt) override;
  void Create(StoryType type, int heroId, int level) override;
  void Restore(StoryType type) override;
  void NewRandomSeed() override;
  void ApplyRandomSeed() override;
  void BeginRun() override;
  void BuildRoom() override;
  void ClearCells() override;
  int HeroId() const override;
  StoryType RunStoryType() const override;
  void ReviveHero() override;
  void PlayRunMusic() override;
  void EndRun() override;
  void BeginWait() override;
  void EndWait() override;
  void Lock() override;
  void Unlock() override;
  int RunSerial() const override;
};

}  // namespace dungeon
