#pragma once
// What a stored number (profile, saved run) may hold: the game's own limits, not the int type's.
// A value outside is refused where it is read and replaced by the key's neutral answer.
#include <algorithm>
#include <climits>
#include <string>

namespace dungeon {

struct StoredRange {
  int low;
  int high;
  bool Holds(long long v) const { return v >= low && v <= high; }
  std::string Text() const { return std::to_string(low) + ".." + std::to_string(high); }
  // What is written stays within what is read back.
  int Fit(int v) const { return std::clamp(v, low, high); }
};

// Counters a player could never reach, yet far enough from the int limit that adding a run's
// worth to them never overflows.
inline constexpr int kMaxStoredCount = 1'000'000'000;
// Coins and gold: what the shop and the rewards can add up without passing the int range.
inline constexpr int kMaxStoredCoins = 100'000'000;
// A hero's hit points, attack, defence, steps, restores and rates inside a run: far above what
// any table gives, low enough that a run's additions stay within int.
inline constexpr int kMaxRunStat = 10'000'000;
inline constexpr int kMaxDepth = 1'000'000;
// Indexes of chapters and achievement stages.
inline constexpr int kMaxStoredIndex = 10'000;

inline constexpr StoredRange kStoredCount{0, kMaxStoredCount};
inline constexpr StoredRange kStoredCoins{0, kMaxStoredCoins};
inline constexpr StoredRange kAnyStoredInt{INT_MIN, INT_MAX};

}  // namespace dungeon
