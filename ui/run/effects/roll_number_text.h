#pragma once
// A number shown through a format on the text of the same node, which can roll: count up from 0 to
// a value, or down from the value to 0, in a number of visible steps over a time, calling back
// after each step. The steps are whole numbers and the last one is the target itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/widgets.h"

namespace dungeon {

class RollNumberText : public eng::ComponentOf<RollNumberText> {
 public:
  // (the number of the step, finished): counting up the value shown, counting down the value
  // shown minus the target.
  using RollCallback = std::function<void(int value, bool finished)>;

  RollNumberText() { SetEnabled(false); }

  std::uint32_t Value() const { return value_; }
  // Shows the value through the format.
  void SetValue(std::uint32_t value);
  const std::string& Format() const { return format_; }
  void SetFormat(std::string format) { format_ = std::move(format); }
  void SetEmpty();

  void StartRoll(std::uint32_t value, float duration, std::uint32_t stepCount, bool reverse, RollCallback callback);
  void Update(float dt) override;

  std::uint32_t RollTarget() const { return rollTarget_; }
  const std::vector<std::uint32_t>& RollSteps() const { return rollSteps_; }

 private:
  eng::Text* TextWidget();
  eng::Text* text_ = nullptr;
  std::uint32_t rollTarget_ = 0;
  std::uint32_t value_ = 0;
  std::string format_ = "{0}";
  std::vector<std::uint32_t> rollSteps_;
  float interval_ = 0;
  double lastStepTime_ = 0;
  bool reverse_ = false;
  RollCallback callback_;
};

void RegisterRollNumberText();

}  // namespace dungeon
