/*
 * Uses props as a player would and checks the hero, the run, the grid and the messages shown.
 * Effects that take time follow one pattern: Use returns at once, and Advance then moves the clock
 * until the result lands. During a key's flight or a delayed slaying the run stays busy, which
 * holds the round. The effects, game, scene and ui objects record what would have been displayed,
 * so a test can count coins, gains, rooms and message boxes.
 */
#include <algorithm>
#include <set>

#include "cards/props/lock_props.h"
#include "cards/props/potion_props.h"
#include "cards/props/resource_props.h"
#include "shell/ui_tools.h"
#include "support/card_fixture.h"
#include "support/probes.h"

namespace dungeon {
namespace {

// Name under which the recorded effects count the coins made.
constexpr const char* kCoin = "Effect/prefabe/FX_UI_GoldTrail.prefab";
constexpr int kGoldAchievement = 10;  // getGoldCoin of the gold piles

int Progress(int achievement) { return PlayerProfile::GetInstance().GetAchievementProgress(achievement)[0]; }
int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }

// Seeds the game's generator so that its next per-mille roll of the chance passes (or fails).
void SeedNextRoll(int chance, bool pass) {
  // Tries seeds from 1 upwards on a separate generator until its first roll falls on the wanted
  // side, then gives that seed to the game. With chance 250, a roll of 249 passes and 250 fails.
  // Call it right before the use, since a draw in between would take the chosen roll.
  for (int seed = 1;; ++seed) {
    if ((eng::Random(seed).Range(0, 1000) < chance) == pass) {
      eng::GameRandom().Seed(seed);
      return;
    }
  }
}

class PropKindTest : public CardRunTest {
 protected:
  void TearDown() override {
    // A test may have set a special room; it is taken away before the base class tears down.
    TheRoom().special = nullptr;
    CardRunTest::TearDown();
  }
  // Starts a round and marks it as ending; the frame then lets the run carry out the end, when
  // enemies take their lures.
  void EndRound() {
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
  }
  probe::Kinds kinds;
};

// ---------------------------------------------------------------- gold, steps and experience

class HundredGold : public GoldPile {
 public:
  using GoldPile::GoldPile;

 protected:
  // A fixed amount makes the final sum and the number of coins predictable.
  void RollAmount() override { amount = 100; }
};

TEST_F(PropKindTest, AGoldPileAddsItsGoldCoinByCoinAndKeepsGoldWonMeanwhile) {
  effects.effectSeconds = 100;  // a coin goes back to its pool only when it lands
  int gold = Run().GetGold();
  kinds.Card<HundredGold>(30001);
  ASSERT_TRUE(Lay(30001, 6, 7)->Use());
  Advance(0.3f);
  // Gold won while coins are in the air must survive: from 50, the end is 50 + 7 + 100 = 157. The
  // coins therefore have to add to the current gold, not write a total worked out at the start.
  Run().SetGold(Run().GetGold() + 7);
  Advance(4);
  EXPECT_EQ(Run().GetGold(), gold + 7 + 100);
  EXPECT_EQ(effects.Made(kCoin), 30) << "at most 30 coins";

  const SkillRow& row = SkillTable::GetById(30004);
  gold = Run().GetGold();
  auto* pile = Lay<GoldPile>(30004, 6, 7);
  ASSERT_NE(pile, nullptr);
  ASSERT_TRUE(pile->Use());
  int amount = pile->GetAmount();
  EXPECT_GE(amount, row.values.at(0));
  EXPECT_LE(amount, row.values.at(1));
  // Progress is counted at the use, before the coins have landed; the 100 comes from the first
  // pile.
  EXPECT_EQ(Progress(kGoldAchievement), 100 + amount);
  EXPECT_EQ(At(6, 7).HeldCard(), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(pile));
  Advance(0.5f);
  Run().SetGold(Run().GetGold() - 5);
  Advance(4);
  EXPECT_EQ(Run().GetGold(), gold - 5 + amount);
}

TEST_F(PropKindTest, TheStepPotionAddsStepsUpToAFullCounterAndShowsTheGain) {
  int full = Run().steps.GetMax();
  Run().SpendSteps(10);
  ASSERT_TRUE(Lay(30026, 2, 2)->Use());
  // With a full counter of 50, 10 spent and a potion of 15, the sum of 55 is cut to 50.
  EXPECT_EQ(Run().steps.GetValue(), std::min(full, full - 10 + Value(30026, 0)));
  EXPECT_EQ(game.stepAdds, 1);
  EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
  Run().AddSteps(full);
  // A full counter does not refuse the potion: it is used up and the gain is shown, though the
  // counter stays the same.
  ASSERT_TRUE(Lay(30026, 2, 2)->Use());
  EXPECT_EQ(Run().steps.GetValue(), full);
  EXPECT_EQ(game.stepAdds, 2);
  EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
}

TEST_F(PropKindTest, TheLockFinderMarksTheDoorAndAddsSteps) {
  Lay(30024, 5, 6, false);
  Run().SpendSteps(10);
  int steps = Run().steps.GetValue();
  ASSERT_TRUE(Lay(30009, 1, 1)->Use());
  EXPECT_TRUE(At(5, 6).IsPeeked());
  EXPECT_EQ(Run().steps.GetValue(), steps + Value(30009, 0));
  fake::PooledEffect* mark = effects.Last(SkillTable::GetById(30009).effects.at(0));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->position, At(5, 6).GetWorldPos());
}

TEST_F(PropKindTest, ChargedExperienceShowsItsChargesAndLeavesWithTheLast) {
  int charges = Value(30008, 1);
  ASSERT_GT(charges, 1);
  auto* prop = Lay<ChargedProp>(30008, 2, 3);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->GetMaxCharges(), charges);
  for (int used = 0; used < charges; ++used) {
    EXPECT_EQ(prop->GetCharges(), charges - used);
    int exp = TheHero().GetExp().GetValue();
    ASSERT_TRUE(prop->Use());
    EXPECT_EQ(TheHero().GetExp().GetValue(), exp + Value(30008, 0));
  }
  // The last use removes the card instead of showing a new count, so 3 charges leave 2 recorded
  // uses.
  EXPECT_EQ(scene.View({2, 3}).uses.size(), static_cast<std::size_t>(charges - 1));
  EXPECT_EQ(At(2, 3).HeldCard(), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(prop));
}

TEST_F(PropKindTest, TheExpBookMaySlayAnEnemyHiddenOrInSight) {
  // The test spends one charge on a hidden enemy and one on a visible enemy, and then expects an
  // empty cell.
  ASSERT_EQ(Value(30034, 1), 2);
  auto* book = Lay<ChargedProp>(30034, 1, 1);
  Monster* hidden = PlaceMonster(1062, 5, 6, false);
  int exp = TheHero().GetExp().GetValue();
  SeedNextRoll(Value(30034, 2), true);
  ASSERT_TRUE(book->Use());
  EXPECT_GE(TheHero().GetExp().GetValue(), exp + Value(30034, 0));
  // A hidden enemy is only peeked at first; its cell opens and it dies after the delay.
  EXPECT_TRUE(At(5, 6).IsPeeked());
  Frame();
  EXPECT_TRUE(Run().IsBusy()) << "the round waits for the slaying";
  Advance(1.1f);
  EXPECT_TRUE(At(5, 6).IsOpen());
  EXPECT_TRUE(Monster::IsPooled(hidden));
  EXPECT_FALSE(Run().IsBusy());
  EXPECT_EQ(book->GetCharges(), 1);

  Monster* seen = PlaceMonster(1062, 4, 4);
  // Seeded anew, because the first use has already taken the roll chosen before.
  SeedNextRoll(Value(30034, 2), true);
  ASSERT_TRUE(book->Use());
  EXPECT_TRUE(Monster::IsPooled(seen)) << "slain at once";
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr) << "the last charge is spent";
}

// ---------------------------------------------------------------- potions and lures

TEST_F(PropKindTest, APotionHealsTheHeroAndIsRefusedAtFullHitPoints) {
  Card* potion = Lay(30006, 2, 2);
  EXPECT_FALSE(potion->CanUse(nullptr, false));
  EXPECT_EQ(LastTip(), "") << "a preview refuses silently";
  EXPECT_FALSE(potion->Use());
  EXPECT_EQ(LastTip(), Text(70025));
  EXPECT_EQ(At(2, 2).HeldCard(), potion);

  // The exact sum below needs a heal that fits into the missing 15 hit points.
  TheHero().SetHp(TheHero().GetMaxHp() - 15);
  int hp = TheHero().GetHp();
  int shown = game.bloodAdds;
  ASSERT_TRUE(potion->Use());
  EXPECT_EQ(TheHero().GetHp(), hp + Value(30006, 0));
  EXPECT_EQ(game.bloodAdds, shown + 1);
  EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
}

TEST_F(PropKindTest, AnEnemyNextToALureHealerTakesItAndHealsItself) {
  struct Case {
    int id;
    // Config id of the card left in the cell, or 0 when nothing stays.
    int remains;
  };
  for (Case c : {Case{30016, 0}, Case{30014, Value(30014, 1)}, Case{30019, 0}}) {
    TheRoom().ClearCells();
    Monster* enemy = PlaceMonster(1062, 3, 3);
    enemy->SetHp(1);
    Lay(c.id, 3, 2);
    // At 1 hit point the hero has room for a heal, so an unchanged 1 proves that the lure went to
    // the enemy alone.
    TheHero().SetHp(1);
    EndRound();
    EXPECT_EQ(enemy->GetHp(), std::min(1 + Value(c.id, 0), enemy->GetMaxHp())) << c.id;
    EXPECT_EQ(TheHero().GetHp(), 1) << c.id;
    Card* left = At(3, 2).HeldCard();
    EXPECT_EQ(left ? left->ConfigId() : 0, c.remains) << c.id;
    Advance(0.5f);
  }
  // The hero drinking one with remains leaves them too.
  ASSERT_TRUE(Lay(30015, 5, 5)->Use());
  ASSERT_NE(At(5, 5).HeldCard(), nullptr);
  EXPECT_EQ(At(5, 5).HeldCard()->ConfigId(), Value(30015, 1));
  // The base is the 1 hit point set in the last pass of the loop, which no lure has changed.
  EXPECT_EQ(TheHero().GetHp(), 1 + Value(30015, 0));
}

TEST_F(PropKindTest, TheAntidoteCuresOnlyAPoisonedHero) {
  std::vector<int> cured = SkillTable::GetById(30007).values;
  ASSERT_EQ(cured.size(), 2u);
  Card* antidote = Lay(30007, 1, 1);
  // The second cured buff alone does not count as poison, so the antidote is refused. Once
  // kBuff1001 is there too, one use clears both listed buffs.
  TheHero().AddBuff(cured[1], nullptr);
  EXPECT_FALSE(antidote->Use());
  EXPECT_EQ(LastTip(), Text(70036));
  TheHero().AddBuff(UiTools::kBuff1001, nullptr);
  ASSERT_TRUE(antidote->Use());
  for (int id : cured) EXPECT_FALSE(TheHero().HasBuff(id)) << id;
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr);
}

TEST_F(PropKindTest, TheThrownBottleOpensItsCellAndGivesItsBuffToTheMonsterThere) {
  int buff = Value(30031, 0);
  auto* bottle = Lay<ThrownBuffBottle>(30031, 1, 1);
  Monster* m = PlaceMonster(1062, 2, 1);
  Opened(2, 1);
  // Closed but reachable, so this cell is a valid target although no monster is seen there.
  At(1, 0).SetReachable(true);
  EXPECT_FALSE(bottle->CanUse(&Opened(1, 2), false)) << "an opened empty cell";
  EXPECT_FALSE(bottle->CanUse(&At(5, 5), false)) << "a closed cell the hero cannot open";
  EXPECT_TRUE(bottle->CanUse(&At(1, 0), false));
  bottle->SetTargetCell(&At(2, 1));
  ASSERT_TRUE(bottle->Use());
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr) << "the bottle flies";
  Advance(0.6f);
  EXPECT_TRUE(m->HasBuff(buff));
  EXPECT_TRUE(CardFactory::IsPooled(bottle));
  EXPECT_FALSE(bottle->CanUse(&At(2, 1), false)) << "the monster has the buff already";

  auto* second = Lay<ThrownBuffBottle>(30031, 1, 1);
  second->SetTargetCell(&At(1, 0));
  // No monster was placed here, yet the throw opens the cell and spends the bottle.
  ASSERT_TRUE(second->Use());
  Advance(0.6f);
  EXPECT_TRUE(At(1, 0).IsOpen());
  EXPECT_TRUE(CardFactory::IsPooled(second));
}

// ---------------------------------------------------------------- keys, locks, chests and the exit

TEST_F(PropKindTest, AKeyFliesIntoALockedDoorWhichTurnsIntoTheExit) {
  for (int door : {30024, 30053, 30054}) {
    TheRoom().ClearCells();
    // A door's value 0 names the card it turns into.
    ASSERT_EQ(Value(door, 0), UiTools::kExitCard) << door;
    Card* key = Lay(UiTools::kKeyCard, 1, 1);
    Card* lock = Lay(door, 3, 4);
    TheHero().SetSelectedCard(key);
    key->SetTargetCell(&At(3, 4));
    ASSERT_EQ(key->GetTargetCell(), &At(3, 4)) << door;
    ASSERT_TRUE(key->Use());
    EXPECT_EQ(At(1, 1).HeldCard(), nullptr) << "the key flies";
    Advance(0.6f);
    Card* exit = At(3, 4).HeldCard();
    ASSERT_NE(dynamic_cast<RoomExit*>(exit), nullptr) << door;
    EXPECT_TRUE(CardFactory::IsPooled(key));
    EXPECT_TRUE(CardFactory::IsPooled(lock));
    EXPECT_EQ(At(1, 1).HeldCard(), nullptr);
    EXPECT_FALSE(Run().IsBusy());
    // The selected key is in the pool by now, so the hero lets go of it before the next door.
    TheHero().SetSelectedCard(nullptr);
  }
  // Only the five chests and doors take a key, and only in an opened, unguarded cell.
  Card* key = Lay(UiTools::kKeyCard, 0, 0);
  Lay(30006, 2, 2);
  // The potion at (2, 2) lies open but takes no key, while this chest is refused because its cell
  // is closed.
  Lay(30022, 4, 4, false);
  EXPECT_FALSE(key->CanUse(&At(2, 2), false));
  EXPECT_FALSE(key->CanUse(&At(4, 4), false));
}

TEST_F(PropKindTest, ALockedDoorTakesTheFirstFreeKeyOrSaysWhyItStaysShut) {
  Card* door = Lay(30024, 3, 4);
  // The only key lies in a closed cell, so the door acts as if there were none.
  Lay(UiTools::kKeyCard, 0, 0, false);
  EXPECT_FALSE(door->Use());
  EXPECT_EQ(LastTip(), Text(70037));

  Lay(UiTools::kKeyCard, 5, 5);
  // The monster's ability guards the neighbouring cell, so the key there lies open but is not
  // free, and a different tip appears.
  PlaceMonster(1062, 5, 6)->AddAbility(UiTools::kAbility10017);
  ASSERT_TRUE(At(5, 5).IsGuarded());
  EXPECT_FALSE(door->Use());
  EXPECT_EQ(LastTip(), Text(70038));

  Lay(UiTools::kKeyCard, 1, 1);
  Card* second = Lay(UiTools::kKeyCard, 2, 1);
  // The closed key at (0, 0) and the guarded one at (5, 5) are passed over; of the two free keys,
  // (1, 1) comes before (2, 1).
  ASSERT_TRUE(door->Use());
  EXPECT_EQ(At(1, 1).HeldCard(), nullptr) << "the first free key in grid order flies";
  EXPECT_EQ(At(2, 1).HeldCard(), second);
  Frame();
  EXPECT_TRUE(Run().IsBusy());
  Advance(0.6f);
  EXPECT_NE(dynamic_cast<RoomExit*>(At(3, 4).HeldCard()), nullptr);
  EXPECT_FALSE(Run().IsBusy());
}

TEST_F(PropKindTest, TheSkillChestGivesASkillTheHeroHasNowhereYetOrOneOfItsFixedCards) {
  const SkillRow& row = SkillTable::GetById(30022);
  std::set<int> fixed(row.valueLists.at(1).begin(), row.valueLists.at(1).end());
  fixed.insert(row.valueLists.at(0).at(0));
  const std::vector<int>& pool = TheHero().Row().skillPool;
  // Lays one pool skill in the room, so that the chest has to respect cards in the grid as well as
  // the hero's own.
  Lay(pool.back(), 6, 7);
  std::set<int> taken{pool.back(), TheHero().GetTalentSkill()->ConfigId()};
  for (Card* held : TheHero().CopyCards()) taken.insert(held->ConfigId());
  int fromPool = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    Lay(30022, 3, 3);
    Lay(UiTools::kKeyCard, 4, 4);
    eng::GameRandom().Seed(seed);
    // The chest finds the key at (4, 4) by itself; nothing is aimed.
    ASSERT_TRUE(At(3, 3).HeldCard()->Use());
    Advance(0.6f);
    Card* reward = At(3, 3).HeldCard();
    ASSERT_NE(reward, nullptr) << seed;
    int id = reward->ConfigId();
    bool inPool = std::find(pool.begin(), pool.end(), id) != pool.end();
    EXPECT_TRUE(fixed.count(id) || (inPool && !taken.count(id))) << id;
    fromPool += inPool ? 1 : 0;
    // The cell lets go of the reward before it is recycled. A pool skill left lying would also
    // count as taken in later passes.
    TheRoom().PutCard(&At(3, 3), nullptr);
    CardFactory::Recycle(reward);
  }
  // Without this check, a chest that gave only fixed cards would pass the loop.
  EXPECT_GT(fromPool, 0);
}

TEST_F(PropKindTest, TheExitAsksFirstThenLeavesTheRoomOnceAndTheNextIsBuilt) {
  Card* exit = Lay(UiTools::kExitCard, 6, 7);
  // Use returns false because it only opens the question; leaving depends on the confirm callback.
  EXPECT_FALSE(exit->Use());
  ASSERT_EQ(ui.msgBox.shown.size(), 1u);
  EXPECT_EQ(ui.msgBox.shown[0], Text(40034));
  EXPECT_FALSE(Run().IsBusy()) << "asking begins no round";
  int depth = Run().depth;
  int begins = scene.roomBegins;
  SimpleCallback confirm = ui.msgBox.confirm;
  confirm();
  // A second confirm must not leave twice: the checks expect one next room and a depth raised by
  // 1.
  confirm();
  Advance(scene.nextRoomTime + 1.5f);
  EXPECT_EQ(scene.nextRooms, 1);
  EXPECT_EQ(Run().depth, depth + 1);
  EXPECT_EQ(scene.roomBegins, begins + 1);
  EXPECT_TRUE(CardFactory::IsPooled(exit));
}

TEST_F(PropKindTest, TheExitWarnsOfAMonsterWithATipAndWaitsForASpecialRoomToBeDone) {
  // Picks the first enemy row that has a tip, so the test does not depend on a fixed monster id.
  const MonsterRow* tipped = nullptr;
  for (const MonsterRow& row : MonsterTable::Rows())
    if (!tipped && row.tips > 0 && row.side == TargetSide::enemy) tipped = &row;
  ASSERT_NE(tipped, nullptr);
  Card* exit = Lay(UiTools::kExitCard, 6, 7);
  Monster* m = PlaceMonster(tipped->id, 0, 0, false);
  EXPECT_FALSE(exit->Use());
  ASSERT_EQ(ui.msgBox.shown.size(), 1u);
  EXPECT_EQ(ui.msgBox.shown[0], FormatText(Text(70127), {Text(tipped->name)}));

  const SpecialRow* killAll = nullptr;
  for (const SpecialRow& row : SpecialTable::Rows())
    if (!killAll && row.leave == LeaveCondition::killAllMonstor) killAll = &row;
  ASSERT_NE(killAll, nullptr);
  TheRoom().special = killAll;
  // The unmet condition is checked before any question: its tip is shown and the box count stays
  // at 1.
  EXPECT_FALSE(exit->Use());
  EXPECT_EQ(ui.msgBox.shown.size(), 1u);
  EXPECT_EQ(LastTip(), Text(killAll->name2));
  TheRoom().PutMonster(&At(0, 0), nullptr);
  m->Recycle();
  // Still false, but now because the exit asks again, as the second box shows.
  EXPECT_FALSE(exit->Use());
  EXPECT_EQ(ui.msgBox.shown.size(), 2u);
}

TEST_F(PropKindTest, InTheFirstRoomTheExitLeavesAtOnce) {
  // The new player flag lets the exit skip its question, and the flag is gone once the next room
  // is reached.
  PlayerProfile::GetInstance().SetNewPlayer(true);
  ASSERT_TRUE(Lay(UiTools::kExitCard, 6, 7)->Use());
  EXPECT_TRUE(ui.msgBox.shown.empty());
  EXPECT_FALSE(Run().IsRoundEnding()) << "leaving costs no round";
  Advance(scene.nextRoomTime + 1.5f);
  EXPECT_EQ(scene.nextRooms, 1);
  EXPECT_FALSE(PlayerProfile::GetInstance().IsNewPlayer());
}

}  // namespace
}  // namespace dungeon
