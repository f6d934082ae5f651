/*
 * Puts skills into the hero's slots, triggers them through the hero or by calling their event
 * methods directly, and checks hit points, attributes, buffs and cooldowns. Several skills work
 * once and then cool down, so their tests trigger them twice and expect the second try to change
 * nothing. Strike runs a whole regular attack, while SeedNextRoll fixes the outcome of the next
 * chance roll.
 */
#include "cards/skills/passive_skills.h"
#include "run/buff_kinds.h"
#include "skill_fixture.h"
#include "support/probes.h"

namespace dungeon {
namespace {

// Seeds the game's generator so that its next per-mille roll of the chance passes (or fails).
void SeedNextRoll(int chance, bool pass) {
  for (int seed = 1;; ++seed) {
    // A throwaway generator with the same seed foretells the first roll: a chance of 300 passes on
    // 299 and fails on 300. The forecast holds only if nothing else draws from the game's
    // generator first. A pass with chance 0 is impossible and would loop without end.
    if ((eng::Random(seed).Range(0, 1000) < chance) == pass) {
      eng::GameRandom().Seed(seed);
      return;
    }
  }
}

class PassiveSkillTest : public SkillKindTest {
 protected:
  // The hero's regular attack on the monster, sure to hit.
  void Strike(Monster* m) {
    TheHero().hitRate = 1000;
    TheHero().Attack(m, 0);
    TheHero().EndAttack(m);
  }
  int Total(AttributeKind kind) { return TheHero().QueryAttribute(kind, AttributeMergeMode::eAddUp, nullptr); }
};

TEST_F(PassiveSkillTest, AttributeSkillsAddTheirNumberWhileHeld) {
  struct Case {
    int id;
    AttributeKind kind;
  };
  for (Case c : {Case{20005, AttributeKind::eAvoidRate}, Case{20406, AttributeKind::eDefence},
                 Case{20600, AttributeKind::eCdChangePercent}}) {
    int before = Total(c.kind);
    Held(c.id);
    EXPECT_EQ(Total(c.kind), before + Value(c.id, 0)) << c.id;
    TheHero().SetSlot(0, nullptr);
  }
}

TEST_F(PassiveSkillTest, AChargedStrikeWidensTheRangeUntilARegularAttackSpendsIt) {
  Skill* charge = Held(20018);
  EXPECT_EQ(charge->GetAttribute(AttributeKind::eAttackMin, nullptr), Value(20018, 0));
  EXPECT_EQ(charge->GetAttribute(AttributeKind::eAttackMax, nullptr), Value(20018, 1));
  Strike(ToughFoe(3, 3));
  EXPECT_GT(charge->GetCdLeft(), 0);
  EXPECT_EQ(charge->GetAttribute(AttributeKind::eAttackMax, nullptr), 0);
}

TEST_F(PassiveSkillTest, LifeStealHealsOnARegularHitOnlyWhileReady) {
  ASSERT_EQ(Value(20006, 0), 1000);
  Skill* steal = Held(20006);
  Monster* m = ToughFoe(3, 3);
  TheHero().SetHp(1);
  Strike(m);
  EXPECT_EQ(TheHero().GetHp(), 1 + m->damage);
  EXPECT_GT(steal->GetCdLeft(), 0);
  int hp = TheHero().GetHp();
  Strike(m);
  EXPECT_EQ(TheHero().GetHp(), hp) << "cooling down";
}

TEST_F(PassiveSkillTest, AVenomStrikeCoolsDownWhenItsChanceHitsEvenIfTheBuffIsRefused) {
  probe::Kinds kinds;
  kinds.Card<probe::ProbeProp>(30010);
  Skill* venom = Held(20404);
  Monster* m = ToughFoe(3, 3);
  // The probe's eDBuffRefuse makes the monster reject the venom buff, which separates the roll
  // from its effect.
  probe::Attach(*m, {{{AttributeKind::eDBuffRefuse, 1}}, {}, 0}, 30010);
  m->damageKind = DamageKind::eRegular;
  SeedNextRoll(Value(20404, 0), false);
  venom->OnAttackFinished(m);
  EXPECT_EQ(venom->GetCdLeft(), 0);
  SeedNextRoll(Value(20404, 0), true);
  venom->OnAttackFinished(m);
  EXPECT_FALSE(m->HasBuff(Value(20404, 1)));
  EXPECT_GT(venom->GetCdLeft(), 0);
}

TEST_F(PassiveSkillTest, KillsRaiseMaximumHitPointsAndGiveExperienceAgain) {
  Monster* m = PlaceMonster(1061, 3, 3);  // worth 1 experience
  auto expGain = [&] {
    TheHero().SetExp(0);
    int exp = TheHero().GetExp().GetValue();
    TheHero().OnKill(m);
    return TheHero().GetExp().GetValue() - exp;
  };
  int without = expGain();
  Held(20400, 1);
  // The monster's own experience is paid a second time: a kill that gave 1 alone now gives 1 + 1 =
  // 2.
  EXPECT_EQ(expGain(), without + m->Row().exp);
  Held(20019);
  int maxHp = TheHero().GetMaxHp();
  TheHero().OnKill(m);
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp + Value(20019, 0));
  TheHero().OnKill(m);
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp + Value(20019, 0)) << "cooling down";
}

TEST_F(PassiveSkillTest, HitsTakenRageTheHeroAndAnnouncedOnesAreAnswered) {
  Held(20405);
  Skill* answer = Held(20412, 1);
  Monster* m = ToughFoe(3, 3);
  // isAmbush is not set yet, so this hit brings the rage buff but no answer.
  TheHero().AfterHitTaken(m);
  EXPECT_NE(dynamic_cast<AttackBoostBuff*>(TheHero().GetBuff(Value(20405, 0))), nullptr);
  EXPECT_EQ(m->GetHp(), 100) << "a strike back is not answered";
  m->isAmbush = true;
  TheHero().AfterHitTaken(m);
  EXPECT_EQ(m->GetHp(), 100 - Value(20412, 0));
  EXPECT_GT(answer->GetCdLeft(), 0);
}

TEST_F(PassiveSkillTest, TheAmbushGuardRefusesOneSurpriseAttackAndThenCoolsDown) {
  Held(20012);
  EXPECT_TRUE(TheHero().RefusesAmbush());
  // The question itself spends the skill, so asking twice gives two different answers.
  EXPECT_FALSE(TheHero().RefusesAmbush());
}

TEST_F(PassiveSkillTest, AMaxHpCharmCountsOnceWhileHeld) {
  int maxHp = TheHero().GetMaxHp();
  Skill* charm = Held(20407);
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp + Value(20407, 0));
  TheHero().SetSlot(1, charm);
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp + Value(20407, 0));
  // A continued run counts it once: the saved maximum has it already.
  std::string saved = TheHero().SaveState();
  // Dropped before loading, so the charm and its bonus can come back only from the saved state.
  TheHero().RemoveCard(charm);
  ASSERT_TRUE(TheHero().LoadState(saved));
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp + Value(20407, 0));
  charm = dynamic_cast<Skill*>(TheHero().GetCard(20407));
  ASSERT_NE(charm, nullptr);
  TheHero().RemoveCard(charm);
  // From 100 with a charm of 20, the maximum reads 120 when held and after loading, then 100 here.
  // A bonus applied again on loading would give 140 above.
  EXPECT_EQ(TheHero().GetMaxHp(), maxHp);
}

TEST_F(PassiveSkillTest, TheAltarHealsOnEveryOpeningWhileTheHeroIsBelowTheMark) {
  ASSERT_EQ(Value(20307, 0), 500);
  Card* altar = Lay(20307, 1, 1);
  TheHero().SetHp(TheHero().GetMaxHp());
  int before = TheHero().GetHp();
  TheHero().SetHp(before - 10);
  // Half the loss can be regained: from 100 down to 90, the mark stands at 95.
  EXPECT_EQ(TheHero().regainHp, before - 5);
  for (int opening = 1; opening <= 3; ++opening) {
    // Calls the handler directly for three cells. The sum is exact only while the hero is below
    // the mark before each call; heals of 1 would go 91, 92, 93, still under 95.
    altar->OnCellOpened(&At(5, opening));
    EXPECT_EQ(TheHero().GetHp(), before - 10 + opening * Value(20307, 1)) << opening;
  }
}

TEST_F(PassiveSkillTest, RoomStartSkillsFillOpenedEmptyCells) {
  auto start = [&](int id) {
    TheRoom().ClearCells();
    for (int x = 0; x < 3; ++x) Opened(x, 0);
    Held(id)->OnRoomChange(true);
    std::vector<int> laid;
    for (int x = 0; x < 3; ++x)
      if (Card* c = At(x, 0).HeldCard()) laid.push_back(c->ConfigId());
    return laid;
  };
  std::vector<int> dealt = start(20201);
  ASSERT_EQ(dealt.size(), 2u);
  EXPECT_NE(dealt[0], dealt[1]);
  EXPECT_EQ(start(20403).size(), 1u);
  TheRoom().ClearCells();
  // As many entry positions as opened empty cells leave none to fill, where the call above laid
  // one card.
  TheRoom().entryPositions = {{0, 0}, {1, 0}, {2, 0}};
  for (int x = 0; x < 3; ++x) Opened(x, 0);
  Held(20403)->OnRoomChange(true);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(x, 0).HeldCard(), nullptr) << "no more cells than kept in reserve";
  EXPECT_EQ(start(20401), std::vector<int>(static_cast<std::size_t>(Value(20401, 1)), 30011));

  std::vector<int> rain = start(20503);
  EXPECT_EQ(rain, std::vector<int>(static_cast<std::size_t>(Value(20503, 1)), Value(20503, 0)));
  // The rain's cards are in their cells at once but may still be hidden. After this frame one is
  // left to reveal, and 1.1 seconds are enough for it.
  Frame();
  int hidden = 0;
  for (int x = 0; x < 3; ++x) hidden += At(x, 0).IsContentHidden();
  EXPECT_EQ(hidden, 1) << "one card a second";
  Advance(1.1f);
  hidden = 0;
  for (int x = 0; x < 3; ++x) hidden += At(x, 0).IsContentHidden();
  EXPECT_EQ(hidden, 0);
}

}  // namespace
}  // namespace dungeon
