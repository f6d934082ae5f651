#pragma once
// A current value with a maximum and their ratio: hit points, experience and the run's steps.

namespace dungeon {

class BarValue {
 public:
  int GetValue() const { return value; }
  int GetMax() const { return max; }
  float GetRatio() const { return ratio; }

  // Clamped to 0..max.
  void SetValue(int v);
  // Negative becomes 0; the value is left alone, so it may exceed a lowered maximum.
  void SetMax(int v);
  // Value and maximum both become v (both 0 when v is negative).
  void Reset(int v);
  void UpdateRatio();

  bool IsFull() const { return value >= max; }
  bool IsAtMax() const { return value == max; }

 private:
  float ratio = 0;
  int value = 0;
  int max = 0;
};

}  // namespace dungeon
