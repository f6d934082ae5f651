#pragma once
// What App needs of the run core. The run core implements it; tests fake it.
#include "data/player_profile.h"  // StoryType

namespace dungeon {

// The Run manager's current run, its one Room and the run's hero.
class IRunHost {
 public:
  virtual ~IRunHost() = default;
  // The Run manager's current run is set.
  virtual bool HasRun() const = 0;
  // The current run's per-frame step.
  virtual void Tick(float dt) = 0;
  // Makes and publishes a new run: a chapter run for chapter mode, a plain run otherwise.
  virtual void Create(StoryType type, int heroId, int level) = 0;
  // Makes and publishes a run of that mode filled from its saved run (App checks that one exists);
  // leaves no run when the saved run cannot be continued.
  virtual void Restore(StoryType type) = 0;
  virtual void NewRandomSeed() = 0;
  // Seeds the game's generator with the run's (restored) seed.
  virtual void ApplyRandomSeed() = 0;
  virtual void BeginRun() = 0;
  // The Room builds the run's current room.
  virtual void BuildRoom() = 0;
  // The Room clears every cell (monsters and cards back to their pools).
  virtual void ClearCells() = 0;
  virtual int HeroId() const = 0;
  // The mode of the current run (its save is kept under that mode).
  virtual StoryType RunStoryType() const = 0;
  // The hero comes back with half its hit points and sends the Revive message.
  virtual void ReviveHero() = 0;
  // Switches the background music to the run's track.
  virtual void PlayRunMusic() = 0;
  // Ends the run: the hero back to its pool, no current run, and the run's own timers
  // (its TimerGroup) cancelled, so nothing of it fires into the next run.
  virtual void EndRun() = 0;

  // The current run's holds: BeginWait/EndWait keep the round open, Lock/Unlock pause the
  // action queue. Only called while HasRun.
  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // A number that differs for every run made in the process.
  virtual int RunSerial() const = 0;
};

// Holds the current run busy (BeginWait, then Lock) until released: once, by Release or when
// the hold is destroyed, and only on the run it was taken from, so a flight or effect that
// outlives its run neither touches the next run's counts nor leaves its own run stuck.
class RunHold {
 public:
  explicit RunHold(IRunHost* host);
  ~RunHold() { Release(); }
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;
  void Release();

 private:
  IRunHost* host_;
  int serial_ = 0;
};

}  // namespace dungeon
