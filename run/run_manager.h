#pragma once
// The one object of a run: the hero, the difficulty, steps, gold and depth, the queue of run actions
// that the frame loop executes, the round protocol that lets effects finish before the next player
// action, and the way from room to room.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "cards/run_action.h"
#include "data/hero_tables.h"
#include "data/player_profile.h"
#include "data/saved_run.h"
#include "run/bar_value.h"
#include "run/run_view.h"
#include "shell/timer_util.h"

namespace dungeon {

class ChapterRunManager;
class Hero;
class Room;

class RunManager {
 public:
  // The run in progress; null between runs.
  static RunManager* current();
  // The run in progress when it is a chapter run, else null.
  static ChapterRunManager* CurrentChapterRun();
  // The one Room, made on first use and kept for the process.
  static Room& GetRoom();

  // Makes and publishes a new run of that mode with the hero of that id on the endless difficulty level
  // (or, for a chapter run, the chapter index).
  static RunManager& Create(int heroId, int level, StoryType type = StoryType::endless);
  // Makes and publishes a run of that mode filled from its saved run; none when there is no saved run or
  // it cannot be continued (then it is logged and put aside, and the game goes on without it).
  static RunManager* Restore(StoryType type);
  // Ends the run: the room is cleared, the hero goes back to its pool, the run's timers and flights stop.
  static void EndRun();
  static void PlayRunMusic();
  // A new seed for the game's generator: from the machine, or from the source a test sets.
  static std::int32_t FreshSeed();
  static void SetSeedSourceForTests(std::function<std::int32_t()> source);

  RunManager() = default;
  virtual ~RunManager();
  RunManager(const RunManager&) = delete;
  RunManager& operator=(const RunManager&) = delete;

  // A number that differs for every run made in the process.
  int Serial() const { return serial_; }

  void Tick(float dt);
  void EnqueueAction(RunActionPtr action);
  std::size_t QueuedActions() const { return actionQueue.size(); }

  void BeginRun();
  void NewRandomSeed();
  void ApplyRandomSeed();
  void SetRandomSeed(std::int32_t seed);

  int GetGold() const { return gold; }
  void SetGold(int value);
  void AddSteps(int n);
  void SpendSteps(int n);

  // The queue hold: while locked the tick runs no action.
  void Lock() { ++lockCount; }
  void Unlock() { --lockCount; }
  bool IsLocked() const { return lockCount > 0; }
  // The round-end hold: effects that must finish before the round ends.
  void BeginWait() { ++waitCount; }
  void EndWait() { --waitCount; }
  int WaitCount() const { return waitCount; }
  int LockCount() const { return lockCount; }
  bool IsBusy() const { return lockCount > 0 || waitCount > 0 || roundStarting || roundEnding; }

  void StartRound();
  void SetRoundEnding(bool end);
  void FinishRound();
  bool IsRoundStarting() const { return roundStarting; }
  bool IsRoundEnding() const { return roundEnding; }

  // The hero takes the room's exit.
  void LeaveRoom();
  // Stores the run for a later continue.
  virtual void SaveRun();
  // The special room the current battle asks for (chapter runs); 0 for none.
  virtual int BattleSpecialId() const { return 0; }

 protected:
  // The end of the way out of a room: the room is cleared and the next one begins.
  virtual void EnterNextRoom();
  // What every way out of a room does first: the room is cleared and the counters move on.
  void LeaveRoomCommon();
  // The run's state as it is saved, and back; false when the saved hero does not load.
  virtual SavedRun ToSavedRun() const;
  virtual bool FromSavedRun(const SavedRun& saved);

 public:

  // A timer that belongs to the run: it stops when the run ends.
  int SetTimeOut(float delay, TimerCallback callback, int repeats = 1);
  // A callback that does nothing once this run has ended (for flights and effects the run waits for).
  SimpleCallback Guard(SimpleCallback callback) const;

  StoryType storyType = StoryType::endless;
  std::int32_t randomSeed = 0;
  Hero* hero = nullptr;
  DifficultyRow difficulty;
  int difficultyLevel = 0;
  std::vector<int> playedSpecialRoomLevels;
  int specialRoomLevelIdx = 0;
  int normalRoomLevelIdx = 0;
  int depth = 1;
  BarValue steps;
  int bossTimes = 0;
  int deathCount = 0;
  bool shopBought = false;
  bool bossPresent = false;
  bool stepTaken = false;
  // A continued run's special room: the room it was saved in is built as that one again.
  int restoredSpecialId = 0;

 private:
  static RunManager& Publish(StoryType type);
  // Executes one queued action with its chain of next actions; false when the tick must stop.
  bool ExecuteFront();
  void ResetStepsToFull();

  int gold = 0;
  std::deque<RunActionPtr> actionQueue;
  int lockCount = 0;
  bool roundStarting = false;
  bool roundEnding = false;
  int waitCount = 0;
  int serial_ = 0;
  bool restored_ = false;  // filled from a saved run: BeginRun keeps the saved room counters
  TimerGroup timers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dungeon
