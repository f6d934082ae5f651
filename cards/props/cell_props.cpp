/*
 * Applies props that work on the hero, on their own cell or on monsters in view, without the
 * player aiming at a cell. DoUse first runs PropCard::DoUse, then the effect, and most kinds end
 * by leaving play or recycling themselves. Effects that need the prop's cell or row come before
 * that last step, or use a cell kept in a local. Two kinds also check in CanUse that there is
 * something to act on.
 */
#include "cards/props/cell_props.h"

#include <string>

#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

constexpr int kNoDebuffText = 70083;
constexpr int kNoEmptyCellText = 70032;

}  // namespace

// ---------------------------------------------------------------- the hero's charms

MaxHpPotion::MaxHpPotion(int configId) : PropCard(configId) { isUsable = true; }

void MaxHpPotion::DoUse() {
  PropCard::DoUse();
  // The prop's cell is passed along, so this comes before LeavePlay.
  if (Hero* hero = RunHero()) hero->RaiseMaxHp(ValueAt(Row(), 0), GetCell());
  LeavePlay();
}

DebuffCleanser::DebuffCleanser(int configId) : PropCard(configId) { isUsable = true; }

bool DebuffCleanser::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Actor* owner = GetOwner();
  // A prop without an owner is refused just like one whose owner has no debuff.
  if (owner && owner->HasDebuff()) return true;
  return skills::Refuse(commit, kNoDebuffText);
}

void DebuffCleanser::DoUse() {
  PropCard::DoUse();
  if (Hero* hero = RunHero()) hero->RemoveDebuffs();
  PlayEffectAt(0, RunView::Game().HeadPos());
  LeavePlay();
}

HeroBuffProp::HeroBuffProp(int configId) : PropCard(configId) { isUsable = true; }

void HeroBuffProp::DoUse() {
  PropCard::DoUse();
  if (Hero* hero = RunHero()) skills::AddBuffWithArgs(hero, ValueAt(Row(), 0), ArgsAt(Row(), 0), GetOwner());
  LeavePlay();
}

void HeroBuffPropFlash::DoUse() {
  HeroBuffProp::DoUse();
  PlayEffectAt(0, RunView::Game().HeadPos());
}

// ---------------------------------------------------------------- cards that become other cards

RandomCardProp::RandomCardProp(int configId) : PropCard(configId) { isUsable = true; }

void RandomCardProp::DoUse() {
  PropCard::DoUse();
  const std::vector<int>& ids = Row().values;
  Cell* at = GetCell();
  Card* next = ids.empty() ? nullptr
                           : CardFactory::Get(ids[eng::GameRandom().Range(0, static_cast<int>(ids.size()))]);
  // An empty id list gives no successor, and the cell is then left without a card. The swap comes
  // before Recycle so that the cell does not keep a recycled card.
  if (at) RunManager::GetRoom().ReplaceCard(at, next);
  CardFactory::Recycle(this);
}

OpeningProp::OpeningProp(int configId) : PropCard(configId) {
  isFriend = isRevealable = false;
  isUsable = true;
}

void OpeningProp::DoUse() {
  PropCard::DoUse();
  Cell* at = GetCell();
  Room& room = RunManager::GetRoom();
  if (at) {
    // The prop gives up its cell first, so the cell stays empty when the roll fails. Entry 0 is
    // the chance in thousandths and entry 1 the card: 300 leaves a card about three times in ten.
    room.PutCard(at, nullptr);
    if (UiTools::RollPerMille(ValueAt(Row(), 0))) room.PutCard(at, CardFactory::Get(ValueAt(Row(), 1)));
    for (Cell* next : room.CollectCrossCells(at))
      if (!next->IsOpen()) next->SetReachable(true);
  }
  CardFactory::Recycle(this);
  // Uses the cell saved at the start, as the prop itself has been recycled by now.
  if (at) UiTools::PlayDustEffect(at->GetWorldPos(), false);
}

// ---------------------------------------------------------------- monsters

MarkedMonsterStriker::MarkedMonsterStriker(int configId) : PropCard(configId) { isUsable = true; }

void MarkedMonsterStriker::DoUse() {
  PropCard::DoUse();
  Hero* hero = RunHero();
  if (!hero) return;
  Room& room = RunManager::GetRoom();
  // The targets are collected before the first hit, and the monster is looked up again cell by
  // cell, so a cell emptied by an earlier death is skipped.
  std::vector<Cell*> cells = room.FindOpenCells(CellFilter::eMonstor, TargetSide::enemy);
  for (Cell* peeked : room.FindPeekedCells(CellFilter::eMonstor, TargetSide::enemy)) cells.push_back(peeked);
  for (Cell* cell : cells)
    if (Monster* monster = cell->GetMonster()) hero->DealMagicDamage(monster, 1, false, this);
}

// ---------------------------------------------------------------- the card spawner

ChanceCardSpawner::ChanceCardSpawner(int configId) : PropCard(configId) { isUsable = true; }

bool ChanceCardSpawner::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  if (!RunManager::GetRoom().FindOpenCells(CellFilter::eNone, TargetSide::enemy).empty()) return true;
  return skills::Refuse(commit, kNoEmptyCellText);
}

void ChanceCardSpawner::DoUse() {
  PropCard::DoUse();
  // The empty cells are searched anew instead of relying on CanUse, and nothing more happens if
  // none is found.
  Cell* to = Room::PickRandom(RunManager::GetRoom().FindOpenCells(CellFilter::eNone, TargetSide::enemy));
  if (!to) return;
  int id = ValueAt(Row(), 1);
  UiTools::FlySkillIcon(id, GetPosition(), to->GetWorldPos(), [this, to, id] {
    RunManager::GetRoom().PlaceCard(to, CardFactory::Get(id));
    // The roll decides whether the prop is used up: when it fails, the prop stays for another use.
    // The icon's flight takes time, so a prop already back in the pool is left alone.
    if (!UiTools::RollPerMille(ValueAt(Row(), 0)) || CardFactory::IsPooled(this)) return;
    if (Cell* at = GetCell()) PlayEffectAt(0, at->GetWorldPos());
    LeavePlay();
  });
}

// ---------------------------------------------------------------- the hidden trap

HiddenHeroTrap::HiddenHeroTrap(int configId) : PropCard(configId) {
  isRevealable = usableOnBoard = isFriend = false;
  ignoreGuard = true;
}

void HiddenHeroTrap::DoUse() {
  PropCard::DoUse();
  Hero* hero = RunHero();
  int amount = ValueAt(Row(), 0);
  if (hero) {
    // Taken straight from the hit points, so defence plays no part: 10 less 4 leaves 6. The damage
    // kind is set before Die, which is told of no killer.
    hero->SetHp(hero->GetHp() - amount);
    hero->damageKind = DamageKind::eMagic;
    if (hero->IsDead()) hero->Die(nullptr);
  }
  Cell* at = GetCell();
  Vec3 place = at ? at->GetWorldPos() : Vec3{};
  if (EffectBase* hit = EffectPool::Get("Effect/MonstorAttack.prefab")) {
    hit->position = place;
    hit->SetText(std::to_string(amount));
    hit->Play(true);
  }
  PlayEffectAt(0, place);
}

}  // namespace dungeon
