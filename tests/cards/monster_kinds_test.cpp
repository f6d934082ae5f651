#include "cards/actions/attack_actions.h"
#include "cards/monsters/attack_kinds.h"
#include "cards/monsters/attribute_kinds.h"
#include "cards/monsters/gold_thief.h"
#include "cards/props/resource_props.h"
#include "run/buff.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

constexpr int kPlain = 1062;  // a monster without abilities of its own

int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }

class MonsterKindTest : public CardRunTest {
 protected:
  void Attack(Monster* m, bool announce) {
    Run().EnqueueAction(std::make_shared<MonsterAttackAction>(m, announce, false));
    Advance(4);
  }
  // A plain monster in the cell with the ability of the id.
  Monster* Bearer(int id, int x, int y, bool open = true) {
    Monster* m = PlaceMonster(kPlain, x, y, open);
    EXPECT_NE(m->AddAbility(id), nullptr);
    return m;
  }
  template <class Kind>
  static Kind* Ability(Monster* m, int id) {
    return dynamic_cast<Kind*>(m->GetCard(id));
  }
  // The turn end of a player action, and one the monsters did not begin.
  void TurnEnd() { HeroAction(1); Advance(0.1f); }
  void TurnEndWithoutBegin() {
    Run().SetRoundEnding(true);
    Frame();
  }
};

// ---------------------------------------------------------------- attributes and buffs

struct AttributeCase {
  int id;
  AttributeKind kind;
  bool againstHero;
  bool open;
  bool announced;
  int valueIndex;  // the row's value expected, or kOne / kNothing
};
constexpr int kOne = -1, kNothing = -2;

class MonsterAttributeTest : public MonsterKindTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(MonsterAttributeTest, AnAbilityAddsItsShareOnlyWhereItsConditionHolds) {
  const AttributeCase& c = GetParam();
  Monster* m = PlaceMonster(kPlain, 2, 2, c.open);
  ASSERT_NE(m->AddAbility(c.id), nullptr);
  m->isAmbush = c.announced;
  Monster* rival = PlaceMonster(kPlain, 4, 4);
  int expected = c.valueIndex == kOne ? 1 : c.valueIndex == kNothing ? 0 : Value(c.id, static_cast<std::size_t>(c.valueIndex));
  EXPECT_EQ(m->QueryAttribute(c.kind, AttributeMergeMode::eAddUp, c.againstHero ? static_cast<Actor*>(&TheHero()) : rival),
            expected);
}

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
  ASSERT_GE(gain, 2);
  for (int i = 1; i < every; ++i) TurnEnd();
  TurnEndWithoutBegin();
  EXPECT_EQ(shield->GetShield(), 0) << "a turn end without its begin gains nothing";
  TurnEnd();
  EXPECT_EQ(shield->GetShield(), gain);
  EXPECT_EQ(m->QueryAttribute(AttributeKind::eTempDefence, AttributeMergeMode::eAddUp, &TheHero()), gain);
  EXPECT_EQ(m->QueryAttribute(AttributeKind::eTempDefence, AttributeMergeMode::eAddUp, rival), 0);

  int amount = gain + 3;
  m->AbsorbAmount(AttributeKind::eTempDefence, amount, rival);
  EXPECT_EQ(amount, gain + 3) << "another monster's blow is not absorbed";
  amount = 1;
  m->AbsorbAmount(AttributeKind::eTempDefence, amount, &TheHero());
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(shield->GetShield(), gain - 1);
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
  bite->OnAttackFinished(&TheHero());
  EXPECT_TRUE(TheHero().HasBuff(Value(10003, 0)));
  TheHero().RemoveBuff(Value(10003, 0));
  bite->OnAttackFinished(&TheHero());
  EXPECT_FALSE(TheHero().HasBuff(Value(10003, 0)));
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
  TheHero().RemoveBuff(Value(11008, 0));
  TheRoom().PutMonster(&At(5, 5), nullptr);
  TheRoom().PutMonster(&At(6, 6), entering);
  EXPECT_FALSE(TheHero().HasBuff(Value(11008, 0))) << "a second entry gives nothing";

  // 12004: once, when the found monster's health falls below the share.
  Monster* last = Bearer(12004, 0, 0);
  last->SetMaxHp(10);
  last->SetHp(10);
  int before = last->GetBaseTempDefence();
  TurnEnd();
  EXPECT_EQ(last->GetBaseTempDefence(), before);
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
  shedder->OnHeroHitBy(nullptr);
  shedder->isAmbush = false;
  shedder->OnHeroHitBy(shedder);
  EXPECT_TRUE(shedder->HasBuff(Value(10031, 0)));
  shedder->isAmbush = true;
  shedder->OnHeroHitBy(shedder);
  EXPECT_FALSE(shedder->HasBuff(Value(10031, 0)));

  // 10032: magic from a listed card gives the buff; from another card it does not.
  Monster* reactive = Bearer(10032, 5, 3);
  reactive->SetMaxHp(50);
  reactive->SetHp(50);
  Card* other = CardFactory::Get(20003);
  TheHero().DealMagicDamage(reactive, 1, false, other);
  EXPECT_FALSE(reactive->HasBuff(Value(10032, 0)));
  Card* listed = CardFactory::Get(Value(10032, 1));
  TheHero().DealMagicDamage(reactive, 1, false, listed);
  EXPECT_TRUE(reactive->HasBuff(Value(10032, 0)));
  CardFactory::Recycle(other);
  CardFactory::Recycle(listed);

  // 10037: its buff when the room's play begins; 10008: heals while awake at every turn end.
  Monster* starter = Bearer(10037, 6, 0);
  starter->OnRoomChange(false);
  EXPECT_FALSE(starter->HasBuff(Value(10037, 0)));
  starter->OnRoomChange(true);
  EXPECT_TRUE(starter->HasBuff(Value(10037, 0)));

  Monster* healer = Bearer(10008, 6, 7, false);
  healer->SetMaxHp(20);
  healer->SetHp(5);
  TurnEnd();
  EXPECT_EQ(healer->GetHp(), 5 + Value(10008, 0)) << "also in a closed cell";
  healer->Deactivate();
  TurnEnd();
  EXPECT_EQ(healer->GetHp(), 5 + Value(10008, 0));
}

TEST_F(MonsterKindTest, AMonsterGrowsWithTheBossesOfTheRun) {
  Monster* plain = PlaceMonster(kPlain, 1, 1);
  int hp = plain->GetMaxHp(), lo = plain->GetAttackMin(), hi = plain->GetAttackMax();
  Monster* grown = Bearer(10026, 2, 2);
  EXPECT_EQ(grown->GetMaxHp(), hp) << "no boss met yet";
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
  Opened(3, 5);
  Opened(3, 4);
  Run().SetGold(12);
  Attack(m, false);
  EXPECT_EQ(Run().GetGold(), 12) << "an unannounced attack steals nothing";

  Attack(m, true);
  int stolen = (12 * share + 999) / 1000;
  EXPECT_EQ(thief->GetStolenGold(), stolen);
  EXPECT_EQ(Run().GetGold(), 12 - stolen);
  EXPECT_FALSE(Run().IsBusy()) << "the stolen coins have landed";

  m->SetHp(0);
  m->Die(&TheHero());
  auto* pile = dynamic_cast<DroppedGoldPile*>(At(3, 4).HeldCard());
  ASSERT_NE(pile, nullptr) << "dropped in the nearest open empty cell";
  ASSERT_TRUE(pile->Use());
  Advance(3);
  EXPECT_EQ(Run().GetGold(), 12);

  // The same card on the next thief remembers nothing of the last one.
  Monster* next = PlaceMonster(1062, 5, 5);
  EXPECT_EQ(next->AddAbility(10011), thief);
  next->SetHp(0);
  next->Die(&TheHero());
  EXPECT_TRUE(TheRoom().FindCells(CellFilter::eSkill, TargetSide::any).empty());
}

}  // namespace
}  // namespace dungeon
