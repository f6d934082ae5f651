/*
 * Carries the shared behaviour of the three card families. For the player's cards, a use runs
 * through the Card base, then spends steps and restores cooldowns; a skill also starts its own
 * cooldown and hides its content while a cover animation plays. Monster abilities follow the cell
 * and owner of the monster they are bound to. Props can be moved, thrown or taken out of play,
 * with the room and the card factory doing the actual work. Much of this finishes in callbacks, so
 * code after a call must not assume that the animation has ended.
 */
#include "cards/families.h"

#include <string>
#include <utility>

#include "run/card_factory.h"
#include "engine/core/log.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/stat_counters.h"

namespace dungeon {
namespace {

constexpr const char* kReadyEffect = "Effect/prefabe/FX_UI_SkillReback.prefab";
constexpr const char* kCoverEffect = "Effect/SkillCdAnim.prefab";

}  // namespace

int ValueAt(const SkillRow& row, std::size_t i) { return i < row.values.size() ? row.values[i] : 0; }

// The empty list is static so that the returned reference stays valid for a missing entry as well.
const std::vector<int>& ArgsAt(const SkillRow& row, std::size_t i) {
  static const std::vector<int> none;
  return i < row.valueLists.size() ? row.valueLists[i] : none;
}

Hero* RunHero() {
  RunManager* run = RunManager::current();
  return run ? run->hero : nullptr;
}

// A cooldown of 0 or less is passed through unadjusted, so the hero's rate cannot give a cooldown
// to a card that has none.
int SkillCooldown(int rowCooldown) {
  Hero* hero = RunHero();
  return hero && rowCooldown > 0 ? hero->AdjustCooldown(rowCooldown) : rowCooldown;
}

// ---------------------------------------------------------------- the player's cards

void UsableCard::Init() {
  Card::Init();
  step = Row().steps;
}

bool UsableCard::Use() {
  if (!Card::Use()) return false;
  // The use may have ended the run.
  RunManager* run = RunManager::current();
  // The use itself succeeded, so the answer is still true; there is just no run left to charge.
  // The run is fetched after Card::Use for this reason.
  if (!run) return true;
  run->SpendSteps(GetStep());
  if (Row().cdRestore > 0 && run->hero) run->hero->AdvanceCooldowns(Row().cdRestore);
  return true;
}

void UsableCard::DoUse() {
  StatCounters::GetInstance().Add(StatKind::useSkill, ConfigId(), 1);
  PlayUseEffect();
  if (needTarget) PlayObjectiveEffect();
}

// Even a mere query with commit false has this side effect when refused. The target is cleared
// before the selection, while the selected card is still at hand.
bool UsableCard::CanUse(Cell* target, bool commit) {
  if (Card::CanUse(target, commit)) return true;
  Hero* hero = RunHero();
  if (Card* selected = hero ? hero->GetSelectedCard() : nullptr) {
    selected->SetTargetCell(nullptr);
    hero->SetSelectedCard(nullptr);
  }
  return false;
}

void UsableCard::OnTargetCellChanged(Cell* oldCell, Cell* newCell) {
  if (oldCell) oldCell->SetHighlighted(false);
  if (!newCell) return;
  bool fits = CanUse(newCell, false);
  if (!fits) DropTargetCell();
  // Written last and with the result itself, so a refused cell ends up unlit whatever dropping the
  // target did before.
  newCell->SetHighlighted(fits);
}

void UsableCard::ReduceCooldown(int steps) {
  // A card that is already ready leaves here, so OnCooldownOver fires only on the change to 0 and
  // not again on later reductions.
  if (GetCdLeft() < 1) return;
  Card::ReduceCooldown(steps);
  if (GetCdLeft() == 0) OnCooldownOver();
}

void UsableCard::OnCellOpened(Cell* cell) { CountFound(cell); }
void UsableCard::OnPeeked(Cell* cell) { CountFound(cell); }

// Opening and peeking are reported with a cell; only the card lying in that very cell counts as
// found.
void UsableCard::CountFound(Cell* cell) const {
  if (cell && Cell::Same(GetCell(), cell)) StatCounters::GetInstance().Add(StatKind::findSkill, ConfigId(), 1);
}

EffectBase* UsableCard::PlayUseEffect() {
  if (Row().useEffects.empty()) return nullptr;
  return EffectPool::PlayAt(Row().useEffects, GetPlace(), true);
}

EffectBase* UsableCard::PlayObjectiveEffect() {
  // The last target serves as a fallback when the aim has already been cleared by the time the
  // effect plays.
  Cell* at = GetTargetCell() ? GetTargetCell() : GetLastTargetCell();
  if (Row().objectiveEffects.empty() || !at) return nullptr;
  return EffectPool::PlayAt(Row().objectiveEffects, at->GetWorldPos(), true);
}

void UsableCard::PlayReadyEffect() { EffectPool::PlayAt(kReadyEffect, GetPlace(), true); }

// ---------------------------------------------------------------- skills

Skill::Skill(int configId) : UsableCard(configId) {
  holderKind = CardHolderKind::eHero;
  isUsable = needTarget = ignoreGuard = false;
  usableOnBoard = true;
}

void Skill::Init() {
  UsableCard::Init();
  justUsed = false;
}

int Skill::FullCooldown() { return SkillCooldown(Row().cd); }

void Skill::DoUse() {
  // The cooldown is set before the base class plays its effects, and the cover below is shown only
  // if the adjusted value left something to wait for.
  if (Row().cd > 0) SetCdLeft(FullCooldown());
  justUsed = true;
  UsableCard::DoUse();
  if (GetCdLeft() > 0) PlayCooldownAnimation(false, nullptr);
}

void Skill::EndRound() {
  // The flag swallows exactly one round end. A skill used in round 1 only clears it when that
  // round ends; the base class's round end runs for it again from round 2.
  if (justUsed) {
    justUsed = false;
    return;
  }
  UsableCard::EndRound();
}

Vec3 Skill::GetSlotPosition() const {
  if (Cell* cell = GetCell()) return cell->GetWorldPos();
  Hero* hero = RunHero();
  int slot = hero ? hero->SlotOf(this) : -1;
  if (slot >= 0) return RunView::Game().GetSkillSlotPos(slot);
  eng::LogError("Hero GetSkillIdx not found with id = " + std::to_string(ConfigId()));
  return {};
}

void Skill::PlayCooldownAnimation(bool reverse, SimpleCallback onDone) {
  SetContentHidden(true);
  // The callback holds a bare pointer to this skill, which stays usable because the pool check
  // comes before anything else is touched.
  EffectBase* cover = EffectPool::PlayThen(kCoverEffect, GetSlotPosition(), true, [this, onDone] {
    // A skill that left the hero while its cover played (back in its pool) has no slot to show in.
    if (CardFactory::IsPooled(this)) return;
    SetContentHidden(false);
    if (onDone) onDone();
  });
  if (cover) cover->StartSpriteAnimation(reverse);
}

void Skill::OnCooldownOver() {
  PlayCooldownAnimation(true, [this] { PlayReadyEffect(); });
}

// ---------------------------------------------------------------- monster abilities

MonsterAbility::MonsterAbility(int configId) : Card(configId) {
  holderKind = CardHolderKind::eMonstor;
  isUsable = usableOnBoard = false;
  ignoreGuard = true;
}

void MonsterAbility::SetMonster(Monster* m) {
  // Binding the same monster again does nothing, so the cell is not read afresh here. Null
  // unbinds: cell and owner are cleared too.
  if (m == monster_) return;
  monster_ = m;
  SetCell(m ? m->GetCell() : nullptr);
  SetOwner(m);
}

// GetMonster() answers null afterwards, so a derived kind must finish its work with the monster
// before calling this.
void MonsterAbility::Release() {
  Card::Release();
  SetCell(nullptr);
  monster_ = nullptr;
}

bool MonsterAbility::AfterAnnouncedAttack() const {
  return monster_ && !monster_->IsDead() && monster_->isActive && monster_->isAmbush;
}

void MonsterAbility::RefreshAround(Cell* cell) {
  if (!cell) return;
  for (Cell* around : cell->GetRoundNeighbours()) around->SetDirty(true);
  cell->SetDirty(true);
}

// ---------------------------------------------------------------- props

PropCard::PropCard(int configId) : UsableCard(configId) {
  holderKind = CardHolderKind::eProps;
  isUsable = needTarget = ignoreGuard = false;
  usableOnBoard = true;
}

Vec3 PropCard::GetPosition() const {
  Cell* cell = GetCell();
  return cell ? cell->GetWorldPos() : Vec3{};
}

void PropCard::MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback done) {
  RunManager::GetRoom().MoveCard(this, from, to, seconds, std::move(done));
}

void PropCard::ThrowAtTarget() {
  Cell* target = GetTargetCell();
  Cell* from = GetCell();
  if (!target || !from) return;
  // The prop is taken out only if the cell still holds it; another card lying there stays. Both
  // cells are captured, so the landing does not depend on the target still being set.
  if (from->HeldCard() == this) from->TakeCard();
  EffectPool::FlyImageSpinning(Row().icon, from->GetWorldPos(), target->GetWorldPos(), 0.5f,
                               [this, from, target] { OnLanded(from, target); });
}

void PropCard::LeavePlay() {
  // The cell is emptied only while it holds this prop. The prop goes back to the factory last and
  // must not be used by the caller afterwards.
  if (Cell* at = GetCell(); at && at->HeldCard() == this) RunManager::GetRoom().PutCard(at, nullptr);
  CardFactory::Recycle(this);
}

}  // namespace dungeon
