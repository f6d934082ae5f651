/*
 * The fakes turn requests into short lines in a log the test owns, so order can be compared across
 * several fakes, and keep the resulting state in public fields. Fades, moves and effects do not
 * end with time: the callback waits until the test calls Finish, FinishMove or End.
 */
#include "support/fake_shell.h"

#include <utility>

namespace dungeon::fake {
namespace {

// A null log drops the line; Platform may be built without one.
void Note(EventLog* log, std::string what) {
  if (log) log->push_back(std::move(what));
}

// std::to_string writes six decimals, so trailing zeros go first and then a bare point: 0.5 turns
// from "0.500000" into "0.5", and 10 from "10.000000" through "10." into "10". The point stops the
// erase before it reaches the zero of 10.
std::string Seconds(float s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Where(Vec3 p) { return "(" + Seconds(p.x) + "," + Seconds(p.y) + "," + Seconds(p.z) + ")"; }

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
  // A fade started before the last one was finished replaces its callback, which is then never
  // called.
  pending_ = std::move(done);
}

void CommonPanel::Finish() {
  // The callback is detached before it runs, so it may start another fade whose own callback stays
  // pending. A second Finish without a new fade does nothing.
  auto done = std::move(pending_);
  pending_ = nullptr;
  if (done) done();
}

void RunHost::Tick(float dt) { Note(log_, "Tick " + Seconds(dt)); }

void RunHost::Create(StoryType type, int id, int level) {
  hasRun = true;
  ++serial;
  heroId = id;
  storyType = type;
  Note(log_, std::string("Create ") + Mode(type) + " " + std::to_string(id) + " " + std::to_string(level));
}

void RunHost::Restore(StoryType type) {
  hasRun = true;
  ++serial;
  // Restore is given no hero id, so a test sets savedHeroId beforehand.
  heroId = savedHeroId;
  storyType = type;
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
  // The serial and story type are left as they were, so the next run still gets a new serial.
  hasRun = false;
  heroId = 0;
  Note(log_, "EndRun");
}

void Effect::Play(bool withSound) {
  // Path "hit" with text "-3" at height 1.5 logs "Effect hit -3 at (0,1.5,0) sound"; without text
  // the extra space goes too. The local position is not logged.
  Note(log_, "Effect " + path + (text.empty() ? "" : " " + text) + " at " + Where(position) +
                 (withSound ? " sound" : " silent"));
}

void Effect::End() {
  auto done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
}

void FlyImage::ScaleTo(float scale, float seconds) { Note(log_, "Scale " + Seconds(scale) + " " + Seconds(seconds)); }

void FlyImage::MoveTo(Vec3 world, float seconds, SimpleCallback done) {
  Note(log_, "Move " + Where(world) + " " + Seconds(seconds));
  moveDone = std::move(done);
}

void FlyImage::FinishMove() {
  auto done = std::move(moveDone);
  moveDone = nullptr;
  if (done) done();
}

IEffect* EffectPool::Get(const std::string& path) {
  // Each effect is held by its own pointer, so those handed out earlier stay valid when the vector
  // grows.
  effects.push_back(std::make_unique<Effect>(path, log_));
  return effects.back().get();
}

IFlyImage* EffectPool::TakeImage(const std::string& texturePath) {
  // A refused request leaves no line in the log.
  if (imageTaken) return nullptr;
  imageTaken = true;
  image.texture = texturePath;
  Note(log_, "TakeImage " + texturePath);
  return &image;
}

void EffectPool::ReturnImage(IFlyImage*) {
  imageTaken = false;
  Note(log_, "ReturnImage");
}

void UiServices::ShakeScene(float seconds, float strength, int vibrato, float randomness) {
  Note(log_, "Shake " + Seconds(seconds) + " " + Seconds(strength) + " " + std::to_string(vibrato) + " " +
                 Seconds(randomness));
}

}  // namespace dungeon::fake
