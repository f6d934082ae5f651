/*
 * Turns a click into its effect by passing it down a chain of actions. TapAction looks at the cell
 * and either answers itself or chains an attack, an opening or a card use. OpenCellAction starts
 * the round, reveals the cell, lets its content react and only then tells the hero and the board.
 * UseCardAction is also chained when an aimed card is released. Each action tests its cell or card
 * again, because the board may have changed since it was created.
 */
#include "cards/actions/tap_actions.h"

#include <memory>

#include "cards/actions/action_support.h"
#include "cards/actions/attack_actions.h"
#include "run/card.h"
#include "run/card_factory.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/audio_manager.h"
#include "shell/message_bus.h"
#include "shell/stat_counters.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

using actions::Chain;
using actions::CurrentRun;
using actions::Text;

constexpr const char* kTagCancelEffect = "Effect/prefabe/FX_Com_TagCancel.prefab";
constexpr int kTextCannotOpen = 70026;
constexpr int kTextGuarded = 70027;
constexpr int kTextCoolingDown = 70028;
constexpr int kTextNotReady = 70029;
// How long a surprise attack or a trap waits after its cell was opened.
constexpr float kSurpriseDelay = 1.0f;

void RefuseUse(int textId) {
  AudioManager::PlayEffect(UiTools::UI_UsingFailure);
  UiTools::ShowFlyTips(Text(textId));
}

// Holds the round and the queue for the surprise delay, then lets go and runs what follows.
void AfterSurprise(RunManager* run, SimpleCallback then) {
  run->BeginWait();
  run->Lock();
  run->SetTimeOut(kSurpriseDelay, [run, then = std::move(then)](float) {
    // Both holds are released before the follow-up runs, so an action that it queues does not meet
    // a locked queue.
    run->EndWait();
    run->Unlock();
    then();
  });
}

}  // namespace

// ---------------------------------------------------------------- a click on a cell

ActionResult TapAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // Without a run the cell is null as well, so the next test covers both cases.
  Cell* cell = ctx ? ctx.room->GetCell(pos_) : nullptr;
  if (!cell) return ActionResult::Halt;
  if (cell->IsOpen()) {
    if (Card* card = cell->HeldCard()) return TapCard(*cell, *card);
    Monster* monster = cell->GetMonster();
    // With a card picked, the click aims the card instead.
    if (!monster || ctx.hero->GetSelectedCard() || !monster->IsEnemy()) return ActionResult::Halt;
    // The attack does not open a round itself, so it is started and marked as ending here, before
    // the chain.
    ctx.run->StartRound();
    ctx.run->SetRoundEnding(true);
    return Chain<HeroAttackAction>(monster, true, 0, false);
  }
  if (!cell->CanOpen()) {
    UiTools::ShowFlyTips(Text(kTextCannotOpen));
    return ActionResult::Halt;
  }
  // A click on a flagged cell only takes the flag off, a moment after the effect starts; opening
  // the cell needs another click.
  if (cell->IsFlagged()) {
    EffectPool::PlayAt(kTagCancelEffect, cell->GetWorldPos(), true);
    ctx.run->SetTimeOut(0.1f, [cell](float) { cell->SetFlagged(false); });
    return ActionResult::Done;
  }
  return Chain<OpenCellAction>(cell);
}

ActionResult TapAction::TapCard(Cell& cell, Card& card) {
  if (cell.IsGuarded()) {
    UiTools::ShowFlyTips(Text(kTextGuarded));
    return ActionResult::Halt;
  }
  // Tested before usability and cooldown, so neither can keep the shop from opening.
  if (UiTools::IsShopCard(card.ConfigId())) {
    actions::ClearSelection();
    MessageBus<Card*>::Send(MessageType::OpenGameShop, this);
    return ActionResult::Done;
  }
  // Only a cooldown of 0 or less lets the card through; with 1 left it is refused below.
  if (card.IsUsable() && card.GetCdLeft() < 1) {
    // A card that needs a target is aimed by pressing instead.
    if (card.needTarget) return ActionResult::Done;
    return Chain<UseCardAction>(&card);
  }
  // A usable card gets here only while cooling down. An unusable one is refused aloud only if it
  // still has a cooldown; otherwise just its description appears.
  if (card.IsUsable())
    RefuseUse(kTextCoolingDown);
  else if (card.GetCdLeft() > 0)
    RefuseUse(kTextNotReady);
  actions::ShowCardDesc(card);
  return ActionResult::Done;
}

// ---------------------------------------------------------------- opening a cell

ActionResult OpenCellAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // A cell that another effect opened meanwhile is not opened, nor paid for, twice.
  if (!ctx || !cell_ || cell_->IsOpen() || cell_->IsGuarded()) return ActionResult::Halt;
  RunManager* run = ctx.run;
  run->StartRound();
  // Read before the reveal, so it tells how the cell stood while it was still closed.
  bool wasMarked = cell_->IsPeeked();
  actions::ShowDust(*cell_);
  ctx.room->RevealCell(cell_, true, true);
  ActionResult result = OnFound(wasMarked);

  ctx.hero->OnCellOpened(cell_);
  StatCounters::GetInstance().Add(StatKind::openCell, 0, 1);
  // The card is read again after OnFound, because a card that was used there may have left the
  // cell.
  Card* found = cell_->HeldCard();
  if (!found || found->ConfigId() != UiTools::kSkill20307) {
    // The card with this id hears of other cells being opened, but not of the opening that
    // uncovered itself.
    if (Cell* altar = ctx.room->FindCardCell(UiTools::kSkill20307)) altar->HeldCard()->OnCellOpened(cell_);
  }
  run->SetRoundEnding(true);
  // A plain opening carries one step.
  if (result.Steps() > 0) run->stepTaken = true;
  return result;
}

ActionResult OpenCellAction::OnFound(bool wasMarked) {
  actions::RunContext ctx = CurrentRun();
  RunManager* run = ctx.run;
  Hero* hero = ctx.hero;
  const ActionResult oneStep(1, true);

  if (Monster* monster = cell_->GetMonster(); monster && monster->IsEnemy()) {
    ActionResult result = oneStep;
    if (wasMarked) {
      // A monster seen beforehand is attacked at once, with a bonus; the attack's own cost counts.
      result = Chain<HeroAttackAction>(monster, true, 2, false);
    } else {
      AudioManager::PlayEffect(UiTools::UI_MonsterAppeared);
      // A monster the player had not seen strikes first, unless it is inactive or the hero refuses
      // ambushes.
      if (monster->isActive && !hero->RefusesAmbush()) {
        // The pointer may be out of date after the delay; the queued action tests the monster with
        // InPlay before it strikes.
        AfterSurprise(run, [run, monster] {
          run->EnqueueAction(std::make_shared<MonsterAttackAction>(monster, true, true));
        });
      }
    }
    UiTools::ShowFirstMeetInfo(UiTools::MeetKind::monster, monster->id,
                               [monster] { RunView::InfoPages().ShowMonstorInfo(monster); });
    return result;
  }

  if (Card* card = cell_->HeldCard()) {
    int id = card->ConfigId();
    // A card seen beforehand holds no surprise: whatever its id, only the sound plays.
    if (wasMarked) {
      AudioManager::PlayEffect(UiTools::UI_Props);
    } else if (id == UiTools::kCard30030 && !hero->RefusesAmbush()) {
      Cell* cell = cell_;
      AfterSurprise(run, [cell, card] {
        // During the delay the card may have been moved or replaced, so it goes off only if the
        // same cell still holds it.
        if (cell->HeldCard() == card) card->DoUse();
      });
    } else if (id != UiTools::kCard30079) {
      AudioManager::PlayEffect(UiTools::UI_Props);
    } else {
      // Reached only by an unseen card 30079, which acts at once. An unseen 30030 whose ambush the
      // hero refuses takes the branch above and only makes the sound.
      card->DoUse();
    }
    UiTools::ShowFirstMeetInfo(UiTools::MeetKind::card, id, [card] { RunView::InfoPages().ShowSkillInfo(card); });
  }
  return oneStep;
}

// ---------------------------------------------------------------- using a card

ActionResult UseCardAction::Execute() {
  actions::RunContext ctx = CurrentRun();
  // A card queued by a view may have left play before its turn came.
  if (!ctx || !card_ || CardFactory::IsPooled(card_)) return ActionResult::Halt;
  if (!card_->IsUsable() || card_->GetCdLeft() >= 1) return ActionResult::Halt;
  if (!card_->needTarget) {
    bool used = card_->Use();
    // The selection is cleared whether or not the use succeeded.
    actions::ClearSelection();
    return used ? ActionResult::Done : ActionResult::Halt;
  }
  // A card that needs a target may fire only while it is still the hero's selected card; the
  // selection may have changed since the action was made.
  if (card_ != ctx.hero->GetSelectedCard()) return ActionResult::Halt;
  // Use is not called without a target. If either part fails, the picture flies back and both
  // target and selection are dropped, so the player starts aiming afresh.
  if (card_->GetTargetCell() && card_->Use()) {
    actions::ClearSelection();
    return ActionResult::Done;
  }
  actions::FlyBack(card_);
  actions::DropSelection();
  return ActionResult::Halt;
}

}  // namespace dungeon
