/*
 * Checks the hero as the holder of cards and values: skill slots, growth, experience, death and
 * revival, questions put to the cards on the board, and saving. Most tests put probe cards on
 * cells with prepared answers, call one hero method and compare either its result or the order of
 * entries in the probe log. Messages and round ends are handled during a frame, so Frame is called
 * before their effects are read. Ending a run sends the hero to a pool and the next run gets the
 * same object back, which is why the last tests look for leftovers.
 */
#include <climits>

#include "engine/core/log.h"
#include "shell/message_bus.h"
#include "support/probes.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

class HeroTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    kinds.Card<probe::ProbeProp>(30001);
    kinds.Card<probe::ProbeProp>(30002);
  }
  // The cast holds only because SetUp registers ProbeProp for id 30001. The answers are filled in
  // after the card is laid, so placing it runs with empty ones. In the initialisers the first map
  // answers attribute questions and the second says how much the card can absorb.
  probe::ProbeProp* Prop(int x, int y, bool open = true, probe::Answers answers = {}) {
    auto* p = static_cast<probe::ProbeProp*>(PlaceCard(30001, x, y, open));
    p->answers = std::move(answers);
    return p;
  }
  Hero& hero() { return TheHero(); }
  probe::Kinds kinds;
};

TEST_F(HeroTest, SlotsHoldEachCardOnceWhateverTheCallerDoes) {
  Hero& h = hero();
  Card* first = h.GetSlot(0);
  ASSERT_NE(first, nullptr);
  // Opens the indexes 0 to 3. SetSlot goes by slotCount, so index 4 below is already outside.
  h.slotCount = 4;
  h.SetSlot(0, first);  // the card already there: nothing moves, nothing is recycled
  EXPECT_EQ(h.GetSlot(0), first);
  EXPECT_FALSE(CardFactory::IsPooled(first));

  h.SetSlot(3, first);  // moved, not doubled
  EXPECT_EQ(h.GetSlot(0), nullptr);
  EXPECT_EQ(h.GetSlot(3), first);
  EXPECT_EQ(std::count(h.cards.begin(), h.cards.end(), first), 1);
  EXPECT_EQ(h.SlotOf(first), 3);

  Card* loose = CardFactory::Get(20004);
  // SetSlot takes the card over even when the index is wrong and recycles it, so the caller must
  // not go on using it.
  h.SetSlot(4, loose);  // outside the open slots: given back, not lost
  EXPECT_TRUE(CardFactory::IsPooled(loose));
  EXPECT_EQ(h.GetSlot(-1), nullptr);
  EXPECT_EQ(h.GetSlot(8), nullptr);

  probe::ProbeProp* lying = Prop(2, 2);
  probe::Log().clear();
  // Taking a card from the board breaks the link on both sides before the hero becomes the owner;
  // otherwise the cell and the slot would both hold it.
  h.SetSlot(0, lying);  // picked up from the board: the cell lets it go
  EXPECT_EQ(At(2, 2).HeldCard(), nullptr);
  EXPECT_EQ(lying->GetCell(), nullptr);
  EXPECT_EQ(lying->GetOwner(), &h);
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card leave"}));

  h.RemoveCard(lying);
  EXPECT_EQ(h.GetSlot(0), nullptr);
  EXPECT_TRUE(CardFactory::IsPooled(lying));
  EXPECT_EQ(std::count(h.cards.begin(), h.cards.end(), lying), 0);
}

TEST_F(HeroTest, FreeSlotIsTheLowestEmptyOneOrZeroWhenAllAreTaken) {
  Hero& h = hero();
  h.ClearCards();
  h.slotCount = 4;
  EXPECT_EQ(h.FindFreeSlot(), 0);
  for (int i = 0; i < 4; ++i) h.SetSlot(i, CardFactory::Get(20004 + i));
  // A result of 0 has two meanings, slot 0 is empty or no slot is. A caller has to look at
  // GetSlot(0) before laying a card there, or it replaces one.
  EXPECT_EQ(h.FindFreeSlot(), 0);
  h.SetSlot(2, nullptr);
  EXPECT_EQ(h.FindFreeSlot(), 2);
  h.slotCount = 0;
  // Without any open slot there is no index to give, so the answer is -1 and not 0.
  EXPECT_EQ(h.FindFreeSlot(), -1);
  EXPECT_FALSE(h.IsSlotIndex(0));
}

TEST_F(HeroTest, SlotTalentsAndGrowthNeverOpenMoreSlotsThanTheHeroHas) {
  Hero& h = hero();
  TalentRow slots;
  slots.kind = TalentKind::skillSlot;
  // More than the limit at once, so that the cap is reached by a single talent; the growth step
  // after it must then add nothing.
  slots.values = {9};
  h.ApplyTalent(slots);
  EXPECT_EQ(h.slotCount, Hero::MaxSlotCount);
  h.ApplyGrowth(GrowthKind::eSkillSlot);
  EXPECT_EQ(h.slotCount, Hero::MaxSlotCount);
}

TEST_F(HeroTest, GrowthKindsRaiseTheirValuesByTheRowsGrowth) {
  Hero& h = hero();
  const HeroRow& row = h.Row();
  int min = h.GetAttackMin(), max = h.GetAttackMax(), top = h.GetMaxHp(), hp = h.GetHp();
  int restore = h.hpRestore, defence = h.defenceRestore, steps = h.stepRestore;
  for (GrowthKind kind : {GrowthKind::eAttack, GrowthKind::eHpTop, GrowthKind::eHpRestore, GrowthKind::eDefenceRestore,
                          GrowthKind::eStepRestore, GrowthKind::eDefence})
    h.ApplyGrowth(kind);
  EXPECT_EQ(h.GetAttackMin(), min + row.damageUp);
  EXPECT_EQ(h.GetAttackMax(), max + row.damageUp);
  EXPECT_EQ(h.GetMaxHp(), top + row.hpUp);
  // Raising the maximum by growth heals by the same amount, so the gap between the two stays as it
  // was.
  EXPECT_EQ(h.GetHp(), hp + row.hpUp);
  EXPECT_EQ(h.hpRestore, restore + row.hpRestoreUp);
  EXPECT_EQ(h.defenceRestore, defence + row.armorRestoreUp);
  EXPECT_EQ(h.stepRestore, steps + row.roundRestoreUp);
}

TEST_F(HeroTest, ExperienceRaisesOneLevelAtATimeUntilTheLastLevel) {
  Hero& h = hero();
  int levelUps = 0;
  MessageHandler<Hero*> handler(this, 2, [&](const void* sender, const MessageArg<Hero*>*) {
    EXPECT_EQ(sender, &h);
    ++levelUps;
  });
  MessageBus<Hero*>::AddListener(MessageType::HeroLevelUp, handler);
  int need = h.GetExp().GetMax();
  // Twice the need still gives one level, and the surplus is dropped: with a need of 10, adding 20
  // ends at level 2 with 0 points.
  h.AddExp(2 * need, nullptr);
  EXPECT_EQ(h.level, 2);
  EXPECT_EQ(h.GetExp().GetValue(), 0);
  EXPECT_EQ(h.GetExp().GetMax(), UplvTable::GetById(2).exp);
  // The level-up message is delivered during the frame, not inside AddExp.
  Frame();
  EXPECT_EQ(levelUps, 1);

  // Finds the last level as the one before the first row with exp 0. If row 6 is that row, the
  // loop stops at 5.
  int last = 1;
  while (UplvTable::GetById(last + 1).exp != 0) ++last;
  eng::LogCapture log;
  h.level = last;
  h.AddExp(1 << 20, nullptr);
  Frame();
  EXPECT_EQ(h.level, last);
  EXPECT_TRUE(h.GetExp().IsFull());
  // At the last level the bar fills up and stays full, and no further message goes out.
  EXPECT_EQ(levelUps, 1);
  EXPECT_GT(game.exps, 1);
}

TEST_F(HeroTest, MaximumHitPointsRiseAndFallWithTheHitPoints) {
  Hero& h = hero();
  h.SetMaxHp(22);
  h.SetHp(20);
  h.LowerMaxHp(5, nullptr);
  EXPECT_EQ(h.GetMaxHp(), 17);
  // Lowering the maximum only cuts off what is above it: 20 hit points under a new maximum of 17
  // become 17, not 15.
  EXPECT_EQ(h.GetHp(), 17);
  h.RaiseMaxHp(3, nullptr);
  EXPECT_EQ(h.GetMaxHp(), 20);
  EXPECT_EQ(h.GetHp(), 20);
  // A raise of 0 must not show anything on the game page, hence the counter taken before it.
  int adds = game.bloodAdds;
  h.RaiseMaxHp(0, nullptr);
  EXPECT_EQ(game.bloodAdds, adds);
}

TEST_F(HeroTest, DeathIsCountedOnceAndAReviveOfOneHitPointHealsNothing) {
  Hero& h = hero();
  h.SetMaxHp(1);
  h.SetHp(0);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_TRUE(h.isDead);
  // A second call while the hero is already dead must change nothing: one death counted, one page
  // opened.
  h.Die(nullptr);
  EXPECT_EQ(Run().deathCount, 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "pageDie.Open"), 1);
  EXPECT_FALSE(platform.sceneTouch);

  int revives = 0;
  MessageHandler<int> handler(this, 3, [&](const void*, const MessageArg<int>*) { ++revives; });
  MessageBus<int>::AddListener(MessageType::Revive, handler);
  h.hasRevivePoint = true;
  h.Revive();
  Frame();
  EXPECT_EQ(revives, 1);
  EXPECT_FALSE(h.isDead);
  EXPECT_FALSE(h.hasRevivePoint);
  // With a maximum of 1 the revive leaves 0 hit points. It does clear isDead, so the next round
  // end finds an empty hero and counts a second death.
  EXPECT_EQ(h.GetHp(), 0);
  Run().StartRound();
  Run().SetRoundEnding(true);
  Frame();
  EXPECT_TRUE(h.isDead);
  EXPECT_EQ(Run().deathCount, 2);
}

TEST_F(HeroTest, OnlyOpenUnguardedActiveCardsAndFriendsOnTheBoardTakePart) {
  Hero& h = hero();
  probe::Answers plus2{{{AttributeKind::eAttack, 2}, {AttributeKind::eMagicDamageStatic, 7}}};
  Prop(0, 0, true, plus2);
  Prop(0, 1, false, plus2);                   // closed
  Prop(5, 5, true, plus2)->isActive = false;  // inactive
  Prop(2, 2, true, plus2);
  PlaceMonster(1027, 3, 3);  // guards the card at (2, 2)
  probe::Log().clear();
  // The sum is 2 because only the card at (0, 0) answers; the closed, the inactive and the guarded
  // one would each have added 2.
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eAttack, AttributeMergeMode::eAddUp, nullptr), 2);
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eAttack, AttributeMergeMode::eMax, nullptr), 2);
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eMagicDamageStatic, AttributeMergeMode::eMin, nullptr), 7);
  // Without any answer eMax gives 0 and eMin gives INT_MAX, so a caller asking for a minimum has
  // to take INT_MAX as "nobody answered".
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eMustCrit, AttributeMergeMode::eMax, nullptr), 0);
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eMustCrit, AttributeMergeMode::eMin, nullptr), INT_MAX);

  Monster* ally = PlaceMonster(1063, 6, 7);
  auto* allyCard = static_cast<probe::ProbeProp*>(CardFactory::Get(30002));
  allyCard->answers.attributes[AttributeKind::eMagicDamageStatic] = 4;
  // The cards of a friendly monster join in: the smallest value falls from 7 to 4.
  ally->cards.push_back(allyCard);
  EXPECT_EQ(h.QueryAttribute(AttributeKind::eMagicDamageStatic, AttributeMergeMode::eMin, nullptr), 4);

  Monster* enemy = PlaceMonster(1062, 6, 0);
  enemy->cards.push_back(CardFactory::Get(30002));
  h.TakeHit(enemy);
  // Hits reach the open, unguarded cards, the inactive one too; the closed and the guarded ones stay out.
  EXPECT_EQ(std::count(probe::Log().begin(), probe::Log().end(), "card hitTaken"), 2);
}

TEST_F(HeroTest, AbsorptionStopsOnceNothingIsLeftAndRefusesAnAmbushOnlyForTheWholeUnit) {
  Hero& h = hero();
  Prop(0, 0, true, {{}, {{AttributeKind::eTempDefence, 3}}});
  Prop(0, 1, true, {{}, {{AttributeKind::eTempDefence, 10}}});
  Prop(0, 2, true, {{}, {{AttributeKind::eTempDefence, 10}}});
  probe::Log().clear();
  int amount = 8;
  // amount is passed by reference and shrinks from card to card: 8 - 3 = 5, then 5 - 5 = 0. The
  // third card could take 10 but is not asked any more.
  h.AbsorbAmount(AttributeKind::eTempDefence, amount, nullptr);
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(probe::Log(), (std::vector<std::string>{"card absorb 3", "card absorb 5"}));

  EXPECT_FALSE(h.RefusesAmbush());
  Prop(1, 0, true, {{}, {{AttributeKind::eTuxiRefuse, 1}}});
  EXPECT_TRUE(h.RefusesAmbush());
}

TEST_F(HeroTest, CardLookupsReachClosedCellsAndTheTalentSkill) {
  Hero& h = hero();
  // Closed on purpose: looking up a card by id does not care whether its cell is open, unlike the
  // questions above.
  Card* hidden = PlaceCard(20500, 4, 4, false);
  EXPECT_EQ(h.GetCard(20500), hidden);
  EXPECT_EQ(h.GetCard(h.GetTalentSkill()->ConfigId()), h.GetTalentSkill());
  EXPECT_EQ(h.GetCard(h.GetSlot(0)->ConfigId()), h.GetSlot(0));
  EXPECT_EQ(h.GetCard(20611), nullptr);
}

TEST_F(HeroTest, CooldownsChangeByAPerMilleShareOfAtLeastOneStep) {
  Hero& h = hero();
  probe::ProbeProp* rate = Prop(0, 0);
  struct Case {
    int cooldown, perMille, expected;
  };
  // The share is cut to whole steps but counts for at least one: 10 at -250 loses 2.5, so 2, and
  // 10 at -50 loses 0.5, so 1. The result does not go below 1, as 1 at -1000 shows.
  for (Case c : {Case{10, -50, 9}, Case{10, 1000, 20}, Case{1, -1000, 1}, Case{0, 0, 1}, Case{4, 100, 5},
                 Case{10, -250, 8}}) {
    rate->answers.attributes[AttributeKind::eCdChangePercent] = c.perMille;
    EXPECT_EQ(h.AdjustCooldown(c.cooldown), c.expected) << c.cooldown << " at " << c.perMille;
  }
}

TEST_F(HeroTest, AHitThatEmptiesTheHeroLetsEveryOpenCellReactBeforeItDies) {
  Hero& h = hero();
  Prop(0, 0);
  // The two cards lie in opposite corners, so the log shows whether the whole grid was visited
  // before the first death notice.
  Prop(6, 7);
  Monster* attacker = PlaceMonster(1062, 3, 3);
  probe::Log().clear();
  h.SetHp(0);
  h.AfterHitTaken(attacker);
  EXPECT_TRUE(h.isDead);
  auto& log = probe::Log();
  auto firstDie = std::find(log.begin(), log.end(), "card die");
  // Counts from the start up to the first "card die": both afterHit entries must stand before it.
  // Had no card died, the count in the next line would be 0 and fail.
  EXPECT_EQ(std::count(log.begin(), firstDie, "card afterHit"), 2);
  EXPECT_EQ(std::count(firstDie, log.end(), "card die"), 2);
}

TEST_F(HeroTest, TheSavedStateRestoresTheSkillsInTheirSlotsAndNothingElse) {
  Hero& h = hero();
  h.slotCount = 4;
  h.ClearCards();
  h.SetSlot(0, CardFactory::Get(20004));
  // Slot 1 is left empty between two skills, so that the load has to bring back the gap as well.
  h.SetSlot(2, CardFactory::Get(20005));
  h.GetSlot(2)->SetCdLeft(2);
  h.SetMaxHp(70);
  h.SetHp(33);
  h.critRate = 120;
  h.hasRevivePoint = true;
  h.AddExp(3, nullptr);
  std::string saved = h.SaveState();

  RunManager::EndRun();
  Hero& fresh = StartRun().hero[0];
  ASSERT_TRUE(fresh.LoadState(saved));
  // Saving again right after the load compares the whole state in one step, including values not
  // checked one by one below.
  EXPECT_EQ(fresh.SaveState(), saved);
  EXPECT_EQ(fresh.GetSlot(0)->ConfigId(), 20004);
  EXPECT_EQ(fresh.GetSlot(1), nullptr) << "a default skill must not come back";
  EXPECT_EQ(fresh.GetSlot(2)->ConfigId(), 20005);
  EXPECT_EQ(fresh.GetSlot(2)->GetCdLeft(), 2);
  EXPECT_EQ(fresh.GetHp(), 33);
  EXPECT_TRUE(fresh.hasRevivePoint);

  RunManager::EndRun();
  Hero& broken = StartRun().hero[0];
  // Text cut in half with a stray field at its end has to be refused by the return value, just
  // like empty text.
  EXPECT_FALSE(broken.LoadState(saved.substr(0, saved.size() / 2) + "|x"));
  EXPECT_FALSE(broken.LoadState(""));
}

TEST_F(HeroTest, APooledHeroStartsItsNextRunWithoutTheLastRunsLeftovers) {
  Hero& h = hero();
  Card* selected = h.GetSlot(0);
  h.SetSelectedCard(selected);
  h.spareValue = 40;
  h.SetRegainEnabled(true);
  h.regainRatio = 0.5f;
  RunManager::EndRun();
  EXPECT_TRUE(Hero::IsPooled(&h));
  EXPECT_TRUE(CardFactory::IsPooled(selected));
  Hero& again = *StartRun().hero;
  // It is the same object, so whatever the reset forgets would show up in the values below.
  EXPECT_EQ(&again, &h);
  EXPECT_EQ(again.GetSelectedCard(), nullptr);
  EXPECT_EQ(again.spareValue, 0);
  EXPECT_FALSE(again.IsRegainEnabled());
  EXPECT_EQ(again.GetHp(), again.GetMaxHp());
  EXPECT_NE(again.GetSlot(0), nullptr);
}

}  // namespace
}  // namespace dungeon
