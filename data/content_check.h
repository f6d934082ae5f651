#pragma once
// Checks the loaded tables and layouts for what the game would trip over: every table
// loaded, every id a row names exists, pictures and effects resolve, tutorial steps have no
// gap. Each finding names the file, the row and the column.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"

namespace dungeon {

struct ContentIssue {
  std::string file;    // "Config/Hero"
  std::string row;     // "Id 1001", "_Number 1|10", "row 3"
  std::string column;  // "_DefaultSk"
  std::string problem;
  std::string Message() const;
};

struct ContentCheckOptions {
  // What LoadAllTables answered.
  std::vector<TableError> loadErrors;
  // Card ids the card factory can make: each needs a "Config/Skill" row.
  std::vector<int> requiredCardIds;
  // Text ids the code shows by number.
  std::vector<int> requiredTextIds;
  // Buff ids the buff factory builds and monster ids the code places (the step boss).
  std::vector<int> requiredBuffIds;
  std::vector<int> requiredMonsterIds;
  // Whether a picture or effect path resolves; by default a resource lookup.
  std::function<bool(std::string_view path)> resourceExists;
  // Also read "Config/FirstMap" and "Config/HeroTalentList".
  bool checkLayouts = true;
};

std::vector<ContentIssue> CheckContent(const ContentCheckOptions& options);

// The game's start-up: every table loaded, then the rows and ids the game needs checked (not the
// pictures and sounds, which the resource loader reports when used). Each finding is logged and
// answered as a load failure naming the file, the row and the column.
std::vector<TableError> LoadAndCheckGameContent();

// Loads every table afresh from the resources (adding the load failures to the options) and
// checks them.
std::vector<ContentIssue> LoadAndCheckContent(ContentCheckOptions options);

}  // namespace dungeon
