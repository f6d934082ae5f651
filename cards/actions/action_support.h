#pragma once
// What the run actions share: the run they act on, the card's place on screen, the description bar,
// the forced tutorial's test of a touch, and the fly-back of a dropped drag image.
#include <memory>
#include <string>
#include <utility>

#include "cards/run_action.h"
#include "run/run_types.h"
#include "run/run_view.h"

namespace dungeon {

class Card;
class Cell;
class Hero;
class Monster;
class Room;
class RunManager;

namespace actions {

// A result that executes a new action of that kind at once.
template <class Action, class... Args>
ActionResult Chain(Args&&... args) {
  return ActionResult(std::make_shared<Action>(std::forward<Args>(args)...));
}

// The current run with its hero and room; false outside a run.
struct RunContext {
  RunManager* run = nullptr;
  Hero* hero = nullptr;
  Room* room = nullptr;
  explicit operator bool() const { return run && hero && room; }
};
RunContext CurrentRun();

// A monster that still stands on the board (not dead, not back in its pool).
bool InPlay(const Monster* monster);

std::string Text(int textId);
// The card's description in the description bar, without animation or icon.
void ShowCardDesc(const Card& card);

// Where the card is on screen: its cell, or the skill slot holding it.
Vec3 CardPlace(const Card& card);
// While a drag image exists, a copy of the card's picture flies from it back to the card's place.
void FlyBack(Card* card);
// The current hero has no selected card any more.
void ClearSelection();
// The same, after the selected card, if any, lost its target.
void DropSelection();

// The forced tutorial lets the touch through on that view: always while it is not running; otherwise
// only on its target for the touch, and then it goes on with its next step.
bool GuideAccepts(GuideTouch touch, const Cell& cell);
bool GuideAcceptsSlot(GuideTouch touch, int slot);

// A callback that does its work on the first call only, so an animation that ends twice cannot release
// a hold twice.
SimpleCallback Once(SimpleCallback callback);

// The dust of an opening cell, with its sound.
void ShowDust(const Cell& cell);

}  // namespace actions
}  // namespace dungeon
