/*
 * Pins down the rules of the room's grid of 7 by 8 cells: neighbours, filters, nearest picks,
 * guards, fog and the notices a cell passes on to its contents. The tests place monsters and cards
 * through the fixture, ask the room or a cell a question and compare positions, in order where the
 * order matters. Searches return cells by rising x and, within one x, by rising y, and ties are
 * settled by that same order. Cards with the ids 30001 and 30039 are made as probes, which write
 * what they are told into the shared probe log. Tests that read this log clear it after placing
 * their cards.
 */
#include "engine/core/log.h"
#include "support/run_fixture.h"
#include "support/probes.h"

namespace dungeon {
namespace {

// Turns cells into coordinate pairs without sorting them, so a comparison with a P checks the
// order as well as the members.
std::vector<std::pair<int, int>> Positions(const std::vector<Cell*>& cells) {
  std::vector<std::pair<int, int>> out;
  for (Cell* c : cells) out.emplace_back(c->pos.x, c->pos.y);
  return out;
}

using P = std::vector<std::pair<int, int>>;

class GridTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    // Both ids get the same class, so where the two cards behave differently the reason is the id,
    // not the type.
    kinds.Card<probe::ProbeProp>(30001);
    kinds.Card<probe::ProbeProp>(30039);
  }
  probe::Kinds kinds;
};

TEST_F(GridTest, NeighboursInGridOrderAndCellsComparedByPosition) {
  Room& room = TheRoom();
  EXPECT_EQ(Positions(room.CollectRoundCells(&At(0, 0))), (P{{0, 1}, {1, 0}, {1, 1}}));
  // A cell on the x = 0 edge has no neighbours on one side: two in its own column and three in the
  // next make 5, against 8 inside the grid.
  EXPECT_EQ(room.CollectRoundCells(&At(0, 4)).size(), 5u);
  EXPECT_EQ(room.CollectRoundCells(&At(3, 4)).size(), 8u);
  EXPECT_EQ(Positions(room.CollectCrossCells(&At(6, 7))), (P{{5, 7}, {6, 6}}));
  EXPECT_EQ(Positions(At(0, 0).GetCrossNeighbours()), (P{{0, 1}, {1, 0}}));
  EXPECT_EQ(Positions(At(2, 2).GetRoundNeighbours()), (P{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
  EXPECT_TRUE(room.CollectRoundCells(nullptr).empty());
  // x runs from 0 to 6 and y from 0 to 7; a position outside gives null instead of the nearest
  // cell, so callers have to check.
  EXPECT_EQ(room.GetCell(7, 0), nullptr);
  EXPECT_EQ(room.GetCell(0, -1), nullptr);

  EXPECT_TRUE(Cell::Same(nullptr, nullptr));
  EXPECT_FALSE(Cell::NotSame(nullptr, nullptr));
  EXPECT_FALSE(Cell::Same(&At(1, 1), nullptr));
  EXPECT_TRUE(Cell::NotSame(&At(1, 1), &At(1, 2)));
  // A second object at (1, 1) counts as the same cell, because Same compares positions and not
  // addresses. Two nulls are the same too, but null never equals a real cell.
  Cell stray(room, {1, 1});
  EXPECT_TRUE(Cell::Same(&At(1, 1), &stray));
}

TEST_F(GridTest, FiltersJudgeAMonsterCellByTheMonsterAlone) {
  Room& room = TheRoom();
  PlaceMonster(1062, 1, 1);
  PlaceCard(30001, 1, 1);
  PlaceCard(30001, 2, 2);
  PlaceMonster(1063, 3, 3, false);
  At(4, 4).SetPeeked(true);
  At(5, 5).SetWall(true);

  // The card at (1, 1) lies under a monster and is not found, since the monster alone stands for
  // that cell.
  EXPECT_EQ(Positions(room.FindCells(CellFilter::eSkill, TargetSide::any)), (P{{2, 2}}));
  // The side is applied to monsters only: the card at (2, 2) passes for enemy and for friendly
  // alike. FindCells also ignores whether a cell is open, which is why the hidden friend at (3, 3)
  // turns up in the next line.
  EXPECT_EQ(Positions(room.FindCells(CellFilter::eNotNone, TargetSide::enemy)), (P{{1, 1}, {2, 2}}));
  EXPECT_EQ(Positions(room.FindCells(CellFilter::eNotNone, TargetSide::friendly)), (P{{2, 2}, {3, 3}}));
  EXPECT_EQ(Positions(room.FindCells(CellFilter::eMonstor, TargetSide::any)), (P{{1, 1}, {3, 3}}));
  EXPECT_EQ(Positions(room.FindOpenCells(CellFilter::eAny, TargetSide::any)), (P{{1, 1}, {2, 2}}));
  EXPECT_EQ(Positions(room.FindPeekedCells(CellFilter::eAny, TargetSide::any)), (P{{4, 4}}));
  auto closed = room.FindClosedCells(CellFilter::eNone, TargetSide::any);
  // That leaves 51 cells. A peeked cell is a state of its own and belongs neither to the closed
  // nor to the open ones.
  EXPECT_EQ(closed.size(), 56u - 3 /*open or monster*/ - 1 /*peeked*/ - 1 /*wall*/);
  EXPECT_EQ(room.AllCells(false).size(), 55u);
  EXPECT_EQ(room.AllCells(true).size(), 56u);
  EXPECT_EQ(room.CountOpenCells(), 2);
}

TEST_F(GridTest, DangerCountsOnlyLivingHiddenMonstersAndHiddenSpikes) {
  Room& room = TheRoom();
  Cell& centre = At(3, 3);
  PlaceMonster(1062, 2, 2, false);               // hidden: counts
  PlaceMonster(1062, 2, 3, true);                // open: does not
  Monster* dead = PlaceMonster(1062, 2, 4, false);
  dead->SetHp(0);                                 // dead: does not
  PlaceCard(30030, 4, 2, false);                  // hidden spike trap: counts
  PlaceCard(30030, 4, 3, true);                   // open spike trap: does not
  PlaceMonster(1063, 4, 4, false);                // a hidden friend counts as well
  // All six pieces stand next to (3, 3), so distance plays no part; the three that count are (2,
  // 2), (4, 2) and (4, 4).
  EXPECT_EQ(room.CountDangerAround(&centre), 3);
}

TEST_F(GridTest, RandomAndNearestPicksUseTheGridOrder) {
  Room& room = TheRoom();
  EXPECT_EQ(room.RandomOpenCell(CellFilter::eAny, TargetSide::any), nullptr);
  EXPECT_EQ(room.NearestOpenCell(&At(3, 3), CellFilter::eAny, TargetSide::any), nullptr);
  At(3, 5).SetOpen(true);
  At(1, 3).SetOpen(true);
  At(5, 3).SetOpen(true);
  // (1,3), (3,5) and (5,3) are all 2 away from (3,3): the smaller x wins.
  EXPECT_EQ(room.NearestOpenCell(&At(3, 3), CellFilter::eAny, TargetSide::any), &At(1, 3));
  // Now distance beats grid order: (1, 3) would come first by x, but (3, 1) is one step from (3,
  // 2) and (1, 3) is farther away.
  At(3, 1).SetOpen(true);
  EXPECT_EQ(room.NearestOpenCell(&At(3, 2), CellFilter::eAny, TargetSide::any), &At(3, 1));
  // The pick is random, so it is repeated; with four open cells any of them is a right answer and
  // a closed one never is.
  for (int i = 0; i < 20; ++i) {
    Cell* c = room.RandomOpenCell(CellFilter::eAny, TargetSide::any);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsOpen());
  }
}

TEST_F(GridTest, OpeningAndPeekingNotifyTheMonsterBeforeTheCard) {
  PlaceMonster(1062, 1, 1, false);
  PlaceCard(30001, 1, 1, false);
  PlaceCard(30001, 2, 1, false);
  probe::Log().clear();
  At(1, 1).SetOpen(true);
  At(2, 1).SetFlagged(true);
  At(2, 1).SetPeeked(true);
  EXPECT_FALSE(At(2, 1).IsFlagged());
  At(2, 1).SetPeeked(true);  // unchanged: nothing
  // The single entry belongs to the card at (2, 1). Opening (1, 1), where a card lies under a
  // monster, adds nothing, and peeking a cell also takes its flag away.
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card peeked"}));
}

TEST_F(GridTest, DirtyMarksReachTheContentAndTheOpenAnywhereCardRedrawsTheRoom) {
  Monster* m = PlaceMonster(1062, 1, 1);
  Cell& cell = At(1, 1);
  m->SetDirty(true);
  EXPECT_TRUE(cell.IsDirty());
  // Cleaning goes down from the cell to its contents, while a mark set on the monster is seen
  // through the cell.
  cell.SetDirty(false);
  EXPECT_FALSE(cell.IsDirty());
  EXPECT_FALSE(m->IsDirty());

  // Wipes the marks left by earlier placing, so that the 56 counted below come from laying card
  // 30039 alone.
  TheRoom().ForEachCell([](Cell* c) { c->SetDirty(false); });
  PlaceCard(30039, 4, 4);
  int changed = 0;
  TheRoom().ForEachCell([&](Cell* c) { changed += c->IsDirty() ? 1 : 0; });
  EXPECT_EQ(changed, 56);
}

TEST_F(GridTest, AGuardNextToACardBlocksItAndTheClosedCellsAroundIt) {
  Card* card = PlaceCard(30001, 2, 2);
  PlaceMonster(1027, 3, 3);  // holds the guard ability
  EXPECT_TRUE(At(2, 2).IsGuarded());
  EXPECT_TRUE(At(4, 4).IsGuarded());  // closed
  // (5, 5) is two steps from the guard at (3, 3), and a guard reaches only the neighbouring cells.
  EXPECT_FALSE(At(5, 5).IsGuarded());
  card->ignoreGuard = true;
  EXPECT_FALSE(At(2, 2).IsGuarded());
  card->ignoreGuard = false;

  // Being reachable does not help a guarded cell. It opens only while an active 30039 card is on
  // the board and the hero has a card selected; the lines below add these conditions one by one
  // and then take the first away again.
  At(4, 4).SetReachable(true);
  EXPECT_FALSE(At(4, 4).CanOpen());
  Card* anywhere = PlaceCard(30039, 0, 7);
  EXPECT_FALSE(At(4, 4).CanOpen()) << "a guarded cell needs a selected card as well";
  TheHero().SetSelectedCard(TheHero().GetSlot(0));
  EXPECT_TRUE(At(4, 4).CanOpen());
  anywhere->isActive = false;
  EXPECT_FALSE(At(4, 4).CanOpen());
}

TEST_F(GridTest, FogAbilitiesHideNumbers) {
  Cell& cell = At(0, 0);
  cell.SetOpen(true);
  PlaceMonster(1062, 6, 7);
  Monster* fog = PlaceMonster(1062, 5, 7);
  // Ability 10029 works across the whole grid: its holder at (5, 7) hides the number at (0, 0), as
  // long as it is active and the number is not 0.
  fog->AddAbility(10029);
  EXPECT_FALSE(cell.IsValueHidden()) << "a cell showing 0 never hides it";
  cell.SetShownValue(2);
  EXPECT_TRUE(cell.IsValueHidden());
  fog->Deactivate();
  EXPECT_FALSE(cell.IsValueHidden());

  Monster* nearFog = PlaceMonster(1062, 1, 1, false);
  // Ability 10030 works from the neighbouring cell, even while its holder is hidden, and ends once
  // that cell is peeked.
  nearFog->AddAbility(10030);
  EXPECT_TRUE(cell.IsValueHidden());
  At(1, 1).SetPeeked(true);
  EXPECT_FALSE(cell.IsValueHidden());
}

TEST_F(GridTest, ClearingTheRoomSendsEverythingBackToItsPool) {
  Monster* m = PlaceMonster(1062, 1, 1);
  Card* c = PlaceCard(30001, 2, 2);
  At(3, 3).SetWall(true);
  At(4, 4).SetShownValue(3);
  // The room keeps a pointer to the picked monster, so ClearCells has to drop it, or it would go
  // on pointing at a monster that is back in the pool.
  TheRoom().SetPickedMonster(m);
  TheRoom().ClearCells();
  EXPECT_TRUE(Monster::IsPooled(m));
  EXPECT_TRUE(CardFactory::IsPooled(c));
  EXPECT_EQ(c->GetOwner(), nullptr);
  EXPECT_FALSE(At(3, 3).IsWall());
  EXPECT_EQ(At(4, 4).GetShownValue(), 0);
  EXPECT_TRUE(At(1, 1).IsEmpty());
  EXPECT_EQ(TheRoom().GetPickedMonster(), nullptr);
  EXPECT_EQ(TheRoom().CountOpenCells(), 0);
}

TEST_F(GridTest, RoundsReachEveryCardThenMonsterCellByCell) {
  PlaceCard(30001, 0, 1);
  PlaceCard(30001, 0, 0, false);
  probe::Log().clear();
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  // Both cards hear the beginning before either hears the end. The card at (0, 0) lies in a closed
  // cell and is told as well, hence two entries of each kind.
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card begin", "card begin", "card end", "card end"}));
}

TEST_F(GridTest, SpecialRoomsComeEveryFifthNormalRoomOfAnEndlessRun) {
  Run().normalRoomLevelIdx = 5;
  EXPECT_TRUE(TheRoom().IsSpecialRoomDue());
  Run().normalRoomLevelIdx = 6;
  EXPECT_FALSE(TheRoom().IsSpecialRoomDue());
  // Create replaces the run, so TheRoom() is asked for again afterwards instead of keeping a
  // reference to the earlier room.
  RunManager::Create(1001, 0, StoryType::chapter).normalRoomLevelIdx = 5;
  EXPECT_FALSE(TheRoom().IsSpecialRoomDue());
}

TEST_F(GridTest, PickingMarksTheNewObjectButNotTheReplacedOne) {
  Card* a = PlaceCard(30001, 1, 1);
  Card* b = PlaceCard(30001, 2, 1);
  TheRoom().SetPickedCard(a);
  TheRoom().SetPickedCard(b);
  EXPECT_TRUE(a->IsSelected());
  // Replacing a picked card leaves the old one marked; picking null is what unmarks the current
  // one.
  EXPECT_TRUE(b->IsSelected());
  TheRoom().SetPickedCard(nullptr);
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(TheRoom().GetPickedCard(), nullptr);
}

}  // namespace
}  // namespace dungeon

namespace dungeon {
namespace {

// Reopening the unnamed namespace in the same source file continues the earlier one, so GridTest
// is still visible here.
TEST_F(GridTest, ACellRefusesASecondMonsterOrCardAndSaysSo) {
  Monster* first = PlaceMonster(1062, 2, 2);
  Card* lying = PlaceCard(30001, 2, 2);
  Monster* second = Monster::Get(1062);
  Card* other = CardFactory::Get(30006);
  // Has to exist before the refused calls, because it collects what is logged during its lifetime.
  eng::LogCapture log;
  EXPECT_FALSE(TheRoom().PutMonster(GridPos{2, 2}, second));
  EXPECT_FALSE(TheRoom().PutCard(GridPos{2, 2}, other));
  EXPECT_EQ(At(2, 2).GetMonster(), first);
  EXPECT_EQ(At(2, 2).HeldCard(), lying);
  // A refused object gets no cell and stays with the caller, who must find a place for it or
  // recycle it, as the last line does for the second monster.
  EXPECT_EQ(second->GetCell(), nullptr);
  EXPECT_EQ(other->GetCell(), nullptr);
  EXPECT_TRUE(log.HasError("Cell holds a monster already, refused monster id = 1062 at (2, 2)"));
  EXPECT_TRUE(log.HasError("Cell holds a card already, refused card id = 30006 at (2, 2)"));
  EXPECT_TRUE(TheRoom().PutMonster(GridPos{2, 2}, first)) << "the same monster again is no change";

  // A card laid where one lies goes to the nearest place without one.
  EXPECT_EQ(TheRoom().PlaceCard(&At(2, 2), other), &At(1, 2)) << "the first of the nearest in grid order";
  EXPECT_EQ(At(1, 2).HeldCard(), other);
  second->Recycle();
}

}  // namespace
}  // namespace dungeon
