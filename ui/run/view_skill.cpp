/*
 * Draws one skill slot anew at every Update from the hero's state, while touches change that
 * state: the hero's selected card, its target cell and the flags shared by all slots. A press sets
 * the flags and starts the long press timer; leaving the slot may select the skill, dragging then
 * sets its target, and lifting queues its use. The shared pointerInside flag keeps the two endings
 * apart: OnPointerUp acts on an aim only when it is false, OnPointerClick on a tap only when it is
 * true.
 */
#include "ui/run/view_skill.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "cards/actions/action_support.h"
#include "cards/actions/tap_actions.h"
#include "run/card.h"
#include "cards/families.h"
#include "data/player_profile.h"
#include "engine/prefab.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/audio_manager.h"
#include "shell/sdl/audio_player_component.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_component.h"

namespace dungeon {

namespace {

constexpr const char* kActivateEffect = "Effect/FX_UI_SkillActivate.prefab";
constexpr const char* kDeselectSound = "music/UI_Props.mp3";
constexpr const char* kPickSound = "music/UI_PropsDestroy.mp3";
constexpr const char* kFailSound = "music/UI_UsingFailure.mp3";
constexpr int kCoolingTip = 70028;
constexpr int kEmptySlotTitle = 70185, kEmptySlotDesc = 70176;
constexpr int kLockedSlotTitle = 70186, kLockedSlotDesc = 70177;
// The sort order of a pulsing slot's layer, above its neighbours.
constexpr int kRaisedSortOrder = 5;

// Draw runs at every Update, so SetActive is called only when the state really changes.
void Show(eng::Node* n, bool shown) {
  if (n && n->ActiveSelf() != shown) n->SetActive(shown);
}
template <class W>
void Show(W* w, bool shown) {
  if (w) Show(&w->GetNode(), shown);
}

// Also false when there is no current run, which is why OnPointerDown tests for the run
// separately.
bool RunBusy() {
  RunManager* run = RunManager::current();
  return run && run->IsBusy();
}

void Enqueue(RunActionPtr action) {
  if (RunManager* run = RunManager::current()) run->EnqueueAction(std::move(action));
}

// The card the player drags from the board, when it is a skill lying in a cell.
bool DraggingBoardSkill() {
  Card* dragged = RunManager::GetRoom().GetPickedCard();
  return dragged && dragged->holderKind == CardHolderKind::eHero && dragged->GetCell();
}

// Unlike DraggingBoardSkill, this also accepts a skill that lies in no cell.
bool DraggingSkill() {
  Card* dragged = RunManager::GetRoom().GetPickedCard();
  return dragged && dragged->holderKind == CardHolderKind::eHero;
}

// The player gives up the picked card: it loses its target and nobody drags a card any more.
void CancelAim() {
  actions::DropSelection();
  RunManager::GetRoom().SetPickedCard(nullptr);
}

}  // namespace

// ------------------------------------------------------------------ set-up

void ViewSkill::BindWidgets() {
  auto* b = GetNode().GetComponent<eng::Bindings>();
  if (!b) return;
  content = b->Get<eng::RawImage>("content");
  hightLight = b->Get("hightLight");
  actived = b->Get("actived");
  cd = b->Get("cd");
  cdText = b->Get<eng::Text>("cdText");
  canvas = b->Get<eng::Canvas>("canvas");
}

void ViewSkill::Awake() {
  BindWidgets();
  animator = GetNode().GetComponent<eng::Animator>();
  // The slot's place among its siblings picks the hero's slot and is read just once, so the row's
  // child order must match the hero's slot order by then.
  slotIndex = GetNode().SiblingIndex();
  pressed = false;
  DragEnter = false;
  Show(content, true);
  Show(hightLight, false);
  SetPulse(false);
}

// Moves the widget pointers over to the nodes of the map; of the three plain nodes, one the map
// lacks keeps its old pointer.
void ViewSkill::RemapNodes(const eng::NodeMap& map) {
  eng::Remap(content, map);
  eng::Remap(cdText, map);
  eng::Remap(animator, map);
  eng::Remap(canvas, map);
  for (eng::Node** n : {&hightLight, &actived, &cd})
    if (*n)
      if (auto it = map.find(*n); it != map.end()) *n = it->second;
}

void ViewSkill::ResetShared() {
  lockTex.clear();
  pressed = pointerInside = DragEnter = false;
  DragEnterIdx = -1;
  ExitPos = {};
}

// ------------------------------------------------------------------ drawing

Card* ViewSkill::SlotCard() const {
  Hero* hero = RunHero();
  // The lock test comes first, so the hero is never asked for a slot at or past slotCount.
  return hero && !IsLocked() ? hero->GetSlot(slotIndex) : nullptr;
}

bool ViewSkill::IsLocked() const {
  // Without a hero the slot counts as locked. With a slotCount of 3, indices 0 to 2 are open and 3
  // is locked.
  Hero* hero = RunHero();
  return !hero || slotIndex >= hero->slotCount;
}

void ViewSkill::Update(float) { Draw(); }

void ViewSkill::ShowPicture(const std::string& path) {
  if (!content) return;
  if (content->texturePath != path) content->SetTexture(path);
  Show(content, true);
}

void ViewSkill::SetPulse(bool on) {
  if (animator && animator->Enabled() != on) animator->SetEnabled(on);
  // The animator can be stopped in the middle of a pulse, so the picture is put back to its normal
  // size.
  if (!on && content) content->GetNode().scale = {1, 1};
  if (canvas) {
    canvas->overrideSorting = on;
    canvas->sortOrder = on ? kRaisedSortOrder : 0;
  }
}

void ViewSkill::ShowActivated(bool shown) {
  Show(actived, shown);
  // The glow is taken from the pool only while the mark has no child; after that, picking and
  // dropping the skill just shows and hides the node that holds it.
  if (!shown || !actived || actived->ChildCount() > 0) return;
  auto* glow = dynamic_cast<EffectComponent*>(EffectPool::Get(kActivateEffect));
  if (!glow) return;
  glow->SetParent(actived);
  glow->SetLocalPosition({});
  glow->Play(true);
}

// Goes through the cases in order: locked, empty, cooling, ready. Each case that returns early
// must itself hide the cover, pulse or mark that another case may have left on.
void ViewSkill::Draw() {
  Hero* hero = RunHero();
  if (!hero) return;
  if (IsLocked()) {
    ShowPicture(lockTex);
    Show(cd, false);
    SetPulse(false);
    Show(actived, false);
    return;
  }
  // Decided afresh at each draw for an open slot, so it overrides the highlight the pointer
  // handlers set.
  Show(hightLight, DraggingBoardSkill());
  Card* skill = hero->GetSlot(slotIndex);
  if (!skill || skill->IsContentHidden()) {
    // Nothing of the skill that left stays on the slot: its cover, its pulse, its mark.
    Show(content, false);
    Show(cd, false);
    SetPulse(false);
    Show(actived, false);
    return;
  }
  if (content) content->GetNode().SetLocalPosition({});
  ShowPicture(skill->Row().icon);
  if (skill->GetCdLeft() > 0) {
    Show(actived, false);
    Show(cd, true);
    if (cdText) cdText->SetText(std::to_string(skill->GetCdLeft()));
    SetPulse(false);
    return;
  }
  Show(cd, false);
  bool selected = hero->GetSelectedCard() == skill;
  SetPulse(skill->IsUsable() && !selected);
  ShowActivated(selected);
}

// ------------------------------------------------------------------ aiming

Cell* ViewSkill::CellAtScreen(eng::Vec2 screen) {
  Cell* found = nullptr;
  RunManager::GetRoom().ForEachCell([&](Cell* cell) {
    // The walk goes on after a match, so this test is what keeps the first cell found.
    if (found) return;
    auto* view = dynamic_cast<eng::Component*>(RunView::CellView(cell));
    if (!view || !view->GetNode().ActiveInHierarchy()) return;
    eng::Vec2 local = eng::ScreenToLocal(view->GetNode(), screen);
    // The bounds are exclusive: with a reach of 44, a local point (43, -10) hits the cell and (44,
    // 0) does not.
    if (std::fabs(local.x) < kCellReach && std::fabs(local.y) < kCellReach) found = cell;
  });
  return found;
}

// ------------------------------------------------------------------ touches

bool ViewSkill::HandlesPointer(eng::PointerEventKind kind) const {
  using K = eng::PointerEventKind;
  return kind == K::Down || kind == K::Up || kind == K::Click || kind == K::Enter || kind == K::Exit ||
         kind == K::BeginDrag || kind == K::Drag;
}

void ViewSkill::OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) {
  using K = eng::PointerEventKind;
  switch (kind) {
    case K::Down: OnPointerDown(); break;
    case K::Up: OnPointerUp(); break;
    case K::Click: OnPointerClick(); break;
    case K::Enter: OnPointerEnter(); break;
    case K::Exit: OnPointerExit(e); break;
    case K::BeginDrag:
    case K::Drag: OnDrag(e); break;
    default: break;
  }
}

void ViewSkill::StopLongPress() {
  // Zero means that no timer is pending, so this can be called at any time.
  if (longPress_ != 0) TimerUtil::RemoveTimeOut(longPress_);
  longPress_ = 0;
}

void ViewSkill::OnPointerDown() {
  StopLongPress();
  dragSounded_ = false;
  // The run is still playing the last action out: this touch counts for nothing.
  if (!RunManager::current() || RunBusy()) {
    // With pressed false, leaving the slot selects nothing and OnDrag returns; with pointerInside
    // false, the click is ignored.
    pressed = pointerInside = false;
    return;
  }
  // The finger is on the slot it went down on, whatever the slot holds: a lift here is a tap.
  pointerInside = true;
  IGamePage& page = RunView::Game();
  if (Card* skill = SlotCard()) {
    page.ShowDesc(actions::Text(skill->Row().desc), false, "");
    pressed = true;
    eng::NodeRef self = GetNode().Ref();
    longPress_ = TimerUtil::SetTimeOut(kLongPressSeconds, [this, self](float) {
      // The node reference is tested first because the view may be gone, and then longPress_ must
      // not be read.
      if (self.expired() || longPress_ == 0) return;
      longPress_ = 0;
      OnLongPress();
    });
    return;
  }
  // An empty or locked slot starts no long press, yet a tap on it still reaches OnPointerClick,
  // where it can drop a selected card.
  bool locked = IsLocked();
  page.HideDesc();
  page.ShowDesc(actions::Text(locked ? kLockedSlotTitle : kEmptySlotTitle) + " " +
                    actions::Text(locked ? kLockedSlotDesc : kEmptySlotDesc),
                true, "");
}

void ViewSkill::OnLongPress() {
  // Cleared ahead of the tutorial's test, so the lift after a long press is not taken for a tap
  // even when the tutorial refuses the long press.
  pointerInside = false;
  if (!actions::GuideAcceptsSlot(GuideTouch::longTouch, slotIndex)) return;
  if (Card* skill = SlotCard()) RunView::InfoPages().ShowSkillInfo(skill);
}

void ViewSkill::OnPointerExit(const eng::PointerEvent& e) {
  pointerInside = false;
  StopLongPress();
  Show(hightLight, false);
  DragEnter = false;
  ExitPos = e.position;
  Hero* hero = RunHero();
  // A card that is already selected stays selected; leaving a slot never replaces it.
  if (!pressed || !hero || hero->GetSelectedCard()) return;
  // Dragging a ready aimed skill out of its slot starts the aim.
  Card* skill = SlotCard();
  if (skill && skill->IsUsable() && skill->needTarget && skill->GetCdLeft() < 1) hero->SetSelectedCard(skill);
}

// Leaves pointerInside alone, so a finger that returns to its slot while aiming still ends an aim,
// not a tap. A locked slot is recorded too, only without the highlight; DragEnterIdx outlives the
// exit, so it counts only while DragEnter is true.
void ViewSkill::OnPointerEnter() {
  if (!DraggingSkill()) return;
  if (!IsLocked()) Show(hightLight, true);
  DragEnter = true;
  DragEnterIdx = slotIndex;
}

void ViewSkill::OnDrag(const eng::PointerEvent& e) {
  if (!pressed || pointerInside) return;
  StopLongPress();
  if (RunManager::GetRoom().InfoMode()) return;
  Hero* hero = RunHero();
  Card* aimed = hero ? hero->GetSelectedCard() : nullptr;
  if (!aimed) return;
  // The flag is set by the first drag that has an aimed card and cleared by the next press, giving
  // one sound per press.
  if (!std::exchange(dragSounded_, true)) PlaySoundOf(GetNode());
  Cell* cell = CellAtScreen(e.position);
  if (!cell) {
    aimed->SetTargetCell(nullptr);
    return;
  }
  // Staying on an accepted cell costs no new CanUse test. A refused cell leaves the target null,
  // so it is tested again at each drag event over it.
  if (aimed->GetTargetCell() == cell) return;
  aimed->SetTargetCell(aimed->CanUse(cell, false) ? cell : nullptr);
}

void ViewSkill::OnPointerUp() {
  pressed = false;
  Show(hightLight, false);
  StopLongPress();
  Hero* hero = RunHero();
  Card* aimed = hero ? hero->GetSelectedCard() : nullptr;
  // A lift with pointerInside still true belongs to OnPointerClick.
  if (!aimed || pointerInside) return;
  RunView::Game().HideDesc();
  // A lift while the run is busy, or one the tutorial does not wait for, drops the aim.
  if (RunBusy()) return CancelAim();
  if (PlayerProfile::GetInstance().guideActive) {
    IForceGuide& guide = RunView::ForceGuide();
    Cell* target = aimed->GetTargetCell();
    // In the tutorial the aim must have a target and it must be the awaited cell; outside it the
    // action is queued with or without a target.
    if (!target || !guide.IsCellTarget(GuideTouch::dragTo, *target)) return CancelAim();
    guide.ShowNext();
  }
  Enqueue(std::make_shared<UseCardAction>(aimed));
}

void ViewSkill::OnPointerClick() {
  if (RunBusy() || RunManager::GetRoom().InfoMode() || !pointerInside) return;
  if (!actions::GuideAcceptsSlot(GuideTouch::click, slotIndex)) return;
  Show(hightLight, false);
  Hero* hero = RunHero();
  if (!hero) return;
  // Tested before the slot's own card, so a tap on any slot, even an empty or locked one, drops
  // the selection instead of using or picking a skill.
  if (hero->GetSelectedCard()) {
    CancelAim();
    AudioManager::PlayEffect(kDeselectSound);
    RunView::Game().HideDesc();
    return;
  }
  Card* skill = SlotCard();
  if (!skill) return;
  // Cooldown is tested ahead of IsUsable so that a cooling skill gets the sound and the tip, while
  // one unusable for another reason is passed over silently.
  if (skill->GetCdLeft() > 0) {
    AudioManager::PlayEffect(kFailSound);
    UiTools::ShowFlyTips(actions::Text(kCoolingTip));
  } else if (!skill->IsUsable()) {
    return;
  } else if (!skill->needTarget) {
    Enqueue(std::make_shared<UseCardAction>(skill));
  } else {
    // Only selected here; the use is queued later, once a target has been chosen.
    hero->SetSelectedCard(skill);
    AudioManager::PlayEffect(kPickSound);
  }
}

void RegisterViewSkill() {
  // The JSON is ignored: the view finds its widgets through the node's bindings in Awake.
  eng::RegisterComponentType("ViewSkill", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<ViewSkill>();
  });
}

}  // namespace dungeon
