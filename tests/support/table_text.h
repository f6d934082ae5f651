#pragma once
// XML text of small tables for tests that need a few rows without the fixture set.
#include <string>
#include <vector>

namespace dungeon::fake {

struct HeroSpec {
  int id = 0;
  int initState = 0;             // "_HeroInitState": 1 neverRescued
  std::string specialSkills;     // "_Val1", ids joined by "|"
};
// Every column the hero table reads; numbers 0 unless given.
std::string HeroTableXml(const std::vector<HeroSpec>& heroes);

struct AchievementSpec {
  int id = 0;
  int type = 0;        // "_Type" (StatKind)
  std::string object;  // "_Object", joined by "|"
  int target = 0;      // "_Val1"
  std::string nodes;   // "_Node", joined by "|"
};
std::string AchievementTableXml(const std::vector<AchievementSpec>& rows);

}  // namespace dungeon::fake
