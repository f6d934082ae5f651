#pragma once
// Loading all 21 configuration tables at start-up.
#include <vector>

#include "data/board_tables.h"
#include "data/config_table.h"
#include "data/hero_tables.h"
#include "data/language_table.h"
#include "data/place_tables.h"
#include "data/progress_tables.h"

namespace dungeon {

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
