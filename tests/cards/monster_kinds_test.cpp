/*
 * Runs monster abilities inside a live game and checks what each one changes in the hero, the
 * room, the step count or other monsters. A test usually places a plain monster, adds one ability
 * by id and sets it off through an attack action, a turn end, a death, a cell entry or a room
 * change. Expected numbers mostly come from the ability's own table row, so a rebalanced row
 * seldom needs an edit here. Actions and flights progress as frames are advanced, so a check must
 * come after enough time has passed, or on purpose before it. Two parameterised suites run one
 * shared scenario for many ids and pick by id what to measure.
 */
#include "cards/actions/attack_actions.h"
#include "cards/monsters/attack_kinds.h"
#include "cards/monsters/attribute_kinds.h"
#include "cards/monsters/aura_kinds.h"
#include "cards/monsters/turn_end_kinds.h"
#include "cards/monsters/gold_thief.h"
#include "cards/props/resource_props.h"
#include "engine/core/log.h"
#include "run/buff.h"
#include "shell/ui_tools.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

constexpr int kPlain = 1062;  // a monster without abilities of its own

// Reads the value at index i from the table row of any card, not just of an ability: the tests
// also use it for a charm and for gold piles.
int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }

// Helpers that trigger monsters the way play does. State is kept in the run, room and hero of the
// base fixture, so the order of the helper calls within a test matters.
class MonsterKindTest : public CardRunTest {
 protected:
  void Attack(Monster* m, bool announce) {
    // The attack is only queued here; the time advanced afterwards lets the blow and whatever
    // follows it, such as flying coins, finish. A test that must look at the moment in between
    // queues the action itself instead of calling this.
    Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, announce, false));
    Advance(4);
  }
  // A plain monster in the cell with the ability of the id.
  Monster* Bearer(int id, int x, int y, bool open = true) {
    Monster* m = PlaceMonster(kPlain, x, y, open);
    // The ability is added after the monster entered its cell, so a kind that reacts to the entry
    // misses it. Tests of such kinds get the monster, add the ability and then call PutMonster.
    // The check is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(m->AddAbility(id), nullptr);
    return m;
  }
  template <class Kind>
  static Kind* Ability(Monster* m, int id) {
    // Gives null when the id's card is of another class, so callers assert the result before using
    // it.
    return dynamic_cast<Kind*>(m->GetCard(id));
  }
  // The turn end of a player action, and one the monsters did not begin.
  void TurnEnd() { HeroAction(1); Advance(0.1f); }
  void TurnEndWithoutBegin() {
    // Marks the round as ending without a hero action before it. Kinds that count only turn ends
    // whose begin they saw must not advance on this one.
    Run().SetRoundEnding(true);
    Frame();
  }
};

// ---------------------------------------------------------------- attributes and buffs

struct AttributeCase {
  int id;
  AttributeKind kind;
  // Chooses the other side of the query: the hero, or a second plain monster.
  bool againstHero;
  bool open;
  // Written straight into isAmbush, so no attack has to run for the case.
  bool announced;
  int valueIndex;  // the row's value expected, or kOne / kNothing
};
// Negative, so neither can be mistaken for an index into the row, which starts at 0.
constexpr int kOne = -1, kNothing = -2;

class MonsterAttributeTest : public MonsterKindTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(MonsterAttributeTest, AnAbilityAddsItsShareOnlyWhereItsConditionHolds) {
  const AttributeCase& c = GetParam();
  Monster* m = PlaceMonster(kPlain, 2, 2, c.open);
  ASSERT_NE(m->AddAbility(c.id), nullptr);
  m->isAmbush = c.announced;
  Monster* rival = PlaceMonster(kPlain, 4, 4);
  // For example, 11002 asked for eAttackMax against the hero has index 1 and expects Value(11002,
  // 1); asked against the rival it has kNothing and expects 0.
  int expected = c.valueIndex == kOne ? 1 : c.valueIndex == kNothing ? 0 : Value(c.id, static_cast<std::size_t>(c.valueIndex));
  // The cast gives both arms of the conditional the common type Actor*.
  EXPECT_EQ(m->QueryAttribute(c.kind, AttributeMergeMode::eAddUp, c.againstHero ? static_cast<Actor*>(&TheHero()) : rival),
            expected);
}

// Several rows differ from a neighbour in a single field, which pins down the condition: 10010
// open or closed, 10046 announced or not, 11002 and 11005 against the hero or a monster. The last
// row asks 11005 for an attribute it does not supply.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MonsterAttributeTest,
    ::testing::Values(AttributeCase{10002, AttributeKind::eAvoidRate, true, true, false, 0},
                      AttributeCase{10005, AttributeKind::eMagicDamageStatic, true, true, false, 0},
                      AttributeCase{10010, AttributeKind::eStepStaticCost, true, true, false, 0},
                      AttributeCase{10010, AttributeKind::eStepStaticCost, true, false, false, kNothing},
                      AttributeCase{10021, AttributeKind::eDBuffRefuse, true, true, false, kOne},
                      AttributeCase{10022, AttributeKind::eMustHit, true, true, false, kOne},
                      AttributeCase{10023, AttributeKind::eRealDamage, true, true, false, kOne},
                      AttributeCase{10046, AttributeKind::eMustCrit, true, true, true, kOne},
                      AttributeCase{10046, AttributeKind::eMustCrit, true, true, false, kNothing},
                      AttributeCase{11002, AttributeKind::eAttackMin, true, true, false, 0},
                      AttributeCase{11002, AttributeKind::eAttackMax, true, true, false, 1},
                      AttributeCase{11002, AttributeKind::eAttackMax, false, true, false, kNothing},
                      AttributeCase{11005, AttributeKind::eDefence, true, true, false, 0},
                      AttributeCase{11005, AttributeKind::eDefence, false, true, false, kNothing},
                      AttributeCase{11005, AttributeKind::eAvoidRate, true, true, false, kNothing}));

TEST_F(MonsterKindTest, AShieldGrowsEveryFewActionsItTookPartInAndWearsOnlyUnderTheHerosBlows) {
  Monster* m = Bearer(11004, 2, 2);
  auto* shield = Ability<GrowingShield>(m, 11004);
  ASSERT_NE(shield, nullptr);
  Monster* rival = PlaceMonster(kPlain, 4, 4);
  int every = Value(11004, 0), gain = Value(11004, 1);
  // With a gain of at least 2, absorbing 1 leaves a part of the shield standing, which the partial
  // absorption further down relies on.
  ASSERT_GE(gain, 2);
  // One turn end short of the period. If the following turn end without a begin were counted, it
  // would complete the period and the shield would no longer be 0.
  for (int i = 1; i < every; ++i) TurnEnd();
  TurnEndWithoutBegin();
  EXPECT_EQ(shield->GetShield(), 0) << "a turn end without its begin gains nothing";
  TurnEnd();
  EXPECT_EQ(shield->GetShield(), gain);
  EXPECT_EQ(m->QueryAttribute(AttributeKind::eTempDefence, AttributeMergeMode::eAddUp, &TheHero()), gain);
  EXPECT_EQ(m->QueryAttribute(AttributeKind::eTempDefence, AttributeMergeMode::eAddUp, rival), 0);

  // AbsorbAmount changes amount in place: what is left in it afterwards is the damage that got
  // past the shield.
  int amount = gain + 3;
  m->AbsorbAmount(AttributeKind::eTempDefence, amount, rival);
  EXPECT_EQ(amount, gain + 3) << "another monster's blow is not absorbed";
  amount = 1;
  m->AbsorbAmount(AttributeKind::eTempDefence, amount, &TheHero());
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(shield->GetShield(), gain - 1);
  // The shield holds gain - 1 by now, so 4 gets through whatever the row says. With a gain of 5, a
  // blow of 8 meets a shield of 4 and leaves 4.
  amount = gain + 3;
  m->AbsorbAmount(AttributeKind::eTempDefence, amount, &TheHero());
  EXPECT_EQ(amount, 4);
  EXPECT_EQ(shield->GetShield(), 0);

  // The hero's blow reaches the shield through the fight itself.
  for (int i = 0; i < every; ++i) TurnEnd();
  ASSERT_EQ(shield->GetShield(), gain);
  m->SetMaxHp(100);
  m->SetHp(100);
  TheHero().hitRate = 1000;
  TheHero().Attack(m, 100);
  EXPECT_EQ(shield->GetShield(), 0);
}

TEST_F(MonsterKindTest, OnceOnlyKindsActOncePerReset) {
  // 10003: the first attack after a reset gives its buff, even when the buff is refused.
  Monster* m = Bearer(10003, 2, 2);
  Card* bite = m->GetCard(10003);
  // The hook is called directly, so nothing but this card can have given the buff.
  bite->OnAttackFinished(&TheHero());
  EXPECT_TRUE(TheHero().HasBuff(Value(10003, 0)));
  // The buff is taken away so that its absence after the second call proves the second call gave
  // nothing.
  TheHero().RemoveBuff(Value(10003, 0));
  bite->OnAttackFinished(&TheHero());
  EXPECT_FALSE(TheHero().HasBuff(Value(10003, 0)));
  // Init is the reset that arms the ability again.
  m->Init();
  bite->OnAttackFinished(&TheHero());
  EXPECT_TRUE(TheHero().HasBuff(Value(10003, 0)));

  // 11008 and 11010: the first cell entry after a reset.
  Monster* entering = Monster::Get(kPlain);
  ASSERT_NE(entering->AddAbility(11008), nullptr);
  ASSERT_NE(entering->AddAbility(11010), nullptr);
  TheHero().RemoveBuff(Value(11008, 0));
  TheRoom().PutMonster(&At(5, 5), entering);
  EXPECT_TRUE(TheHero().HasBuff(Value(11008, 0)));
  EXPECT_TRUE(entering->HasBuff(Value(11010, 0)));
  // Only the hero's buff is cleared and checked again; the monster keeps the one it got from its
  // first entry.
  TheHero().RemoveBuff(Value(11008, 0));
  // The old cell is emptied first, so the object never stands in two cells at once.
  TheRoom().PutMonster(&At(5, 5), nullptr);
  TheRoom().PutMonster(&At(6, 6), entering);
  EXPECT_FALSE(TheHero().HasBuff(Value(11008, 0))) << "a second entry gives nothing";

  // 12004: once, when the found monster's health falls below the share.
  Monster* last = Bearer(12004, 0, 0);
  last->SetMaxHp(10);
  last->SetHp(10);
  // The bonus is checked as a difference, so the plain monster's own temporary defence does not
  // matter.
  int before = last->GetBaseTempDefence();
  TurnEnd();
  EXPECT_EQ(last->GetBaseTempDefence(), before);
  // 1 of 10 health has to lie below the row's share, while the full 10 of 10 above did not. The
  // third turn end keeps the health at 1 and must add nothing more.
  last->SetHp(1);
  TurnEnd();
  EXPECT_EQ(last->GetBaseTempDefence(), before + Value(12004, 1));
  TurnEnd();
  EXPECT_EQ(last->GetBaseTempDefence(), before + Value(12004, 1));
}

TEST_F(MonsterKindTest, BuffKindsRefuseShedAndGainTheirBuffs) {
  // 10021 refuses its listed buffs and every debuff; a plain buff still takes.
  Monster* warded = Bearer(10021, 1, 1);
  EXPECT_EQ(warded->AddBuff(Value(10021, 0), nullptr), nullptr);
  EXPECT_EQ(warded->AddBuff(1015, nullptr), nullptr) << "a debuff";
  EXPECT_NE(warded->AddBuff(1007, nullptr), nullptr);

  // 10031: an announced blow on the hero shakes off the listed buffs.
  Monster* shedder = Bearer(10031, 3, 3);
  ASSERT_NE(shedder->AddBuff(Value(10031, 0), nullptr), nullptr);
  // A hit without an attacker has to be accepted and shed nothing. The single check after the next
  // call covers this one as well as the unannounced blow.
  shedder->OnHeroHitBy(nullptr);
  shedder->isAmbush = false;
  shedder->OnHeroHitBy(shedder);
  EXPECT_TRUE(shedder->HasBuff(Value(10031, 0)));
  shedder->isAmbush = true;
  shedder->OnHeroHitBy(shedder);
  EXPECT_FALSE(shedder->HasBuff(Value(10031, 0)));

  // 10032: magic from a listed card gives the buff; from another card it does not.
  Monster* reactive = Bearer(10032, 5, 3);
  // Enough health to survive both hits of 1, since a dead monster could not show the buff.
  reactive->SetMaxHp(50);
  reactive->SetHp(50);
  // 20003 must not be among the cards listed in the row of 10032, or the first hit would already
  // give the buff.
  Card* other = CardFactory::Get(20003);
  TheHero().DealMagicDamage(reactive, 1, false, other);
  EXPECT_FALSE(reactive->HasBuff(Value(10032, 0)));
  Card* listed = CardFactory::Get(Value(10032, 1));
  TheHero().DealMagicDamage(reactive, 1, false, listed);
  EXPECT_TRUE(reactive->HasBuff(Value(10032, 0)));
  // These cards never went into a cell or a slot, so the test hands them back itself.
  CardFactory::Recycle(other);
  CardFactory::Recycle(listed);

  // 10037: its buff when the room's play begins; 10008: heals while awake at every turn end.
  Monster* starter = Bearer(10037, 6, 0);
  starter->OnRoomChange(false);
  EXPECT_FALSE(starter->HasBuff(Value(10037, 0)));
  starter->OnRoomChange(true);
  EXPECT_TRUE(starter->HasBuff(Value(10037, 0)));

  Monster* healer = Bearer(10008, 6, 7, false);
  // Health 5 of 20 leaves room for the heal, so the maximum does not cut it short.
  healer->SetMaxHp(20);
  healer->SetHp(5);
  TurnEnd();
  EXPECT_EQ(healer->GetHp(), 5 + Value(10008, 0)) << "also in a closed cell";
  // Put to rest, the monster gets through the next turn end without gaining health.
  healer->Deactivate();
  TurnEnd();
  EXPECT_EQ(healer->GetHp(), 5 + Value(10008, 0));
}

TEST_F(MonsterKindTest, AMonsterGrowsWithTheBossesOfTheRun) {
  Monster* plain = PlaceMonster(kPlain, 1, 1);
  // Base values come from a monster of the same row without the ability, so the expected growth is
  // just the bonus per boss times the number of bosses.
  int hp = plain->GetMaxHp(), lo = plain->GetAttackMin(), hi = plain->GetAttackMax();
  Monster* grown = Bearer(10026, 2, 2);
  EXPECT_EQ(grown->GetMaxHp(), hp) << "no boss met yet";
  // The count is set before Init, and the grown values are checked after it. With 2 bosses and a
  // health bonus of 5, both the maximum and the current health must be 10 above the plain
  // monster's.
  Run().bossTimes = 2;
  grown->Init();
  EXPECT_EQ(grown->GetMaxHp(), hp + 2 * Value(10026, 0));
  EXPECT_EQ(grown->GetHp(), hp + 2 * Value(10026, 0));
  EXPECT_EQ(grown->GetAttackMin(), lo + 2 * Value(10026, 1));
  EXPECT_EQ(grown->GetAttackMax(), hi + 2 * Value(10026, 2));
}

TEST_F(MonsterKindTest, AThiefStealsWithItsAnnouncedAttackAndDropsTheGoldWhenItDies) {
  int share = ValueAt(SkillTable::GetById(10011), 0);
  Monster* m = PlaceMonster(1062, 3, 3);
  auto* thief = dynamic_cast<GoldThief*>(m->AddAbility(10011));
  ASSERT_NE(thief, nullptr);
  // The farther cell is opened first, so a search that simply took the first opened cell would
  // drop the gold at (3,5) instead of (3,4).
  Opened(3, 5);
  Opened(3, 4);
  Run().SetGold(12);
  Attack(m, false);
  EXPECT_EQ(Run().GetGold(), 12) << "an unannounced attack steals nothing";

  Attack(m, true);
  // The share is in thousandths and is rounded up. With a share of 100, 12 gold gives (1200 + 999)
  // / 1000 = 2 stolen coins, not 1.
  int stolen = (12 * share + 999) / 1000;
  EXPECT_EQ(thief->GetStolenGold(), stolen);
  EXPECT_EQ(Run().GetGold(), 12 - stolen);
  EXPECT_FALSE(Run().IsBusy()) << "the stolen coins have landed";

  // Die does not bring the health down itself in these tests: it is set to 0 first, as a deadly
  // blow would leave it.
  m->SetHp(0);
  m->Die(&TheHero());
  auto* pile = dynamic_cast<DroppedGoldPile*>(At(3, 4).HeldCard());
  ASSERT_NE(pile, nullptr) << "dropped in the nearest open empty cell";
  ASSERT_TRUE(pile->Use());
  // Using the pile does not pay at once; the gold is compared after its coins have had time to
  // arrive. Back at 12, the pile held exactly what was stolen.
  Advance(3);
  EXPECT_EQ(Run().GetGold(), 12);

  // The same card on the next thief remembers nothing of the last one.
  Monster* next = PlaceMonster(1062, 5, 5);
  // The pool hands out the same ability object, so any stolen gold still recorded in it would show
  // up as a pile at the next death. A thief that took nothing drops no pile at all.
  EXPECT_EQ(next->AddAbility(10011), thief);
  next->SetHp(0);
  next->Die(&TheHero());
  EXPECT_TRUE(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).empty());
}

// ---------------------------------------------------------------- attack and movement

class AnnouncedKindTest : public MonsterKindTest, public ::testing::WithParamInterface<int> {
 protected:
  // What the kind changes on the board, as a number.
  int Measure(int id, Monster* m, Cell& home) {
    // Each id is reduced to one number that must stay the same after an unannounced attack and
    // differ after an announced one.
    switch (id) {
      // The cell is packed as x * 10 + y, so (3,3) gives 33. That keeps cells apart as long as y
      // stays below 10; -1 means the monster stands nowhere.
      case 10007: return m->GetCell() ? m->GetCell()->pos.x * 10 + m->GetCell()->pos.y : -1;
      case 10009:
      case 10036: return static_cast<int>(TheRoom().FindCells(CellFilter::eMonstor, TargetSide::any).size());
      case 10012: return static_cast<int>(TheHero().CopyCards().size());
      case 10013: return Run().steps.GetValue();
      // A monster back in its pool counts as changed by itself, so its health is not read then.
      case 10014: return Monster::IsPooled(m) ? -1 : m->GetMaxHp();
      // Looks at the starting cell, not at the monster's present one.
      case 10028: return home.HasSpecialMark() ? 1 : 0;
      case 10039: return static_cast<int>(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size());
      case 10040: return TheHero().HasBuff(Value(10040, 0)) ? 1 : 0;
      // An id without a case measures 0 both before and after, so the test fails for it instead of
      // passing unnoticed.
      default: return 0;
    }
  }
};

TEST_P(AnnouncedKindTest, AKindActsAfterItsAnnouncedAttackOnly) {
  int id = GetParam();
  // Enough health for the hero to live through both attacks, whatever the kind adds to them.
  TheHero().SetMaxHp(1000);
  TheHero().SetHp(1000);
  Monster* m = Bearer(id, 3, 3);
  // One scene has to serve every id: a row of open cells for kinds that need free room, a prop on
  // the board and a card in the hero's slots for kinds that take something.
  for (int x = 0; x < Room::Width; ++x) Opened(x, 5);
  Lay(30006, 0, 0);
  TheHero().SetSlot(TheHero().FindFreeSlot(), CardFactory::Get(20003));
  Cell& home = At(3, 3);
  // The same starting number serves both comparisons, which works because the unannounced attack
  // comes first and must leave it unchanged.
  int before = Measure(id, m, home);
  Attack(m, false);
  EXPECT_EQ(Measure(id, m, home), before) << "after an unannounced attack";
  Attack(m, true);
  EXPECT_NE(Measure(id, m, home), before) << "after the announced attack";
  EXPECT_FALSE(Run().IsBusy()) << "every hold was released";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnnouncedKindTest,
                         ::testing::Values(10007, 10009, 10012, 10013, 10014, 10028, 10036, 10039, 10040));

TEST_F(MonsterKindTest, ASeriesFollowsOnlyTheAnnouncedAttack) {
  Monster* m = Bearer(10044, 3, 3);
  ASSERT_NE(m->AddAbility(10022), nullptr);  // every blow hits
  // With minimum and maximum at 1 and every blow hitting, the health lost equals the number of
  // blows.
  m->SetAttackMin(1);
  m->SetAttackMax(1);
  TheHero().SetMaxHp(100);
  TheHero().SetHp(100);
  TheHero().SetTempDefence(0);
  Attack(m, false);
  EXPECT_EQ(TheHero().GetHp(), 99) << "an unannounced attack starts no series";
  Attack(m, true);
  // The blows of a series follow one another, so they get more time than a single attack.
  Advance(4);
  // The announced blow and its followers together cost the row's first value: with a value of 3
  // the hero ends at 96.
  EXPECT_EQ(TheHero().GetHp(), 99 - Value(10044, 0));
}

TEST_F(MonsterKindTest, ARelentlessMonsterAttacksAtTheEndOfActionsInWhichItDidNot) {
  Monster* m = Bearer(10006, 3, 3);
  ASSERT_NE(m->AddAbility(10022), nullptr);
  m->SetAttackMin(1);
  m->SetAttackMax(1);
  TheHero().SetMaxHp(100);
  TheHero().SetHp(100);
  TheHero().SetTempDefence(0);
  // The monster has not attacked in this action, so the turn end makes it strike once: 100 becomes
  // 99.
  TurnEnd();
  Advance(3);
  EXPECT_EQ(TheHero().GetHp(), 99);

  // An action in which it attacked ends without another attack.
  Run().StartRound();
  m->Attack(&TheHero(), 0);
  m->EndAttack(&TheHero());
  Run().SetRoundEnding(true);
  Advance(3);
  EXPECT_EQ(TheHero().GetHp(), 98);

  TheRoom().CloseCell(&At(3, 3));
  TurnEnd();
  Advance(3);
  EXPECT_EQ(TheHero().GetHp(), 98) << "not while its cell is closed";
}

TEST_F(MonsterKindTest, AWalkerHeadsForTheExitBeforeALureAndStopsNextToItsGoal) {
  Monster* m = Bearer(10016, 3, 3);
  // The expected cells below assume one step per attack.
  ASSERT_EQ(m->speed, 1);
  // The lure is 2 cells away and the exit 3, so going right proves that the kind of goal counts
  // before the distance.
  Lay(30014, 1, 3);  // a lure, nearer
  Lay(30023, 6, 3);  // the room's exit
  Opened(2, 3);
  Opened(4, 3);
  Opened(5, 3);
  Attack(m, true);
  EXPECT_EQ(m->GetCell(), &At(3, 3)) << "the announced attack walks nowhere";
  Attack(m, false);
  EXPECT_EQ(m->GetCell(), &At(4, 3));
  Attack(m, false);
  EXPECT_EQ(m->GetCell(), &At(5, 3));
  // (5,3) already touches the exit at (6,3), so a further attack must not push the monster onto
  // it.
  Attack(m, false);
  EXPECT_EQ(m->GetCell(), &At(5, 3)) << "next to its goal it stays";
  EXPECT_FALSE(Run().IsBusy());

  // Without a goal it walks at random, at most as far as it may move.
  TheRoom().PutCard(&At(6, 3), nullptr);
  TheRoom().PutCard(&At(1, 3), nullptr);
  Attack(m, false);
  ASSERT_NE(m->GetCell(), nullptr);
  EXPECT_EQ(std::abs(m->GetCell()->pos.x - 5) + std::abs(m->GetCell()->pos.y - 3), 1);
}

TEST_F(MonsterKindTest, ASplitterWithOneFreeCellMakesOneCopyAndIsGone) {
  Monster* m = Bearer(10009, 3, 3);
  // The row has to ask for at least two copies; otherwise one copy would not show that the lack of
  // room set the limit.
  ASSERT_GE(Value(10009, 0), 2);
  // The only open empty cell for a copy.
  Opened(3, 5);
  Attack(m, true);
  EXPECT_TRUE(Monster::IsPooled(m));
  Monster* copy = At(3, 5).GetMonster();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->id, kPlain);
  // One monster in the whole room: the copy is there, the original is gone and its old cell was
  // not used for another copy.
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eMonstor, TargetSide::any).size(), 1u);
}

TEST_F(MonsterKindTest, APropEaterLeavesSkillsTheShopKeysAndFixedObjects) {
  Monster* m = Bearer(10039, 3, 3);
  Lay(20003, 0, 0);
  Lay(30025, 1, 0);
  Lay(30013, 2, 0);
  Lay(30023, 3, 0);
  Attack(m, true);
  // Nothing on the board may be eaten yet, so all four cards are still lying there after an
  // announced attack.
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 4u);
  // A prop that may be eaten shows that the eater does work and that the four others were left by
  // choice.
  Lay(30006, 4, 0);
  Attack(m, true);
  EXPECT_EQ(At(4, 0).HeldCard(), nullptr);
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 4u);
}

TEST_F(MonsterKindTest, ASkillThiefHidesTheHerosCardsInHiddenCellsWhileTwoAreLeft) {
  Monster* m = Bearer(10012, 3, 3);
  TheHero().ClearCards();
  Card* skill = CardFactory::Get(20003);
  TheHero().SetSlot(0, skill);
  // Everything is opened and then exactly two cells are closed, so these are the only hiding
  // places. Which of them gets the card is left open.
  TheRoom().ForEachCell([](Cell* c) { c->SetOpen(true); });
  At(0, 0).SetOpen(false);
  At(6, 7).SetOpen(false);
  Attack(m, true);
  EXPECT_TRUE(TheHero().CopyCards().empty());
  EXPECT_TRUE(At(0, 0).HeldCard() == skill || At(6, 7).HeldCard() == skill);
  // The hero's own card object lies in the cell; it was not recycled and replaced by a new one.
  EXPECT_FALSE(CardFactory::IsPooled(skill));
}

TEST_F(MonsterKindTest, AStolenMaxHpCharmGivesItsBonusAgainWhenTheHeroTakesItBack) {
  Monster* m = Bearer(10012, 3, 3);
  TheHero().ClearCards();
  // Measured after the slots are cleared, so no other card's bonus is part of the base.
  int base = TheHero().GetMaxHp();
  Card* charm = CardFactory::Get(20407);
  TheHero().SetSlot(0, charm);
  ASSERT_EQ(TheHero().GetMaxHp(), base + Value(20407, 0));
  TheRoom().ForEachCell([](Cell* c) { c->SetOpen(true); });
  At(0, 0).SetOpen(false);
  At(6, 7).SetOpen(false);
  // Queued by hand and stepped frame by frame to stop right when the card has left the hero,
  // before it is given time to land. The cap of 240 frames ends the loop if nothing is stolen.
  Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, true, false));
  for (int frame = 0; frame < 240 && !TheHero().CopyCards().empty(); ++frame) Frame();
  ASSERT_TRUE(TheHero().CopyCards().empty());
  EXPECT_EQ(TheHero().GetMaxHp(), base) << "stolen, the bonus goes with it";
  Advance(4);
  Cell* lying = charm->GetCell();
  ASSERT_NE(lying, nullptr);
  // The charm goes into a slot while its cell still holds it, so SetSlot has to release that cell
  // too, or the card would be in two places.
  TheHero().SetSlot(1, charm);
  EXPECT_EQ(lying->HeldCard(), nullptr);
  EXPECT_EQ(TheHero().GetMaxHp(), base + Value(20407, 0)) << "taken back, the bonus again, once";
  TheHero().ClearCards();
  // Taking the charm away must bring back exactly the base, so giving and removing the bonus stay
  // in balance after the detour through the board.
  EXPECT_EQ(TheHero().GetMaxHp(), base);
}

TEST_F(MonsterKindTest, HiddenLeechesFeedOnEveryAnnouncedAttackWhileUnseen) {
  Monster* attacker = PlaceMonster(kPlain, 3, 3);
  Monster* leech = Bearer(10042, 5, 5, false);
  // A second hidden monster that costs steps where the first one costs health, so both effects
  // show up in the same attack.
  Bearer(12000, 6, 6, false);
  TheHero().SetMaxHp(50);
  TheHero().SetHp(50);
  int maxHp = leech->GetMaxHp(), steps = Run().steps.GetValue();
  Attack(attacker, false);
  // Read again after the first attack, because the attacker's own blow may already have cost
  // health.
  int hp = TheHero().GetHp();
  EXPECT_EQ(leech->GetMaxHp(), maxHp) << "an unannounced attack feeds nothing";
  int reports = game.stepSubs;
  Attack(attacker, true);
  // The plain blow's size is not fixed, so the leech's share is taken out first. If health falls
  // from 48 to 43 and the leech takes 2, the blow was 3; a negative rest would mean the leech took
  // too little.
  int blow = hp - TheHero().GetHp() - Value(10042, 0);
  EXPECT_GE(blow, 0);
  EXPECT_EQ(leech->GetMaxHp(), maxHp + Value(10042, 0));
  EXPECT_EQ(Run().steps.GetValue(), steps - Value(12000, 0));
  EXPECT_EQ(game.stepSubs, reports + 1) << "the step loss is reported once";
  EXPECT_EQ(game.stepSubCells, std::vector<Cell*>{&At(3, 3)}) << "and flies to the attacker's cell";

  // A marked cell stays closed but counts as seen, which ends the feeding. The maximum health and
  // the steps therefore keep their values from the previous attack.
  At(5, 5).SetPeeked(true);
  At(6, 6).SetPeeked(true);
  Attack(attacker, true);
  EXPECT_EQ(leech->GetMaxHp(), maxHp + Value(10042, 0)) << "a marked leech is seen";
  EXPECT_EQ(Run().steps.GetValue(), steps - Value(12000, 0));
}

TEST_F(MonsterKindTest, AJumperLeapsAfterAPlainBlowInItsOwnActionAndHurtsWhatItLandsNextTo) {
  Monster* jumper = Bearer(10004, 3, 3);
  // The only open empty cell, so the landing place is certain, and the trap stands right beside
  // it.
  Opened(0, 7);
  Monster* trap = Bearer(11006, 1, 7);
  jumper->SetMaxHp(50);
  jumper->SetHp(50);
  // No round has been started yet, so this blow does not belong to an action of the hero.
  Attack(jumper, false);
  EXPECT_EQ(jumper->GetCell(), &At(3, 3)) << "not in its own action";
  Run().StartRound();
  Attack(jumper, true);
  EXPECT_EQ(jumper->GetCell(), &At(3, 3)) << "not after its announced attack";
  Run().StartRound();
  // Round started and blow unannounced: only now do both conditions for the jump hold.
  Attack(jumper, false);
  EXPECT_EQ(jumper->GetCell(), &At(0, 7));
  EXPECT_EQ(jumper->GetHp(), 50 - Value(11006, 0)) << "the landing trap next to it struck";
  (void)trap;
}

// ---------------------------------------------------------------- monsters on their way

class MoverTest : public MonsterKindTest {
 protected:
  // A jumper at (3,3) with the only open empty cell at (0,7), and its plain blow on the hero under way.
  Monster* JumpingBat() {
    Monster* jumper = Bearer(10004, 3, 3);
    jumper->SetMaxHp(50);
    jumper->SetHp(50);
    Opened(0, 7);
    // The jump needs a started round, and marking it as ending lets tests see whether the round
    // waits for the flight. Time is not advanced here, so the caller decides where to stop.
    Run().StartRound();
    Run().SetRoundEnding(true);
    Run().EnqueueAction(std::make_shared<MonsterAttackAction>(jumper, false, false));
    return jumper;
  }
  // Frames until the monster has left its cell and flies; false when it never did.
  bool UntilOnItsWay(Monster* m) {
    // The limit of 300 frames makes a jump that never begins return false instead of looping
    // forever.
    for (int i = 0; i < 300 && !m->IsMoving(); ++i) Frame();
    return m->IsMoving();
  }
};

TEST_F(MoverTest, AMonsterKilledOnItsWayDoesNotLandAndGoesBackToItsPoolOnce) {
  Monster* jumper = JumpingBat();
  ASSERT_TRUE(UntilOnItsWay(jumper));
  jumper->SetHp(0);
  jumper->Die(&TheHero());
  ASSERT_TRUE(Monster::IsPooled(jumper));
  EXPECT_FALSE(jumper->IsMoving());
  // Long enough for the planned landing to have happened, had it not been called off by the death.
  Advance(2);
  EXPECT_EQ(At(0, 7).GetMonster(), nullptr) << "the pooled object stands on the board";
  // The flight held the turn end. Dying has to release that hold, or the round would never finish.
  EXPECT_EQ(Run().WaitCount(), 0);
  EXPECT_FALSE(Run().IsRoundEnding());

  // The pool hands the object to a new monster, which stands nowhere until it is placed.
  Monster* next = Monster::Get(kPlain);
  // The pool returns the very same object, so a reference left behind by the old flight would now
  // act on a new monster.
  EXPECT_EQ(next, jumper);
  TheRoom().ForEachCell([&](Cell* c) { EXPECT_NE(c->GetMonster(), next) << c->pos.x << c->pos.y; });
  Monster::Get(kPlain)->Recycle();
  next->Recycle();
  eng::LogCapture log;
  // An object put into the pool two times would be reported in the log while the cells are
  // cleared.
  TheRoom().ClearCells();
  EXPECT_FALSE(log.HasError("twice"));
}

TEST_F(MoverTest, AMoveBegunBeforeTheMonsterLeftPlayDoesNotLandItsNextLife) {
  Monster* jumper = JumpingBat();
  ASSERT_TRUE(UntilOnItsWay(jumper));
  jumper->Recycle();
  Monster* again = Monster::Get(kPlain);  // the same object, a new monster on its own way
  ASSERT_EQ(again, jumper);
  // The new life also counts as moving, so that alone cannot tell the old flight from a current
  // one; the old landing has to notice that its monster has left play since.
  TheRoom().movingMonsters.push_back(again);
  Advance(2);
  EXPECT_EQ(At(0, 7).GetMonster(), nullptr);
  EXPECT_EQ(again->GetCell(), nullptr);
  // The test added this entry without a real flight, so it also has to remove it.
  std::erase(TheRoom().movingMonsters, again);
}

TEST_F(MoverTest, ALandingOnATakenCellKeepsTheMonsterThereAndTakesTheNearestFreeCell) {
  Monster* jumper = JumpingBat();
  ASSERT_TRUE(UntilOnItsWay(jumper));
  // The target is taken while the jumper is in the air, so the landing has to choose again.
  Monster* first = PlaceMonster(kPlain, 0, 7);
  // Counted in steps from (0,7), this cell is 3 away, the jumper's old cell (3,3) 7 and (6,0) 13.
  Opened(1, 5);
  Opened(6, 0);
  Advance(2);
  EXPECT_EQ(At(0, 7).GetMonster(), first);
  EXPECT_EQ(first->GetCell(), &At(0, 7));
  EXPECT_EQ(jumper->GetCell(), &At(1, 5)) << "the nearest open empty cell";
  EXPECT_EQ(At(1, 5).GetMonster(), jumper);
  EXPECT_EQ(Run().WaitCount(), 0);
}

TEST_F(MoverTest, AMonsterBoundForAnOpenCellThatWasTakenNeverLandsOutOfSight) {
  // First with the old cell still free, then with it taken, which leaves no open cell to land in.
  for (bool homeTaken : {false, true}) {
    SCOPED_TRACE(homeTaken);
    TheRoom().ClearCells();
    Monster* jumper = JumpingBat();
    ASSERT_TRUE(UntilOnItsWay(jumper));
    PlaceMonster(kPlain, 0, 7);
    if (homeTaken) PlaceMonster(kPlain, 3, 3);
    eng::LogCapture log;
    Advance(2);
    if (homeTaken) {
      // With no open cell left, the monster goes back to its pool with an error in the log rather
      // than into a closed cell where the player could not see it.
      EXPECT_TRUE(Monster::IsPooled(jumper)) << "nothing in sight is free";
      EXPECT_TRUE(log.HasError("no cell to land"));
    } else {
      EXPECT_EQ(jumper->GetCell(), &At(3, 3)) << "back in its own cell";
    }
    TheRoom().ForEachCell([&](Cell* c) { EXPECT_TRUE(!c->GetMonster() || c->IsOpen()) << c->pos.x << c->pos.y; });
    EXPECT_EQ(Run().WaitCount(), 0);
  }
}

TEST_F(MoverTest, AVanisherKilledOnItsWayLeavesTheNumbersAroundItsTargetRight) {
  Monster* m = Bearer(10007, 3, 3);
  // Every cell but (0,0) is opened, so the vanisher has a single hidden cell to go to.
  TheRoom().ForEachCell([&](Cell* c) {
    if (c->pos != GridPos{0, 0}) Opened(c->pos.x, c->pos.y);
  });
  Run().StartRound();
  Run().SetRoundEnding(true);
  Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, true, false));
  ASSERT_TRUE(UntilOnItsWay(m));
  // The neighbours count the monster while it is still flying, so a death on the way has to take
  // that count back.
  EXPECT_EQ(At(1, 1).GetShownValue(), 1) << "the numbers tell where it went";
  m->SetHp(0);
  m->Die(&TheHero());
  Advance(2);
  EXPECT_EQ(At(0, 0).GetMonster(), nullptr);
  EXPECT_EQ(WrongNumbers(), "");
}

TEST_F(MoverTest, TheRoundWaitsForTheJumpAndTheLandingTrapStrikesWithinIt) {
  Bearer(11006, 1, 7);  // next to the landing cell
  Monster* jumper = JumpingBat();
  // The cap of 600 frames turns a hold that is never released into a failed check instead of an
  // endless loop.
  int frames = 0;
  while (Run().IsRoundEnding() && frames++ < 600) Frame();
  ASSERT_FALSE(Run().IsRoundEnding());
  EXPECT_EQ(jumper->GetCell(), &At(0, 7)) << "the round ended before the jumper landed";
  EXPECT_EQ(jumper->GetHp(), 50 - Value(11006, 0));
}

TEST_F(MoverTest, AVanisherFadesOnItsWayIntoAHiddenCellAndTheRoundWaitsForIt) {
  Monster* m = Bearer(10007, 3, 3);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, true, false));
  int frames = 0;
  while (Run().IsRoundEnding() && frames++ < 600) Frame();
  // Looked at right after the round ended, with no extra time, so a landing that came later than
  // the round would be caught.
  ASSERT_NE(m->GetCell(), nullptr);
  EXPECT_NE(m->GetCell(), &At(3, 3)) << "the round ended before the vanisher landed";
  EXPECT_FALSE(m->GetCell()->IsOpen());
  ASSERT_FALSE(effects.images.empty());
  const auto& fades = effects.images.back()->fades;
  // Exactly one fade may be recorded on the latest image.
  EXPECT_EQ(fades, (std::vector<std::pair<float, float>>{{0.0f, 0.2f}}));
}

TEST_F(MoverTest, ACarriedCardFindsAnotherCellWhenTheDyingMonstersCellHoldsOne) {
  Monster* m = PlaceMonster(kPlain, 3, 3);
  // Lies in the monster's own cell, which is therefore no place for the carried card when the
  // monster dies.
  Card* lying = Lay(30006, 3, 3);
  Card* carried = CardFactory::Get(30001);
  m->SetCarriedCard(carried);
  m->SetHp(0);
  m->Die(&TheHero());  // no open empty cell anywhere
  Advance(1);
  EXPECT_EQ(At(3, 3).HeldCard(), lying);
  EXPECT_FALSE(CardFactory::IsPooled(lying));
  ASSERT_NE(carried->GetCell(), nullptr);
  // Card and cell have to point at each other; a card that merely remembers a cell would be lost
  // to the board.
  EXPECT_EQ(carried->GetCell()->HeldCard(), carried);
  EXPECT_FALSE(CardFactory::IsPooled(carried));
}

TEST_F(MonsterKindTest, AMonsterKilledWhileItUsesAPropLeavesItsCellShowingWhatItHolds) {
  Monster* m = PlaceMonster(kPlain, 3, 3);
  m->Activate();
  Lay(30016, 3, 4);
  // Ending its round makes the active monster use the prop beside it, which hides the cell's
  // content for the flight. The death comes before any time passes, so it has to undo the hiding
  // itself.
  m->EndRound();
  ASSERT_TRUE(At(3, 3).IsContentHidden()) << "its picture flies to the prop";
  m->SetHp(0);
  m->Die(&TheHero());
  Advance(1);
  EXPECT_FALSE(At(3, 3).IsContentHidden());
}

TEST_F(MonsterKindTest, EveryBlowOnARevealerMarksAHiddenEnemy) {
  Monster* revealer = Bearer(10025, 3, 3);
  revealer->SetMaxHp(50);
  revealer->SetHp(50);
  // The only hidden enemy in the room, so the mark can go nowhere else.
  PlaceMonster(kPlain, 6, 6, false);
  TheHero().DealPhysicalDamage(revealer, 1, true);
  EXPECT_TRUE(At(6, 6).IsPeeked());
}

// ---------------------------------------------------------------- turn ends and deaths

TEST_F(MonsterKindTest, ABombExplodesAtTheThirdOwnTurnEndHurtingUncoveredMonstersLater) {
  // The sequence of turn ends below is written for a count of 3, so another value in the row stops
  // the test here.
  ASSERT_EQ(Value(11003, 0), 3);
  Monster* bomb = Bearer(11003, 3, 3);
  Monster* seen = PlaceMonster(kPlain, 2, 2);
  Monster* hidden = PlaceMonster(kPlain, 4, 4, false);
  seen->SetMaxHp(50);
  seen->SetHp(50);
  hidden->SetMaxHp(50);
  hidden->SetHp(50);
  // The first turn end counts 1, the one without a begin counts nothing, the next counts 2, and
  // the hero action further down makes it 3.
  TurnEnd();
  TurnEndWithoutBegin();
  TurnEnd();
  EXPECT_FALSE(Monster::IsPooled(bomb)) << "a turn end it did not begin does not count";
  // HeroAction instead of TurnEnd, because TurnEnd also lets 0.1 seconds pass, and the delayed
  // hurt of the uncovered monster must be seen not to have happened yet.
  HeroAction(1);
  EXPECT_TRUE(Monster::IsPooled(bomb));
  EXPECT_TRUE(At(4, 4).IsOpen());
  EXPECT_LT(seen->GetHp(), 50) << "an opened monster is hurt at once";
  EXPECT_EQ(hidden->GetHp(), 50) << "an uncovered one after a while";
  Advance(0.6f);
  EXPECT_LT(hidden->GetHp(), 50);
  EXPECT_FALSE(Run().IsBusy());
}

TEST_F(MonsterKindTest, AShooterShootsEveryFewTurnEndsWhileItsCellIsOpened) {
  int period = Value(12001, 0);
  Bearer(12001, 3, 3, false);
  TheHero().SetMaxHp(100);
  TheHero().SetHp(100);
  TheHero().SetTempDefence(0);
  for (int i = 0; i < period; ++i) TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 100) << "closed turn ends do not count";
  At(3, 3).SetOpen(true);
  // One short of a period since the opening. If the closed turn ends had been counted, a shot
  // would have fallen by now.
  for (int i = 1; i < period; ++i) TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 100);
  TurnEnd();
  Advance(1);  // the shot lands with the attack animation
  EXPECT_EQ(TheHero().GetHp(), 100 - Value(12001, 1));
  // The count starts over after a shot, so the second one needs a full period again.
  for (int i = 0; i < period; ++i) TurnEnd();
  Advance(1);
  EXPECT_EQ(TheHero().GetHp(), 100 - 2 * Value(12001, 1));
}

TEST_F(MonsterKindTest, ATurretWithoutEnemiesOpensHiddenCellsAndTheLastChargeKillsIt) {
  int charges = Value(11007, 1);
  Monster* turret = Bearer(11007, 3, 3);
  std::size_t hidden = TheRoom().FindClosedCells(CellFilter::eAny, TargetSide::enemy).size();
  for (int i = 1; i < charges; ++i) TurnEnd();
  // Each charge opens one cell. With 4 charges, 3 turn ends leave 3 fewer closed cells, and the
  // fourth charge also costs the turret its life.
  EXPECT_EQ(TheRoom().FindClosedCells(CellFilter::eAny, TargetSide::enemy).size(), hidden - (charges - 1));
  EXPECT_FALSE(Monster::IsPooled(turret)) << "it never aims at itself";
  TurnEnd();
  EXPECT_TRUE(Monster::IsPooled(turret));
}

TEST_F(MonsterKindTest, ACovererWithoutAnOpenedNeighbourCoversItsOwnCell) {
  Bearer(10019, 3, 3);
  // Set beforehand so that its loss shows that covering the cell also takes its reachable state
  // away.
  At(3, 3).SetReachable(true);
  TurnEnd();
  Advance(0.6f);  // the cover closes with the end of its effect
  EXPECT_FALSE(At(3, 3).IsOpen());
  EXPECT_FALSE(At(3, 3).IsReachable());

  Bearer(10019, 5, 5);
  // With an opened neighbour the cover goes there, and the coverer's own cell stays open.
  Opened(5, 6);
  TurnEnd();
  Advance(0.6f);
  EXPECT_FALSE(At(5, 6).IsOpen());
  EXPECT_TRUE(At(5, 5).IsOpen());
}

TEST_F(MonsterKindTest, ACollectorTakesOneCardATurnEndAndDropsWhatItHoards) {
  Monster* m = Bearer(10041, 3, 3);
  auto* collector = Ability<Collector>(m, 10041);
  ASSERT_NE(collector, nullptr);
  // Two unused piles of the shipped rows: each counts its row's first value, not the amount it has not
  // drawn yet.
  auto* first = Lay<GoldPile>(Value(10041, 1), 2, 2);
  auto* second = Lay<GoldPile>(Value(10041, 2), 4, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetAmount() + second->GetAmount(), 0);
  // The inner Value gives the card id of a pile, the outer one the first value of that pile's row.
  // Rows beginning with 10 and 20 would make a hoard of 30.
  int worth = Value(Value(10041, 1), 0) + Value(Value(10041, 2), 0);
  ASSERT_GT(worth, 0);
  TurnEnd();
  Advance(1);
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 1u) << "one card a turn end";
  TurnEnd();
  Advance(1);
  EXPECT_TRUE(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).empty());
  EXPECT_EQ(collector->GetHoard(), worth);
  Opened(3, 4);
  m->SetHp(0);
  m->Die(&TheHero());
  auto* pile = dynamic_cast<DroppedGoldPile*>(At(3, 4).HeldCard());
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->GetAmount(), worth);

  // A fresh collector that dies before any turn end, so its hoard is still empty.
  Monster* poor = Bearer(10041, 6, 6);
  Opened(6, 5);
  poor->SetHp(0);
  poor->Die(&TheHero());
  auto* empty = dynamic_cast<DroppedGoldPile*>(At(6, 5).HeldCard());
  ASSERT_NE(empty, nullptr) << "a pile also when it took nothing";
  EXPECT_EQ(empty->GetAmount(), 0);
}

class DeathKindTest : public MonsterKindTest, public ::testing::WithParamInterface<int> {
 protected:
  // The number that the death must change. The kinds 12006 and 12009 act on the surviving monster,
  // which is why it is passed in.
  int Measure(int id, Monster* other) {
    switch (id) {
      case 10015: return static_cast<int>(TheRoom().FindOpenCells(CellFilter::eAny, TargetSide::any).size());
      case 10018:
      case 12008: return TheHero().HasBuff(Value(id, 0)) ? 1 : 0;
      case 10024: return static_cast<int>(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size());
      case 10027:
      case 12005:
      case 12007: return Run().steps.GetValue();
      case 10034: return static_cast<int>(TheRoom().FindCells(CellFilter::eMonstor, TargetSide::any).size());
      case 10038: return static_cast<int>(TheRoom().FindClosedCells(CellFilter::eNone, TargetSide::any).size());
      case 12006: return other->HasBuff(Value(id, 0)) ? 1 : 0;
      case 12009: return other->GetBaseTempDefence();
      default: return 0;
    }
  }
};

TEST_P(DeathKindTest, ADeathKindActsAsItsMonsterDies) {
  int id = GetParam();
  // Some steps are already spent, so the kinds that change the step count do not start from a full
  // one.
  Run().SpendSteps(10);
  for (int x = 0; x < Room::Width; ++x) Opened(x, 6);
  Monster* m = Bearer(id, 3, 3);
  Monster* other = PlaceMonster(kPlain, 0, 0);
  int before = Measure(id, other);
  // No blow precedes this death, so the kind of damage is set by hand.
  m->damageKind = DamageKind::eRegular;
  m->SetHp(0);
  int reports = game.stepSubs;
  m->Die(&TheHero());
  Advance(1);
  EXPECT_NE(Measure(id, other), before);
  EXPECT_FALSE(Run().IsBusy());
  // The loss must reach the display as a single report that names the cell the monster died in,
  // although the monster has left it by then.
  if (id == 12007) {
    EXPECT_EQ(game.stepSubs, reports + 1) << "the step loss is reported once";
    EXPECT_EQ(game.stepSubCells, std::vector<Cell*>{&At(3, 3)}) << "and flies to the dying monster's cell";
  }
}

// An id added here also needs a case in Measure; the default gives 0 both times and fails the
// comparison.
INSTANTIATE_TEST_SUITE_P(Kinds, DeathKindTest,
                         ::testing::Values(10015, 10018, 10024, 10027, 10034, 10038, 12005, 12006, 12007, 12008,
                                           12009));

TEST_F(MonsterKindTest, MonstersThatOpenCellsFindNoDoorBeforeItsTime) {
  TheRoom().cfg.doorSteps = {20, 40};
  // The door lies closed right beside the dying monster, where the death would uncover it.
  Card* door = PlaceCard(UiTools::kDoorCard30024, 3, 4, false);
  Monster* m = Bearer(10015, 3, 3);
  m->SetHp(0);
  m->Die(&TheHero());
  Advance(1);
  // The cell is opened all the same, so the door has to give way: it ends up in another cell that
  // is still closed.
  ASSERT_TRUE(At(3, 4).IsOpen());
  EXPECT_NE(At(3, 4).HeldCard(), door);
  ASSERT_NE(door->GetCell(), nullptr);
  EXPECT_FALSE(door->GetCell()->IsOpen());
}

TEST_F(MonsterKindTest, ARoomSeederFillsEmptyCellsButLeavesTheRoomsReserve) {
  // Four corner cells stand for the opening area; the seeder must leave them empty however full
  // the room gets.
  TheRoom().entryPositions = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  Monster* m = Bearer(12002, 3, 3);
  m->OnRoomChange(false);
  EXPECT_EQ(static_cast<int>(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size()), Value(12002, 1));
  for (GridPos p : TheRoom().entryPositions) EXPECT_TRUE(TheRoom().GetCell(p)->IsEmpty()) << "the opening area";

  // A crowded room: the reserve is the opening area, counted once, so every empty cell outside it may
  // take a card, up to the row's count.
  auto emptyOutside = [&] {
    // Matches the 2 by 2 area above: a cell lies outside it when x or y is greater than 1.
    std::vector<Cell*> out;
    for (Cell* c : TheRoom().FindCells(CellFilter::eNone, TargetSide::enemy))
      if (c->pos.x > 1 || c->pos.y > 1) out.push_back(c);
    return out;
  };
  // Leaves the first Value + 1 empty cells free and puts a prop into each of the others. With a
  // row value of 3, four cells stay empty: the next room change fills three, and the one after it
  // the last.
  for (std::size_t left = Value(12002, 1) + 1; Cell* c : emptyOutside())
    if (left > 0) --left;
    else PlaceCard(30006, c->pos.x, c->pos.y);
  ASSERT_EQ(static_cast<int>(emptyOutside().size()), Value(12002, 1) + 1);
  m->OnRoomChange(false);
  EXPECT_EQ(emptyOutside().size(), 1u) << "the row's count laid beside a reserve of " << TheRoom().entryPositions.size();
  m->OnRoomChange(false);
  EXPECT_TRUE(emptyOutside().empty()) << "the last free cell outside the opening area";
  std::size_t cards = TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size();
  m->OnRoomChange(false);
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), cards) << "nowhere left";
  for (GridPos p : TheRoom().entryPositions) EXPECT_TRUE(TheRoom().GetCell(p)->IsEmpty()) << "the opening area";
  TheRoom().entryPositions.clear();
}

TEST_F(MonsterKindTest, ACountdownHealsTheHeroOncePerReset) {
  Monster* m = Bearer(11001, 3, 3);
  TheHero().SetMaxHp(100);
  TheHero().SetHp(50);
  for (int i = 1; i < Value(11001, 0); ++i) TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 50);
  TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 50 + Value(11001, 1));
  // Another whole period without an effect, because the heal was already given since the last
  // reset.
  for (int i = 0; i < Value(11001, 0); ++i) TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 50 + Value(11001, 1));
  // Init arms the countdown again, so after one more period the hero has gained the heal twice in
  // all.
  m->Init();
  for (int i = 0; i < Value(11001, 0); ++i) TurnEnd();
  EXPECT_EQ(TheHero().GetHp(), 50 + 2 * Value(11001, 1));
}

TEST_F(MonsterKindTest, ARallyingMonsterBuffsTheSeenMonstersAroundTheCellItFirstEnters) {
  Monster* seen = PlaceMonster(kPlain, 2, 2);
  Monster* marked = PlaceMonster(kPlain, 4, 4, false);
  // Marked but closed, this neighbour counts as seen, unlike the one at (2,4).
  At(4, 4).SetPeeked(true);
  Monster* unseen = PlaceMonster(kPlain, 2, 4, false);
  Monster* rally = Monster::Get(kPlain);
  // Added before the monster enters its cell, since the entry itself hands out the buffs.
  ASSERT_NE(rally->AddAbility(11009), nullptr);
  TheRoom().PutMonster(&At(3, 3), rally);
  int buff = Value(11009, 0);
  EXPECT_TRUE(seen->HasBuff(buff));
  EXPECT_TRUE(marked->HasBuff(buff));
  EXPECT_FALSE(unseen->HasBuff(buff));
}

TEST_F(MonsterKindTest, APropSnatcherTakesOnePropEveryFewTurnEndsWhileFound) {
  int period = Value(12003, 0);
  Bearer(12003, 3, 3);
  // The props lie far from the monster, so being taken does not depend on being near it.
  Lay(30006, 0, 0);
  Lay(30006, 6, 7);
  Lay(30025, 5, 0);  // the shop stays
  for (int i = 1; i < period; ++i) TurnEnd();
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 3u);
  TurnEnd();
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 2u);
  Advance(0.6f);  // the prop's flight holds the queue
  for (int i = 0; i < period; ++i) TurnEnd();
  EXPECT_EQ(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).size(), 1u);
  EXPECT_NE(At(5, 0).HeldCard(), nullptr);
}

// ---------------------------------------------------------------- auras

class AuraKindTest : public MonsterKindTest {
 protected:
  // Clears the redraw flags, so whatever is dirty afterwards was made so by the step that follows.
  void CleanAll() {
    TheRoom().ForEachCell([](Cell* c) { c->SetDirty(false); });
  }
  int DirtyCount() {
    int n = 0;
    TheRoom().ForEachCell([&](Cell* c) { n += c->IsDirty() ? 1 : 0; });
    return n;
  }
};

TEST_F(AuraKindTest, AGuardGuardsOnlyOnceFoundAndAwakeAndRedrawsItsNeighbours) {
  Monster* guard = Bearer(10017, 3, 3, false);
  Opened(3, 5);
  Cell& next = At(3, 4);
  EXPECT_FALSE(next.IsGuarded()) << "a guard in a closed cell guards nothing";
  CleanAll();
  TheRoom().OpenCell(&At(3, 3), false, false);
  EXPECT_TRUE(next.IsGuarded());
  EXPECT_TRUE(next.IsDirty());
  CleanAll();
  guard->Deactivate();
  EXPECT_FALSE(next.IsGuarded()) << "a guard put to rest stops at once";
  EXPECT_TRUE(next.IsDirty());
  // A diagonal neighbour has to be redrawn as well, not just the cells in line with the guard.
  EXPECT_TRUE(At(2, 2).IsDirty());
}

TEST_F(AuraKindTest, ARoomFogThatDiesRedrawsTheWholeRoomAndItsDiscoveryWaitsForItsEffect) {
  Monster* fog = Bearer(10029, 3, 3, false);
  // Gives the effect a length, so that the hold on the turn end can be seen before it is released;
  // the 0.6 seconds advanced later outlast it.
  effects.effectSeconds = 0.5f;
  CleanAll();
  TheRoom().OpenCell(&At(3, 3), false, false);
  EXPECT_EQ(DirtyCount(), Room::Width * Room::Height);
  EXPECT_GT(Run().WaitCount(), 0) << "the turn end waits for the fog's effect";
  Advance(0.6f);
  EXPECT_EQ(Run().WaitCount(), 0);
  CleanAll();
  fog->SetHp(0);
  fog->Die(&TheHero());
  EXPECT_EQ(DirtyCount(), Room::Width * Room::Height);
}

TEST_F(AuraKindTest, ANearFogHidesTheNumbersAroundItsClosedUnmarkedCell) {
  Bearer(10030, 3, 3, false);
  Cell& next = Opened(3, 4);
  Cell& far = Opened(0, 0);
  // A cell hides its number only when that number is not 0. Here the count includes the fog
  // monster itself, while (0,0) has no danger around it and gets 0.
  next.SetShownValue(TheRoom().CountDangerAround(&next));
  far.SetShownValue(TheRoom().CountDangerAround(&far));
  EXPECT_TRUE(next.IsValueHidden());
  EXPECT_FALSE(far.IsValueHidden()) << "a cell whose number is 0 never hides it";
  At(3, 3).SetPeeked(true);
  EXPECT_FALSE(next.IsValueHidden());
  // The mark is removed again, so the number showing after the cell is opened is due to the
  // opening and not to the mark.
  At(3, 3).SetPeeked(false);
  CleanAll();
  TheRoom().OpenCell(&At(3, 3), false, false);
  EXPECT_FALSE(next.IsValueHidden());
  EXPECT_TRUE(next.IsDirty());
}

}  // namespace
}  // namespace dungeon
