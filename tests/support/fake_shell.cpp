#include "support/fake_shell.h"

#include <utility>

namespace dungeon::fake {
namespace {

void Note(EventLog* log, std::string what) {
  if (log) log->push_back(std::move(what));
}

std::string Seconds(float s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

const char* Mode(StoryType type) { return type == StoryType::chapter ? "chapter" : "endless"; }

}  // namespace

void Platform::SetTargetFrameRate(int value) {
  fps = value;
  Note(log_, "SetTargetFrameRate " + std::to_string(value));
}

void Platform::SetMultiTouchEnabled(bool enabled) {
  multiTouch = enabled;
  Note(log_, std::string("MultiTouch ") + (enabled ? "on" : "off"));
}

void Page::Open() {
  open = true;
  Note(log_, name_ + ".Open");
}

void Page::Close(bool force) {
  open = false;
  lastCloseForced = force;
  Note(log_, name_ + ".Close" + (force ? " force" : ""));
}

void Page::StartPreInit() { Note(log_, name_ + ".PreInit"); }

void CommonPanel::FadeIn(float seconds, SimpleCallback done) {
  Note(log_, "FadeIn " + Seconds(seconds));
  pending_ = std::move(done);
}

void CommonPanel::FadeOut(float seconds, SimpleCallback done) {
  Note(log_, "FadeOut " + Seconds(seconds));
  pending_ = std::move(done);
}

void CommonPanel::Finish() {
  auto done = std::move(pending_);
  pending_ = nullptr;
  if (done) done();
}

void RunHost::Tick(float dt) { Note(log_, "Tick " + Seconds(dt)); }

void RunHost::Create(StoryType type, int id, int level) {
  hasRun = true;
  heroId = id;
  Note(log_, std::string("Create ") + Mode(type) + " " + std::to_string(id) + " " + std::to_string(level));
}

void RunHost::Restore(StoryType type) {
  hasRun = true;
  heroId = savedHeroId;
  Note(log_, std::string("Restore ") + Mode(type));
}

void RunHost::NewRandomSeed() { Note(log_, "NewRandomSeed"); }
void RunHost::ApplyRandomSeed() { Note(log_, "ApplyRandomSeed"); }
void RunHost::BeginRun() { Note(log_, "BeginRun"); }
void RunHost::BuildRoom() { Note(log_, "BuildRoom"); }
void RunHost::ClearCells() { Note(log_, "ClearCells"); }
void RunHost::ReviveHero() { Note(log_, "ReviveHero"); }
void RunHost::PlayRunMusic() { Note(log_, "PlayRunMusic"); }

void RunHost::EndRun() {
  hasRun = false;
  heroId = 0;
  Note(log_, "EndRun");
}

void Profile::AddHeroPlayedCount(int heroId) { Note(log_, "AddHeroPlayedCount " + std::to_string(heroId)); }

void Profile::LockHero(int heroId) {
  unlocked.erase(heroId);
  Note(log_, "LockHero " + std::to_string(heroId));
}

void Profile::UnlockHero(int heroId) {
  unlocked.insert(heroId);
  Note(log_, "UnlockHero " + std::to_string(heroId));
}

void Profile::ClearSavedRun(StoryType type) {
  saved.erase(type);
  Note(log_, std::string("ClearSavedRun ") + Mode(type));
}

}  // namespace dungeon::fake
