/*
 * Steps a 64-bit state by an odd increment and scrambles the old state into 32 bits, which the
 * range and float methods rescale; each draw moves the state on, so the order of calls decides the
 * results.
 */
#include "engine/core/random.h"

#include <random>

namespace eng {

void Random::Seed(std::int32_t seed) {
  seed_ = seed;
  state_ = 0;
  inc_ = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // A rotation of 0 would shift left by 32, which is undefined; the mask turns that shift into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
  // An empty range returns without a draw, so the sequence does not advance.
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
  // Scales the draw instead of taking a remainder: for Range(0, 10) a draw of 2^31 gives 2^31 * 10
  // / 2^32 = 5.
  auto pick = (static_cast<std::uint64_t>(NextU32()) * span) >> 32u;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

// 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding cannot reach 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8u) * (1.0f / 16777216.0f); }

float Random::Range(float a, float b) {
  if (b <= a) return a;
  return a + (b - a) * Value();
}

Random& GameRandom() {
  static Random r(1);
  return r;
}

Random& CosmeticRandom() {
  static Random r(7);
  return r;
}

std::int32_t NewSeedFromMachine() {
  std::random_device rd;
  return static_cast<std::int32_t>(rd());
}

}  // namespace eng
