/*
 * Takes a share of the run's gold after an announced attack, remembers the amount and returns it
 * as a card on the board at death. The gold changes hands at once; the flying coins are only a
 * picture that holds the round until they land.
 */
#include "cards/monsters/gold_thief.h"

#include <cmath>

#include "run/card_factory.h"
#include "cards/props/resource_props.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {

void GoldThief::Init() {
  MonsterAbility::Init();
  stolenGold = 0;
}

void GoldThief::OnAttackFinished(Actor*) {
  RunManager* run = RunManager::current();
  Cell* home = GetMonster() ? GetMonster()->GetCell() : nullptr;
  if (!AfterAnnouncedAttack() || !run || !home || run->GetGold() < 1) return;
  int gold = run->GetGold();
  long long share = static_cast<long long>(gold) * ValueAt(Row(), 0);
  // Rounded up, so with a positive share even a small purse loses a coin: 7 gold at 100
  // thousandths is 700, plus 999 makes 1699, which gives 1. The product is 64-bit to keep large
  // sums from overflowing.
  stolenGold = static_cast<int>((share + UiTools::kPerMille - 1) / UiTools::kPerMille);
  run->SetGold(gold - stolenGold);
  AudioManager::PlayEffect(UiTools::UI_GoldPick);
  FlyStolenGold(home->GetWorldPos());
}

// The coins fly from the gold counter down to the thief; the round waits for them.
void GoldThief::FlyStolenGold(Vec3 home) {
  RunManager* run = RunManager::current();
  EffectBase* coins = PlayEffectAt(0, home);
  if (!coins || !run) return;
  Vec3 counter = RunView::Game().GoldIconPos();
  coins->position = counter;
  Vec3 start{counter.x - 0.4f, counter.y - 0.4f, counter.z};
  float seconds = 0.1f * std::hypot(home.x - start.x, home.y - start.y);
  run->BeginWait();
  SimpleCallback landed = run->Guard([run, coins] {
    if (!coins->m_Audio.empty()) AudioManager::PlayEffect(coins->m_Audio);
    coins->Back();
    run->EndWait();
  });
  // A half-second hop to the start point, then a flight whose time grows with distance. Only its
  // landing ends the wait.
  coins->MoveTo(start, 0.5f, [coins, home, seconds, landed] { coins->MoveTo(home, seconds, landed); });
}

void GoldThief::Die(Actor* killer) {
  MonsterAbility::Die(killer);
  int stolen = stolenGold;
  // Cleared before the drop, so a repeated call cannot pay out twice.
  stolenGold = 0;
  Cell* home = GetMonster() ? GetMonster()->GetCell() : nullptr;
  if (stolen < 1 || !home) return;
  Cell* drop = RunManager::GetRoom().NearestOpenCell(home, CellFilter::eNone, TargetSide::enemy);
  if (!drop) return;
  Card* card = CardFactory::Get(ValueAt(Row(), 1));
  if (auto* pile = dynamic_cast<DroppedGoldPile*>(card)) pile->SetAmount(stolen);
  RunManager::GetRoom().PutCard(drop, card);
}

}  // namespace dungeon
