#pragma once
// Loading all 21 configuration tables at start-up.
#include <span>
#include <string_view>
#include <vector>

#include "data/board_tables.h"
#include "data/config_table.h"
#include "data/hero_tables.h"
#include "data/language_table.h"
#include "data/place_tables.h"
#include "data/progress_tables.h"

namespace dungeon {

// One configuration table: its resource, its loader from text and from the resource, its reset.
struct TableInfo {
  const char* resource;
  LoadResult (*loadText)(std::string_view xml);
  LoadResult (*load)();
  void (*reset)();
};

// The 21 tables in the game's loading order.
std::span<const TableInfo> AllTables();

// Loads every table in the game's order (Language, Buff, Shop, Hero, Uplv, monster,
// Checkpoint, Skill, Slotprice, Resurrection, Proficiency, Exp, NewPlayer, Special,
// Difficulty, Chapter, BattleEvent, DialogueEvent, RewardEvent, Talent, Achievement).
// Every table is tried; the answer lists the tables that failed (each already logged).
// The game must not go on when it is not empty.
std::vector<TableError> LoadAllTables();

// The first twelve tables of that order (Language .. Exp), as the map editor needs them.
std::vector<TableError> LoadEditorTables();

// Empties every table (tests).
void ResetAllTables();

}  // namespace dungeon
