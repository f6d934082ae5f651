#pragma once
// A run in progress kept in the stored preferences, one per story type ("c_" in front of the chapter
// run's keys), so that the player can continue it later.
#include "data/player_profile.h"

namespace dungeon {

class RunManager;

// Writes the run's state, marks the saved run as there and flushes.
void WriteRun(const RunManager& run, StoryType type);
// Fills the run from the saved keys; missing keys read as their defaults.
void ReadRun(RunManager& run, StoryType type);

}  // namespace dungeon
