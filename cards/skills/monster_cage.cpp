/*
 * Keeps a captured monster behind one pointer and sees that it is handed on only once. Using the
 * cage passes it to the next cage, a monster's attack puts it back into the cell, and Release
 * returns whatever is still inside to the pool. Each of these clears the pointer, so a later
 * Release finds nothing to recycle.
 */
#include "cards/skills/monster_cage.h"

#include "run/card_factory.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {

MonsterCage::MonsterCage(int configId) : PropCard(configId) {
  isFriend = isRevealable = false;
  isUsable = ignoreGuard = true;
}

void MonsterCage::DoUse() {
  PropCard::DoUse();
  Cell* cell = GetCell();
  MonsterCage* next = nullptr;
  if (!Row().values.empty()) {
    Card* card = CardFactory::Get(ValueAt(Row(), 0));
    next = dynamic_cast<MonsterCage*>(card);
    if (next) {
      next->SetCagedMonster(cagedMonster);
      cagedMonster = nullptr;
    } else {
      // A row id that makes some other card gives no cage; that card goes back and the monster
      // stays in this one.
      CardFactory::Recycle(card);
    }
  }
  if (cell) RunManager::GetRoom().PutCard(cell, nullptr);
  if (cell && next) RunManager::GetRoom().PutCard(cell, next);
  CardFactory::Recycle(this);
}

void MonsterCage::OnMonsterAttack(Monster* attacker) {
  PropCard::OnMonsterAttack(attacker);
  Cell* cell = GetCell();
  if (!cell) return;
  Room& room = RunManager::GetRoom();
  // The cage leaves the cell before the monster enters it; the local cell pointer serves both
  // steps.
  room.PutCard(cell, nullptr);
  room.PutMonster(cell, cagedMonster);
  cagedMonster = nullptr;
  CardFactory::Recycle(this);
  PlayEffectAt(0, cell->GetWorldPos());
}

void MonsterCage::Release() {
  PropCard::Release();
  if (Monster* caged = cagedMonster) {
    cagedMonster = nullptr;
    caged->Recycle();
  }
}

}  // namespace dungeon
