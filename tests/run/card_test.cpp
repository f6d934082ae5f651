/*
 * Follows cards from id to family and kind, through the pool, into cells or the hero's slots, and
 * through a use with its round. CardFactory is the centre: Get takes a card from the pool or makes
 * one, Recycle returns it, and an upgrade skill in play changes which id Get serves. Tests that
 * need to see a card's hooks, or to keep its real effect out, register a probe kind for the id
 * before they fetch the card. The probes write to a shared log, which is cleared just before the
 * step under test.
 */
#include "engine/core/log.h"
#include "shell/ui_tools.h"
#include "support/probes.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class CardTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
  }
};

TEST_F(CardTest, FamiliesByIdBand) {
  struct Case {
    int id;
    CardHolderKind family;
  };
  // Gaps lie inside a band as well as at its ends: 10035 has no family although 10001 and 10047
  // belong to monsters, and 30081 is one past the last prop.
  for (Case c : {Case{10001, CardHolderKind::eMonstor}, Case{10035, CardHolderKind::eNone},
                 Case{10047, CardHolderKind::eMonstor}, Case{10048, CardHolderKind::eNone},
                 Case{11012, CardHolderKind::eMonstor}, Case{12000, CardHolderKind::eMonstor},
                 Case{20000, CardHolderKind::eNone}, Case{20023, CardHolderKind::eHero},
                 Case{20024, CardHolderKind::eNone}, Case{20200, CardHolderKind::eNone},
                 Case{20513, CardHolderKind::eHero}, Case{20611, CardHolderKind::eHero},
                 Case{30001, CardHolderKind::eProps}, Case{30080, CardHolderKind::eProps},
                 Case{30081, CardHolderKind::eNone}})
    EXPECT_EQ(CardFactory::FamilyOf(c.id), c.family) << c.id;
  for (int id : {10035, 20000, 30081}) EXPECT_EQ(CardFactory::Create(id), nullptr) << id;
}

TEST_F(CardTest, AnIdWithoutAKindGivesNoCard) {
  eng::LogCapture log;
  EXPECT_EQ(CardFactory::Get(10035), nullptr);
  EXPECT_TRUE(log.HasError("Skill Is Null with cfgId = 10035"));
}

TEST_F(CardTest, EachFamilySetsItsHolderAndUse) {
  Card* skill = CardFactory::Create(20302);
  Card* sibling = CardFactory::Create(20311);
  Card* ability = CardFactory::Create(10017);
  Card* prop = CardFactory::Create(30076);
  EXPECT_EQ(skill->holderKind, CardHolderKind::eHero);
  EXPECT_TRUE(skill->IsUsableOnBoard());
  EXPECT_EQ(skill->Row().id, 20302);
  EXPECT_EQ(sibling->Row().id, 20311);
  EXPECT_EQ(ability->holderKind, CardHolderKind::eMonstor);
  EXPECT_TRUE(ability->ignoreGuard);
  EXPECT_FALSE(ability->IsUsableOnBoard());
  EXPECT_EQ(prop->holderKind, CardHolderKind::eProps);
  EXPECT_EQ(prop->GetStep(), SkillTable::GetById(30076).steps);
}

TEST_F(CardTest, ThePoolGivesBackTheCardReturnedLastAndReadiesIt) {
  Card* a = CardFactory::Get(30006);
  Card* b = CardFactory::Get(30006);
  // Cooldown and active flag are spoilt before the return, to show that Get puts both right.
  a->SetCdLeft(4);
  a->isActive = false;
  CardFactory::Recycle(a);
  CardFactory::Recycle(b);
  EXPECT_EQ(CardFactory::PooledCount(30006), 2u);
  // The pool is last in, first out: a went in before b, so b comes out first.
  EXPECT_EQ(CardFactory::Get(30006), b);
  Card* again = CardFactory::Get(30006);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->GetCdLeft(), 0);
  EXPECT_TRUE(again->isActive);

  Card* ability = CardFactory::Get(10002);
  // Set to false as for the prop above, but here the flag has to survive the trip through the
  // pool.
  ability->isActive = false;
  CardFactory::Recycle(ability);
  EXPECT_EQ(CardFactory::Get(10002), ability);
  EXPECT_FALSE(ability->isActive) << "the monster readies its abilities itself";
}

TEST_F(CardTest, ACardReturnedTwiceIsRefusedSoItIsNeverInPlayAndInThePool) {
  eng::LogCapture log;
  Card* card = CardFactory::Get(30006);
  CardFactory::Recycle(card);
  // The second return is logged and changes nothing, so the count stays at 1.
  CardFactory::Recycle(card);
  EXPECT_TRUE(log.HasError("Card recycled twice with cfgId = 30006"));
  EXPECT_EQ(CardFactory::PooledCount(30006), 1u);
  EXPECT_EQ(CardFactory::Get(30006), card);
  // The pool is empty by now, so this must be another object. Had the card been stored twice, both
  // calls would hand out the same pointer.
  EXPECT_NE(CardFactory::Get(30006), card);
}

TEST_F(CardTest, ThePlainBombBecomesTheUpgradedOneWhileTheUpgradeSkillIsInPlay) {
  EXPECT_EQ(CardFactory::Get(30010)->ConfigId(), 30010);
  Card* pooled = CardFactory::Get(30075);
  // Stocks the pool of 30075, so the check on the pointer below shows that the id is swapped
  // before the pool is searched.
  CardFactory::Recycle(pooled);
  Card* upgrade = PlaceCard(UiTools::kSkill20500, 6, 7, false);  // in a closed cell still counts
  Card* swapped = CardFactory::Get(30010);
  EXPECT_EQ(swapped->ConfigId(), 30075);
  EXPECT_EQ(swapped, pooled);
  // Takes the skill out of its cell first, as a card lying in the room counts as in play.
  At(6, 7).SetHeldCard(nullptr);
  CardFactory::Recycle(upgrade);
  EXPECT_EQ(CardFactory::Get(30010)->ConfigId(), 30010);
  // A slot of the hero counts just like a cell.
  TheHero().SetSlot(0, CardFactory::Get(UiTools::kSkill20500));
  EXPECT_EQ(CardFactory::Get(30010)->ConfigId(), 30075);
}

TEST_F(CardTest, CooldownsRunDownToZeroAndMarkTheCard) {
  Card* card = CardFactory::Get(20004);
  card->SetCdLeft(3);
  // Taking 5 from 3 stops at 0.
  card->ReduceCooldown(5);
  EXPECT_EQ(card->GetCdLeft(), 0);
  card->SetDirty(false);
  // At 0 there is nothing left to change, so the card is not marked dirty.
  card->ReduceCooldown(2);
  EXPECT_FALSE(card->IsDirty());
  card->SetCdLeft(2);
  // A negative reduction lengthens the cooldown: 2 - (-3) = 5.
  card->ReduceCooldown(-3);
  EXPECT_EQ(card->GetCdLeft(), 5);
}

TEST_F(CardTest, UseOpensAndEndsARoundUnlessTheCardIsNotReady) {
  probe::Kinds kinds;
  kinds.Card<probe::ProbeSkill>(20004);
  kinds.Card<probe::ProbeSkill>(UiTools::kExitCard);
  Card* card = CardFactory::Get(20004);
  card->SetCdLeft(1);
  // A refused use must not open a round either, or the run would stay busy.
  EXPECT_FALSE(card->Use());
  EXPECT_FALSE(Run().IsBusy());
  card->SetCdLeft(0);
  card->needTarget = true;
  EXPECT_FALSE(card->CanUse(nullptr, true));
  // Choosing a target highlights its cell. Use removes the highlight, clears the target and keeps
  // the cell as the last target.
  card->SetTargetCell(&At(2, 2));
  EXPECT_TRUE(At(2, 2).IsHighlighted());
  EXPECT_TRUE(card->Use());
  EXPECT_FALSE(At(2, 2).IsHighlighted());
  EXPECT_EQ(card->GetTargetCell(), nullptr);
  EXPECT_EQ(card->GetLastTargetCell(), &At(2, 2));
  EXPECT_TRUE(Run().IsRoundEnding());
  // Use only marks the round as ending; the frame closes it and frees the run.
  Frame();
  EXPECT_FALSE(Run().IsBusy());

  Card* exit = CardFactory::Get(UiTools::kExitCard);
  probe::Log().clear();
  EXPECT_TRUE(exit->Use());
  EXPECT_FALSE(Run().IsRoundEnding());
  EXPECT_FALSE(Run().IsBusy());
  // Gives a late round end the chance to show up in the log.
  Frame();
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card use"})) << "no round end follows the exit";
  card->isDisabled = true;
  EXPECT_FALSE(card->CanUse(&At(1, 1), false));
}

TEST_F(CardTest, TargetsAreComparedByPosition) {
  probe::Kinds kinds;
  kinds.Card<probe::ProbeSkill>(20004);
  Card* card = CardFactory::Get(20004);
  card->SetTargetCell(&At(3, 3));
  card->SetDirty(false);
  // Another object at the same position. Setting it counts as no change, so the card keeps the
  // room's cell and not the address of this local, which dies with the test.
  Cell same(TheRoom(), {3, 3});
  card->SetTargetCell(&same);
  EXPECT_FALSE(card->IsDirty());
  EXPECT_EQ(card->GetTargetCell(), &At(3, 3));
}

TEST_F(CardTest, RowEffectsPlayByIndex) {
  const SkillRow& row = SkillTable::GetById(20003);
  // Exactly one effect makes index 1 the first one past the end.
  ASSERT_EQ(row.effects.size(), 1u);
  Card* card = CardFactory::Get(20003);
  EffectBase* shown = card->PlayEffectAt(0, {1, 2, 0});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->path, row.effects[0]);
  EXPECT_EQ(shown->position.y, 2);
  EXPECT_EQ(card->PlayEffectAt(1, {}), nullptr);
  EXPECT_EQ(card->PlayEffectAt(-1, {}), nullptr);
}

TEST_F(CardTest, CellsAndOwnersFollowWhereTheCardLies) {
  probe::Kinds kinds;
  kinds.Card<probe::ProbeProp>(30006);
  Card* card = PlaceCard(30006, 1, 1);
  EXPECT_EQ(card->GetCell(), &At(1, 1));
  EXPECT_EQ(card->GetOwner(), &TheHero());
  probe::Log().clear();
  // Emptying the cell logs the leave. Of the two SetCell calls below only the first logs an enter,
  // since the second names the cell the card is already in.
  TheRoom().PutCard(&At(1, 1), nullptr);
  card->SetCell(&At(2, 2));
  card->SetCell(&At(2, 2));
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card leave", "card enter"}));
  card->SetContentHidden(true);
  // Cleared after hiding, so that the mark can only come from showing the content again.
  At(2, 2).SetDirty(false);
  card->SetContentHidden(false);
  EXPECT_TRUE(At(2, 2).IsDirty());
}

TEST_F(CardTest, APropFliesToItsNewCellWhileTheQueueIsHeld) {
  // The cast is unchecked; it holds because 30006 belongs to the props family.
  auto* prop = static_cast<PropCard*>(PlaceCard(30006, 0, 0));
  bool done = false;
  // The old cell is emptied at once and the card lies in no cell during the flight. The new cell,
  // the callback and the unlocking follow on arrival, after 0.5 seconds, which Advance(0.6f)
  // passes.
  prop->MoveTo(&At(0, 0), &At(6, 7), 0.5f, [&] { done = true; });
  EXPECT_EQ(At(0, 0).HeldCard(), nullptr);
  EXPECT_EQ(prop->GetCell(), nullptr);
  EXPECT_TRUE(Run().IsLocked());
  Advance(0.6f);
  EXPECT_TRUE(done);
  EXPECT_EQ(At(6, 7).HeldCard(), prop);
  EXPECT_EQ(prop->GetCell(), &At(6, 7));
  EXPECT_FALSE(Run().IsLocked());
  EXPECT_EQ(effects.flights, (std::vector<std::string>{SkillTable::GetById(30006).icon}));
}

}  // namespace
}  // namespace dungeon
