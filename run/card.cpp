/*
 * Keeps a card's state during a run and turns changes to it into a dirty mark or a call to a
 * virtual hook. The setters here return early on an unchanged value, so hooks and marks follow
 * real changes. A use passes CanUse, starts a round, runs DoUse on the stored target, drops that
 * target and then sets how the round may end.
 */
#include "run/card.h"

#include <algorithm>

#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {

Card::Card(int configId) : cfgId_(configId), row_(SkillTable::GetById(configId)) { step = row_.steps; }

void Card::SetCdLeft(int cd) {
  if (cd == cdLeft_) return;
  cdLeft_ = cd;
  dirty_ = true;
}

void Card::SetSelected(bool selected) {
  if (selected == isSelected_) return;
  isSelected_ = selected;
  dirty_ = true;
}

void Card::SetContentHidden(bool hidden) {
  if (hidden == isContentHidden_) return;
  isContentHidden_ = hidden;
  if (cell_) cell_->SetDirty(true);
}

// The new cell is stored before either hook runs, so OnLeaveCell and OnEnterCell both see it
// through GetCell; leaving comes first.
void Card::SetCell(Cell* c) {
  if (Cell::Same(cell_, c)) return;
  Cell* old = cell_;
  cell_ = c;
  if (old) OnLeaveCell(old);
  if (c) OnEnterCell(c);
}

void Card::SetOwner(Actor* a) {
  if (a == owner_) return;
  owner_ = a;
  if (a) OnOwnerSet();
}

void Card::SetTargetCell(Cell* c) {
  if (Cell::Same(targetCell_, c)) return;
  Cell* old = targetCell_;
  // Use clears the target after DoUse, and the cell it aimed at stays readable through
  // GetLastTargetCell.
  lastTargetCell_ = old;
  targetCell_ = c;
  OnTargetCellChanged(old, c);
  dirty_ = true;
}

void Card::Init() {
  inRound = isDisabled = isContentHidden_ = false;
  // Written directly and not through the setters, so a reset reports no leave and changes no
  // highlight.
  targetCell_ = cell_ = nullptr;
  cdLeft_ = 0;
  isActive = true;
}

void Card::ReduceCooldown(int steps) {
  if (cdLeft_ <= 0 || steps == 0) return;
  cdLeft_ = std::max(cdLeft_ - steps, 0);
  dirty_ = true;
}

bool Card::CanUse(Cell* target, bool) {
  if (!isUsable || cdLeft_ > 0) return false;
  if (needTarget && !target && !targetCell_) return false;
  return !isDisabled;
}

void Card::OnTargetCellChanged(Cell* oldCell, Cell* newCell) {
  if (oldCell) oldCell->SetHighlighted(false);
  if (newCell) newCell->SetHighlighted(true);
}

bool Card::Use() {
  if (!CanUse(targetCell_, true)) return false;
  RunManager* run = RunManager::current();
  if (run) run->StartRound();
  DoUse();
  SetTargetCell(nullptr);
  // The use may have ended the run.
  if ((run = RunManager::current())) run->SetRoundEnding(cfgId_ != UiTools::kExitCard);
  return true;
}

EffectBase* Card::PlayEffectAt(int index, Vec3 position) {
  if (index < 0 || index >= static_cast<int>(row_.effects.size())) return nullptr;
  return EffectPool::PlayAt(row_.effects[static_cast<std::size_t>(index)], position, true);
}

}  // namespace dungeon
