/*
 * Plays the touch gestures on the board: press, hover, drag, release and long press. A gesture is
 * spread over several actions that share state between them, namely the hero's selected card with
 * its target cell, the room's picked card or monster and the room's hover position. Tests either
 * queue the actions and settle, or execute one directly to read whether it lets the rest go on.
 * Each gesture has to leave the shared state clear, or the next one would start with an old card
 * in hand.
 */
#include "action_fixture.h"

namespace dungeon {
namespace {

class TouchTest : public ActionTest {
 protected:
  void Drag(int x, int y) { Enqueue(std::make_shared<DragAction>(GridPos{x, y})); }
  void Hover(int x, int y) { Enqueue(std::make_shared<HoverAction>(GridPos{x, y})); }
  // False marks a release that is not a click; the tutorial test passes true for one that is.
  void Lift(int x, int y) { Enqueue(std::make_shared<ReleaseAction>(GridPos{x, y}, false)); }
  // Runs the action at once, outside the queue, so no frame passes and its answer can be checked.
  bool GoesOn(const RunActionPtr& action) { return action->Execute().GoOn(); }
  Card* Selected() { return TheHero().GetSelectedCard(); }
};

TEST_F(TouchTest, AimingPicksTheCardOnPressAndUsesItOnTheTargetsClick) {
  Card* aimed = PlaceCard(30003, 3, 3);
  Monster* m = Place(kEnemy, 3, 4);
  probe::Log().clear();
  Click(3, 3);
  Settle();
  ASSERT_EQ(Selected(), aimed);
  // After the first click the card is selected with its own cell as target, which is what a second
  // click there needs to put it down.
  EXPECT_EQ(aimed->GetTargetCell(), &At(3, 3));
  EXPECT_TRUE(probe::Log().empty());  // a click on the picked card's own cell uses nothing

  Click(3, 4);
  Settle();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(aimed->GetTargetCell(), nullptr);
  // The whole log is compared, so the card was used exactly once.
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card begin", "card use", "card end"}));
  EXPECT_EQ(m->GetHp(), 10);  // the click was meant for the card, not for an attack

  // Pressing the picked card's own cell again and letting go puts it down.
  Click(3, 3);
  Settle();
  ASSERT_EQ(Selected(), aimed);
  Click(3, 3);
  Settle();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(aimed->GetTargetCell(), nullptr);
}

TEST_F(TouchTest, APressWhereThePickedCardCannotBeUsedLeavesItWithoutATarget) {
  Card* aimed = PlaceCard(30003, 3, 3);
  aimed->isDisabled = true;  // usable nowhere
  TheHero().SetSelectedCard(aimed);
  Place(kEnemy, 3, 4);
  PlaceCard(30001, 2, 3);
  EXPECT_TRUE(GoesOn(std::make_shared<PressAction>(GridPos{2, 3})));
  EXPECT_EQ(aimed->GetTargetCell(), nullptr);
  EXPECT_FALSE(TouchFlags::freshPress);
  GoesOn(std::make_shared<PressAction>(GridPos{3, 4}));  // a monster's cell stays a target
  // The card is disabled in both presses, so the monster in the cell is what makes the difference.
  EXPECT_EQ(aimed->GetTargetCell(), &At(3, 4));
  GoesOn(std::make_shared<HoverAction>(GridPos{3, 5}));
  // Hovering over a cell where the card has no use clears the target set by the press, yet the
  // hover position is still updated.
  EXPECT_EQ(aimed->GetTargetCell(), nullptr);
  EXPECT_EQ(TheRoom().hoverPosition, (GridPos{3, 5}));
}

TEST_F(TouchTest, ADraggedPropMovesOnlyOntoAnOpenEmptyCell) {
  Card* prop = PlaceCard(30002, 3, 3);
  Drag(3, 3);
  Hover(3, 4);  // closed
  // The release names the cell where the drag began. Where the prop lands follows from the last
  // hovered cell, so the same release moves it further down once (3, 4) is open.
  Lift(3, 3);
  Settle();
  EXPECT_EQ(At(3, 3).HeldCard(), prop);
  EXPECT_EQ(TheRoom().GetPickedCard(), nullptr);
  // A refused drop sends the prop flying back to its starting cell.
  ASSERT_EQ(touch.flights.size(), 1u);
  EXPECT_EQ(touch.flights[0].to, At(3, 3).GetWorldPos());
  EXPECT_EQ(info.closes, 1);

  TheRoom().OpenCell(&At(3, 4), false, false);
  Drag(3, 3);
  Hover(3, 4);
  Lift(3, 3);
  Settle();
  EXPECT_EQ(At(3, 4).HeldCard(), prop);
  EXPECT_EQ(prop->GetCell(), &At(3, 4));
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
  // Still one flight, the one from the refused drop: a successful move adds none.
  EXPECT_EQ(touch.flights.size(), 1u);

  // A prop that stays where it lies is not dragged at all.
  PlaceCard(30001, 2, 3);
  EXPECT_FALSE(GoesOn(std::make_shared<DragAction>(GridPos{2, 3})));
  EXPECT_EQ(TheRoom().GetPickedCard(), nullptr);
}

TEST_F(TouchTest, ADraggedFriendMovesOnlyOntoAnOpenEmptyCellAndEnemiesStay) {
  Monster* pal = Place(kFriend, 3, 3);
  Place(kEnemy, 2, 3);
  // The enemy is refused when the drag starts, so it never becomes the picked monster.
  EXPECT_FALSE(GoesOn(std::make_shared<DragAction>(GridPos{2, 3})));
  Drag(3, 3);
  Hover(3, 4);  // closed
  Lift(3, 3);
  Settle();
  EXPECT_EQ(pal->GetCell(), &At(3, 3));
  ASSERT_EQ(touch.flights.size(), 1u);
  EXPECT_EQ(touch.flights[0].icon, pal->Row().icon);

  TheRoom().OpenCell(&At(3, 4), false, false);
  Drag(3, 3);
  Hover(3, 4);
  Lift(3, 3);
  Settle();
  EXPECT_EQ(pal->GetCell(), &At(3, 4));
  EXPECT_EQ(At(3, 4).GetMonster(), pal);
  EXPECT_EQ(At(3, 3).GetMonster(), nullptr);
  EXPECT_EQ(TheRoom().GetPickedMonster(), nullptr);
}

TEST_F(TouchTest, ASkillDroppedOnASlotFillsItAndLeavesTheBoard) {
  Card* skill = PlaceCard(20001, 3, 3);
  touch.dragEnter = true;
  // Usable slots run from 0 to slotCount - 1, so this is the first index outside them.
  touch.dragEnterIdx = TheHero().slotCount;  // a locked slot takes nothing
  Drag(3, 3);
  Hover(2, 3);
  Lift(3, 3);
  Settle();
  EXPECT_EQ(At(3, 3).HeldCard(), skill);

  touch.dragEnterIdx = 0;
  // No hover is needed this time, because the slot under the finger decides where the skill goes.
  Drag(3, 3);
  Lift(3, 3);
  Settle();
  EXPECT_EQ(TheHero().GetSlot(0), skill);
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
  EXPECT_EQ(skill->GetCell(), nullptr);
  EXPECT_EQ(TheRoom().GetPickedCard(), nullptr);
}

TEST_F(TouchTest, ALongPressTagsAClosedCellOnceItsEffectEndsOrShowsWhatLiesThere) {
  EXPECT_FALSE(GoesOn(std::make_shared<LongPressAction>(GridPos{0, 7})));  // out of reach
  EXPECT_TRUE(GoesOn(std::make_shared<LongPressAction>(GridPos{3, 4})));
  // The tag is not set at once: the effect holds one wait, and the flag appears when the effect
  // ends.
  EXPECT_EQ(Run().WaitCount(), 1);
  EXPECT_FALSE(At(3, 4).IsFlagged());
  Advance(0.6f);
  EXPECT_TRUE(At(3, 4).IsFlagged());
  EXPECT_EQ(Run().WaitCount(), 0);
  EXPECT_TRUE(GoesOn(std::make_shared<LongPressAction>(GridPos{3, 4})));  // tagged already
  // The repeated press is accepted but starts no second effect and takes no new wait.
  EXPECT_EQ(Made("Effect/tag.prefab"), 1);
  EXPECT_EQ(Run().WaitCount(), 0);

  Monster* m = Place(kEnemy, 2, 3);
  Card* card = PlaceCard(30001, 4, 3);
  GoesOn(std::make_shared<LongPressAction>(GridPos{2, 3}));
  GoesOn(std::make_shared<LongPressAction>(GridPos{4, 3}));
  EXPECT_EQ(info.monsters, std::vector<Monster*>{m});
  EXPECT_EQ(info.cards, std::vector<Card*>{card});
  EXPECT_FALSE(GoesOn(std::make_shared<LongPressAction>(GridPos{3, 3})));  // an open cell with nothing
}

TEST_F(TouchTest, TheTutorialLetsAClickThroughOnlyOnItsTarget) {
  PlayerProfile::GetInstance().guideActive = true;
  guide.hasCell = true;
  guide.cell = {3, 4};
  // A click off the target stops the queue and leaves the guide where it is; the click on (3, 4)
  // opens the cell and moves the guide on by one step.
  EXPECT_FALSE(GoesOn(std::make_shared<ReleaseAction>(GridPos{2, 3}, true)));
  EXPECT_EQ(guide.steps, 0);
  Click(3, 4);
  Settle();
  EXPECT_TRUE(At(3, 4).IsOpen());
  EXPECT_EQ(guide.steps, 1);
}

}  // namespace
}  // namespace dungeon
