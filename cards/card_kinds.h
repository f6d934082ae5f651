#pragma once
// The concrete kinds of the cards: which class the factory builds for each config id. Ids without a
// kind of their own are built as their family's base (a monster ability, a skill or a prop).
#include <vector>

#include "run/card_factory.h"

namespace dungeon {

// Every id that has a kind of its own, in increasing order.
std::vector<int> CardKindIds();

}  // namespace dungeon
