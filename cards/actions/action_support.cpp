/*
 * Helper functions that the board actions call to reach the current run, place and describe cards,
 * and consult the tutorial. They keep no state of their own: the selection lives in the hero, the
 * tutorial step in the guide view. CurrentRun is the usual entry, and its result has to be tested
 * before use.
 */
#include "cards/actions/action_support.h"

#include <memory>
#include <string>

#include "run/card.h"
#include "run/card_factory.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon::actions {

RunContext CurrentRun() {
  RunManager* run = RunManager::current();
  // The room is asked for only after a run with a hero is known to exist; otherwise the empty
  // context tests as false.
  if (!run || !run->hero) return {};
  return {run, run->hero, &RunManager::GetRoom()};
}

bool InPlay(const Monster* monster) {
  // The null and pool tests come first, so death and cell are read only from a monster that is not
  // in its pool.
  return monster && !Monster::IsPooled(monster) && !monster->IsDead() && monster->GetCell();
}

std::string Text(int textId) { return LanguageTable::GetText(textId); }

void ShowCardDesc(const Card& card) { RunView::Game().ShowDesc(Text(card.Row().desc), false, ""); }

Vec3 CardPlace(const Card& card) {
  if (Cell* cell = card.GetCell()) return cell->GetWorldPos();
  if (card.holderKind == CardHolderKind::eHero) {
    RunContext ctx = CurrentRun();
    // Without a run the slot is -1, the same as for a card that is not found, so both cases end in
    // the logged error and a default position.
    int slot = ctx ? ctx.hero->SlotOf(&card) : -1;
    if (slot >= 0) return RunView::Game().GetSkillSlotPos(slot);
    eng::LogError("Hero GetSkillIdx not found with id = " + std::to_string(card.ConfigId()));
  }
  return {};
}

void FlyBack(Card* card) {
  ITouchViews& touch = RunView::TouchViews();
  if (!card || !touch.HasDragImage()) return;
  touch.FlyDragImage(card->Row().icon, touch.DragImagePos(), CardPlace(*card), 0.2f);
}

void ClearSelection() {
  if (RunContext ctx = CurrentRun()) ctx.hero->SetSelectedCard(nullptr);
}

void DropSelection() {
  RunContext ctx = CurrentRun();
  if (!ctx) return;
  // The target is taken off first, while the hero can still say which card was selected.
  if (Card* selected = ctx.hero->GetSelectedCard()) selected->SetTargetCell(nullptr);
  ctx.hero->SetSelectedCard(nullptr);
}

namespace {

template <class IsTarget>
bool Accepts(IsTarget&& isTarget) {
  // An accepted touch moves a running tutorial on, so this must be asked once per touch: a second
  // call would test the same touch against the next step.
  if (!PlayerProfile::GetInstance().guideActive) return true;
  if (!isTarget(RunView::ForceGuide())) return false;
  RunView::ForceGuide().ShowNext();
  return true;
}

}  // namespace

bool GuideAccepts(GuideTouch touch, const Cell& cell) {
  return Accepts([&](IForceGuide& guide) { return guide.IsCellTarget(touch, cell); });
}

bool GuideAcceptsSlot(GuideTouch touch, int slot) {
  return Accepts([&](IForceGuide& guide) { return guide.IsSlotTarget(touch, slot); });
}

SimpleCallback Once(SimpleCallback callback) {
  // Copies of the returned callback share this one slot, so whichever copy is called first uses up
  // the work for all of them.
  auto pending = std::make_shared<SimpleCallback>(std::move(callback));
  return [pending] {
    // The work is moved out and the slot cleared before it runs, so a call made from inside the
    // work finds nothing left to do.
    SimpleCallback work = std::move(*pending);
    *pending = nullptr;
    if (work) work();
  };
}

void ShowDust(const Cell& cell) { UiTools::PlayDustEffect(cell.GetWorldPos(), true); }

}  // namespace dungeon::actions
