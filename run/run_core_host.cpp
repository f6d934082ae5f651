/*
 * Passes the host's calls on to the current run, its hero or the room, and keeps no state of its
 * own. The run is looked up afresh on each call that needs it, so one that has ended or been
 * replaced is not held on to. Without a run, the calls made on it do nothing and the queries
 * return a default.
 */
#include "run/run_core_host.h"

#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {

bool RunCoreHost::HasRun() const { return RunManager::current() != nullptr; }

void RunCoreHost::Tick(float dt) {
  if (RunManager* run = RunManager::current()) run->Tick(dt);
}

// The order of the arguments differs here: hero and level come before the story type.
void RunCoreHost::Create(StoryType type, int heroId, int level) { RunManager::Create(heroId, level, type); }

void RunCoreHost::Restore(StoryType type) { RunManager::Restore(type); }

void RunCoreHost::NewRandomSeed() {
  if (RunManager* run = RunManager::current()) run->NewRandomSeed();
}

void RunCoreHost::ApplyRandomSeed() {
  if (RunManager* run = RunManager::current()) run->ApplyRandomSeed();
}

void RunCoreHost::BeginRun() {
  if (RunManager* run = RunManager::current()) run->BeginRun();
}

// Needs no check for a run, because the room builds checkpoint 1 without one.
void RunCoreHost::BuildRoom() { RunManager::GetRoom().BuildRoom(); }

void RunCoreHost::ClearCells() { RunManager::GetRoom().ClearCells(); }

int RunCoreHost::HeroId() const {
  RunManager* run = RunManager::current();
  return run && run->hero ? run->hero->id : 0;
}

// Without a run this gives endless, so ask HasRun to tell the two apart.
StoryType RunCoreHost::RunStoryType() const {
  RunManager* run = RunManager::current();
  return run ? run->storyType : StoryType::endless;
}

void RunCoreHost::ReviveHero() {
  RunManager* run = RunManager::current();
  if (run && run->hero) run->hero->Revive();
}

void RunCoreHost::PlayRunMusic() { RunManager::PlayRunMusic(); }

void RunCoreHost::EndRun() { RunManager::EndRun(); }

void RunCoreHost::BeginWait() {
  if (RunManager* run = RunManager::current()) run->BeginWait();
}

void RunCoreHost::EndWait() {
  if (RunManager* run = RunManager::current()) run->EndWait();
}

void RunCoreHost::Lock() {
  if (RunManager* run = RunManager::current()) run->Lock();
}

void RunCoreHost::Unlock() {
  if (RunManager* run = RunManager::current()) run->Unlock();
}

int RunCoreHost::RunSerial() const {
  RunManager* run = RunManager::current();
  return run ? run->Serial() : 0;
}

}  // namespace dungeon
