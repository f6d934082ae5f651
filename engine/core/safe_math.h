#pragma once
// Arithmetic on numbers that come from files (tables, the saved run, the profile): a sum that
// would pass the int range stops at its edge instead of overflowing.
#include <algorithm>
#include <climits>

namespace eng {

constexpr int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

constexpr int SaturatingSub(int a, int b) {
  long long difference = static_cast<long long>(a) - b;
  return static_cast<int>(std::clamp<long long>(difference, INT_MIN, INT_MAX));
}

constexpr int SaturatingMul(int a, int b) {
  long long product = static_cast<long long>(a) * b;
  return static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
}

}  // namespace eng
