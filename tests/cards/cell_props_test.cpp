/*
 * Uses props that act on their own cell, the hero or the whole room, so most tests call Use
 * without a target. Each one lays a card, uses it, lets time pass where something flies or waits,
 * and then checks what the prop's cell holds: nothing, the same prop or a replacement. Where
 * chance decides, the tests reseed the shared generator and try many seeds. ClearCells between
 * rounds keeps one attempt from affecting the next.
 */
#include <algorithm>
#include <set>

#include "prop_fixture.h"
#include "cards/props/cell_props.h"
#include "cards/props/spawn_props.h"
#include "engine/core/random.h"
#include "run/monster.h"

namespace dungeon {
namespace {

using CellPropTest = PropRoomTest;

// The kinds that are spent by one use leave their cell empty.
TEST_F(CellPropTest, OneUsePropsLeavePlay) {
  for (int id : {30040, 30044, 30048, 30049, 30077}) {
    SCOPED_TRACE(id);
    TheHero().AddBuff(1001, nullptr);  // the cleanser asks for a debuff
    Card* prop = Lay(id, 2, 2);
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->Use());
    EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
    EXPECT_TRUE(CardFactory::IsPooled(prop));
  }
}

TEST_F(CellPropTest, TheMaxHpPotionRaisesBothHitPointFigures) {
  int max = TheHero().GetMaxHp();
  // Starting 3 below the maximum tells a raise from a full heal. With a maximum of 10 and a raise
  // of 2 the hero must end at 9 of 12.
  TheHero().SetHp(max - 3);
  ASSERT_TRUE(Lay(30040, 1, 1)->Use());
  EXPECT_EQ(TheHero().GetMaxHp(), max + Value(30040, 0));
  EXPECT_EQ(TheHero().GetHp(), max - 3 + Value(30040, 0));
}

TEST_F(CellPropTest, TheCleanserIsRefusedWithoutADebuffAndTakesThemAllOff) {
  Card* prop = Lay(30044, 1, 1);
  // Asking with false shows no tip, while the refused Use below does. A refused prop also has to
  // stay in its cell.
  EXPECT_FALSE(prop->CanUse(nullptr, false));
  EXPECT_EQ(LastTip(), "");
  EXPECT_FALSE(prop->Use());
  EXPECT_EQ(LastTip(), Text(70083));
  EXPECT_EQ(At(1, 1).HeldCard(), prop);
  TheHero().AddBuff(1001, nullptr);
  ASSERT_TRUE(TheHero().HasDebuff());
  ASSERT_TRUE(prop->Use());
  EXPECT_FALSE(TheHero().HasDebuff());
}

TEST_F(CellPropTest, TheBuffPropGivesItsBuffToTheHero) {
  int buff = Value(30048, 0);
  ASSERT_TRUE(Lay(30048, 1, 1)->Use());
  EXPECT_NE(TheHero().GetBuff(buff), nullptr);
}

TEST_F(CellPropTest, TheRandomCardBecomesOneOfItsCards) {
  const std::vector<int>& ids = SkillTable::GetById(30052).values;
  ASSERT_TRUE(Lay(30052, 3, 3)->Use());
  Card* next = At(3, 3).HeldCard();
  ASSERT_NE(next, nullptr);
  // Which card comes out is random, so the test asks only that its id is on the row's list.
  EXPECT_NE(std::find(ids.begin(), ids.end(), next->ConfigId()), ids.end());
}

TEST_F(CellPropTest, TheOpeningObstacleMakesItsClosedNeighboursReachable) {
  Card* prop = Lay(30056, 3, 3);
  ASSERT_TRUE(prop->Use());
  for (GridPos p : {GridPos{2, 3}, GridPos{4, 3}, GridPos{3, 2}, GridPos{3, 4}})
    EXPECT_TRUE(At(p.x, p.y).IsReachable()) << p.x << "," << p.y;
  Card* left = At(3, 3).HeldCard();
  // The obstacle may leave a card behind or nothing. Both outcomes pass, but a card left there
  // must be the one the row names.
  if (left) {
    EXPECT_EQ(left->ConfigId(), Value(30056, 1));
  }
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(CellPropTest, TheStrikerHitsEveryEnemyInSightOrMarkedAndStays) {
  Monster* seen = PlaceMonster(1062, 1, 1);
  Monster* marked = PlaceMonster(1062, 5, 5, false);
  At(5, 5).SetPeeked(true);
  Monster* hidden = PlaceMonster(1062, 6, 6, false);
  // The three monsters are of one kind and start with equal hit points, so one figure serves for
  // all of them.
  int hp = seen->GetHp();
  Card* prop = Lay(30061, 3, 3);
  ASSERT_TRUE(prop->Use());
  EXPECT_EQ(seen->GetHp(), hp - 1);
  EXPECT_EQ(marked->GetHp(), hp - 1);
  EXPECT_EQ(hidden->GetHp(), hp);
  EXPECT_EQ(At(3, 3).HeldCard(), prop);
}

TEST_F(CellPropTest, TheSpawnerNeedsAnEmptyOpenedCellAndFillsIt) {
  Card* prop = Lay(30078, 3, 3);
  // The prop fills its own cell and no other is open yet, so there is no place for a new card.
  EXPECT_FALSE(prop->Use());
  EXPECT_EQ(LastTip(), Text(70032));
  Opened(4, 3);
  ASSERT_TRUE(prop->Use());
  Advance(2);
  Card* made = At(4, 3).HeldCard();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ConfigId(), Value(30078, 1));
}

TEST_F(CellPropTest, TheHiddenTrapHurtsTheHeroAndMayKillIt) {
  Card* trap = Lay(30079, 3, 3, false);
  EXPECT_FALSE(trap->IsUsable());
  int hp = TheHero().GetHp();
  // The trap isn't usable by the player, so the test calls DoUse directly instead of going through
  // Use.
  trap->DoUse();
  EXPECT_EQ(TheHero().GetHp(), hp - Value(30079, 0));
  EXPECT_EQ(At(3, 3).HeldCard(), trap);
  // Hit points equal to the damage are the edge case: they drop to exactly 0, which counts as
  // dead.
  TheHero().SetHp(Value(30079, 0));
  trap->DoUse();
  EXPECT_TRUE(TheHero().IsDead());
}

// ---------------------------------------------------------------- obstacles and spawners

TEST_F(CellPropTest, AnOpenedStoneHeapKeepsTheWayShutUnlessAnotherOpenedCellLeadsThere) {
  Opened(2, 3);  // the way the heap was reached
  Opened(5, 3);  // beside (4, 3) only
  Lay(30055, 3, 3, false);
  TheRoom().OpenCell(&At(3, 3), false, false);
  // The heap is the only opened neighbour of (3, 2) and (3, 4), and it passes no way on. (4, 3)
  // also touches the opened (5, 3), so it can still be reached.
  EXPECT_FALSE(At(3, 2).IsReachable());
  EXPECT_FALSE(At(3, 4).IsReachable());
  EXPECT_TRUE(At(4, 3).IsReachable());
}

TEST_F(CellPropTest, AUsedStoneHeapLeavesItsCardAndMaySendTheBonusToTheNearestEmptyCell) {
  // A set of bools holds two entries only if both outcomes turned up over the 40 seeds.
  std::set<bool> seen;
  for (int seed = 1; seed <= 40; ++seed) {
    TheRoom().ClearCells();
    Opened(6, 7);
    Card* heap = Lay(30055, 3, 3);
    // Seeding comes right before the use, so random draws made while setting up the room can't
    // shift the outcome.
    eng::GameRandom().Seed(seed);
    ASSERT_TRUE(heap->Use());
    Advance(0.5f);
    ASSERT_NE(At(3, 3).HeldCard(), nullptr);
    EXPECT_EQ(At(3, 3).HeldCard()->ConfigId(), Value(30055, 0));
    Card* bonus = At(6, 7).HeldCard();
    seen.insert(bonus != nullptr);
    if (bonus) {
      EXPECT_EQ(bonus->ConfigId(), Value(30055, 2));
      EXPECT_FALSE(At(6, 7).IsContentHidden());
    }
  }
  EXPECT_EQ(seen.size(), 2u) << "the chance both passed and failed";
}

// The gift of the charged scroll and the bonus of the stone heap fly to the only free opened cell as card
// icons; where they land, one dust cloud rises with its sound.
TEST_F(CellPropTest, ACardFlownToACellRaisesOneDustCloudWithItsSoundWhereItLands) {
  const std::string dust = "Effect/prefabe/FX_Com_Dust.prefab";
  effects.handsOutPictures = true;
  for (int id : {30036, 30055}) {
    SCOPED_TRACE(id);
    Card* flown = nullptr;
    for (int seed = 1; seed <= 60 && !flown; ++seed) {
      TheRoom().ClearCells();
      Cell& to = Opened(6, 7);
      Card* prop = Lay(id, 3, 3);
      eng::GameRandom().Seed(seed);
      // Plays add up over the seeds and both ids, so the landing is measured against the count
      // taken just before this use.
      int before = effects.PlaysAt(dust, to.GetWorldPos(), true);
      ASSERT_TRUE(prop->Use());
      Advance(1.5f);
      flown = to.HeldCard();
      // The chance failed for this seed; the loop goes on until a card has flown or 60 seeds are
      // used up.
      if (!flown) continue;
      EXPECT_FALSE(to.IsContentHidden());
      EXPECT_EQ(effects.PlaysAt(dust, to.GetWorldPos(), true), before + 1);
    }
    EXPECT_NE(flown, nullptr) << "the chance never passed";
  }
}

TEST_F(CellPropTest, TheLimitedSpawnerSpendsItsUsesAndFillsItsOwnCellWhenNoneIsFree) {
  int uses = Value(30071, 0);
  // With a single use the first call would already spend the prop, and the checks on a surviving
  // spawner would fail.
  ASSERT_GE(uses, 2);
  const std::vector<int>& ids = ArgsAt(SkillTable::GetById(30071), 0);
  auto* prop = Lay<LimitedCardSpawner>(30071, 3, 3);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->UsesLeft(), uses);
  Opened(1, 1);
  ASSERT_TRUE(prop->Use());
  EXPECT_EQ(prop->UsesLeft(), uses - 1);
  // The new card needs time to arrive; the use itself has already been counted.
  Advance(3);
  ASSERT_NE(At(1, 1).HeldCard(), nullptr);
  EXPECT_NE(std::find(ids.begin(), ids.end(), At(1, 1).HeldCard()->ConfigId()), ids.end());
  EXPECT_FALSE(At(3, 3).IsContentHidden());
  EXPECT_EQ(At(3, 3).HeldCard(), prop);
  ASSERT_TRUE(prop->Use());  // no empty opened cell is left: spent now, its own cell gets the card
  EXPECT_TRUE(CardFactory::IsPooled(prop));
  Advance(3);
  ASSERT_NE(At(3, 3).HeldCard(), nullptr);
  EXPECT_NE(std::find(ids.begin(), ids.end(), At(3, 3).HeldCard()->ConfigId()), ids.end());
}

TEST_F(CellPropTest, TheReviveCharmShowsItsMarkerOnlyOverAnOpenedCellAndGivesARevive) {
  auto* prop = Lay<ReviveProp>(30080, 3, 3, false);
  ASSERT_NE(prop, nullptr);
  auto* marker = dynamic_cast<fake::PooledEffect*>(prop->Marker());
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->visible);
  // A mark on the closed cell is not enough to show the marker; it takes an opened cell.
  At(3, 3).SetPeeked(true);
  EXPECT_FALSE(marker->visible);
  Opened(3, 3);
  EXPECT_TRUE(marker->visible);
  ASSERT_TRUE(prop->Use());
  EXPECT_TRUE(TheHero().hasRevivePoint);
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
  // The prop lets go of its marker when it leaves play, so nothing stays drawn over the emptied
  // cell.
  EXPECT_EQ(prop->Marker(), nullptr);
}

// ---------------------------------------------------------------- the horn and the hourglass

TEST_F(CellPropTest, TheHornSendsEnemiesIntoHiddenCellsWhileAnyIsLeft) {
  // Opens all cells but the walls, so that closing (6, 7) afterwards leaves exactly one place to
  // flee to. The first monster takes it and the second has to stay.
  TheRoom().ForEachCell([](Cell* c) {
    if (!c->IsWall()) c->SetOpen(true);
  });
  At(6, 7).SetOpen(false);  // the only hidden empty cell
  Monster* first = PlaceMonster(1062, 1, 1);
  Monster* second = PlaceMonster(1062, 3, 3);
  // (5, 6) touches (6, 7) but neither monster's starting cell, so its number changes through the
  // move alone: up by one.
  int shown = At(5, 6).GetShownValue();
  ASSERT_TRUE(Lay(30063, 0, 0)->Use());
  Advance(1);
  EXPECT_EQ(At(6, 7).GetMonster(), first);
  EXPECT_EQ(At(1, 1).GetMonster(), nullptr);
  EXPECT_EQ(At(3, 3).GetMonster(), second);
  EXPECT_EQ(At(5, 6).GetShownValue(), shown + 1);
  EXPECT_FALSE(Run().IsLocked());
}

TEST_F(CellPropTest, TheHourglassSweepsCooldownsAndHoldsTheRoundUntilDone) {
  Card* a = Lay(20002, 1, 1);
  Card* b = Lay(20003, 2, 2);
  a->SetCdLeft(1);
  b->SetCdLeft(1);
  // The hold on the round is measured against this figure: one more wait while the sweep runs, and
  // back to the start when it ends.
  int waits = Run().WaitCount();
  ASSERT_TRUE(Lay(30050, 3, 3)->Use());
  // The prop is gone at once, so the sweep goes on without it in the room.
  EXPECT_EQ(At(3, 3).HeldCard(), nullptr);
  EXPECT_EQ(Run().WaitCount(), waits + 1);
  Advance(2);
  EXPECT_EQ(a->GetCdLeft(), 0);
  EXPECT_EQ(b->GetCdLeft(), 0);
  EXPECT_EQ(Run().WaitCount(), waits);
}

}  // namespace
}  // namespace dungeon
