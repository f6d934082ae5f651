/*
 * Lays prop cards in a room's cells, uses them on a target cell or sets them off with a monster's
 * move, and reads the outcome from cells, monsters, hero and card pool. Lay places the card, UseAt
 * aims and uses it, and Advance moves game time on, since many effects land after a delay.
 * Expected amounts come from the card's own row through Value, so the checks follow the table. A
 * spent card must leave its cell and return to CardFactory's pool. The last suite runs seven
 * opening props against one rule about the room's door.
 */
#include <cmath>
#include <numbers>

#include "prop_fixture.h"
#include "cards/props/aimed_props.h"
#include "cards/props/thrown_props.h"
#include "run/monster.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

using AimedPropTest = PropRoomTest;

TEST_F(AimedPropTest, TheLineOpenerGoesToTheEdgeOneCellAtATimeAndMarksHiddenMonsters) {
  Card* prop = Lay(30028, 3, 2);
  // The prop lies at (3, 2), so a target has to share x = 3 or y = 2 with it.
  EXPECT_FALSE(prop->CanUse(&At(4, 5), false)) << "neither its row nor its column";
  Monster* hidden = PlaceMonster(1062, 3, 6, false);
  int hp = hidden->GetHp();
  ASSERT_TRUE(UseAt(prop, 3, 5));
  // By 0.15 seconds the line has opened (3, 3) and (3, 4) but not yet the aimed cell, which shows
  // that the cells open in turn rather than together.
  Advance(0.15f);
  EXPECT_TRUE(At(3, 3).IsOpen());
  EXPECT_TRUE(At(3, 4).IsOpen());
  EXPECT_FALSE(At(3, 5).IsOpen());
  // The line runs on past the aimed cell: y = 5 is the target, 6 holds the monster and 7 is the
  // room's edge.
  Advance(1);
  for (int y : {5, 7}) EXPECT_TRUE(At(3, y).IsOpen()) << y;
  EXPECT_FALSE(At(3, 6).IsOpen());
  EXPECT_TRUE(At(3, 6).IsPeeked());
  // The monster's cell is marked instead of opened, and the marking must cost the monster nothing.
  EXPECT_EQ(hidden->GetHp(), hp);
  EXPECT_FALSE(At(3, 1).IsOpen()) << "only towards the target";
  EXPECT_TRUE(CardFactory::IsPooled(prop));
  EXPECT_EQ(At(3, 2).HeldCard(), nullptr);
}

// A wall in an opener's reach is opened like any closed cell: the line holds every cell to the room's edge,
// so a line of walls only is a line all the same.
TEST_F(AimedPropTest, EveryOpenerOpensTheWallsInItsReach) {
  // The walls list holds the cells made into walls before the use; each of them must be open
  // afterwards.
  struct Case {
    int id;
    GridPos prop, aim;
    std::vector<GridPos> walls;
  };
  // The line from (5, 2) aimed at (2, 2) must go on to the wall at (0, 2). For 30012 the walls are
  // the target and a side neighbour, for 30051 the target and the diagonal neighbour (1, 1), which
  // the cross of 30012 would not reach.
  const Case cases[] = {
      {30028, {3, 2}, {3, 5}, {{3, 4}, {3, 7}}},
      {30028, {3, 6}, {3, 7}, {{3, 7}}},
      {30028, {5, 2}, {2, 2}, {{0, 2}}},
      {30012, {5, 5}, {2, 2}, {{2, 1}, {2, 2}}},
      {30051, {5, 5}, {2, 2}, {{1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " aimed at (" << c.aim.x << ", " << c.aim.y << ")");
    // The cases share one room, so walls and opened cells of the previous case have to go first.
    TheRoom().ClearCells();
    for (GridPos w : c.walls) At(w.x, w.y).SetWall(true);
    Card* prop = Lay(c.id, c.prop.x, c.prop.y);
    ASSERT_TRUE(UseAt(prop, c.aim.x, c.aim.y));
    Advance(1.5f);
    for (GridPos w : c.walls) EXPECT_TRUE(At(w.x, w.y).IsOpen()) << "the wall at (" << w.x << ", " << w.y << ")";
    EXPECT_TRUE(CardFactory::IsPooled(prop));
  }
}

TEST_F(AimedPropTest, TheCrossOpenerAtACornerOpensOnlyTheCellsThatExist) {
  Card* prop = Lay(30012, 5, 5);
  // The prop's own cell is not a valid target.
  EXPECT_FALSE(prop->CanUse(&At(5, 5), false));
  ASSERT_TRUE(UseAt(prop, 0, 0));
  // A cross around (0, 0) has five cells, but (-1, 0) and (0, -1) lie outside the room, which
  // leaves three. They are open without any Advance, so this prop acts within the use itself.
  for (GridPos p : {GridPos{0, 0}, GridPos{1, 0}, GridPos{0, 1}}) EXPECT_TRUE(At(p.x, p.y).IsOpen());
  EXPECT_FALSE(At(1, 1).IsOpen());
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(AimedPropTest, TheRevealBombMarksHiddenMonstersAndOpensTheRestOfItsArea) {
  // The monster stands inside the area around (0, 0), which the corner cuts down to x and y from 0
  // to 1. The other three cells open, while (2, 2) is already out of reach.
  Monster* hidden = PlaceMonster(1062, 0, 1, false);
  int hp = hidden->GetHp();
  Card* bomb = Lay(30051, 5, 5);
  ASSERT_TRUE(UseAt(bomb, 0, 0));
  Advance(1);
  for (GridPos p : {GridPos{0, 0}, GridPos{1, 0}, GridPos{1, 1}}) EXPECT_TRUE(At(p.x, p.y).IsOpen());
  EXPECT_FALSE(At(0, 1).IsOpen());
  EXPECT_TRUE(At(0, 1).IsPeeked());
  EXPECT_EQ(hidden->GetHp(), hp);
  EXPECT_FALSE(At(2, 2).IsOpen());
  EXPECT_TRUE(CardFactory::IsPooled(bomb));
}

TEST_F(AimedPropTest, TheDistanceShotAtAnEmptyClosedCellOnlyOpensIt) {
  At(4, 4).SetReachable(true);
  Card* shot = Lay(30057, 1, 1);
  ASSERT_TRUE(UseAt(shot, 4, 4));
  Advance(1);
  EXPECT_TRUE(At(4, 4).IsOpen());
  EXPECT_TRUE(CardFactory::IsPooled(shot));
  // A wait still counted here would mean that the shot finished without giving back its hold on
  // the round.
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(AimedPropTest, TheThrownStrikeOpensItsTargetAndHitsTheMonsterThere) {
  Monster* m = PlaceMonster(1062, 4, 4, false);
  At(4, 4).SetReachable(true);
  int hp = m->GetHp();
  Card* prop = Lay(30010, 1, 1);
  Opened(2, 2);
  EXPECT_FALSE(prop->CanUse(&At(2, 2), false)) << "an opened cell without a monster";
  ASSERT_TRUE(UseAt(prop, 4, 4));
  Advance(1);
  EXPECT_TRUE(At(4, 4).IsOpen());
  // Checks just that the monster was hurt, so the test doesn't depend on how the damage is worked
  // out.
  EXPECT_LT(m->GetHp(), hp);
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

// The thrown arrows (the knife and the master knife) turn to face the cell they fly to: their picture,
// pointing up, turned by the effect's angle points from the prop's cell to the target's.
TEST_F(AimedPropTest, AThrownArrowFacesTheCellItFliesTo) {
  struct Case {
    int id;
    GridPos aim;
  };
  const GridPos from{3, 3};
  // Four straight flights, two along each axis in opposite directions, catch a swapped axis or a
  // wrong sign; the diagonal one catches an angle that is right only in quarter turns.
  const Case cases[] = {{30075, {3, 7}}, {30075, {3, 0}}, {30075, {6, 3}}, {30075, {0, 3}}, {30010, {5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " aimed at (" << c.aim.x << ", " << c.aim.y << ")");
    TheRoom().ClearCells();
    Card* prop = Lay(c.id, from.x, from.y);
    At(c.aim.x, c.aim.y).SetReachable(true);
    Vec3 start = At(from.x, from.y).GetWorldPos(), end = At(c.aim.x, c.aim.y).GetWorldPos();
    ASSERT_TRUE(UseAt(prop, c.aim.x, c.aim.y));
    // The arrow is fetched before time moves on, while the flight that UseAt started is still
    // under way.
    fake::PooledEffect* arrow = effects.Last(SkillTable::GetById(c.id).effects.at(0));
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->angle.has_value());
    float radians = *arrow->angle * std::numbers::pi_v<float> / 180.0f;
    float dx = end.x - start.x, dy = end.y - start.y, length = std::hypot(dx, dy);
    // Turning the upward vector (0, 1) counterclockwise by an angle a gives (-sin a, cos a). At 90
    // degrees that is (-1, 0), an arrow pointing left. Dividing dx and dy by the distance gives a
    // vector of length one to compare with.
    EXPECT_NEAR(-std::sin(radians), dx / length, 1e-4f);
    EXPECT_NEAR(std::cos(radians), dy / length, 1e-4f);
    // Lets the flight land before the next case clears the room.
    Advance(1);
    EXPECT_TRUE(At(c.aim.x, c.aim.y).IsOpen());
  }
}

TEST_F(AimedPropTest, TheCurseMarksAndBuffsAHiddenEnemyOrJustLeaves) {
  Card* lone = Lay(30029, 1, 1);
  // With no enemy in the room the use still succeeds and spends the prop.
  ASSERT_TRUE(lone->Use());
  EXPECT_TRUE(CardFactory::IsPooled(lone));
  Monster* m = PlaceMonster(1062, 5, 5, false);
  ASSERT_TRUE(Lay(30029, 1, 1)->Use());
  EXPECT_TRUE(At(5, 5).IsPeeked());
  EXPECT_NE(m->GetBuff(Value(30029, 0)), nullptr);
}

TEST_F(AimedPropTest, ASpikeTrapSetOffByAMonsterHurtsItPastItsDefence) {
  Monster* m = PlaceMonster(1062, 4, 4);
  auto* trap = Lay<PropCard>(30030, 4, 5, false);
  ASSERT_NE(trap, nullptr);
  int hp = m->GetHp();
  int heroHp = TheHero().GetHp();
  trap->OnMonsterMoved(m, &At(4, 4));
  Advance(0.5f);
  // The whole row value comes off, with nothing held back for defence, and hit points stop at 0.
  // With 3 points left and a value of 5 the result is 0, not -2.
  EXPECT_EQ(m->GetHp(), std::max(0, hp - Value(30030, 0)));
  EXPECT_EQ(TheHero().GetHp(), heroHp);
  EXPECT_EQ(At(4, 5).HeldCard(), nullptr);
}

TEST_F(AimedPropTest, TheRevealCharmMarksHiddenCardsAndLeavesWhenOnlyFixedOnesAreLeft) {
  Lay(30024, 6, 7, false);  // a locked chest is never revealed
  Card* charm = Lay(30033, 1, 1);
  ASSERT_TRUE(charm->Use());
  EXPECT_FALSE(At(6, 7).IsPeeked());
  EXPECT_TRUE(CardFactory::IsPooled(charm));

  Lay(30006, 5, 5, false);
  auto* second = Lay<PropCard>(30033, 1, 1);
  // With a single charge the charm would be spent by this use, and the checks below need it to
  // stay in its cell.
  ASSERT_GT(Value(30033, 0), 1);
  ASSERT_TRUE(second->Use());
  EXPECT_TRUE(At(5, 5).IsPeeked());
  EXPECT_EQ(second->GetCharges(), Value(30033, 0) - 1);
  EXPECT_EQ(At(1, 1).HeldCard(), second);
}

// ---------------------------------------------------------------- thrown at monsters, seeds and traps

// Every thrown kind flies to a monster in sight and is spent; a marked target is opened on arrival.
TEST_F(AimedPropTest, ThrownPropsNeedAMonsterInSightAndOpenAMarkedTarget) {
  for (int id : {30043, 30045, 30046, 30047}) {
    SCOPED_TRACE(id);
    TheRoom().ClearCells();
    Card* prop = Lay(id, 1, 1);
    Opened(2, 2);
    EXPECT_FALSE(prop->CanUse(&At(2, 2), false)) << "no monster";
    PlaceMonster(1062, 4, 4, false);
    // The monster's cell stays closed; the mark alone makes it a valid target.
    At(4, 4).SetPeeked(true);
    ASSERT_TRUE(UseAt(prop, 4, 4));
    // The prop leaves its cell at the moment of use, before the flight ends. Its return to the
    // pool is checked after the landing.
    EXPECT_EQ(At(1, 1).HeldCard(), nullptr);
    Advance(1);
    EXPECT_TRUE(At(4, 4).IsOpen());
    EXPECT_TRUE(CardFactory::IsPooled(prop));
  }
}

TEST_F(AimedPropTest, TheDrainHealsTheHeroAndTheBreakerTakesTheShield) {
  PlaceMonster(1062, 4, 4);
  // Starting from 1 leaves room for the heal, so its full amount can be read off.
  TheHero().SetHp(1);
  ASSERT_TRUE(UseAt(Lay(30047, 1, 1), 4, 4));
  Advance(1);
  EXPECT_EQ(TheHero().GetHp(), 1 + Value(30047, 0));

  Monster* shielded = PlaceMonster(1062, 5, 5);
  shielded->spareValue = 3;
  ASSERT_TRUE(UseAt(Lay(30045, 1, 1), 5, 5));
  Advance(1);
  // The breaker takes the whole shield, here all 3 points, unlike 30066, which takes off a fixed
  // amount.
  EXPECT_EQ(shielded->spareValue, 0);
}

TEST_F(AimedPropTest, TheCardThiefBringsBackWhatAMonsterCarries) {
  Monster* m = PlaceMonster(1062, 4, 4);
  Card* thief = Lay(30062, 1, 1);
  // The same refusal is asked for twice: with false as the second argument it stays silent, with
  // true it shows the tip that tells the player why.
  EXPECT_FALSE(thief->CanUse(&At(4, 4), false));
  EXPECT_EQ(LastTip(), "");
  EXPECT_FALSE(thief->CanUse(&At(4, 4), true));
  EXPECT_EQ(LastTip(), Text(70106));
  Card* carried = CardFactory::Get(30006);
  m->SetCarriedCard(carried);
  ASSERT_TRUE(UseAt(thief, 4, 4));
  Advance(2);
  // The carried card ends up in the cell the thief was used from, so that cell must have been
  // freed by then.
  EXPECT_EQ(At(1, 1).HeldCard(), carried);
  EXPECT_EQ(m->GetCarriedCard(), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(thief));
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(AimedPropTest, TheShieldCrusherAimsOnlyAtAMonsterInSightAndLowersItsShield) {
  auto* crusher = Lay<PropCard>(30066, 1, 1);
  crusher->SetCdLeft(3);
  Monster* m = PlaceMonster(1062, 4, 4);
  EXPECT_TRUE(crusher->CanUse(&At(4, 4), false)) << "its aim ignores the cooldown";
  EXPECT_FALSE(crusher->CanUse(&At(5, 5), false));
  crusher->SetCdLeft(0);
  // Two points above the row value tell lowering from clearing: the shield must end at 2, not at
  // 0. No time passes before the check, so the effect is immediate.
  m->spareValue = Value(30066, 0) + 2;
  ASSERT_TRUE(UseAt(crusher, 4, 4));
  EXPECT_EQ(m->spareValue, 2);
  EXPECT_TRUE(CardFactory::IsPooled(crusher));
  EXPECT_FALSE(At(5, 5).IsOpen());
}

TEST_F(AimedPropTest, TheSeedHatchesOnlyAfterAnAnnouncedAttack) {
  Card* seed = Lay(30042, 2, 2);
  Monster* attacker = PlaceMonster(1062, 4, 4);
  // The two calls differ in this flag alone. While it is false the seed stays in its cell; once it
  // is true the seed gives way to a monster whose id is the seed's first row value.
  attacker->isAmbush = false;
  seed->OnAfterHitTaken(attacker);
  EXPECT_EQ(At(2, 2).HeldCard(), seed);
  attacker->isAmbush = true;
  seed->OnAfterHitTaken(attacker);
  EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
  ASSERT_NE(At(2, 2).GetMonster(), nullptr);
  EXPECT_EQ(At(2, 2).GetMonster()->id, Value(30042, 0));
}

TEST_F(AimedPropTest, TrapsSpringOnceAfterTheirDelay) {
  Monster* m = PlaceMonster(1062, 4, 4);
  auto* trap = Lay<PropCard>(30073, 4, 5);
  trap->OnMonsterMoved(m, &At(4, 4));
  trap->OnMonsterMoved(m, &At(4, 4));  // a second hit before it fires changes nothing
  // The trap stays in its cell until the delay has run out.
  EXPECT_EQ(At(4, 5).HeldCard(), trap);
  Advance(0.5f);
  EXPECT_NE(m->GetBuff(Value(30073, 0)), nullptr);
  EXPECT_EQ(At(4, 5).HeldCard(), nullptr);
  EXPECT_FALSE(Run().IsLocked());

  // Read again here, so a loss caused by the first trap can't pass for the blast's.
  int hp = m->GetHp();
  auto* blast = Lay<PropCard>(30074, 3, 3);
  blast->OnMonsterMoved(m, &At(4, 4));
  Advance(0.5f);
  EXPECT_LT(m->GetHp(), hp) << "the monster that set it off is hit too";
  // The blast lies at (3, 3), so (4, 4) and (2, 2) are opposite corners of the area around it.
  EXPECT_TRUE(At(2, 2).IsOpen());
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
}

// Every prop that opens cells keeps the room's door from being found before the row's first threshold:
// the door in a cell it opens moves to another closed empty cell.
struct DoorCase {
  int id;
  GridPos prop, aim;
  // GoogleTest finds this function by argument-dependent lookup and prints the id instead of the
  // struct's raw bytes.
  friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.id; }
};

class PropDoorRuleTest : public AimedPropTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(PropDoorRuleTest, AnOpeningPropFindsNoDoorBeforeItsTime) {
  const DoorCase& c = GetParam();
  // Few cells are open: far below the first threshold however many the prop opens before the door's.
  TheRoom().cfg.doorSteps = {20, 40};
  Cell& doorCell = At(3, 3);
  Card* door = PlaceCard(UiTools::kDoorCard30024, 3, 3, false);
  doorCell.SetReachable(true);
  Card* prop = Lay(c.id, c.prop.x, c.prop.y);
  ASSERT_NE(prop, nullptr);
  // This prop is set off by a monster's move rather than used on a target, so the aim in its case
  // plays no part. From (3, 2) its blast reaches the door's cell next to it.
  if (c.id == 30074) {
    Monster* m = PlaceMonster(1062, 5, 5);
    dynamic_cast<PropCard*>(prop)->OnMonsterMoved(m, &At(5, 5));
  } else {
    ASSERT_TRUE(UseAt(prop, c.aim.x, c.aim.y));
  }
  Advance(1.5f);
  ASSERT_TRUE(doorCell.IsOpen()) << c.id << " opened the door's cell";
  EXPECT_NE(doorCell.HeldCard(), door) << c.id << ": the door was found too early";
  // The door must have been moved, not removed: it still has a cell, and that cell is closed.
  ASSERT_NE(door->GetCell(), nullptr);
  EXPECT_FALSE(door->GetCell()->IsOpen()) << c.id << ": the door went to a closed cell";
  EXPECT_FALSE(Run().IsBusy());
}

// Each case has to open (3, 3), where the test puts the door. Most aim straight at it, while 30028
// aims at (3, 5) and passes over it on the way from (3, 0).
INSTANTIATE_TEST_SUITE_P(Props, PropDoorRuleTest,
                         ::testing::Values(DoorCase{30010, {0, 0}, {3, 3}}, DoorCase{30012, {0, 0}, {3, 3}},
                                           DoorCase{30028, {3, 0}, {3, 5}}, DoorCase{30051, {0, 0}, {3, 3}},
                                           DoorCase{30057, {0, 0}, {3, 3}}, DoorCase{30074, {3, 2}, {3, 3}},
                                           DoorCase{30075, {0, 0}, {3, 3}}));

}  // namespace
}  // namespace dungeon
