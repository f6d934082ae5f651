/*
 * Steps through the rows of NewPlayerTable, turning each into mask holes, a finger and typed text.
 * ShowNext clears the previous step's work, picks the views, starts the holes closing in and then
 * calls Explain. The hole tweens and the text timer finish independently. Each reports to Settle,
 * which acts once both are done and decides whether touches pass through the holes or a tap on the
 * mask goes on. Callbacks carry stepSerial_, so one left from an earlier step does nothing.
 */
#include "ui/run/pages/page_force_guide.h"

#include <algorithm>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/analytics_manager.h"
#include "shell/app.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/view_cell.h"

namespace dungeon {

namespace {

// The finger's animation runs from its start, or stands still in its first pose.
void Animate(eng::Node* fingerNode, bool animated) {
  auto* animator = fingerNode ? fingerNode->GetComponent<eng::Animator>() : nullptr;
  if (!animator) return;
  animator->Play(animator->defaultState, 0, 0);
  if (!animated) animator->Stop();
}

void PlaceAt(eng::Node* fingerNode, const eng::Node* at) {
  if (fingerNode && at) fingerNode->SetWorldPosition(at->WorldPosition());
}

// A column the row lacks reads as -1, which SlotView turns into no view.
int Param(const NewPlayerRow& row, size_t i) { return i < row.values.size() ? row.values[i] : -1; }

}  // namespace

void PageForceGuid::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  fingerClick = b.Node("fingerClick");
  fingerDrag = b.Node("fingerDrag");
  fingerLongTouch = b.Node("fingerLongTouch");
  descRoot = b.Node("descRoot");
  desc = b.Get<eng::Text>("desc");
  next = b.Node("next");
  finger = b.Node("finger");
  maskImage = b.Get<MaskImage>("maskImage");
  shader = b.Get<eng::MaskOverlay>("maskImage");
  isRect.assign(2, 0);
  vector4.assign(2, {0, 0, 0, 0});
  if (maskImage) {
    maskImage->target = this;
    maskImage->lockRayCast = false;
  }
  SetCount(0);
  if (shader) shader->softEdge = holeEdge;
  // Kept once, because Explain moves the panel and PanelPlace works from this original place.
  if (descRoot) descHome_ = descRoot->LocalPosition();
  // The value is static, so it is computed from the constant each time; doubling it in place would
  // grow with every page that is initialised.
  secondsPerLetter = kSecondsPerLetter * (LanguageTable::IsChinese() ? 2.0f : 1.0f);
  RunView::SetForceGuide(this);
}

void PageForceGuid::OnDestroy() {
  StopStepWork();
  // Unregisters only itself, so a guide registered later by another page stays in place.
  if (&RunView::ForceGuide() == this) RunView::SetForceGuide(nullptr);
}

void PageForceGuid::OnOpen() {
  RunView::SetForceGuide(this);
  stepNumber = 0;
  currentStep = {};
  ShowNext();
  // The last step may have closed the page at once (a table without steps).
  if (!IsOpen()) return;
  // Set after the check above, so that a page closed by its own first ShowNext does not leave the
  // flag on.
  PlayerProfile::GetInstance().guideActive = true;
  openedAt = eng::Clock().GameTime();
}

void PageForceGuid::OnClose() {
  StopStepWork();
  NoFinger();
  SetCount(0);
  // The targets point to views owned by the scene, so none is kept past the closing; HasTarget
  // then answers false.
  clickTransform = longTouchTransform = dragFromTransform = dragToTransform = nullptr;
  PlayerProfile::GetInstance().guideActive = false;
  AnalyticsManager::LogUserGuidFinish(eng::Clock().GameTime() - openedAt);
}

void PageForceGuid::Update(float) {
  // The tutorial belongs to a living run on the board: a hero who falls, or a run that ends, ends it.
  RunManager* run = RunManager::current();
  App* app = App::Instance();
  bool boardShown = app && app->pageScene && app->pageScene->IsOpen();
  if (!run || !run->hero || run->hero->IsDead() || !boardShown) Close(true);
}

void PageForceGuid::OnClick() {
  // lockRayCast also tells what the step waits for: Settle clears it when a touch on a view is
  // expected, so a tap on the mask then does nothing. While holes or text are still running, busy
  // holds the tap back.
  if (!busy && maskImage && maskImage->lockRayCast) ShowNext();
}

void PageForceGuid::SetCount(int count) {
  Count = count;
  if (shader) shader->holeCount = count;
}

// ------------------------------------------------------------------ the steps

void PageForceGuid::ShowNext() {
  if (!IsOpen()) return;
  // After the last step, and past the table's end (a table whose numbering has a gap would
  // otherwise never reach a last step), the tutorial is over.
  if ((stepNumber > 0 && currentStep.isLast) || static_cast<size_t>(stepNumber) >= NewPlayerTable::Rows().size()) {
    // With five rows, the call made at stepNumber 5 ends here; with no rows, 0 >= 0 ends it on the
    // first call.
    Close(true);
    return;
  }
  // Must come before the new step's tweens are made, since it kills everything that targets this
  // page.
  StopStepWork();
  ++stepNumber;
  currentStep = NewPlayerTable::GetById(stepNumber);
  if (shader) shader->color = eng::Color{0, 0, 0, currentStep.mask ? 0.5f : 0.0f};
  // Holds back touches, even over the holes, until Settle decides for this step.
  if (maskImage) maskImage->lockRayCast = true;
  clickTransform = longTouchTransform = dragFromTransform = dragToTransform = nullptr;
  SetCount(0);
  focus_.reset();
  widgets::Show(finger, true);

  const NewPlayerRow& s = currentStep;
  // Both views are looked up for every kind of step, though the columns mean different things: a
  // cell takes columns 0 and 1, a slot only column 0. Each case uses the one that fits.
  const eng::Node* cell = CellView(Param(s, 0), Param(s, 1));
  const eng::Node* slot = SlotView(Param(s, 0));
  switch (s.operate) {
    case GuideOperate::clickCell:
    case GuideOperate::longTouchCell:
    case GuideOperate::clickSkillSlot:
    case GuideOperate::longTouchSkillSlot: {
      bool onCell = s.operate == GuideOperate::clickCell || s.operate == GuideOperate::longTouchCell;
      bool longTouch = s.operate == GuideOperate::longTouchCell || s.operate == GuideOperate::longTouchSkillSlot;
      const eng::Node* view = onCell ? cell : slot;
      // Leaving without a hole keeps Count at 0, which the check after the switch turns into a
      // step that only explains.
      if (!view) break;
      RectHole(0, *view);
      SetCount(1);
      if (longTouch) {
        LongTouchFinger(view);
        longTouchTransform = view;
      } else {
        TapFinger(view, true);
        clickTransform = view;
      }
      break;
    }
    case GuideOperate::dragCellToCell:
    case GuideOperate::dragCellToSkillSlot:
    case GuideOperate::dragSkillSlotToCell: {
      const eng::Node* from = s.operate == GuideOperate::dragSkillSlotToCell ? slot : cell;
      // With the values 1, 2, 3, 4 this drags cell (1, 2) to cell (3, 4), or cell (1, 2) to slot
      // 3, or slot 1 to cell (2, 3), depending on the operation.
      const eng::Node* to = s.operate == GuideOperate::dragCellToCell        ? CellView(Param(s, 2), Param(s, 3))
                            : s.operate == GuideOperate::dragCellToSkillSlot ? SlotView(Param(s, 2))
                                                                             : CellView(Param(s, 1), Param(s, 2));
      if (!from || !to) break;
      RectHole(0, *from);
      RectHole(1, *to);
      SetCount(2);
      DragFinger(from, to);
      dragFromTransform = from;
      dragToTransform = to;
      break;
    }
    case GuideOperate::showGameRoundLeft:
      if (PageGame* game = PageGame::Instance(); game && game->stepLeft) {
        CircleHole(0, game->stepLeft->GetNode(), kRoundLeftRadius);
        SetCount(1);
        // No target is stored here, so the step goes on with a tap on the mask; the finger only
        // points and stands still.
        TapFinger(&game->stepLeft->GetNode(), false);
      }
      break;
    case GuideOperate::descWithCell:
      TapFinger(cell, false);
      // No hole is made to set the focus, so it is set here for PanelPlace to keep the panel clear
      // of the cell.
      if (cell) focus_ = MaskPoint(cell->WorldPosition());
      break;
    case GuideOperate::descWithSkillSlot:
      TapFinger(slot, true);
      if (slot) focus_ = MaskPoint(slot->WorldPosition());
      break;
    default:
      break;
  }
  // A step whose views are missing explains only, so that a tap on the mask goes on.
  if (Count == 0 && s.operate != GuideOperate::descWithCell && s.operate != GuideOperate::descWithSkillSlot) {
    // A noArrow step arrives here by design and is not logged. NoFinger also removes the finger
    // the previous step left showing.
    if (s.operate != GuideOperate::noArrow)
      eng::LogWarning("Guide step " + std::to_string(stepNumber) + " has no view to point at");
    NoFinger();
  }
  // Comes last because the panel's place depends on the focus_ chosen above.
  Explain(s.desc);
}

bool PageForceGuid::HasTarget(GuideTouch touch) const { return Target(touch) != nullptr; }

bool PageForceGuid::IsCellTarget(GuideTouch touch, const Cell& cell) const {
  const eng::Node* target = Target(touch);
  // The null test matters: a cell without a view also gives null, and would otherwise match a step
  // that has no target.
  return target && target == CellView(cell.pos.x, cell.pos.y);
}

bool PageForceGuid::IsSlotTarget(GuideTouch touch, int slot) const {
  const eng::Node* target = Target(touch);
  return target && target == SlotView(slot);
}

const eng::Node* PageForceGuid::Target(GuideTouch touch) const {
  switch (touch) {
    case GuideTouch::click: return clickTransform;
    case GuideTouch::longTouch: return longTouchTransform;
    // A drag is matched by where it ends; dragFromTransform is not consulted.
    default: return dragToTransform;
  }
}

const eng::Node* PageForceGuid::CellView(int x, int y) {
  Cell* cell = RunManager::GetRoom().GetCell(x, y);
  PageScene* scene = PageScene::Instance();
  ViewCell* view = cell && scene ? scene->GetViewCell(cell) : nullptr;
  return view ? &view->GetNode() : nullptr;
}

const eng::Node* PageForceGuid::SlotView(int slot) {
  PageGame* game = PageGame::Instance();
  return game && slot >= 0 ? game->GetSkillSlot(slot) : nullptr;
}

// ------------------------------------------------------------------ holes

eng::Vec2 PageForceGuid::MaskPoint(eng::Vec2 world) const {
  const eng::Node& space = maskImage ? maskImage->GetNode() : GetNode();
  return space.WorldToLocal(world);
}

void PageForceGuid::RectHole(int i, const eng::Node& view) {
  eng::Rect r = view.GetRect();
  eng::Vec2 a = MaskPoint(view.LocalToWorld({r.x, r.y}));
  eng::Vec2 b = MaskPoint(view.LocalToWorld({r.x + r.w, r.y + r.h}));
  auto index = static_cast<size_t>(i);
  // Stored as smallest x, smallest y, largest x, largest y; min and max keep that order even if
  // the change of space flips an axis.
  vector4[index] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  isRect[index] = 1;
  // The first hole wins, so a drag step's focus is the view it starts from.
  if (!focus_) focus_ = MaskPoint(view.WorldPosition());
  CloseIn(i);
}

void PageForceGuid::CircleHole(int i, const eng::Node& at, float radius) {
  eng::Vec2 c = MaskPoint(at.WorldPosition());
  auto index = static_cast<size_t>(i);
  // For a circle the same four numbers mean centre x, centre y, radius and edge; isRect tells
  // which layout applies.
  vector4[index] = {c.x, c.y, radius, holeEdge};
  isRect[index] = 0;
  if (!focus_) focus_ = c;
  CloseIn(i);
}

void PageForceGuid::CloseIn(int i) {
  widgets::Show(finger, false);
  busy = true;
  ++holesClosing_;
  // Drawn at once at full margin, so the hole does not show an earlier step's shape before the
  // tween's first update.
  DrawHole(i, kHoleStartMargin);
  int serial = stepSerial_;
  eng::DoCustom(this, &GetNode(), kHoleCloseSeconds, [this, i] {
    // The margin shrinks evenly with progress: 500 at the start, 250 halfway, 0 at the end.
    return [this, i](float p) { DrawHole(i, kHoleStartMargin * (1 - p)); };
  })->OnComplete([this, serial] {
    if (serial == stepSerial_) HoleClosed();
  });
}

void PageForceGuid::DrawHole(int i, float margin) {
  if (!shader) return;
  auto index = static_cast<size_t>(i);
  const auto& v = vector4[index];
  eng::MaskOverlay::Hole& hole = shader->holes[index];
  if (isRect[index] == 1) {
    hole.shape = eng::MaskOverlay::Shape::Rect;
    hole.center = {(v[0] + v[2]) / 2, (v[1] + v[3]) / 2};
    // The margin is added on both sides: a view 100 wide starts as a hole 1100 wide and ends at
    // 100. A circle's size is its radius, so there it is added once.
    hole.size = {v[2] - v[0] + 2 * margin, v[3] - v[1] + 2 * margin};
  } else {
    hole.shape = eng::MaskOverlay::Shape::Circle;
    hole.center = {v[0], v[1]};
    hole.size = {v[2] + margin, 0};
  }
}

void PageForceGuid::HoleClosed() {
  // A drag step has two holes closing; the finger returns only after the second.
  if (--holesClosing_ > 0) return;
  holesClosing_ = 0;
  widgets::Show(finger, true);
  Settle();
}

// ------------------------------------------------------------------ fingers

void PageForceGuid::StopFingers() {
  // The drag move loops without end, so it has to be killed explicitly before another finger is
  // shown.
  if (fingerDrag) eng::Tweens().Kill(fingerDrag);
}

void PageForceGuid::TapFinger(const eng::Node* at, bool animated) {
  StopFingers();
  widgets::Show(fingerDrag, false);
  widgets::Show(fingerLongTouch, false);
  widgets::Show(fingerClick, at != nullptr);
  PlaceAt(fingerClick, at);
  Animate(fingerClick, animated);
}

void PageForceGuid::LongTouchFinger(const eng::Node* at) {
  StopFingers();
  widgets::Show(fingerClick, false);
  widgets::Show(fingerDrag, false);
  widgets::Show(fingerLongTouch, true);
  PlaceAt(fingerLongTouch, at);
  Animate(fingerLongTouch, true);
}

void PageForceGuid::DragFinger(const eng::Node* from, const eng::Node* to) {
  StopFingers();
  widgets::Show(fingerClick, false);
  widgets::Show(fingerLongTouch, false);
  widgets::Show(fingerDrag, true);
  if (!fingerDrag) return;
  // The move starts from where the finger stands, so it must be placed on the source view first.
  PlaceAt(fingerDrag, from);
  eng::DoMove(fingerDrag, to->WorldPosition(), kDragFingerSeconds)->SetLoops(-1, eng::Tween::LoopType::Restart);
}

void PageForceGuid::NoFinger() {
  StopFingers();
  widgets::Show(fingerClick, false);
  widgets::Show(fingerDrag, false);
  widgets::Show(fingerLongTouch, false);
}

// ------------------------------------------------------------------ the explanation

void PageForceGuid::Explain(int textId) {
  widgets::SetText(desc, "");
  widgets::Show(descRoot, true);
  widgets::Show(next, false);
  if (maskImage) maskImage->lockRayCast = true;
  busy = true;
  typing_ = true;
  std::string text = textId > 0 ? LanguageTable::GetText(textId) : std::string();
  // Twenty letters at 0.02 s take 0.4 s, and TextTyped follows at 0.5 s. An empty text takes 0 s
  // but still reaches TextTyped after the tail, so the step can settle.
  float seconds = secondsPerLetter * static_cast<float>(eng::Utf8Length(text));
  if (desc) eng::DoText(desc, text, seconds)->SetTarget(this);
  if (descRoot) {
    // While a shop card is on the board the panel sits on its cell, whatever the step points at.
    Cell* shop = RunManager::GetRoom().FindCardCell(kShopCard);
    const eng::Node* view = shop ? CellView(shop->pos.x, shop->pos.y) : nullptr;
    if (view)
      descRoot->SetWorldPosition(view->WorldPosition());
    else
      descRoot->SetLocalPosition(PanelPlace());
  }
  int serial = stepSerial_;
  eng::DelayedCall(seconds + kTextTail, [this, serial] {
    if (serial == stepSerial_) TextTyped();
  })->SetTarget(this);
}

eng::Vec2 PageForceGuid::PanelPlace() const {
  // Takes y = 0 as the middle. With the home at y -300, a focus at y -100 moves the panel to 300,
  // while a focus at y 100 or no focus leaves it at home.
  if (!focus_ || (focus_->y < 0) != (descHome_.y < 0)) return descHome_;
  return {descHome_.x, -descHome_.y};
}

void PageForceGuid::TextTyped() {
  typing_ = false;
  Settle();
}

void PageForceGuid::Settle() {
  // Called when the holes finish and again when the text does; whichever comes last gets past this
  // line.
  if (holesClosing_ > 0 || typing_) return;
  busy = false;
  // A step that waits for a touch on its views lets touches through the holes only; every other
  // step goes on with a tap on the mask.
  bool waitsForTouch = clickTransform || longTouchTransform || dragToTransform;
  if (maskImage) maskImage->lockRayCast = !waitsForTouch;
  // Other steps that go on with a tap do so without the mark.
  widgets::Show(next, currentStep.operate == GuideOperate::noArrow);
}

void PageForceGuid::StopStepWork() {
  // Makes callbacks already handed out stale, as they compare the serial they captured with this
  // one.
  ++stepSerial_;
  eng::Tweens().Kill(this);
  StopFingers();
  // Killed tweens no longer count their holes down, so a leftover count would keep the next step
  // from settling.
  holesClosing_ = 0;
  typing_ = false;
}

}  // namespace dungeon
