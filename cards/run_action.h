#pragma once
// The queued actions of a run and what their execution reports to the run's tick.
#include <memory>

namespace dungeon {

class RunAction;
using RunActionPtr = std::shared_ptr<RunAction>;

class ActionResult {
 public:
  // goOn false stops the tick for this frame; steps 0, no next action.
  explicit ActionResult(bool goOn) : goOn_(goOn) {}
  ActionResult(int steps, bool goOn) : goOn_(goOn), steps_(steps) {}
  // An action to execute at once: goes on, no steps of its own.
  explicit ActionResult(RunActionPtr next) : goOn_(true), next_(std::move(next)) {}

  bool GoOn() const { return goOn_; }
  int Steps() const { return steps_; }
  const RunActionPtr& Next() const { return next_; }

  static const ActionResult Done;
  static const ActionResult Halt;

 private:
  bool goOn_ = true;
  int steps_ = 0;
  RunActionPtr next_;
};

// One thing the player or a monster does on the board. Executed once by the run's tick (or by the action
// that named it as its next action); callbacks of its delayed steps keep it alive through the shared pointer.
class RunAction : public std::enable_shared_from_this<RunAction> {
 public:
  virtual ~RunAction() = default;
  virtual ActionResult Execute() = 0;
};

}  // namespace dungeon
