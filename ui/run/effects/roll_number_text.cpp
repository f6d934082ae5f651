/*
 * Shows a number through a format and rolls it in steps. StartRoll fills rollSteps_ and enables
 * the component; Update takes one step per interval, from the front when counting up and from the
 * back when counting down, and disables the component when the list is empty.
 */
#include "ui/run/effects/roll_number_text.h"

#include "data/language_table.h"
#include "engine/core/clock.h"
#include "engine/prefab.h"

namespace dungeon {

eng::Text* RollNumberText::TextWidget() {
  if (!text_) text_ = GetNode().GetComponent<eng::Text>();
  return text_;
}

void RollNumberText::SetValue(std::uint32_t value) {
  value_ = value;
  if (eng::Text* t = TextWidget()) t->SetText(FormatText(format_, {std::to_string(value)}));
}

void RollNumberText::SetEmpty() {
  if (eng::Text* t = TextWidget()) t->SetText("");
}

void RollNumberText::StartRoll(std::uint32_t value, float duration, std::uint32_t stepCount, bool reverse,
                               RollCallback callback) {
  rollTarget_ = value;
  // Nothing to roll: the callback hears the end first, then the value is shown at once.
  if (value == 0 || duration <= 0 || stepCount == 0) {
    if (callback) callback(0, true);
    SetValue(value);
    return;
  }
  rollSteps_.clear();
  if (stepCount < value) {
    // Whole-number steps: the i-th of n steps is value * i / n, so the last is the value itself.
    for (std::uint32_t i = 1; i <= stepCount; ++i)
      rollSteps_.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) * i / stepCount));
  } else {
    for (std::uint32_t i = 1; i <= value; ++i) rollSteps_.push_back(i);
  }
  reverse_ = reverse;
  callback_ = std::move(callback);
  interval_ = duration / static_cast<float>(stepCount);
  if (reverse) {
    SetValue(value);
    // The full value is already on show, so 2, 5, 7, 10 becomes 0, 2, 5, 7 and is read from the
    // back: 7, 5, 2, 0.
    rollSteps_.insert(rollSteps_.begin(), 0);
    rollSteps_.pop_back();
  } else {
    SetValue(0);
  }
  lastStepTime_ = eng::Clock().GameTime();
  SetEnabled(true);
}

void RollNumberText::Update(float) {
  if (rollSteps_.empty()) {
    SetEnabled(false);
    if (callback_) callback_(0, true);
    return;
  }
  double now = eng::Clock().GameTime();
  if (now - lastStepTime_ < interval_) return;
  lastStepTime_ = now;
  std::uint32_t next;
  if (reverse_) {
    next = rollSteps_.back();
    rollSteps_.pop_back();
  } else {
    next = rollSteps_.front();
    rollSteps_.erase(rollSteps_.begin());
  }
  SetValue(next);
  // Counting down from 10, a shown 7 is reported as -3; the signed 64-bit step keeps the
  // subtraction from wrapping.
  int reported = reverse_ ? static_cast<int>(static_cast<std::int64_t>(next) - rollTarget_) : static_cast<int>(next);
  bool finished = rollSteps_.empty();
  // Disabled before the callback, so a callback that enables the component again is not undone.
  if (finished) SetEnabled(false);
  if (callback_) callback_(reported, finished);
}

void RegisterRollNumberText() {
  eng::RegisterComponentType("RollNumberText", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    n.AddComponent<RollNumberText>()->SetFormat(j.value("format", std::string("{0}")));
  });
}

}  // namespace dungeon
