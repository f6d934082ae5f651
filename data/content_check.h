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

// The ids the code asks for by number, each needing its row.
struct RequiredIds {
  // Card ids the card factory has kinds for and cards the code places or names: "Config/Skill".
  std::vector<int> cards;
  // Text ids the code shows by number: "Config/Language".
  std::vector<int> texts;
  // Buff ids the buff factory builds: "Config/Buff".
  std::vector<int> buffs;
  // Monster ids the code places (the step boss): "Config/monster".
  std::vector<int> monsters;
};

// The game's own list of those ids. Declared here for the start-up check; it is kept with the card
// content (cards/required_ids.cpp), which reaches the factories' tables and the named ids.
RequiredIds GameRequiredIds();

struct ContentCheckOptions {
  // What LoadAllTables answered.
  std::vector<TableError> loadErrors;
  RequiredIds required;
  // Whether a picture or effect path resolves; by default a resource lookup.
  std::function<bool(std::string_view path)> resourceExists;
  // Also read "Config/FirstMap" and "Config/HeroTalentList".
  bool checkLayouts = true;
};

std::vector<ContentIssue> CheckContent(const ContentCheckOptions& options);

// The game's start-up: every table loaded, then the rows and the required ids checked (not the
// pictures and sounds, which the resource loader reports when used). Each finding is logged and
// answered as a load failure naming the file, the row and the column. The game passes
// GameRequiredIds().
std::vector<TableError> LoadAndCheckGameContent(const RequiredIds& required);

// Loads every table afresh from the resources (adding the load failures to the options) and
// checks them.
std::vector<ContentIssue> LoadAndCheckContent(ContentCheckOptions options);

}  // namespace dungeon
