#pragma once
// What App needs of the run core and of the saved progress. The run core and the data side
// implement these; tests fake them.

namespace dungeon {

// Mode of the run that is about to start or is running.
enum class StoryType { endless = 0, chapter = 1 };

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
  // Makes and publishes a run of that mode filled from its saved run (App checks that one exists).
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
  // The hero comes back with half its hit points and sends the Revive message.
  virtual void ReviveHero() = 0;
  // Switches the background music to the run's track.
  virtual void PlayRunMusic() = 0;
  // Ends the run: the hero back to its pool, no current run, and the run's own timers
  // (its TimerGroup) cancelled, so nothing of it fires into the next run.
  virtual void EndRun() = 0;
};

// The player's progress as App touches it (PlayerProfile and the hero table).
class IAppProfile {
 public:
  virtual ~IAppProfile() = default;
  // Counts one more play of the hero ("hero_played_" + id).
  virtual void AddHeroPlayedCount(int heroId) = 0;
  virtual void LockHero(int heroId) = 0;
  virtual void UnlockHero(int heroId) = 0;
  // The hero's row says it is unlocked only while rescued ("_HeroInitState" is neverRescued).
  virtual bool IsNeverRescued(int heroId) const = 0;
  virtual bool HasSavedRun(StoryType type) const = 0;
  // Marks the saved run of that mode as gone.
  virtual void ClearSavedRun(StoryType type) = 0;
};

}  // namespace dungeon
