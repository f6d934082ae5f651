/*
 * Runs the base handler for each event and then refreshes the cells whose look depends on the
 * monster. Death, waking and resting go through the virtual Redraw, which the room fog widens to
 * the whole room, while the guard and the near fog refresh the neighbours directly on their cell
 * events.
 */
#include "cards/monsters/aura_kinds.h"

#include "run/cell.h"
#include "run/room.h"
#include "run/run_manager.h"

namespace dungeon {

void AuraAbility::Die(Actor* killer) {
  MonsterKind::Die(killer);
  Redraw(Home());
}

void AuraAbility::OnActivate() {
  MonsterKind::OnActivate();
  Redraw(Home());
}

void AuraAbility::OnDeactivate() {
  MonsterKind::OnDeactivate();
  Redraw(Home());
}

void Guard::OnEnterCell(Cell* cell) {
  AuraAbility::OnEnterCell(cell);
  RefreshAround(cell);
}

void Guard::OnLeaveCell(Cell* cell) {
  AuraAbility::OnLeaveCell(cell);
  RefreshAround(cell);
}

void Guard::OnCellOpened(Cell* cell) {
  AuraAbility::OnCellOpened(cell);
  RefreshAround(cell);
}

void Guard::OnRemove() {
  AuraAbility::OnRemove();
  RefreshAround(Home());
}

void RoomFog::Redraw(Cell*) { RunManager::GetRoom().MarkAllDirty(); }

void RoomFog::OnCellOpened(Cell* cell) {
  AuraAbility::OnCellOpened(cell);
  RunManager* run = RunManager::current();
  if (!run || !cell) return;
  Redraw(cell);
  // The wait must begin before the effect is started, because a row without an effect calls back
  // at once.
  run->BeginWait();
  PlayEffectThen(0, cell->GetWorldPos(), run->Guard([run] { run->EndWait(); }));
}

void NearFog::OnCellOpened(Cell* cell) {
  AuraAbility::OnCellOpened(cell);
  RefreshAround(cell);
}

}  // namespace dungeon
