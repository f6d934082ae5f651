#pragma once
// Turns game events into achievement progress: every achievement row of the reported kind
// whose parameters match gets the amount added to its stored count, advances its stage when
// the count passes the next threshold, and the listener hears which one moved.
#include <functional>
#include <optional>
#include <vector>

#include "data/progress_tables.h"

namespace dungeon {

// Called with the id of an achievement that completed or advanced a stage.
using AchievementCallback = std::function<void(int achievementId)>;

class StatCounters {
 public:
  static StatCounters& GetInstance();

  // extra: the numbers after the key for roomDepth ([difficulty level + 1]) and chapter
  // ([hero id]); none for the other kinds. For getHeroSkill the key is the hero and the
  // amount the special skill's id.
  void Add(StatKind kind, int key, int amount, const std::optional<std::vector<int>>& extra = std::nullopt);

  // Set by the game page while it is open.
  AchievementCallback onAchievement;
};

}  // namespace dungeon
