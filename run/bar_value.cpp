/*
 * Keeps a value and its maximum at zero or above and recomputes their stored ratio after each
 * change.
 */
#include "run/bar_value.h"

#include <algorithm>

namespace dungeon {

void BarValue::SetValue(int v) {
  value = std::clamp(v, 0, std::max(max, 0));
  UpdateRatio();
}

void BarValue::SetMax(int v) {
  max = std::max(v, 0);
  UpdateRatio();
}

void BarValue::Reset(int v) {
  value = max = std::max(v, 0);
  UpdateRatio();
}

void BarValue::UpdateRatio() {
  // Value 15 over a lowered maximum of 10 gives 1.5.
  ratio = (max >= 1 && value > 0) ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

}  // namespace dungeon
