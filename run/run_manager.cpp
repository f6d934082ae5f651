/*
 * Owns the run in progress and drives it from creation or restore to its end. Create and Restore
 * both go through Publish, which ends the old run first, so at most one run is current, while the
 * Room outlives them all. Tick drains the action queue, charges steps and, once locks and waits
 * are gone, closes a round that SetRoundEnding has marked. LeaveRoom polls until the run is idle
 * and then hands over to EnterNextRoom. The alive_ token lets code still running or waiting notice
 * that its run has ended.
 */
#include "run/run_manager.h"

#include <algorithm>

#include "data/player_profile.h"
#include "run/chapter_run.h"
#include "engine/core/safe_math.h"
#include "engine/core/random.h"
#include "run/hero.h"
#include "run/room.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"
#include "shell/message_bus.h"

namespace dungeon {
namespace {

std::unique_ptr<RunManager>& Current() {
  static std::unique_ptr<RunManager> run;
  return run;
}

std::function<std::int32_t()>& SeedSource() {
  static std::function<std::int32_t()> source;
  return source;
}

std::unique_ptr<Room>& TheRoom() {
  static std::unique_ptr<Room> room;
  return room;
}

}  // namespace

RunManager* RunManager::current() { return Current().get(); }

// Casting a null pointer gives null, so this can also be called between runs.
ChapterRunManager* RunManager::CurrentChapterRun() { return dynamic_cast<ChapterRunManager*>(current()); }

Room& RunManager::GetRoom() {
  if (!TheRoom()) TheRoom() = std::make_unique<Room>();
  return *TheRoom();
}

RunManager& RunManager::Publish(StoryType type) {
  // The old run goes first, so its hero is recycled before the caller fetches the next one.
  EndRun();
  static int serials = 0;
  if (type == StoryType::chapter)
    Current() = std::make_unique<ChapterRunManager>();
  else
    Current() = std::make_unique<RunManager>();
  RunManager& run = *Current();
  // The first run gets 1. A new run may land at the old one's address, but its serial still
  // differs.
  run.serial_ = ++serials;
  // FromSavedRun chooses its difficulty lookup by this, so it must be set before the run is
  // filled.
  run.storyType = type;
  return run;
}

RunManager& RunManager::Create(int heroId, int level, StoryType type) {
  RunManager& run = Publish(type);
  run.difficulty = type == StoryType::chapter ? DifficultyTable::GetForChapter(level) : DifficultyTable::GetById(level);
  run.difficultyLevel = level;
  run.hero = Hero::Get(heroId);
  run.BeginRun();
  // EndRun clears the room only if there was a run to end, so the cells are cleared here as well.
  GetRoom().ClearCells();
  // Adds up values from the hero and the difficulty row, so both must be set by now.
  run.ResetStepsToFull();
  run.SetGold(run.difficulty.initGold);
  run.depth = 1;
  run.hero->PrepareRun();
  if (ChapterRunManager* chapter = CurrentChapterRun()) {
    chapter->chapter = level;
    chapter->Reset();
  }
  return run;
}

RunManager* RunManager::Restore(StoryType type) {
  // The current run ends even when no saved run is found below.
  EndRun();
  std::optional<SavedRun> saved = ReadRun(type);
  if (!saved) return nullptr;
  RunManager& run = Publish(type);
  if (!run.FromSavedRun(*saved)) {
    // FromSavedRun has already assigned the hero, so EndRun recycles it together with the rejected
    // run.
    EndRun();
    RejectSavedRun(type, "the saved hero does not load");
    return nullptr;
  }
  run.restored_ = true;
  return &run;
}

// Without a hero nothing is written, because ToSavedRun dereferences it.
void RunManager::SaveRun() {
  if (hero) WriteRun(storyType, ToSavedRun());
}

SavedRun RunManager::ToSavedRun() const {
  SavedRun saved;
  saved.randomSeed = randomSeed;
  saved.heroId = hero->id;
  saved.hero = hero->SaveState();
  saved.depth = depth;
  saved.stepVal = steps.GetValue();
  saved.stepMax = steps.GetMax();
  saved.gold = gold;
  saved.playedSpecialRoomLevels = playedSpecialRoomLevels;
  saved.specialRoomLevelIdx = specialRoomLevelIdx;
  saved.normalRoomLevelIdx = normalRoomLevelIdx;
  saved.bossTimes = bossTimes;
  saved.difficultyLevel = difficultyLevel;
  const SpecialRow* special = GetRoom().special;
  saved.specialRoomId = special ? special->id : 0;
  return saved;
}

bool RunManager::FromSavedRun(const SavedRun& saved) {
  // Only stored here: the generator is not seeded until ApplyRandomSeed is called.
  randomSeed = saved.randomSeed;
  hero = Hero::Get(saved.heroId);
  if (!hero->LoadState(saved.hero)) return false;
  depth = saved.depth;
  steps.SetMax(saved.stepMax);
  steps.SetValue(saved.stepVal);
  SetGold(saved.gold);
  playedSpecialRoomLevels = saved.playedSpecialRoomLevels;
  specialRoomLevelIdx = saved.specialRoomLevelIdx;
  normalRoomLevelIdx = saved.normalRoomLevelIdx;
  bossTimes = saved.bossTimes;
  difficultyLevel = saved.difficultyLevel;
  // The save holds just the level number, so the row is looked up in the table again.
  difficulty = storyType == StoryType::chapter ? DifficultyTable::GetForChapter(difficultyLevel)
                                                : DifficultyTable::GetById(difficultyLevel);
  // A chapter run goes back to its story map, not into the room it was saved in.
  restoredSpecialId = storyType == StoryType::endless ? saved.specialRoomId : 0;
  return true;
}

void RunManager::EndRun() {
  RunManager* run = current();
  if (!run) return;
  // Timers and the token are shut off before the room and hero are torn down, so a guarded
  // callback that fires during the clean-up does nothing.
  run->timers_.CancelAll();
  *run->alive_ = false;
  GetRoom().ClearCells();
  if (run->hero) {
    run->hero->Recycle();
    run->hero = nullptr;
  }
  // Destroys the run and with it the token, which is how Tick and ExecuteFront see that they must
  // not touch members any more.
  Current().reset();
}

void RunManager::PlayRunMusic() { AudioManager::PlayBGM(UiTools::kRunMusic, true); }

RunManager::~RunManager() = default;

// ---------------------------------------------------------------- the tick and its queue

void RunManager::EnqueueAction(RunActionPtr action) {
  // Null actions are dropped here because ExecuteFront calls the action without a check.
  if (action) actionQueue.push_back(std::move(action));
}

void RunManager::Tick(float) {
  if (lockCount > 0) return;
  std::weak_ptr<bool> alive = alive_;
  // An action may hold the queue (a blow on its way): nothing more runs, and the round does not end,
  // until it is released.
  while (!actionQueue.empty()) {
    // The lock is tested before each action, since the previous one may have taken it. The local
    // weak pointer is read last, as the run itself may be gone.
    if (lockCount > 0 || !ExecuteFront() || alive.expired()) return;
  }
  if (lockCount <= 0 && roundEnding && waitCount <= 0) FinishRound();
}

bool RunManager::ExecuteFront() {
  std::weak_ptr<bool> alive = alive_;
  // Taken off the queue before it runs, so actions it enqueues line up behind the others and can
  // still run in this tick.
  RunActionPtr action = std::move(actionQueue.front());
  actionQueue.pop_front();
  ActionResult result = action->Execute();
  while (result.GoOn() && result.Next() && !alive.expired()) {
    // Keeps the next action alive while the result that referred to it is overwritten.
    RunActionPtr next = result.Next();
    result = next->Execute();
  }
  // The action may have ended the run.
  if (alive.expired() || !result.GoOn()) return false;
  // Only the last result of a chain is charged. A result of 3 steps spends 3, but cooldowns
  // advance by 1.
  if (result.Steps() >= 1) {
    SpendSteps(result.Steps());
    if (hero) hero->AdvanceCooldowns(1);
  }
  return true;
}

// ---------------------------------------------------------------- seed, gold and steps

void RunManager::BeginRun() {
  PlayRunMusic();
  // A continued run keeps the room counters it was saved with (special rooms already played stay
  // played); a new run starts them afresh.
  if (!restored_) {
    specialRoomLevelIdx = 1;
    normalRoomLevelIdx = 1;
    playedSpecialRoomLevels.clear();
    bossTimes = 0;
  }
  // These are not part of the save, so a continued run starts them afresh too.
  shopBought = bossPresent = false;
  deathCount = 0;
  App* app = App::Instance();
  if (app) app->EnableTouch();
  RunView::GameShop().ClearList();
  if (app && app->requestRewardVideo) app->requestRewardVideo();
}

// An empty source means the machine supplies the seed, so passing an empty function undoes a
// test's source.
std::int32_t RunManager::FreshSeed() { return SeedSource() ? SeedSource()() : eng::NewSeedFromMachine(); }

void RunManager::SetSeedSourceForTests(std::function<std::int32_t()> source) { SeedSource() = std::move(source); }

void RunManager::NewRandomSeed() { SetRandomSeed(FreshSeed()); }

void RunManager::ApplyRandomSeed() { eng::GameRandom().Seed(randomSeed); }

void RunManager::SetRandomSeed(std::int32_t seed) {
  randomSeed = seed;
  ApplyRandomSeed();
}

void RunManager::SetGold(int value) {
  if (value == gold) return;
  // Gold never drops below zero: with 30 in hand, SetGold(-5) stores and announces 0.
  gold = std::max(value, 0);
  MessageBus<int>::Send(MessageType::Gold, this, MessageArg<int>(gold));
}

void RunManager::AddSteps(int n) {
  if (n < 1 || steps.IsAtMax()) return;
  steps.SetValue(eng::SaturatingAdd(steps.GetValue(), n));
  AudioManager::PlayEffect(UiTools::UI_TurnBack);
}

void RunManager::SpendSteps(int n) {
  if (n < 1) return;
  steps.SetValue(steps.GetValue() - n);
  RunView::Game().OnStepSub();
}

void RunManager::ResetStepsToFull() {
  // A hero base of 20 and a difficulty bonus of 5 give 25 steps; without a hero only the bonus
  // counts.
  steps.Reset(eng::SaturatingAdd(hero ? hero->Row().basisRound : 0, difficulty.heroRound));
}

// ---------------------------------------------------------------- rounds

void RunManager::StartRound() {
  roundEnding = false;
  stepTaken = false;
  roundStarting = true;
  GetRoom().BeginRound();
  if (hero) hero->BeginRound();
  // Waits still open belong to effects of earlier actions (a fight queued at the last round's end): the
  // new round must wait for them too, so the count is kept.
}

void RunManager::SetRoundEnding(bool end) {
  // From StartRound up to here IsBusy holds through roundStarting; with end true it goes on
  // holding through roundEnding until Tick calls FinishRound.
  roundStarting = false;
  roundEnding = end;
}

void RunManager::FinishRound() {
  // The flags are cleared before the room and hero are told, so a flag set again during those
  // calls is not overwritten.
  roundStarting = roundEnding = false;
  GetRoom().EndRound();
  if (hero) hero->EndRound();
  stepTaken = false;
}

// ---------------------------------------------------------------- leaving a room

void RunManager::LeaveRoom() {
  PlayerProfile& profile = PlayerProfile::GetInstance();
  if (profile.IsNewPlayer()) {
    ResetStepsToFull();
    // LeaveRoomCommon adds one later, so the first room after the tutorial stage has depth 1.
    depth = 0;
    hero->ClearCards();
    hero->SetExp(0);
    profile.SetNewPlayer(false);
  }
  if (App* app = App::Instance()) app->DisableTouch();
  GetRoom().OnNextRoom();
  // The callback needs the timer's id to remove it, but the id is known only after SetTimeOut
  // returns, so both share this slot.
  auto timerId = std::make_shared<int>(0);
  *timerId = SetTimeOut(
      0.1f,
      [this, timerId](float) {
        // While a lock, a wait or a round is open the timer stays and checks again at its next
        // call.
        if (IsBusy()) return;
        TimerUtil::RemoveTimeOut(*timerId);
        if (hero->isDead) return;
        GetRoom().StopContents();
        RunView::Scene().OnNextRoom();
        // One second is added to the scene's own time; with the silent scene page, which reports
        // 0, the delay is 1.
        SetTimeOut(RunView::Scene().NextRoomTime() + 1, [this](float) { EnterNextRoom(); });
      },
      0);
}

void RunManager::LeaveRoomCommon() {
  GetRoom().ClearCells();
  RunView::GameShop().ClearList();
  shopBought = bossPresent = false;
  ++depth;
  ++normalRoomLevelIdx;
}

void RunManager::EnterNextRoom() {
  LeaveRoomCommon();
  hero->OnNextRoom();
  AddSteps(hero->stepRestore);
  RunView::Game().OnStepAdd(nullptr);
  // Seeded before the room is built, so that random draws made while building follow from the
  // stored randomSeed.
  NewRandomSeed();
  GetRoom().BuildRoom();
}

// ---------------------------------------------------------------- run-owned timers and callbacks

int RunManager::SetTimeOut(float delay, TimerCallback callback, int repeats) {
  return timers_.SetTimeOut(delay, std::move(callback), repeats);
}

SimpleCallback RunManager::Guard(SimpleCallback callback) const {
  std::weak_ptr<bool> alive = alive_;
  return [alive, callback = std::move(callback)] {
    // Both tests matter: the lock fails once the run is destroyed, while the flag is already false
    // during EndRun, when the object still exists.
    auto token = alive.lock();
    if (token && *token && callback) callback();
  };
}

}  // namespace dungeon
