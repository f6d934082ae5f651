/*
 * Carries out the aimed uses that turn, replace or remove the monster of one cell. Each DoUse
 * first keeps the target cell, then runs the base use and works on the kept cell. The cage and the
 * bribe act a second later under a queue hold and check again that the same monster stands there,
 * because the cell can change in between. The transformation swaps at once, and the summoning
 * places its monster when the icon has finished popping up.
 */
#include "cards/skills/monster_skills.h"

#include "cards/actions/action_support.h"
#include "run/card_factory.h"
#include "cards/skills/monster_cage.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {
namespace {

constexpr float kLeaveSeconds = 1.0f;
constexpr int kGoldShortText = 70031;

// The monster still stands in the cell and in play.
bool StillThere(const Cell* cell, const Monster* m) { return cell->GetMonster() == m && actions::InPlay(m); }

// Takes the card a monster carries off it, so that it stays in play when the monster leaves.
Card* TakeCarried(Monster* m) {
  Card* carried = m->GetCarriedCard();
  m->SetCarriedCard(nullptr);
  return carried;
}

}  // namespace

void CharmSkill::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  skills::OpenTarget(target);
  // The target rule also admits a closed cell without a monster, so the lookup comes after the
  // opening and finding nobody simply ends the skill.
  if (Monster* m = target->GetMonster()) {
    m->side = TargetSide::friendly;
    m->AddBuff(ValueAt(Row(), 0), GetOwner());
  }
}

void CageSkill::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  skills::OpenTarget(target);
  Monster* m = target->GetMonster();
  if (!m) return;
  skills::AfterQueueHold(kLeaveSeconds, [this, target, m] {
    if (!StillThere(target, m)) return;
    Card* card = CardFactory::Get(ValueAt(Row(), 0));
    auto* cage = dynamic_cast<MonsterCage*>(card);
    // A row id that makes no cage leaves the monster free in its cell, and the card just made goes
    // back.
    if (!cage) {
      CardFactory::Recycle(card);
      return;
    }
    // The cage points to the monster before the cell lets go of it, so one of the two holds it
    // throughout.
    cage->SetCagedMonster(m);
    Room& room = RunManager::GetRoom();
    room.PutMonster(target, nullptr);
    room.PutCard(target, cage);
  });
}

int BribeSkill::PriceOf(const Cell* cell) const {
  Monster* m = cell ? cell->GetMonster() : nullptr;
  // A monster with 12 hit points and a row value of 5 costs 60 gold; no cell or no monster costs
  // 0.
  return m ? m->GetHp() * ValueAt(Row(), 0) : 0;
}

bool BribeSkill::CanUse(Cell* target, bool commit) {
  if (!AimedSkill::CanUse(target, commit)) return false;
  RunManager* run = RunManager::current();
  if (commit && run && run->GetGold() < PriceOf(AimedCell(target))) return skills::Refuse(true, kGoldShortText);
  return true;
}

void BribeSkill::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  RunManager* run = RunManager::current();
  // Worked out anew from the hit points of this moment, before the opening, and the same figure is
  // both checked and paid.
  int price = PriceOf(target);
  if (!run || run->GetGold() < price) return;
  run->SetGold(run->GetGold() - price);
  skills::OpenTarget(target);
  Monster* m = target->GetMonster();
  if (!m) return;
  skills::AfterQueueHold(kLeaveSeconds, [this, target, m] {
    if (!StillThere(target, m)) return;
    PlayEffectAt(0, target->GetWorldPos());
    if (Card* carried = TakeCarried(m)) RunManager::GetRoom().PlaceCard(target, carried);
    m->Recycle();
    RunManager::GetRoom().PutMonster(target, nullptr);
  });
}

void TransformSkill::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  Monster* old = target->GetMonster();
  if (!old) return;
  Card* carried = TakeCarried(old);
  old->Recycle();
  Room& room = RunManager::GetRoom();
  room.PutMonster(target, nullptr);
  Monster* fresh = Monster::Get(ValueAt(Row(), 0));
  room.PutMonster(target, fresh);
  // When the row's id gives no monster, the carried card is laid into the cell instead of going to
  // a new bearer.
  if (fresh)
    fresh->SetCarriedCard(carried);
  else
    room.PlaceCard(target, carried);
}

SummonSkill::SummonSkill(int configId) : Skill(configId) { isUsable = needTarget = true; }

bool SummonSkill::CanUse(Cell* target, bool commit) {
  if (!Skill::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  return cell && cell->IsOpen() && cell->IsEmpty();
}

void SummonSkill::DoUse() {
  Cell* target = GetTargetCell();
  Skill::DoUse();
  Monster* m = Monster::Get(ValueAt(Row(), 0));
  if (!m) return;
  // Until the picture has shrunk the new monster stands in no cell; the callback must either place
  // it or recycle it.
  skills::PopIntoCell(target, m->Row().icon, [target, m] {
    // A monster that another effect brought here meanwhile keeps the cell.
    if (target->GetMonster())
      m->Recycle();
    else
      RunManager::GetRoom().PutMonster(target, m);
  });
}

}  // namespace dungeon
