/*
 * Plays the interface's part for run tests: it records what the run asks for and ends animations,
 * effects and flights through TimerUtil, so a test moves them on by updating the timers. Cell
 * views and effects are made on request and kept by their page or host, so pointers handed out
 * stay valid as long as that owner lives.
 */
#include "support/fake_run.h"

#include <algorithm>

#include "run/cell.h"
#include "shell/timer_util.h"

namespace dungeon::fake {

void CellView::PlayMonstorAttack(SimpleCallback done) {
  ++attacks;
  // Below zero the callback runs inside this call; with 0 it still waits for a timer pass.
  if (attackSeconds < 0) {
    if (done) done();
    return;
  }
  TimerUtil::SetTimeOut(attackSeconds, [done](float) {
    if (done) done();
  });
}

ICellView* ScenePage::GetViewCell(const Cell& cell) { return &View(cell.pos); }

CellView& ScenePage::View(GridPos pos) {
  // The first request for a position creates an empty slot that is filled below, so later requests
  // get the same view with its counts.
  auto& view = views_[{pos.x, pos.y}];
  if (!view) view = std::make_unique<CellView>(pos);
  return *view;
}

void PooledEffect::Play(bool withSound) {
  if (playing) return;
  playing = visible = true;
  ++plays;
  playedAt.push_back({position, withSound});
  // Each play takes its own number, so an old timer can't end a newer play. Play takes 1, Stop
  // makes it 2 and the next play takes 3; the first timer still holds 1 and does nothing.
  int serial = ++serial_;
  // With a length of 0 or less no timer is set, so the effect goes on playing until something else
  // stops it.
  if (effectLen > 0)
    TimerUtil::SetTimeOut(effectLen, [this, serial](float) {
      if (serial == serial_) End();
    });
}

void PooledEffect::Stop() {
  playing = false;
  ++serial_;
}

void PooledEffect::MoveTo(Vec3 to, float seconds, SimpleCallback done) {
  // Carried: the mover hands it back, its length no longer ends it.
  ++serial_;
  TimerUtil::SetTimeOut(seconds, [this, to, done](float) {
    // The position jumps to the target when the time is up; until then it keeps its starting
    // value.
    position = to;
    if (done) done();
  });
}

void PooledEffect::End() {
  if (!playing) return;
  playing = false;
  // The callback is moved out and the member cleared before the call, so it runs once for this
  // play and may set a new onComplete that isn't wiped. The effect goes back to the pool only
  // afterwards.
  SimpleCallback done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
  Back();
}

EffectBase* EffectHost::CreateEffect(const std::string& path) {
  // A path listed as missing gives null and leaves no effect behind, so Made does not count it.
  if (std::find(missing.begin(), missing.end(), path) != missing.end()) return nullptr;
  effects_.push_back(std::make_unique<PooledEffect>());
  effects_.back()->path = path;
  effects_.back()->effectLen = effectSeconds;
  return effects_.back().get();
}

void FlightImage::MoveTo(Vec3, float seconds, SimpleCallback done) {
  TimerUtil::SetTimeOut(seconds, [done](float) {
    if (done) done();
  });
}

void FlightImage::FadeTo(float alpha, float seconds, SimpleCallback done) {
  fades.push_back({alpha, seconds});
  TimerUtil::SetTimeOut(seconds, [done](float) {
    if (done) done();
  });
}

IFlyImage* EffectHost::FlyImage(const std::string& texturePath, Vec3, Vec3, float seconds, float spinDegrees,
                                SimpleCallback landed) {
  flights.push_back(texturePath);
  spins.push_back(spinDegrees);
  TimerUtil::SetTimeOut(seconds, [landed](float) { landed(); });
  images.push_back(std::make_unique<FlightImage>());
  images.back()->texture = texturePath;
  return images.back().get();
}

IFlyImage* EffectHost::TakeImage(const std::string& texturePath) {
  // A refused picture returns before anything is recorded, so flights holds only those that got
  // one.
  if (!handsOutPictures) return nullptr;
  flights.push_back(texturePath);
  images.push_back(std::make_unique<FlightImage>());
  images.back()->texture = texturePath;
  return images.back().get();
}

int EffectHost::Made(const std::string& path) const {
  return static_cast<int>(
      std::count_if(effects_.begin(), effects_.end(), [&](const auto& e) { return e->path == path; }));
}

int EffectHost::Plays(const std::string& path) const {
  int plays = 0;
  for (const auto& e : effects_)
    if (e->path == path) plays += e->plays;
  return plays;
}

int EffectHost::PlaysAt(const std::string& path, Vec3 at, bool withSound) const {
  int plays = 0;
  for (const auto& e : effects_)
    if (e->path == path) plays += static_cast<int>(std::count(e->playedAt.begin(), e->playedAt.end(), std::pair{at, withSound}));
  return plays;
}

PooledEffect* EffectHost::Last(const std::string& path) const {
  // Searching from the back finds the effect made last when several share a path.
  for (auto it = effects_.rbegin(); it != effects_.rend(); ++it)
    if ((*it)->path == path) return it->get();
  return nullptr;
}

}  // namespace dungeon::fake
