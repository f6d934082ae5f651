#include "cards/families.h"

#include "run/monster.h"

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

}  // namespace dungeon
