#include "cards/families.h"

#include "run/cell.h"
#include "run/effect_pool.h"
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
  if (!to) return;
  Room& room = RunManager::GetRoom();
  room.PutCard(from, nullptr);
  Vec3 start = from ? from->GetWorldPos() : to->GetWorldPos();
  EffectPool::FlyImage(Row().icon, start, to->GetWorldPos(), seconds, [this, to, done] {
    RunManager::GetRoom().PutCard(to, this);
    if (done) done();
  });
}

}  // namespace dungeon
