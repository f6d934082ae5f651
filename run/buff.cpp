/*
 * Holds the state the buff kinds share: host, source, round flag and at most one shown effect.
 * Init attaches a buff and shows its effect, CountDown ends it through the host, and ReleaseEffect
 * gives the effect back.
 */
#include "run/buff.h"

#include "run/actor.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/monster.h"

namespace dungeon {

Buff::Buff(int configId) : row_(BuffTable::GetById(configId)), cfgId_(configId) {}

void Buff::Init(Actor* newHost, Actor* newSource) {
  inRound = false;
  source = newSource;
  host = newHost;
  ShowEffect();
}

void Buff::ShowEffect() {
  auto* monster = dynamic_cast<Monster*>(host);
  if (row_.effects.empty() || !monster) return;
  ReleaseEffect();  // shown again (a visible damage marked to spread): the effect shown before goes back
  Cell* cell = monster->GetCell();
  effect = PlayEffect(0, cell ? cell->GetWorldPos() : Vec3{});
}

bool Buff::CountDown(int& counter) {
  bool ends = counter <= 1;
  // Lowered before RemoveBuff, which returns this object to the pool.
  --counter;
  if (ends && host) host->RemoveBuff(this);
  return ends;
}

void Buff::ReleaseEffect() {
  if (!effect) return;
  EffectBase* e = effect;
  // Cleared before Back, so a nested call finds nothing to give back twice.
  effect = nullptr;
  e->Back();
}

EffectBase* Buff::PlayEffect(int index, Vec3 position) {
  if (index < 0 || index >= static_cast<int>(row_.effects.size())) return nullptr;
  return EffectPool::PlayAt(row_.effects[static_cast<std::size_t>(index)], position, true);
}

void Buff::MoveEffect(Vec3 position) {
  if (effect) effect->position = position;
}

void Buff::StopEffect() {
  if (effect) effect->Stop();
}

void Buff::ReplayEffect() {
  if (effect) effect->Play(true);
}

}  // namespace dungeon
