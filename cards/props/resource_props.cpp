/*
 * Hands out gold, experience and steps, and keeps the charges of props used several times. A gold
 * pile rolls its amount and splits it into coins, and the run's gold grows only as each coin
 * lands. Charged props act first and then call SpendCharge, which removes the card with its last
 * charge. Work that goes on after that, such as a delayed kill, therefore uses values captured
 * earlier and not the card.
 */
#include "cards/props/resource_props.h"

#include <algorithm>
#include <cmath>

#include "engine/core/safe_math.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/audio_manager.h"
#include "shell/stat_counters.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

constexpr const char* kCoinEffect = "Effect/prefabe/FX_UI_GoldTrail.prefab";
constexpr int kMostCoins = 30;

// One coin rises from its place, then flies to the counter; landing adds its value to the gold the run
// has by then. Without a coin effect the value is added at once.
void FlyCoin(RunManager& run, Vec3 from, Vec3 counter, int value) {
  SimpleCallback land = run.Guard([value] {
    // The gold is read at landing, not at take-off, so coins in flight together do not overwrite
    // each other's gain. The sum saturates instead of overflowing.
    if (RunManager* now = RunManager::current()) now->SetGold(eng::SaturatingAdd(now->GetGold(), value));
  });
  EffectBase* coin = EffectPool::Get(kCoinEffect);
  if (!coin) {
    land();
    return;
  }
  coin->position = from;
  coin->Play(true);
  // The scatter draws on the cosmetic generator, which leaves the sequence of game rolls
  // untouched.
  eng::Random& looks = eng::CosmeticRandom();
  Vec3 risen{from.x + looks.Range(-0.5f, 0.5f), from.y + looks.Range(0.4f, 0.6f), from.z};
  // The flight lasts 0.1 seconds per unit of distance, so 5 units take half a second.
  float seconds = 0.1f * std::hypot(counter.x - risen.x, counter.y - risen.y);
  coin->MoveTo(risen, 0.5f, [coin, counter, seconds, land] {
    coin->MoveTo(counter, seconds, [coin, land] {
      if (!coin->m_Audio.empty()) AudioManager::PlayEffect(coin->m_Audio);
      coin->Back();
      land();
    });
  });
}

}  // namespace

int FlyGoldCoins(Vec3 from, int amount, Vec3 to) {
  RunManager* run = RunManager::current();
  if (!run || amount < 1) return 0;
  int count = std::min(amount, kMostCoins);
  int share = amount / count;
  for (int i = 0; i < count; ++i) {
    // The last coin carries the remainder, so the values add up to the amount exactly. For 100
    // gold, 30 coins have a share of 3: 29 of them bring 87 and the last one 13.
    int value = i + 1 < count ? share : amount - share * (count - 1);
    run->SetTimeOut(kCoinInterval * static_cast<float>(i), [run, from, to, value](float) { FlyCoin(*run, from, to, value); });
  }
  return count;
}

// ---------------------------------------------------------------- gold

GoldPile::GoldPile(int configId) : PropCard(configId) {
  isUsable = true;
  usableOnBoard = false;
}

void GoldPile::Init() {
  PropCard::Init();
  amount = 0;
}

void GoldPile::RollAmount() {
  const std::vector<int>& values = Row().values;
  // Two values form a range with both ends included: 5 and 8 call Range(5, 9) and give 5 to 8. A
  // shorter row gives its first number.
  amount = values.size() < 2 ? ValueAt(Row(), 0) : eng::GameRandom().Range(values[0], values[1] + 1);
}

void GoldPile::DoUse() {
  PropCard::DoUse();
  RollAmount();
  StatCounters::GetInstance().Add(StatKind::getGoldCoin, ConfigId(), amount);
  AudioManager::PlayEffect(UiTools::UI_GoldPick);
  // The coins bring the gold themselves, so nothing is added here. The position is read before the
  // pile leaves play.
  FlyGoldCoins(GetPosition(), amount, RunView::Game().GoldIconPos());
  LeavePlay();
}

// ---------------------------------------------------------------- charges and experience

ChargedProp::ChargedProp(int configId) : PropCard(configId) {
  isUsable = true;
  usableOnBoard = false;
}

void ChargedProp::Init() {
  PropCard::Init();
  // Charges are refilled at each Init, so a card handed out again does not keep its old count.
  charges = GetMaxCharges();
}

void ChargedProp::SpendCharge() {
  Cell* at = GetCell();
  // A prop with 3 charges stays after two uses and leaves on the third. One that has no cell
  // leaves at once, whatever it has left.
  if (--charges < 1 || !at) {
    LeavePlay();
    return;
  }
  at->SetDirty(true);
  if (ICellView* view = RunView::CellView(at)) view->PlayUseAnim(this);
}

void ChargedExpProp::DoUse() {
  PropCard::DoUse();
  if (Hero* hero = RunHero()) hero->AddExp(ValueAt(Row(), 0), GetCell());
  GainBeforeCharge();
  // Taken before the charge is spent, since the card may be gone from its cell afterwards.
  Vec3 from = GetPosition();
  SpendCharge();
  GainAfterCharge(from);
}

void ExpBook::DoUse() {
  PropCard::DoUse();
  if (Hero* hero = RunHero()) hero->AddExp(ValueAt(Row(), 0), GetCell());
  if (UiTools::RollPerMille(ValueAt(Row(), 2)))
    if (Cell* victim = RunManager::GetRoom().RandomCell(CellFilter::eMonstor, TargetSide::enemy)) Slay(victim);
  SpendCharge();
}

void ExpBook::Slay(Cell* cell) {
  // Fetched now because the book may have spent its last charge before the delayed kill runs.
  Actor* killer = GetOwner();
  auto kill = [cell, killer] {
    // The monster is looked up when the kill happens: in a closed cell that is a second later, and
    // it may have died or gone by then.
    if (Monster* m = cell->GetMonster(); m && !m->IsDead()) {
      m->damageKind = DamageKind::eMagic;
      m->Die(killer);
    }
  };
  if (cell->IsOpen()) {
    kill();
    return;
  }
  cell->SetPeeked(true);
  PlayEffectAt(0, cell->GetWorldPos());
  RunManager* run = RunManager::current();
  if (!run) return;
  // The run waits until the timer has revealed the cell and killed the monster; EndWait comes
  // last, after both.
  run->BeginWait();
  run->SetTimeOut(1.0f, [run, cell, kill](float) {
    RunManager::GetRoom().RevealCell(cell, true, false);
    UiTools::PlayDustEffect(cell->GetWorldPos(), true);
    kill();
    run->EndWait();
  });
}

// ---------------------------------------------------------------- steps

StepPotion::StepPotion(int configId) : PropCard(configId) { isUsable = true; }

void StepPotion::DoUse() {
  PropCard::DoUse();
  if (RunManager* run = RunManager::current()) run->AddSteps(ValueAt(Row(), 0));
  RunView::Game().OnStepAdd(GetCell());
  LeavePlay();
}

void LockFinder::DoUse() {
  if (Cell* door = RunManager::GetRoom().FindDoorCell()) {
    // A door already open or peeked at is not marked again, but the effect still points it out.
    if (!door->IsOpen() && !door->IsPeeked()) door->SetPeeked(true);
    PlayEffectAt(0, door->GetWorldPos());
  }
  // The steps are granted and the card spent even when the room has no door.
  StepPotion::DoUse();
}

}  // namespace dungeon
