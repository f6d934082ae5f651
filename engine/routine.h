#pragma once
// Routines: C++20 coroutines that pause with co_yield and are resumed by the frame loop.
//
//   eng::Routine Blink(eng::Node* n) {
//     for (;;) { n->SetActive(!n->ActiveSelf()); co_yield eng::WaitSeconds(0.5f); }
//   }
//   eng::Routines().Start(owner, Blink(node));
//
// Starting runs the body to its first pause. A routine ends with its owner node. Capture
// nothing by reference in a coroutine lambda: pass what it needs as parameters.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/node.h"

namespace eng {

struct Wait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, FixedStep, Until, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
// Until `seconds` of game time have passed.
inline Wait WaitSeconds(float seconds) { return {Wait::Kind::GameSeconds, seconds, {}}; }
inline Wait WaitRealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds, {}}; }
inline Wait WaitFixedStep() { return {Wait::Kind::FixedStep, 0, {}}; }
inline Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition)}; }
inline Wait WaitEndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }

class Routine {
 public:
  struct promise_type {
    Wait wait;
    double resumeAt = 0;          // absolute time for the second-based waits
    std::int64_t yieldFrame = 0;  // frame and fixed step of the pause
    std::int64_t yieldFixedStep = 0;
    bool yieldedAtEndOfFrame = false;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait w);
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

class RoutineRunner {
 public:
  using Id = std::uint64_t;
  // Runs the routine to its first pause; answers 0 when it already ended. A routine with
  // an owner ends when the owner is destroyed; without one it lives until it ends or is stopped.
  Id Start(Node* owner, Routine routine);
  void Stop(Id id);
  void StopAll(const Node* owner);
  bool IsRunning(Id id) const;
  size_t Count() const { return running_.size(); }

  // The frame loop's passes.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

  void Reset();

 private:
  struct Entry {
    Id id;
    NodeRef owner;
    bool owned;
    Routine routine;
  };
  enum class Pass { Fixed, Update, EndOfFrame };
  void Resume(Pass pass);
  bool Due(const Routine::promise_type& p, Pass pass) const;
  // Resumes once; answers false when the routine has ended.
  static bool Step(Entry& e, bool inEndOfFramePass);

  std::vector<Entry> running_;
  Id next_ = 1;
  Entry* current_ = nullptr;  // the routine being resumed (out of running_ meanwhile)
  bool currentStopped_ = false;
};

RoutineRunner& Routines();

}  // namespace eng
