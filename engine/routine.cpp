/*
 * Runs paused coroutines from three points of a frame: after a fixed step, after the update and at
 * its end. Start steps a routine to its first pause and keeps it in running_ if it is still alive.
 * Each pause stores its wait and the clock's readings in the promise; a later pass compares them
 * with the clock in Due and steps the entries that are ready.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Tolerance for sums of frame times that should meet a wait exactly.
constexpr double kTimeEpsilon = 1e-6;
// Set by Step while a routine runs, so that yield_value can tell a pause made in the end-of-frame
// pass from an earlier one.
bool g_inEndOfFramePass = false;
}  // namespace

std::suspend_always Routine::promise_type::yield_value(Wait w) {
  const FrameClock& c = Clock();
  wait = std::move(w);
  // An absolute deadline: at game time 10, a wait of 0.5 seconds ends at 10.5. The kinds without
  // seconds get one too, but Due ignores it.
  resumeAt = wait.kind == Wait::Kind::RealSeconds ? c.RealTime() + wait.seconds : c.GameTime() + wait.seconds;
  yieldFrame = c.FrameCount();
  yieldFixedStep = c.FixedStepCount();
  yieldedAtEndOfFrame = g_inEndOfFramePass;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // The source must let go of the coroutine frame, or both objects would destroy it.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineRunner::Step(Entry& e, bool inEndOfFramePass) {
  auto h = e.routine.handle_;
  // Steps can nest, since a running routine may start another, so the outer value is put back
  // afterwards.
  bool saved = g_inEndOfFramePass;
  g_inEndOfFramePass = inEndOfFramePass;
  h.resume();
  g_inEndOfFramePass = saved;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      LogError(std::string("Routine failed: ") + ex.what());
    } catch (...) {
      LogError("Routine failed");
    }
    return false;
  }
  return !h.done();
}

RoutineRunner::Id RoutineRunner::Start(Node* owner, Routine routine) {
  if (routine.Done()) return 0;
  Entry e{next_++, owner ? owner->Ref() : NodeRef(), owner != nullptr, std::move(routine)};
  if (!Step(e, g_inEndOfFramePass)) return 0;
  Id id = e.id;
  running_.push_back(std::move(e));
  return id;
}

void RoutineRunner::Stop(Id id) {
  // The routine being resumed is not in running_, so this flag keeps Resume from putting it back.
  // Its body still runs on to its next pause or end.
  if (current_ && current_->id == id) currentStopped_ = true;
  running_.erase(std::remove_if(running_.begin(), running_.end(), [&](const Entry& e) { return e.id == id; }),
                 running_.end());
}

void RoutineRunner::StopAll(const Node* owner) {
  if (current_ && current_->owned && current_->owner.lock().get() == owner) currentStopped_ = true;
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [&](const Entry& e) { return e.owned && e.owner.lock().get() == owner; }),
                 running_.end());
}

bool RoutineRunner::IsRunning(Id id) const {
  if (current_ && current_->id == id) return !currentStopped_;
  return std::any_of(running_.begin(), running_.end(), [&](const Entry& e) { return e.id == id; });
}

// A pause made in frame 7's update can end in that frame's end-of-frame pass, but one made in that
// pass waits for frame 8. The Until condition is called only in an update pass of a later frame,
// and an empty one counts as met.
bool RoutineRunner::Due(const Routine::promise_type& p, Pass pass) const {
  const FrameClock& c = Clock();
  bool laterFrame = c.FrameCount() > p.yieldFrame;
  switch (p.wait.kind) {
    case Wait::Kind::FixedStep: return pass == Pass::Fixed && c.FixedStepCount() > p.yieldFixedStep;
    case Wait::Kind::EndOfFrame: return pass == Pass::EndOfFrame && (laterFrame || !p.yieldedAtEndOfFrame);
    case Wait::Kind::NextFrame: return pass == Pass::Update && laterFrame;
    case Wait::Kind::GameSeconds: return pass == Pass::Update && laterFrame && c.GameTime() + kTimeEpsilon >= p.resumeAt;
    case Wait::Kind::RealSeconds: return pass == Pass::Update && laterFrame && c.RealTime() + kTimeEpsilon >= p.resumeAt;
    case Wait::Kind::Until: return pass == Pass::Update && laterFrame && (!p.wait.condition || p.wait.condition());
  }
  return false;
}

void RoutineRunner::Resume(Pass pass) {
  // Routines started during the pass wait for the next one; ids tell who was there first.
  Id last = next_;
  for (size_t i = 0; i < running_.size();) {
    Entry& e = running_[i];
    if (e.id >= last) {
      ++i;
      continue;
    }
    auto owner = e.owner.lock();
    if (e.owned && (!owner || owner->IsDestroyed())) {
      running_.erase(running_.begin() + static_cast<long>(i));
      continue;
    }
    if (!Due(e.routine.handle_.promise(), pass)) {
      ++i;
      continue;
    }
    // Take the entry out while it runs: it may start or stop routines, itself included.
    Entry taken = std::move(e);
    running_.erase(running_.begin() + static_cast<long>(i));
    current_ = &taken;
    currentStopped_ = false;
    bool alive = Step(taken, pass == Pass::EndOfFrame);
    current_ = nullptr;
    if (alive && !currentStopped_) {
      // Routines stopped during the step may have left the list shorter than i, so the position is
      // capped at its end.
      running_.insert(running_.begin() + static_cast<long>(std::min(i, running_.size())), std::move(taken));
      ++i;
    }
  }
}

void RoutineRunner::ResumeAfterFixedStep() { Resume(Pass::Fixed); }
void RoutineRunner::ResumeAfterUpdate() { Resume(Pass::Update); }
void RoutineRunner::ResumeAtEndOfFrame() { Resume(Pass::EndOfFrame); }

void RoutineRunner::Reset() {
  running_.clear();
  next_ = 1;
}

RoutineRunner& Routines() {
  static RoutineRunner runner;
  return runner;
}

}  // namespace eng
