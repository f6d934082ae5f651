#include "cards/props/thrown_props.h"

#include <algorithm>

#include "cards/actions/action_support.h"
#include "cards/card_factory.h"
#include "cards/skills/skill_support.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {

constexpr float kTrapDelay = 0.2f;

bool IsVisibleMonsterCell(const Cell* cell) { return cell && (cell->IsOpen() || cell->IsPeeked()) && cell->GetMonster(); }

// ---------------------------------------------------------------- thrown at a monster

ThrownAtMonster::ThrownAtMonster(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool ThrownAtMonster::CanUse(Cell* target, bool commit) {
  return PropCard::CanUse(target, commit) && IsVisibleMonsterCell(AimedCell(target));
}

void ThrownAtMonster::OnLanded(Cell*, Cell* target) {
  PropCard::DoUse();
  // The monster may have died or left during the flight: the prop is spent all the same.
  if (Monster* monster = target->GetMonster(); monster && actions::InPlay(monster)) ActOn(monster, target);
  if (!target->IsOpen() && target->IsPeeked()) {
    RunManager::GetRoom().OpenCell(target, true, false);
    actions::ShowDust(*target);
  }
  CardFactory::Recycle(this);
}

void ThrownBuffProp::ActOn(Monster* monster, Cell*) {
  skills::AddBuffWithArgs(monster, ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
}

void ShieldBreaker::ActOn(Monster* monster, Cell*) {
  int shield = monster->spareValue;
  monster->spareValue = 0;
  if (Hero* hero = RunHero()) hero->DealMagicDamage(monster, shield, false, this);
  UiTools::ShakeScene(ShakeLevel::min);
}

void ThrownHex::ActOn(Monster* monster, Cell* target) {
  if (Hero* hero = RunHero()) hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
  if (Monster* still = target->GetMonster()) still->AddBuff(ValueAt(Row(), 1), GetOwner());
}

void ThrownDrain::ActOn(Monster* monster, Cell* target) {
  Hero* hero = RunHero();
  if (!hero) return;
  hero->AddHp(ValueAt(Row(), 0), target);
  hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
}

// ---------------------------------------------------------------- the shield crusher

ShieldCrusher::ShieldCrusher(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool ShieldCrusher::CanUse(Cell* target, bool) { return IsVisibleMonsterCell(AimedCell(target)); }

void ShieldCrusher::DoUse() {
  PropCard::DoUse();
  Cell* target = GetTargetCell();
  Monster* monster = target ? target->GetMonster() : nullptr;
  int amount = ValueAt(Row(), 0);
  if (monster && monster->spareValue > 0) {
    monster->spareValue = std::max(0, monster->spareValue - amount);
    monster->OnDamageBlocked(GetOwner(), amount);
  }
  LeavePlay();
}

// ---------------------------------------------------------------- the hatching seed

HatchingProp::HatchingProp(int configId) : PropCard(configId) { ignoreGuard = true; }

void HatchingProp::OnAfterHitTaken(Actor* attacker) {
  PropCard::OnAfterHitTaken(attacker);
  auto* monster = dynamic_cast<Monster*>(attacker);
  Cell* at = GetCell();
  if (!monster || !monster->isAmbush || !at) return;
  Room& room = RunManager::GetRoom();
  room.PutCard(at, nullptr);
  room.PutMonster(at, Monster::Get(ValueAt(Row(), 0)));
  PlayEffectAt(0, at->GetWorldPos());
  CardFactory::Recycle(this);
}

// ---------------------------------------------------------------- traps

SprungTrap::SprungTrap(int configId) : PropCard(configId) {
  isRevealable = false;
  ignoreGuard = true;
}

void SprungTrap::Init() {
  PropCard::Init();
  trapVictim = nullptr;
  sprung = false;
}

void SprungTrap::OnMonsterMoved(Monster* monster, Cell*) {
  RunManager* run = RunManager::current();
  // A trap springs once: a second hit before it has fired would spend it twice.
  if (sprung || !run) return;
  sprung = true;
  trapVictim = monster;
  PlayEffectAt(0, GetPosition());
  run->Lock();
  run->SetTimeOut(kTrapDelay, [this, run](float) {
    run->Unlock();
    if (!CardFactory::IsPooled(this)) DoUse();
  });
}

void BuffTrap::DoUse() {
  PropCard::DoUse();
  if (trapVictim && actions::InPlay(trapVictim)) trapVictim->AddBuff(ValueAt(Row(), 0), GetOwner());
  LeavePlay();
}

void BlastTrap::DoUse() {
  PropCard::DoUse();
  Room& room = RunManager::GetRoom();
  Hero* hero = RunHero();
  if (Cell* at = GetCell())
    for (Cell* cell : room.CollectRoundCells(at)) {
      if (!cell->IsOpen()) room.OpenCell(cell, true, false);
      if (Monster* monster = cell->GetMonster(); monster && hero) hero->DealMagicDamage(monster, ValueAt(Row(), 0), false, this);
    }
  LeavePlay();
}

}  // namespace dungeon
