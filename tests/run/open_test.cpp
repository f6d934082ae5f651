/*
 * Opens, reveals and closes cells on a grid laid out by hand, then checks the shown danger
 * numbers, the reachable marks, the peek marks and where the door card ends up. The fixture starts
 * a run and fixes the door limits on the live room, so the door tests know exactly when a find is
 * early or late. Setup openings go straight to the room's cell opening with peek and experience
 * off, while the door tests use the reveal call, where the door can still change cells. Order
 * matters in most tests, because a cell's number and its reachable mark depend on what was opened
 * or closed before.
 */
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class OpenTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    // With fewer than 5 cells open the door is found too early, and from 12 on it comes forward.
    // The door tests count their openings against these two numbers.
    TheRoom().cfg.doorSteps = {5, 12};
  }
  void Open(int x, int y, bool peek = false, bool exp = false) { TheRoom().OpenCell(&At(x, y), peek, exp); }
};

TEST_F(OpenTest, OpeningMakesTheCrossCellsReachableAndCountsTheDangersAround) {
  PlaceMonster(1062, 3, 4, false);
  Hero& hero = TheHero();
  int exp = hero.GetExp().GetValue();
  Open(3, 3, false, true);
  EXPECT_TRUE(At(3, 3).IsOpen());
  EXPECT_EQ(At(3, 3).GetShownValue(), 1);
  EXPECT_EQ(hero.GetExp().GetValue(), exp + 1);
  for (auto [x, y] : {std::pair{2, 3}, {3, 2}, {3, 4}, {4, 3}}) EXPECT_TRUE(At(x, y).IsReachable()) << x << y;
  EXPECT_FALSE(At(2, 2).IsReachable());

  Open(3, 3, true, true);  // already open: nothing, not even experience
  EXPECT_EQ(hero.GetExp().GetValue(), exp + 1);

  // (2,4) also touches the monster at (3,4), so two open cells carry its count when it is
  // uncovered.
  Open(2, 4);
  EXPECT_EQ(At(2, 4).GetShownValue(), 1);
  Open(3, 4);  // the monster's own cell: the numbers around drop
  EXPECT_EQ(At(3, 3).GetShownValue(), 0);
  EXPECT_EQ(At(2, 4).GetShownValue(), 0);
}

TEST_F(OpenTest, AnOpenedWallKeepsOnlyCellsWithAnotherWayReachable) {
  At(3, 3).SetWall(true);
  Open(1, 3);                        // another way to (2, 3)
  PlaceCard(30055, 5, 3);            // a stone heap is no way
  // All four marks are set by hand first, so a false afterwards can only come from opening the
  // wall. Of the four, only (2,3) has another open neighbour that lets the hero through.
  for (auto [x, y] : {std::pair{2, 3}, {3, 2}, {3, 4}, {4, 3}}) At(x, y).SetReachable(true);
  Open(3, 3);
  EXPECT_TRUE(At(2, 3).IsReachable());
  EXPECT_FALSE(At(4, 3).IsReachable());
  EXPECT_FALSE(At(3, 2).IsReachable());
  EXPECT_FALSE(At(3, 4).IsReachable());
}

TEST_F(OpenTest, TheDoorIsNotFoundTooEarlyAndComesForwardLate) {
  Room& room = TheRoom();
  Card* door = PlaceCard(30024, 0, 0, false);
  for (int y = 0; y < 4; ++y) Open(6, y);  // 4 cells open: below 5
  room.RevealCell(&At(0, 0), false, false);
  EXPECT_TRUE(At(0, 0).IsOpen());
  EXPECT_EQ(At(0, 0).HeldCard(), nullptr);
  Cell* moved = door->GetCell();
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(moved->IsOpen());
  EXPECT_EQ(moved->HeldCard(), door);

  // 4 cells of column 6, the revealed (0,0) and 8 cells of column 5 make 13.
  for (int y = 0; y < 8; ++y) Open(5, y);  // 13 open now: at least 12
  Cell* empty = nullptr;
  room.ForEachCell([&](Cell* c) {
    if (!empty && !c->IsOpen() && c->IsEmpty() && c != moved) empty = c;
  });
  ASSERT_NE(empty, nullptr);
  room.RevealCell(empty, false, false);
  EXPECT_EQ(empty->HeldCard(), door);
  EXPECT_EQ(moved->HeldCard(), nullptr);
  EXPECT_EQ(door->GetCell(), empty);
}

TEST_F(OpenTest, AnEarlyDoorWithNowhereToGoStaysAndOpens) {
  Room& room = TheRoom();
  // Every cell but (0,0) gets a card, so no empty cell is left to take the early door.
  room.ForEachCell([&](Cell* c) {
    if (c->pos.x > 0 || c->pos.y > 0) room.PutCard(c->pos, CardFactory::Get(30006));
  });
  Card* door = PlaceCard(30024, 0, 0, false);
  room.RevealCell(&At(0, 0), false, false);
  EXPECT_EQ(At(0, 0).HeldCard(), door);
  EXPECT_TRUE(At(0, 0).IsOpen());
}

TEST_F(OpenTest, ClosedGroupsOfDangersAreFoundAndPeekedOnce) {
  // Two hidden monsters at (1,1) and (1,2), walled in by open cells (and the grid edge) on every side.
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 3; ++y)
      if (!(x == 1 && (y == 1 || y == 2)) && !(x == 2 && y == 1)) Open(x, y);
  PlaceMonster(1062, 1, 1, false);
  PlaceMonster(1062, 1, 2, false);
  At(1, 1).SetReachable(true);
  At(1, 2).SetReachable(true);
  // (2,1) is the last gap in the ring. Only this opening asks for a peek, so the search runs once
  // the group is fully enclosed.
  Open(2, 1, true, false);
  EXPECT_TRUE(At(1, 1).IsPeeked());
  EXPECT_TRUE(At(1, 2).IsPeeked());
  EXPECT_EQ(effects.Made("Effect/prefabe/FX_Com_Find.prefab"), 2);
}

TEST_F(OpenTest, LargeEnclosedBlocksOfDangersArePeekedWhole) {
  for (auto [w, h] : {std::pair{3, 4}, {4, 4}, {5, 6}}) {
    TheRoom().ClearCells();
    // A block of hidden monsters at (1..w, 1..h) with open cells all around it but at (0, 0).
    TheRoom().ForEachCell([&](Cell* c) {
      bool inside = c->pos.x >= 1 && c->pos.x <= w && c->pos.y >= 1 && c->pos.y <= h;
      if (inside) {
        PlaceMonster(1062, c->pos.x, c->pos.y, false);
        c->SetReachable(true);
      } else if (c->pos.x != 0 || c->pos.y != 0) {
        Open(c->pos.x, c->pos.y);
      }
    });
    // Opening the last gap must reach the whole block, which is 12, 16 and 30 monsters for the
    // three sizes.
    Open(0, 0, true, false);
    int peeked = 0;
    TheRoom().ForEachCell([&](Cell* c) { peeked += c->IsPeeked() ? 1 : 0; });
    EXPECT_EQ(peeked, w * h) << w << " by " << h;
  }
}

TEST_F(OpenTest, AGroupTouchingAnUnknownCellIsNotPeeked) {
  Open(0, 0);
  PlaceMonster(1062, 1, 0, false);
  At(1, 0).SetReachable(true);
  Open(0, 1, true, false);  // (1,0) also touches the closed, empty (2,0)
  EXPECT_FALSE(At(1, 0).IsPeeked());
}

TEST_F(OpenTest, ClosingCountsALivingMonsterAgainAndADeadOneNot) {
  Room& room = TheRoom();
  Monster* m = PlaceMonster(1062, 3, 3);
  Open(3, 2);
  Open(2, 2);
  ASSERT_EQ(At(3, 2).GetShownValue(), 0);
  room.CloseCell(&At(3, 3));
  EXPECT_FALSE(At(3, 3).IsOpen());
  EXPECT_EQ(At(3, 2).GetShownValue(), 1);
  room.CloseCell(&At(3, 3));  // closed already: the numbers stay
  EXPECT_EQ(At(3, 2).GetShownValue(), 1);

  Open(3, 3);
  EXPECT_EQ(At(3, 2).GetShownValue(), 0);
  // The monster still lies in the cell at 0 HP, so the number depends on its being alive and not
  // on its presence.
  m->SetHp(0);
  room.CloseCell(&At(3, 3));
  EXPECT_EQ(At(3, 2).GetShownValue(), 0);

  // Card 30030 counts as a danger like a living monster, so closing its cell raises (5,4) from 0
  // to 1.
  PlaceCard(30030, 5, 5);
  Open(5, 4);
  room.CloseCell(&At(5, 5));
  EXPECT_EQ(At(5, 4).GetShownValue(), 1);
}

}  // namespace
}  // namespace dungeon
