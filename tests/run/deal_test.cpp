/*
 * Plays the start of a room: building it, the touch that deals its contents, and the boss that
 * comes once the steps run out. SetUp starts a run, then each test changes the room or the run
 * directly, mostly lets time pass with Frame or Advance, and reads the outcome from the cells and
 * from what scene, effects and platform recorded. BuildRoom has to come before StartDeal. The boss
 * tests reach the summons either by ending a round with no steps left or by calling SummonStepBoss
 * themselves.
 */
#include <cmath>

#include "shell/ui_tools.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class DealTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun(1001, 2);
  }
  // Takes a plain function pointer, so the lambda passed in must capture nothing. It counts cells,
  // not objects: a cell with both a monster and a card adds 1 to Monsters() and 1 to Cards(),
  // while a card carried by a monster is missing from Cards().
  int Count(bool (*test)(Cell*)) {
    int n = 0;
    TheRoom().ForEachCell([&](Cell* c) { n += test(c) ? 1 : 0; });
    return n;
  }
  int Monsters() {
    return Count([](Cell* c) { return c->GetMonster() != nullptr; });
  }
  int Cards() {
    return Count([](Cell* c) { return c->HeldCard() != nullptr; });
  }
};

TEST_F(DealTest, AGeneratedRoomStartsOpenWithItsContentsWaitingForTheDeal) {
  Room& room = TheRoom();
  room.BuildRoom();
  const CheckpointRow& cfg = room.cfg;
  EXPECT_TRUE(room.IsDealPending());
  EXPECT_EQ(room.CountOpenCells(), 56);
  int entry = room.CountEntryPositions();
  EXPECT_TRUE(entry == 4 || entry == 6) << entry;
  for (GridPos p : room.entryPositions) EXPECT_TRUE(At(p.x, p.y).IsEmpty());
  // Entry cells are kept out of freeCells, which leaves 52 cells for 4 entries and 50 for 6.
  EXPECT_EQ(room.freeCells.size(), static_cast<std::size_t>(56 - entry));

  int monsters = Monsters();
  EXPECT_EQ(static_cast<std::size_t>(monsters), room.monsters.size());
  // monsterNum is a per mille surcharge, and the largest count is one below monsterCount.end().
  // With an end of 6 and a surcharge of 200 the limit is ceil(5 * 1.2) = 6.
  double more = 1 + Run().difficulty.monsterNum / 1000.0;
  EXPECT_GE(monsters, 1);
  EXPECT_LE(monsters, static_cast<int>(std::ceil((cfg.monsterCount.end() - 1) * more)));
  for (Monster* m : room.monsters) {
    EXPECT_FALSE(m->isActive) << "monsters sleep until the deal";
    bool listed = std::find(cfg.monsters.begin(), cfg.monsters.end(), m->id) != cfg.monsters.end();
    EXPECT_TRUE(listed) << m->id;
  }
  EXPECT_EQ(static_cast<std::size_t>(Cards()), room.roomCards.size());
  Cell* door = room.FindDoorCell();
  ASSERT_NE(door, nullptr);
  std::vector<int> doorValues = door->HeldCard()->Row().values;
  // A door row with fewer than two values asks for no keys.
  int keys = doorValues.size() > 1 ? doorValues[1] : 0;
  int placed = 0;
  // A key may lie on a cell or be carried by a monster, so both places are searched and one cell
  // can add 2.
  room.ForEachCell([&](Cell* c) {
    placed += c->HeldCard() && c->HeldCard()->ConfigId() == UiTools::kKeyCard ? 1 : 0;
    if (Monster* m = c->GetMonster())
      placed += m->GetCarriedCard() && m->GetCarriedCard()->ConfigId() == UiTools::kKeyCard ? 1 : 0;
  });
  EXPECT_GE(placed, keys);
  EXPECT_EQ(scene.roomBegins, 1);
  EXPECT_EQ(game.roomBegins, 1);
  EXPECT_EQ(services.entered, (std::vector<std::vector<int>>{{2, 1, 1001}}));
  EXPECT_EQ(services.scores, (std::vector<std::vector<int>>{{2, 1}}));
}

TEST_F(DealTest, TheFirstTouchCoversTheRoomRingByRingAndDealsItsContents) {
  Room& room = TheRoom();
  room.BuildRoom();
  // The wall is set by hand and also entered in wallCells, so that the deal meets one; the count
  // of 1 further down shows that it outlives the deal.
  Cell* wall = room.freeCells.front();
  wall->SetWall(true);
  room.wallCells.push_back(wall);
  int monsters = Monsters();
  int cards = Cards();
  std::vector<GridPos> entry = room.entryPositions;

  room.StartDeal();
  EXPECT_FALSE(room.IsDealPending());
  EXPECT_FALSE(platform.sceneTouch);
  room.StartDeal();  // a second touch does nothing
  // Plays() is a running total, so the growth within one frame is the size of one ring. The sizes
  // 8, 22, 14, 10 and 2 add up to 56: each cell is covered once, the wall included.
  std::vector<int> rings;
  int covered = 0;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Frame();
    int now = effects.Plays("Effect/prefabe/FX_Com_DustRe.prefab");
    if (now != covered) rings.push_back(now - covered);
    covered = now;
  }
  EXPECT_EQ(rings, (std::vector<int>{8, 22, 14, 10, 2}));
  EXPECT_TRUE(room.coverDone);
  EXPECT_TRUE(platform.sceneTouch);
  EXPECT_EQ(Monsters(), monsters);
  EXPECT_EQ(Cards(), cards);
  // The deal closes the room again except for the entry cells, although it was fully open after
  // BuildRoom.
  EXPECT_EQ(room.CountOpenCells(), static_cast<int>(entry.size()));
  for (GridPos p : entry) EXPECT_TRUE(At(p.x, p.y).IsOpen());
  room.ForEachCell([](Cell* c) {
    if (Monster* m = c->GetMonster()) {
      EXPECT_TRUE(m->isActive);
    }
  });
  EXPECT_EQ(Count([](Cell* c) { return c->IsWall(); }), 1);
  EXPECT_TRUE(room.monsters.empty());
  EXPECT_TRUE(room.roomCards.empty());
}

TEST_F(DealTest, ClearingTheRoomDuringTheDealStopsIt) {
  Room& room = TheRoom();
  room.BuildRoom();
  room.StartDeal();
  Advance(0.7f);
  room.ClearCells();
  // Long enough for the remaining rings to have come; a step still running after ClearCells would
  // put contents back into the emptied cells.
  Advance(3);
  EXPECT_EQ(Monsters(), 0);
  EXPECT_EQ(Cards(), 0);
  EXPECT_EQ(room.CountOpenCells(), 0);
}

TEST_F(DealTest, TheStepBossComesOnceWhenTheStepsRunOutAndTheRoundWaitsForItsLanding) {
  Room& room = TheRoom();
  PlaceMonster(1062, 0, 0);
  // Spending exactly the steps that are left brings the counter to zero, the condition for the
  // boss at the round end.
  Run().SpendSteps(Run().steps.GetValue());
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_TRUE(Run().bossPresent);
  EXPECT_EQ(Run().bossTimes, 1);
  Advance(1.1f);
  Cell* bossCell = nullptr;
  room.ForEachCell([&](Cell* c) {
    if (c->GetMonster() && c->GetMonster()->id == UiTools::kDoorMonster) bossCell = c;
  });
  ASSERT_NE(bossCell, nullptr);
  EXPECT_TRUE(bossCell->IsOpen());
  EXPECT_GE(Run().WaitCount(), 1) << "the landing effect holds the round";
  Advance(0.6f);
  EXPECT_EQ(Run().WaitCount(), 0);

  Run().StartRound();
  Run().SetRoundEnding(true);
  Advance(1.5f);
  EXPECT_EQ(Run().bossTimes, 1) << "no second boss while the first is there";
}

TEST_F(DealTest, AStepBossWhoseCellWasTakenOnItsWayLandsInTheNearestFreeCell) {
  Room& room = TheRoom();
  At(0, 0).SetOpen(true);  // the only open empty cell: the boss comes there
  // bossPresent is set by the call itself, before the boss has landed. That gap lets the next line
  // put another monster into the chosen cell.
  room.SummonStepBoss();
  ASSERT_TRUE(Run().bossPresent);
  Monster* first = PlaceMonster(1062, 0, 0);
  Advance(1.2f);
  EXPECT_EQ(At(0, 0).GetMonster(), first);
  Monster* boss = nullptr;
  room.ForEachCell([&](Cell* c) {
    if (c->GetMonster() && c->GetMonster()->id == UiTools::kDoorMonster) boss = c->GetMonster();
  });
  ASSERT_NE(boss, nullptr);
  // The link must hold in both directions after the detour: the boss names its cell, and that cell
  // names the boss.
  EXPECT_EQ(boss->GetCell()->GetMonster(), boss);
  EXPECT_TRUE(boss->GetCell()->IsOpen()) << "the boss came into sight";
  EXPECT_EQ(WrongNumbers(), "");
  EXPECT_TRUE(room.movingMonsters.empty());
}

TEST_F(DealTest, AStepBossInARoomWithoutAnEmptyCellNeverTakesTheWayOut) {
  Room& room = TheRoom();
  for (int wayOut : {UiTools::kExitCard, UiTools::kDoorCard30024}) {
    SCOPED_TRACE(wayOut);
    room.ClearCells();
    // Without this reset the second pass would start with the flag of the first, and the check
    // after the summons would prove nothing.
    Run().bossPresent = false;
    Card* card = PlaceCard(wayOut, 3, 3);  // the only card in sight, every other cell a hidden monster
    room.ForEachCell([&](Cell* c) {
      if (c->IsEmpty()) PlaceMonster(1062, c->pos.x, c->pos.y, false);
    });
    room.SummonStepBoss();
    EXPECT_TRUE(Run().bossPresent);
    EXPECT_EQ(At(3, 3).HeldCard(), card);
    EXPECT_FALSE(CardFactory::IsPooled(card));
  }
}

TEST_F(DealTest, NoBossComesWhenNoCellCanTakeIt) {
  Room& room = TheRoom();
  // Open cells alone are not enough for a boss: here all of them are occupied, so neither the flag
  // nor the counter may change.
  room.ForEachCell([&](Cell* c) { PlaceMonster(1063, c->pos.x, c->pos.y); });
  Run().SpendSteps(Run().steps.GetValue());
  room.SummonStepBoss();
  EXPECT_FALSE(Run().bossPresent);
  EXPECT_EQ(Run().bossTimes, 0);
}

TEST_F(DealTest, ANewPlayerGetsTheFirstMapWithFifteenSteps) {
  // Must be set before BuildRoom, which picks the map by it. The first map lies open at once, with
  // no deal pending.
  PlayerProfile::GetInstance().SetNewPlayer(true);
  Room& room = TheRoom();
  room.BuildRoom();
  EXPECT_FALSE(room.IsDealPending());
  EXPECT_EQ(Run().steps.GetValue(), 15);
  EXPECT_EQ(Run().steps.GetMax(), 15);
  EXPECT_GT(room.CountOpenCells(), 0);
  EXPECT_GT(Monsters(), 0);
}

TEST_F(DealTest, TheRoomStartTellsTheHeroAndTheEnemies) {
  Hero& hero = TheHero();
  hero.SetHp(hero.GetMaxHp() - 4);
  // Zeroed so that the equality below can come from StartRoom alone; the value taken over is the
  // current hit points, 4 below the maximum.
  hero.regainHp = 0;
  TheRoom().StartRoom();
  EXPECT_EQ(hero.regainHp, hero.GetHp());
}

}  // namespace
}  // namespace dungeon
