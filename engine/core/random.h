#pragma once
// A portable seeded generator: our own algorithm (PCG32) and our own range mapping,
// so one seed gives the same game on every machine and standard library.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::int32_t seed = 0) { Seed(seed); }

  void Seed(std::int32_t seed);
  std::int32_t GetSeed() const { return seed_; }

  std::uint32_t NextU32();
  // Uniform integer in [a, b); answers a when b <= a.
  int Range(int a, int b);
  // Uniform float in [a, b); answers a when b <= a.
  float Range(float a, float b);
  // Uniform float in [0, 1).
  float Value();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
  std::int32_t seed_ = 0;
};

// The one generator that drives every game-state draw.
Random& GameRandom();
// Draws that only change looks (shakes, sparkles); never touches GameRandom.
Random& CosmeticRandom();
// A fresh seed from the machine (not from GameRandom).
std::int32_t NewSeedFromMachine();

}  // namespace eng
