/*
 * Checks what cards share through their family: how the factory picks a type for an id, and how
 * use, cooldown, cover effect, target and discovery work for skills and props. Small skill types
 * defined here add almost nothing to the base class, so the tests see the family's behaviour
 * alone. They are registered through the fixture's kinds member before CardFactory makes the card.
 * Time runs in two ways: HeroAction counts cooldowns down, and Advance lets the cover effects
 * finish.
 */
#include <typeinfo>

#include "cards/props/lock_props.h"
#include "cards/props/resource_props.h"
#include "engine/core/log.h"
#include "support/card_fixture.h"
#include "support/probes.h"

namespace dungeon {
namespace {

constexpr const char* kCover = "Effect/SkillCdAnim.prefab";
constexpr const char* kReady = "Effect/prefabe/FX_UI_SkillReback.prefab";
constexpr int kUseAchievement = 6;   // useSkill of every skill
constexpr int kFindAchievement = 9;  // findSkill of every prop

// Skills with nothing of their own but the family's use: one used by a tap, one aimed at an opened cell.
class TapSkill : public Skill {
 public:
  explicit TapSkill(int id) : Skill(id) { isUsable = true; }
};

// Accepts open cells alone, so a test can produce both a kept and a dropped target.
class AimSkill : public Skill {
 public:
  explicit AimSkill(int id) : Skill(id) { isUsable = needTarget = true; }
  bool CanUse(Cell* target, bool commit) override {
    // The family's own conditions come first; the cell matters only if they pass.
    if (!Skill::CanUse(target, commit)) return false;
    Cell* cell = AimedCell(target);
    return cell && cell->IsOpen();
  }
};

int Progress(int achievement) { return PlayerProfile::GetInstance().GetAchievementProgress(achievement)[0]; }

class FamilyTest : public CardRunTest {
 protected:
  // Puts kinds in place of the built ones. As a member it outlives the test body, so a
  // registration holds until the test is over.
  probe::Kinds kinds;
};

TEST_F(FamilyTest, EveryIdIsMadeAsItsKindOrElseAsItsFamilyBase) {
  for (int id = 10000; id <= 30100; ++id) {
    CardHolderKind family = CardFactory::FamilyOf(id);
    // Ids in the gaps between the families belong to no kind and are skipped.
    if (family == CardHolderKind::eNone) continue;
    Card* card = CardFactory::Create(id);
    ASSERT_NE(card, nullptr) << id;
    EXPECT_EQ(card->holderKind, family) << id;
    EXPECT_EQ(card->Row().id, id) << id;
  }
  // Ids of one kind each read their own row; ids without a kind yet are their family base.
  auto* small = dynamic_cast<GoldPile*>(CardFactory::Create(30001));
  auto* member = dynamic_cast<GoldPile*>(CardFactory::Create(30058));
  ASSERT_TRUE(small && member);
  // Both ids give the same class, so the differing values show that each object reads its own row.
  EXPECT_NE(small->Row().values, member->Row().values);
  EXPECT_NE(dynamic_cast<LockedChest*>(CardFactory::Create(30054)), nullptr);
  Card* plainProp = CardFactory::Create(30065);
  Card* plainSkill = CardFactory::Create(20402);
  Card* plainAbility = CardFactory::Create(10045);
  // typeid on the dereferenced pointer gives the exact type; a dynamic_cast would also accept a
  // derived kind.
  EXPECT_EQ(typeid(*plainProp), typeid(PropCard));
  EXPECT_EQ(typeid(*plainSkill), typeid(Skill));
  EXPECT_EQ(typeid(*plainAbility), typeid(MonsterAbility));
  // A kind put in place of the built one wins while it is registered.
  kinds.Card<probe::ProbeProp>(30001);
  Card* replaced = CardFactory::Create(30001);
  EXPECT_EQ(typeid(*replaced), typeid(probe::ProbeProp));
}

TEST_F(FamilyTest, ASkillInASlotIsUsedByATapAndCoolsDownOverTheHeroActions) {
  kinds.Card<TapSkill>(20003);
  auto* skill = static_cast<Skill*>(CardFactory::Get(20003));
  TheHero().SetSlot(0, skill);
  const SkillRow& row = skill->Row();
  // A cooldown of 1 would leave the loop below without a step and the check for 1 left without
  // meaning.
  ASSERT_GT(row.cd, 1);
  int steps = Run().steps.GetValue();

  ASSERT_TRUE(skill->Use());
  EXPECT_EQ(Run().steps.GetValue(), steps - row.steps);
  EXPECT_EQ(skill->GetCdLeft(), row.cd);
  EXPECT_FALSE(skill->IsReady());
  EXPECT_EQ(effects.Made(kCover), 1);
  EXPECT_TRUE(skill->IsContentHidden()) << "the cover closes over the slot";
  Frame();
  EXPECT_TRUE(skill->inRound) << "the round of the use does not count for the skill";
  Advance(0.6f);
  EXPECT_FALSE(skill->IsContentHidden());
  EXPECT_FALSE(skill->Use()) << "cooling down";

  // Runs one action fewer than the cooldown: with a row value of 3, two actions bring it from 3 to
  // 1. The next one makes the skill ready.
  for (int i = 1; i < row.cd; ++i) HeroAction();
  EXPECT_FALSE(skill->inRound);
  EXPECT_EQ(skill->GetCdLeft(), 1);
  EXPECT_EQ(effects.Made(kReady), 0);
  HeroAction();
  EXPECT_TRUE(skill->IsReady());
  EXPECT_TRUE(skill->IsContentHidden()) << "the cover opens";
  Advance(0.6f);
  EXPECT_FALSE(skill->IsContentHidden());
  EXPECT_EQ(effects.Made(kReady), 1);
  HeroAction();
  EXPECT_EQ(effects.Made(kReady), 1) << "a ready skill plays nothing more";

  ASSERT_TRUE(skill->Use());
  // Two successful uses count; the try refused during the cooldown does not.
  EXPECT_EQ(Progress(kUseAchievement), 2);

  // A skill without a cooldown in its row is ready again at once.
  kinds.Card<TapSkill>(20005);
  Card* free = CardFactory::Get(20005);
  ASSERT_EQ(free->Row().cd, 0);
  TheHero().SetSlot(1, free);
  Advance(0.6f);
  // An idle cover must be waiting in the pool, or the unchanged count below would prove nothing:
  // playing one would take it out.
  ASSERT_GT(EffectPool::FreeCount(kCover), 0u);
  std::size_t idle = EffectPool::FreeCount(kCover);
  ASSERT_TRUE(free->Use());
  EXPECT_EQ(free->GetCdLeft(), 0);
  EXPECT_EQ(EffectPool::FreeCount(kCover), idle) << "no cover plays";
  EXPECT_FALSE(free->IsContentHidden());
}

TEST_F(FamilyTest, ASkillThatLeftTheHeroWhileItsCoverOpenedPlaysNothingMore) {
  kinds.Card<TapSkill>(20003);
  auto* skill = static_cast<Skill*>(CardFactory::Get(20003));
  TheHero().SetSlot(0, skill);
  skill->SetCdLeft(1);
  // Taking the last step off the cooldown starts the opening cover, and the skill is removed while
  // that is still running.
  skill->ReduceCooldown(1);
  ASSERT_TRUE(skill->IsContentHidden()) << "the cover opens";
  TheHero().RemoveCard(skill);
  ASSERT_TRUE(CardFactory::IsPooled(skill));
  eng::LogCapture log;
  Advance(1);
  EXPECT_EQ(effects.Made(kReady), 0);
  // When the cover's time is up, the skill has no slot any more, so its end must not go looking
  // for one.
  EXPECT_FALSE(log.HasError("GetSkillIdx"));
}

TEST_F(FamilyTest, AnAimedSkillKeepsOnlyATargetItCanBeUsedOn) {
  kinds.Card<AimSkill>(20002);
  auto* skill = static_cast<Skill*>(CardFactory::Get(20002));
  TheHero().SetSlot(0, skill);
  Cell& closed = At(2, 2);
  Cell& open = Opened(3, 3);
  EXPECT_FALSE(skill->Use()) << "no target";

  // A target that CanUse refuses is dropped at once, so the skill holds none and no cell lights
  // up.
  skill->SetTargetCell(&closed);
  EXPECT_EQ(skill->GetTargetCell(), nullptr);
  EXPECT_FALSE(closed.IsHighlighted());

  TheHero().SetSelectedCard(skill);
  skill->SetTargetCell(&open);
  EXPECT_TRUE(open.IsHighlighted());
  ASSERT_TRUE(skill->Use());
  // Use gives up the target and its highlight, so the next use has to be aimed again.
  EXPECT_EQ(skill->GetTargetCell(), nullptr);
  EXPECT_FALSE(open.IsHighlighted());
  fake::PooledEffect* hit = effects.Last(skill->Row().objectiveEffects);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->position, open.GetWorldPos());
  EXPECT_EQ(skill->GetCdLeft(), skill->Row().cd);

  // Any refused card drops the player's selection and its target.
  while (skill->GetCdLeft() > 0) HeroAction();
  skill->SetTargetCell(&open);
  ASSERT_EQ(TheHero().GetSelectedCard(), skill);
  Card* potion = Lay(30006, 5, 5);
  // The cooldown is what makes the potion refuse. Even a silent question to it clears the
  // selection, although another card was selected.
  potion->SetCdLeft(1);
  EXPECT_FALSE(potion->CanUse(nullptr, false));
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
  EXPECT_EQ(skill->GetTargetCell(), nullptr);
}

TEST_F(FamilyTest, APropCountsBothDiscoveriesAndPlaysTheReadyEffectOnce) {
  Card* prop = Lay(30006, 1, 1, false);
  // Marking the closed cell is one discovery and opening it is the second, which makes the
  // progress 2.
  At(1, 1).SetPeeked(true);
  Opened(1, 1);
  EXPECT_EQ(Progress(kFindAchievement), 2);

  prop->SetCdLeft(2);
  // Taking 5 from a cooldown of 2 stops at 0, and reaching 0 plays the ready effect. The later
  // call finds the prop already ready and plays nothing.
  prop->ReduceCooldown(5);
  EXPECT_EQ(prop->GetCdLeft(), 0);
  ASSERT_EQ(effects.Made(kReady), 1);
  EXPECT_EQ(effects.Last(kReady)->position, At(1, 1).GetWorldPos());
  prop->ReduceCooldown(1);
  EXPECT_EQ(effects.Made(kReady), 1);
}

TEST_F(FamilyTest, AMonsterAbilityRedrawsTheCellsAroundAGivenOne) {
  auto* ability = dynamic_cast<MonsterAbility*>(CardFactory::Create(10020));
  ASSERT_NE(ability, nullptr);
  auto dirty = [&] {
    int n = 0;
    TheRoom().ForEachCell([&](Cell* c) { n += c->IsDirty() ? 1 : 0; });
    return n;
  };
  // Flags set while the room was built would be counted too, so they are cleared first.
  TheRoom().ForEachCell([](Cell* c) { c->SetDirty(false); });
  ability->RefreshAround(nullptr);
  EXPECT_EQ(dirty(), 0);
  ability->RefreshAround(&At(0, 0));
  // Around a corner that is the cell itself and its three neighbours. A null cell, tried before,
  // redraws nothing.
  EXPECT_EQ(dirty(), 4);
}

}  // namespace
}  // namespace dungeon
