/*
 * Maps ids to card families by range, builds cards and reuses them through one shared pool. Get
 * looks in the pool first and falls back to Create; Recycle puts a card back and then releases it.
 * The pool keeps what Create makes, so callers hold plain pointers and do not delete them.
 */
#include "run/card_factory.h"

#include <string>

#include "data/hero_tables.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "run/hero.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/stat_counters.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool InAny(int id, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [lo, hi] : ranges)
    if (id >= lo && id <= hi) return true;
  return false;
}

}  // namespace

CardFactory::State& CardFactory::state() {
  static State s;
  return s;
}

CardHolderKind CardFactory::FamilyOf(int id) {
  if (id != 10035 && InAny(id, {{10001, 10047}, {11001, 11012}, {12000, 12010}})) return CardHolderKind::eMonstor;
  if (InAny(id, {{20001, 20023}, {20201, 20212}, {20300, 20313}, {20400, 20412}, {20500, 20513}, {20600, 20611}}))
    return CardHolderKind::eHero;
  if (InAny(id, {{30001, 30080}})) return CardHolderKind::eProps;
  return CardHolderKind::eNone;
}

// Cards already pooled under the id are untouched, and Get hands those out before it calls the new
// maker.
void CardFactory::RegisterKind(int configId, Maker maker) {
  if (maker)
    state().kinds[configId] = std::move(maker);
  else
    state().kinds.erase(configId);
}

Card* CardFactory::Create(int configId) {
  CardHolderKind family = FamilyOf(configId);
  // A registered maker is reached just for ids inside a family: 20024 lies between two ranges and
  // yields none even with a maker.
  if (family == CardHolderKind::eNone) return nullptr;
  auto kind = state().kinds.find(configId);
  std::unique_ptr<Card> card = kind != state().kinds.end() ? kind->second(configId) : MakeCardOfKind(configId, family);
  if (!card) return nullptr;
  return state().pool.Keep(std::move(card));
}

Card* CardFactory::Get(int configId) {
  RunManager* run = RunManager::current();
  Hero* hero = run ? run->hero : nullptr;
  // The swap comes before the pool lookup, so lookup, creation and logging all use the replacement
  // id.
  if (hero && configId == UiTools::kCard30010 && hero->GetCard(UiTools::kSkill20500)) configId = UiTools::kCard30075;

  Card* card = state().pool.Take(configId);
  if (!card) card = Create(configId);
  if (!card) {
    eng::LogError("Skill Is Null with cfgId = " + std::to_string(configId));
    return nullptr;
  }
  // Monster abilities skip Init and the statistics, so a reused one is handed out without a reset
  // here.
  if (card->holderKind == CardHolderKind::eMonstor) return card;
  card->Init();

  if (hero && card->holderKind == CardHolderKind::eHero && HeroTable::IsSpecialSkill(hero->Row(), configId)) {
    // With a count of 0 the held cards are counted too: three held cards give four adds, the new
    // card's last.
    if (PlayerProfile::GetInstance().GetSpecialSkillCount(hero->id) == 0)
      for (Card* held : hero->CopyCards()) StatCounters::GetInstance().Add(StatKind::getHeroSkill, hero->id, held->ConfigId());
    StatCounters::GetInstance().Add(StatKind::getHeroSkill, hero->id, configId);
  }
  return card;
}

void CardFactory::Recycle(Card* card) {
  if (!card) return;
  // Return comes before Release, so a card that is refused as already pooled is not released a
  // second time.
  if (!state().pool.Return(card->ConfigId(), card)) {
    eng::LogError("Card recycled twice with cfgId = " + std::to_string(card->ConfigId()));
    return;
  }
  card->Release();
}

std::size_t CardFactory::PooledCount(int configId) { return state().pool.Count(configId); }
bool CardFactory::IsPooled(const Card* card) { return state().pool.IsPooled(card); }
void CardFactory::ResetForTests() { state().pool.Clear(); }

}  // namespace dungeon
