#pragma once
// What a plain click on the board means: the Tap action decides (open the cell, attack its monster, use
// or describe its card, take its tag off), the Open cell action uncovers a closed cell and lets what was
// inside react, and the Use card action fires a card that the player clicked or aimed.
#include "cards/run_action.h"
#include "run/run_types.h"

namespace dungeon {

class Card;
class Cell;

class TapAction : public RunAction {
 public:
  explicit TapAction(GridPos pos) : pos_(pos) {}
  ActionResult Execute() override;

 private:
  ActionResult TapCard(Cell& cell, Card& card);
  GridPos pos_;
};

class OpenCellAction : public RunAction {
 public:
  explicit OpenCellAction(Cell* cell) : cell_(cell) {}
  ActionResult Execute() override;

 private:
  // What the uncovered cell holds reacts; answers the action's result.
  ActionResult OnFound(bool wasMarked);
  Cell* cell_;
};

class UseCardAction : public RunAction {
 public:
  explicit UseCardAction(Card* card) : card_(card) {}
  ActionResult Execute() override;

 private:
  Card* card_;
};

}  // namespace dungeon
