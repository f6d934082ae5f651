/*
 * Gives the two shared results without steps or next action.
 */
#include "cards/run_action.h"

namespace dungeon {

const ActionResult ActionResult::Done{true};
const ActionResult ActionResult::Halt{false};

}  // namespace dungeon
