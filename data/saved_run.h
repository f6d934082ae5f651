#pragma once
// The run in progress, kept in the stored preferences so that the player can leave and continue
// later: one saved run per story type, its keys prefixed with "c_" for chapter runs. A save is
// written with one flush of the store (which replaces its file atomically); a save that does not
// read back whole is logged, copied aside and forgotten, so Continue never meets half a run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player_profile.h"

namespace dungeon {

enum class StoryNodeType { battle = 0, gift = 1, shop = 2, dialog = 3, fire = 4 };

// The story map of a chapter run as it is saved ("storyMap", JSON).
struct StoryNodeSave {
  std::vector<int> preList;   // slots of the linked nodes on the level before
  std::vector<int> nextList;  // slots of the linked nodes on the level after
  bool finished = false;
  int idx = 0;  // the node's slot on its level, 0..3
  StoryNodeType type = StoryNodeType::battle;
  bool operator==(const StoryNodeSave&) const = default;
};

struct StoryLevelSave {
  std::vector<StoryNodeSave> nodes;  // the nodes present, in slot order
  bool operator==(const StoryLevelSave&) const = default;
};

struct StoryMapSave {
  std::vector<StoryLevelSave> levels;
  int curLevel = 0;
  int chapterLevel = 0;  // the chapter index
  std::vector<int> hasShowDialog;
  bool operator==(const StoryMapSave&) const = default;
};

// Compact JSON, members in the order above: {"levels":[{"nodes":[{"preList":[],...}]}],...}.
std::string ToJson(const StoryMapSave& map);
// Every member must be there with its type; a map whose links or slots do not fit together is
// refused too (logged, and the reason goes to why).
std::optional<StoryMapSave> StoryMapFromJson(std::string_view text, std::string* why = nullptr);

// Everything a run keeps between launches.
struct SavedRun {
  int randomSeed = 0;
  int heroId = 0;
  std::string hero;  // the hero's state text (Hero::SaveState)
  int depth = 0;
  int stepVal = 0;
  int stepMax = 0;
  int gold = 0;
  std::vector<int> playedSpecialRoomLevels;
  int specialRoomLevelIdx = 1;
  int normalRoomLevelIdx = 1;
  int bossTimes = 0;
  // The endless difficulty level, or for a chapter run the chapter index itself.
  int difficultyLevel = 0;
  // The special room the run's current room was built as; 0 for an ordinary room.
  int specialRoomId = 0;
  // Chapter runs: the story map; none when the map is to be built anew for the chapter.
  std::optional<StoryMapSave> storyMap;
  bool operator==(const SavedRun&) const = default;
};

// Stores the run and sets its flag, all in one flush.
void WriteRun(StoryType type, const SavedRun& run);
// The saved run of that type, or none: without the flag (an ended run) with a warning; when a
// key is missing or of the wrong type, or the save names rows the tables do not have, the save is
// rejected (RejectSavedRun).
std::optional<SavedRun> ReadRun(StoryType type);
// Logs the reason, copies the run's stored keys aside (prefix + "rejectedRun", JSON) and clears
// the flag, in one flush.
void RejectSavedRun(StoryType type, std::string_view reason);

}  // namespace dungeon
