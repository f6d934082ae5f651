#include "cards/families.h"

#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {

Skill::Skill(int configId) : Card(configId) {
  holderKind = CardHolderKind::eHero;
  isUsable = needTarget = ignoreGuard = false;
  usableOnBoard = true;
}

MonsterAbility::MonsterAbility(int configId) : Card(configId) {
  holderKind = CardHolderKind::eMonstor;
  isUsable = usableOnBoard = false;
  ignoreGuard = true;
}

void MonsterAbility::SetMonster(Monster* m) {
  if (m == monster_) return;
  monster_ = m;
  SetCell(m ? m->GetCell() : nullptr);
  SetOwner(m);
}

void MonsterAbility::Release() {
  Card::Release();
  SetCell(nullptr);
  monster_ = nullptr;
}

PropCard::PropCard(int configId) : Card(configId) {
  holderKind = CardHolderKind::eProps;
  isUsable = needTarget = ignoreGuard = false;
  usableOnBoard = true;
}

void PropCard::MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback done) {
  RunManager::GetRoom().MoveCard(this, from, to, seconds, std::move(done));
}

}  // namespace dungeon
