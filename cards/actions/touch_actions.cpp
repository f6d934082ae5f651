/*
 * Translates the phases of a touch into selecting, aiming, dragging and flagging. A press selects
 * or aims a card, hovering corrects the target and records the position, a drag picks up a card or
 * a friendly monster, and the release carries out the result. The phases share state through the
 * hero's selected card, the room's picked card, picked monster and hover position, and the two
 * touch flags. The release relies on what the earlier phases left there. Plain clicks are passed
 * on to the tap actions.
 */
#include "cards/actions/touch_actions.h"

#include <cmath>
#include <memory>

#include "cards/actions/action_support.h"
#include "cards/actions/tap_actions.h"
#include "run/card.h"
#include "cards/families.h"
#include "data/player_profile.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

using actions::Chain;
using actions::CurrentRun;

constexpr const char* kTagEffect = "Effect/tag.prefab";

// The cell a press aims the picked card at, or none.
Cell* PressTarget(Card& selected, Cell& cell) {
  // A target returned here is only an aim: the later cases accept cells that CanUse refused, and
  // the use itself can still fail on release.
  if (selected.CanUse(&cell, false)) return &cell;
  Cell* own = selected.GetCell();
  // This card may aim along its own row and column: from (2,5) the cells (2,0) and (7,5) qualify,
  // (3,4) does not. Without a cell of its own the rule does not apply.
  if (selected.ConfigId() == UiTools::kCard30028 && own && (own->pos.x == cell.pos.x || own->pos.y == cell.pos.y)) {
    AudioManager::PlayEffect(UiTools::UI_Props);
    return &cell;
  }
  Card* card = cell.HeldCard();
  bool keyTarget = selected.ConfigId() == UiTools::kKeyCard && card && UiTools::IsKeyTarget(card->ConfigId());
  // An occupied cell without a card can be aimed at by any card; a cell holding a card only by the
  // key, and only if that card is a key target.
  if (!cell.IsEmpty() && (!card || keyTarget)) return &cell;
  return nullptr;
}

// Cards that lie on the board and may be dragged: everything but the props that stay where they lie.
bool IsDraggable(Card* card) {
  // A card that is no prop gives null and is draggable. A null card would give the same answer, so
  // callers test for null first.
  auto* prop = dynamic_cast<PropCard*>(card);
  return !prop || prop->IsFriend();
}

// The null test lets callers pass the result of GetCell directly, even for a position outside the
// board.
bool IsFreeCell(const Cell* cell) { return cell && cell->IsOpen() && cell->IsEmpty() && !cell->IsWall(); }

// A drop that does not happen: the card's picture flies back, nothing is dragged or picked any more.
ActionResult CancelDrop(Room& room, Card* dragged) {
  // The card may be null, when a tutorial refuses a release without a dragged card; FlyBack then
  // does nothing and the rest is still cleared.
  actions::FlyBack(dragged);
  room.SetPickedCard(nullptr);
  actions::DropSelection();
  return ActionResult::Halt;
}

}  // namespace

// ---------------------------------------------------------------- the finger goes down

ActionResult PressAction::Execute() {
  // Both flags are set before any early return, so nothing from the previous touch survives into
  // this one.
  TouchFlags::freshPress = true;
  TouchFlags::pressedOwnCell = false;
  actions::RunContext ctx = CurrentRun();
  Cell* cell = ctx ? ctx.room->GetCell(pos_) : nullptr;
  if (!cell) return ActionResult::Halt;
  Card* card = cell->HeldCard();
  if ((cell->IsOpen() || cell->IsPeeked()) && card) actions::ShowCardDesc(*card);

  if (Card* selected = ctx.hero->GetSelectedCard()) {
    if (Cell::Same(selected->GetCell(), cell)) {
      // The selection is kept for now; the flag tells the click that follows to drop it.
      TouchFlags::pressedOwnCell = true;
      return ActionResult::Done;
    }
    // This press aims a card chosen earlier, so hovering may now target empty open cells too.
    TouchFlags::freshPress = false;
    selected->SetTargetCell(PressTarget(*selected, *cell));
    return ActionResult::Done;
  }
  if (cell->IsOpen() && card && card->IsUsable() && card->needTarget && card->GetCdLeft() <= 0 && !cell->IsGuarded()) {
    AudioManager::PlayEffect(UiTools::UI_Props);
    ctx.hero->SetSelectedCard(card);
    // The card starts out aimed at its own cell. While that target stands, DragAction counts the
    // card as aimed and does not pick it up.
    card->SetTargetCell(cell);
    return ActionResult::Done;
  }
  return ActionResult::Halt;
}

// ---------------------------------------------------------------- the pressed finger enters a cell

ActionResult HoverAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  if (!ctx) return ActionResult::Halt;
  // Recorded even without a selected card, because a dragged card or monster is dropped on this
  // position.
  ctx.room->hoverPosition = pos_;
  if (Card* selected = ctx.hero->GetSelectedCard()) {
    Cell* candidate = ctx.room->GetCell(pos_);
    // Three cells are no target: the card's own, an empty open one while the touch that picked the
    // card lasts, and one the card cannot be used on. The null result also clears an earlier
    // target.
    if (candidate && (Cell::Same(candidate, selected->GetCell()) ||
                      (candidate->IsOpen() && candidate->IsEmpty() && TouchFlags::freshPress) ||
                      !selected->CanUse(candidate, false)))
      candidate = nullptr;
    selected->SetTargetCell(candidate);
  }
  return ActionResult::Done;
}

// ---------------------------------------------------------------- the finger drags

ActionResult DragAction::Execute() {
  RunView::InfoPages().CloseSkillInfo();
  actions::RunContext ctx = CurrentRun();
  Cell* cell = ctx ? ctx.room->GetCell(pos_) : nullptr;
  if (!cell || cell->IsGuarded()) return ActionResult::Halt;
  Room& room = *ctx.room;
  Card* selected = ctx.hero->GetSelectedCard();
  // A monster settles the matter either way, so the card rules below are not reached. Only a
  // friendly one can be picked up, and only while no other is.
  if (Monster* monster = cell->GetMonster()) {
    if (room.GetPickedMonster() || !monster->IsFriend()) return ActionResult::Halt;
    room.SetPickedMonster(monster);
    return ActionResult::Done;
  }
  if (room.GetPickedCard()) {
    // Aiming wins over dragging.
    if (selected && selected->GetTargetCell()) room.SetPickedCard(nullptr);
    return ActionResult::Halt;
  }
  Card* card = cell->HeldCard();
  if (cell->IsOpen() && card && IsDraggable(card)) {
    // An aimed card is not picked up, but the drag still counts as handled.
    if (!selected || !selected->GetTargetCell()) room.SetPickedCard(card);
    return ActionResult::Done;
  }
  return ActionResult::Halt;
}

// ---------------------------------------------------------------- the finger rests

ActionResult LongPressAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  Cell* cell = ctx ? ctx.room->GetCell(pos_) : nullptr;
  // The guide is asked last, because its consent moves the tutorial on; a touch outside the board
  // must not do that.
  if (!cell || !actions::GuideAccepts(GuideTouch::longTouch, *cell)) return ActionResult::Halt;
  Card* selected = ctx.hero->GetSelectedCard();
  // While a card is selected, resting on a different cell neither shows information nor sets a
  // flag.
  if (selected && !Cell::Same(selected->GetCell(), cell)) return ActionResult::Done;
  if (cell->IsOpen() || cell->IsPeeked()) {
    if (Card* card = cell->HeldCard())
      RunView::InfoPages().ShowSkillInfo(card);
    else if (Monster* monster = cell->GetMonster())
      RunView::InfoPages().ShowMonstorInfo(monster);
    else
      return ActionResult::Halt;
    return ActionResult::Done;
  }
  if (!cell->CanOpen()) return ActionResult::Halt;
  if (!cell->IsFlagged()) {
    RunManager* run = ctx.run;
    // The run is held until the effect ends, and only then is the flag set. A cell already flagged
    // is left as it is.
    run->BeginWait();
    EffectPool::PlayThen(kTagEffect, cell->GetWorldPos(), true, actions::Once(run->Guard([run, cell] {
      run->EndWait();
      cell->SetFlagged(true);
    })));
  }
  return ActionResult::Done;
}

// ---------------------------------------------------------------- the finger is lifted

ActionResult ReleaseAction::Execute() { return isClick_ ? Click() : DragEnd(); }

ActionResult ReleaseAction::Click() {
  actions::RunContext ctx = CurrentRun();
  Cell* cell = ctx ? ctx.room->GetCell(pos_) : nullptr;
  if (!cell || !actions::GuideAccepts(GuideTouch::click, *cell)) return ActionResult::Halt;
  ctx.room->SetPickedCard(nullptr);
  if (Card* selected = ctx.hero->GetSelectedCard()) {
    // The flag tells a second click from the first. The press that selects the card leaves it
    // false, so that click goes on to TapAction and the selection survives; the next press on the
    // same cell sets it, and its release drops the selection.
    if (TouchFlags::pressedOwnCell && Cell::Same(cell, selected->GetCell())) {
      actions::DropSelection();
      return ActionResult::Halt;
    }
    // A click elsewhere tries to use the card on the target set by the press; UseCardAction drops
    // the selection if that fails.
    if (!Cell::Same(selected->GetCell(), cell)) {
      RunView::Game().HideDesc();
      return Chain<UseCardAction>(selected);
    }
  } else {
    RunView::Game().HideDesc();
  }
  return Chain<TapAction>(pos_);
}

ActionResult ReleaseAction::DragEnd() {
  RunView::Game().HideDesc();
  actions::RunContext ctx = CurrentRun();
  if (!ctx) return ActionResult::Halt;
  Room& room = *ctx.room;
  Hero& hero = *ctx.hero;
  // A picked monster is settled first, before the pressed cell, the slots or the tutorial are
  // looked at.
  if (Monster* monster = room.GetPickedMonster()) {
    DropMonster(monster);
    return ActionResult::Done;
  }
  Cell* pressed = room.GetCell(pos_);
  if (!pressed || pressed->IsGuarded()) return ActionResult::Halt;

  ITouchViews& touch = RunView::TouchViews();
  Card* dragged = room.GetPickedCard();
  Vec3 up = touch.UpPos();
  Vec3 exit = touch.ExitPos();
  // A lift close to where the finger left the slot still counts: 0.6 off on both axes is about
  // 0.85 and accepted, 0.8 on both is about 1.13 and not.
  bool overSlot = touch.DragEnter() || std::hypot(up.x - exit.x, up.y - exit.y) < 1.0f;
  int slot = touch.DragEnterIdx();
  // Only a card the hero already holds can change slots this way; a card from the board goes on to
  // the cell rules below.
  if (overSlot && hero.IsSlotIndex(slot) && dragged && dragged->holderKind == CardHolderKind::eHero) {
    if (!actions::GuideAcceptsSlot(GuideTouch::dragTo, slot)) return CancelDrop(room, dragged);
    hero.SetSlot(slot, dragged);
    room.SetPickedCard(nullptr);
    actions::ClearSelection();
    AudioManager::PlayEffect(UiTools::UI_slot);
    return ActionResult::Done;
  }

  IForceGuide& guide = RunView::ForceGuide();
  // Asked only when the current step has a drag target; other steps leave the drop to the normal
  // rules.
  if (PlayerProfile::GetInstance().guideActive && guide.HasTarget(GuideTouch::dragTo)) {
    Cell* under = touch.CellUnderFinger();
    if (!under || !guide.IsCellTarget(GuideTouch::dragTo, *under)) return CancelDrop(room, dragged);
    guide.ShowNext();
  }

  if (dragged) {
    Cell* from = dragged->GetCell();
    Cell* hover = room.GetCell(room.hoverPosition);
    // A card in a skill slot has no cell and so cannot be laid on the board. Dropping a card on
    // its own cell fails too, because that cell is not empty.
    if (!from || !IsFreeCell(hover)) {
      AudioManager::PlayEffect(UiTools::UI_PropsDestroy);
      return CancelDrop(room, dragged);
    }
    // The old cell lets go first, so the card is never held by two cells at once.
    room.PutCard(from, nullptr);
    room.PutCard(hover, dragged);
    room.SetPickedCard(nullptr);
    actions::DropSelection();
    AudioManager::PlayEffect(UiTools::UI_Props);
    return ActionResult::Done;
  }
  Card* selected = hero.GetSelectedCard();
  // Nothing was dragged, so lifting the finger fires the aimed card if its target still suits it.
  if (selected && selected->CanUse(selected->GetTargetCell(), false)) return Chain<UseCardAction>(selected);
  return ActionResult::Halt;
}

void ReleaseAction::DropMonster(Monster* monster) {
  Room& room = RunManager::GetRoom();
  Cell* hover = room.GetCell(room.hoverPosition);
  Cell* from = monster->GetCell();
  // The monster's own cell counts as occupied, so a drop there takes the other branch and the
  // picture flies back.
  if (from && IsFreeCell(hover)) {
    room.PutMonster(from, nullptr);
    room.PutMonster(hover, monster);
  } else if (ITouchViews& touch = RunView::TouchViews(); from && touch.HasDragImage()) {
    touch.FlyDragImage(monster->Row().icon, touch.DragImagePos(), from->GetWorldPos(), 0.2f);
  }
  // Cleared after either outcome, since a monster left picked would block the next drag of a
  // monster.
  room.SetPickedMonster(nullptr);
}

}  // namespace dungeon
