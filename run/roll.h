#pragma once
// The per-mille roll of every chance in the run: a uniform integer 0..999 below the chance.
#include "engine/core/random.h"

namespace dungeon {

inline bool RollPerMille(int chance) { return eng::GameRandom().Range(0, 1000) < chance; }

}  // namespace dungeon
