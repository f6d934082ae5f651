#pragma once
// The finger's movements over the board as the cell views report them: a press, the finger entering
// another cell, a drag, a long rest and the lift. The views only say where the finger is; what it means
// (aiming the picked card, picking a ready card, tagging, looking, dragging a skill into a slot or a prop
// or a friend to another cell, or a plain click) is decided here, in the run's tick.
#include "cards/run_action.h"
#include "run/run_types.h"

namespace dungeon {

class Card;
class Cell;
class Monster;

// What the touch actions remember between a press and its lift.
struct TouchFlags {
  // Set by every press; cleared when the press aimed the picked card at another cell.
  static inline bool freshPress = false;
  // The last press landed on the picked card's own cell.
  static inline bool pressedOwnCell = false;
  static void ResetForTests() { freshPress = pressedOwnCell = false; }
};

// A touch on the cell at a grid position: for the press, drag, long press and lift the cell the finger
// went down on, for the hover the cell it entered.
class CellTouchAction : public RunAction {
 public:
  explicit CellTouchAction(GridPos pos) : pos_(pos) {}

 protected:
  GridPos pos_;
};

class PressAction : public CellTouchAction {
 public:
  using CellTouchAction::CellTouchAction;
  ActionResult Execute() override;
};

class HoverAction : public CellTouchAction {
 public:
  using CellTouchAction::CellTouchAction;
  ActionResult Execute() override;
};

class DragAction : public CellTouchAction {
 public:
  using CellTouchAction::CellTouchAction;
  ActionResult Execute() override;
};

class LongPressAction : public CellTouchAction {
 public:
  using CellTouchAction::CellTouchAction;
  ActionResult Execute() override;
};

// isClick: the finger was lifted without having dragged or rested.
class ReleaseAction : public CellTouchAction {
 public:
  ReleaseAction(GridPos pos, bool isClick) : CellTouchAction(pos), isClick_(isClick) {}
  ActionResult Execute() override;

 private:
  ActionResult Click();
  ActionResult DragEnd();
  // The dragged friend moves into the cell under the finger, or its picture flies back.
  void DropMonster(Monster* monster);
  bool isClick_;
};

}  // namespace dungeon
