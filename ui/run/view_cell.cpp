/*
 * Draws one cell of the board and turns touches on it into actions queued on the run. LateUpdate
 * watches the cell's dirty flag, and Redraw then chooses between cover, monster, card and number.
 * The Play methods animate the content picture and show pooled effects, clearing earlier picture
 * tweens before they start new ones. Pointer events arrive through OnPointer, and the pressed,
 * pointerInside and dragging flags carry a gesture from press to lift. Game rules are not applied
 * here: presses, drags, hovers and releases become actions that the run works off.
 */
#include "ui/run/view_cell.h"

#include "cards/actions/touch_actions.h"
#include "run/card.h"
#include "cards/families.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/core/resources.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/sdl/audio_player_component.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_game.h"
#include "ui/run/view_support.h"

namespace dungeon {

using view::Show;

namespace {

constexpr int kPoisonBuff = 1001;
constexpr int kCardWithCdPicture = 30011;
// Applied to the content of a cell that is peeked at but still closed.
constexpr eng::Color kMarkedTint{1, 1, 1, 0.44f};
constexpr eng::Color kPoisonTint{0, 1, 0, 1};
// The sort order of a content layer drawn above its neighbours.
constexpr int kRaisedSortOrder = 5;

RunManager* Run() { return RunManager::current(); }

}  // namespace

// ------------------------------------------------------------------ set-up

void ViewCell::BindWidgets() {
  // The names, in exactly this spelling, are the keys looked up in the template's bindings, so a
  // rename has to be made on both sides.
  auto* b = GetNode().GetComponent<eng::Bindings>();
  animator = GetNode().GetComponent<eng::Animator>();
  view::Bind(b, "tagImg", tagImg);
  view::Bind(b, "topImg", topImg);
  view::Bind(b, "contentImg", contentImg);
  view::Bind(b, "contentCanvas", contentCanvas);
  view::Bind(b, "monstorNum", monstorNum);
  view::Bind(b, "skillRoot", skillRoot);
  view::Bind(b, "activeSkillTag", activeSkillTag);
  view::Bind(b, "cd", cd);
  view::Bind(b, "cdText", cdText);
  view::Bind(b, "leftCnt", leftCnt);
  view::Bind(b, "monstorRoot", monstorRoot);
  view::Bind(b, "monstorCarrySkill", monstorCarrySkill);
  view::Bind(b, "monstorBloodText", monstorBloodText);
  view::Bind(b, "monstorDefenceText", monstorDefenceText);
  view::Bind(b, "hightLight", hightLight);
  view::Bind(b, "disable", disable);
}

void ViewCell::Init() {
  BindWidgets();
  int i = GetNode().SiblingIndex();
  // The view's place among its siblings gives its cell: with a width of 5, sibling 13 would be
  // column 3, row 2. The views must therefore stand row by row under their parent.
  idx = {i % Room::Width, i / Room::Width};
  pressed = false;
  dragging = false;
  Show(contentCanvas, false);
  Show(leftCnt, false);
  Show(activeSkillTag, false);
  // The template's picture size and cooldown texture are remembered now, because DrawCard later
  // replaces both for some cards.
  if (contentImg) contentSize = contentImg->GetNode().sizeDelta;
  if (cd) cdTexture = cd->texture;
}

void ViewCell::Reset() {
  // Tweens go first; one still running would move the layers away again after they are put back.
  KillContentTweens();
  if (contentCanvas) contentCanvas->GetNode().SetLocalPosition({});
  if (contentImg) contentImg->GetNode().SetLocalPosition({});
  StopPulse();
}

Cell* ViewCell::cell() {
  // Looked up on first use and kept from then on; a null result is looked up again on the next
  // call.
  if (!cell_) cell_ = RunManager::GetRoom().GetCell(idx);
  return cell_;
}

void ViewCell::ResetShared() {
  topCanOpen.reset();
  topCannotOpen.reset();
  numberTexture.clear();
  dragingImg = nullptr;
  UpPos = {};
  pressed = pointerInside = dragging = false;
}

FlyImage* ViewCell::CreateDragImage(const std::string& iconPath) {
  FlyImage* image = EffectHost::Instance().TakeIconImage(iconPath);
  image->GetImage()->color = {1, 1, 1, 0.5f};
  image->GetNode().scale = {3, 3};
  return image;
}

// ------------------------------------------------------------------ drawing

void ViewCell::StopPulse() {
  // Stopping the animator alone could leave the picture scaled and the layer raised, so both are
  // set back below.
  if (animator) {
    animator->Stop();
    animator->SetEnabled(false);
  }
  if (contentCanvas) contentCanvas->overrideSorting = false;
  if (contentImg) contentImg->GetNode().scale = {1, 1};
}

void ViewCell::ShowDigit(const std::shared_ptr<eng::Texture>& texture) {
  if (!monstorNum) return;
  monstorNum->texture = texture;
  // A null texture hides the digit.
  Show(monstorNum, texture != nullptr);
}

void ViewCell::LateUpdate(float) {
  Hero* hero = RunHero();
  // The cell is looked up only while there is a run with a hero, since the lookup goes through the
  // run's room.
  Cell* c = Run() && hero ? cell() : nullptr;
  if (!c || !c->IsDirty()) return;
  Redraw();
}

void ViewCell::Redraw() {
  Cell* c = cell();
  Hero* hero = RunHero();
  if (!c || !hero) return;
  // Cleared before drawing, so that a change marked during the drawing is still seen on the next
  // frame.
  c->SetDirty(false);
  if (PageGame* game = PageGame::Instance()) game->SetDirty();
  if (contentCanvas) contentCanvas->overrideSorting = false;
  if (topImg) topImg->color = eng::Color::White();
  Show(hightLight, c->IsHighlighted());

  Card* selected = hero->GetSelectedCard();
  // A closed cell gets the openable cover when it can be opened or when the selected card can be
  // used on it.
  bool openable = c->CanOpen() || (selected && selected->CanUse(c, false));
  const auto& cover = openable ? topCanOpen : topCannotOpen;

  // A closed cell that is not peeked at shows only its cover and perhaps the flag, so everything
  // drawn for earlier contents is hidden and the rest is skipped.
  if (!c->IsOpen() && !c->IsPeeked()) {
    if (topImg) topImg->texture = cover;
    Show(topImg, true);
    Show(monstorNum, false);
    Show(skillRoot, false);
    Show(monstorRoot, false);
    Show(contentCanvas, false);
    StopPulse();
    Show(tagImg, c->IsFlagged());
    return;
  }
  // A peeked cell keeps its cover and shows the content faintly, then goes on to the same content
  // drawing as an open cell.
  if (c->IsPeeked() && !c->IsOpen()) {
    StopPulse();
    if (topImg) topImg->texture = cover;
    Show(topImg, true);
    if (contentImg) contentImg->color = kMarkedTint;
    Show(tagImg, false);
  } else {
    Show(topImg, false);
    if (contentImg) contentImg->color = eng::Color::White();
    Show(tagImg, false);
  }

  Monster* m = c->GetMonster();
  Card* card = c->HeldCard();
  bool shaken = c->HasSpecialMark();
  // A visible monster comes before a card. Hidden content of either kind falls to the middle case,
  // which draws the cell as if it were empty.
  if (m && !c->IsContentHidden()) {
    DrawMonster(m);
    Show(monstorNum, shaken);
  } else if (!card || c->IsContentHidden() || card->IsContentHidden()) {
    StopPulse();
    if (contentCanvas) contentCanvas->GetNode().SetLocalPosition({});
    Show(skillRoot, false);
    Show(monstorRoot, false);
    Show(contentCanvas, false);
    if (!shaken && !c->IsWall()) {
      // The number is an index into the textures: 3 shows numberTexture[3], a hidden value shows
      // entry 0, and values below 1 or past the end show nothing.
      int n = c->GetShownValue();
      if (n < 1) ShowDigit(nullptr);
      else if (c->IsValueHidden()) ShowDigit(numberTexture.empty() ? nullptr : numberTexture[0]);
      else ShowDigit(static_cast<size_t>(n) < numberTexture.size() ? numberTexture[static_cast<size_t>(n)] : nullptr);
    }
  } else {
    DrawCard(card);
    Show(monstorNum, shaken);
  }
  // This comes last because it overrides the digit chosen above. The last texture is for walls and
  // the one before it for marked cells, so of ten textures these are 9 and 8; a wall wins over a
  // mark.
  if (numberTexture.size() >= 2) {
    if (c->IsWall()) ShowDigit(numberTexture.back());
    else if (shaken) ShowDigit(numberTexture[numberTexture.size() - 2]);
  }
}

void ViewCell::DrawMonster(Monster* m) {
  // The cell may have held a pulsing card before, whose animation must not go on under the
  // monster.
  StopPulse();
  Show(skillRoot, false);
  Show(monstorRoot, true);
  Show(contentCanvas, true);
  Show(contentImg, true);
  Show(disable, false);
  if (monstorCarrySkill) {
    Card* carried = m->GetCarriedCard();
    Show(monstorCarrySkill, carried != nullptr);
    if (carried) monstorCarrySkill->SetTexture(carried->Row().icon);
  }
  if (monstorBloodText) {
    // The text's parent is switched, so whatever else sits under it disappears together with the
    // number.
    Show(monstorBloodText->GetNode().Parent(), m->GetHp() >= 1);
    monstorBloodText->SetText(std::to_string(m->GetHp()));
  }
  if (monstorDefenceText) {
    int defence = m->GetTempDefence();
    Show(monstorDefenceText->GetNode().Parent(), defence >= 1);
    monstorDefenceText->SetText(std::to_string(defence));
  }
  if (contentImg) {
    contentImg->SetTexture(m->Row().icon);
    // A skill drawn here earlier may have left the picture at its native size.
    contentImg->GetNode().sizeDelta = contentSize;
    // Redraw sets the base colour before this call, so the tint disappears on the first redraw
    // after the buff is gone.
    if (m->HasBuff(kPoisonBuff)) contentImg->color = kPoisonTint;
  }
}

void ViewCell::DrawCard(Card* c) {
  Cell* here = cell();
  Hero* hero = RunHero();
  Show(skillRoot, true);
  Show(contentCanvas, true);
  Show(monstorRoot, false);
  bool guarded = here->IsGuarded();
  Show(disable, guarded);
  bool isSkill = dynamic_cast<Skill*>(c) != nullptr;
  int cooldown = c->GetCdLeft();
  // While a cooldown runs, the cooldown picture and its number take the place of the card's own
  // picture.
  bool contentShown = cooldown < 1;
  if (c->IsUsable()) {
    // The pulse marks a card that can be used from the board now: open cell, active, not guarded
    // and with no cooldown left.
    bool pulse = c->IsUsableOnBoard() && here->IsOpen() && c->isActive && !guarded && cooldown <= 0;
    if (pulse && animator) {
      animator->SetEnabled(true);
      // Started only when it is not already playing, so repeated redraws do not throw the pulse
      // back to its beginning.
      if (animator->CurrentState() != "select_skill") animator->Play("select_skill");
      if (contentCanvas) {
        contentCanvas->overrideSorting = true;
        contentCanvas->sortOrder = kRaisedSortOrder;
      }
    } else {
      StopPulse();
      if (contentCanvas) contentCanvas->GetNode().SetLocalPosition({});
    }
  } else {
    StopPulse();
  }
  // A usable prop with charges counts them while it is ready.
  auto* prop = dynamic_cast<PropCard*>(c);
  bool charges = c->IsUsable() && contentShown && prop && prop->GetMaxCharges() >= 1;
  Show(leftCnt, charges);
  if (charges && leftCnt)
    leftCnt->SetText(std::to_string(prop->GetCharges()) + "/" + std::to_string(prop->GetMaxCharges()));
  if (cd) {
    Show(cd, !contentShown);
    if (!contentShown) {
      // One card, while it is not usable, has a cooldown texture of its own, named after its icon
      // with "_cd" added. Every other case goes back to the texture saved in Init.
      cd->texture = !c->IsUsable() && c->ConfigId() == kCardWithCdPicture
                        ? eng::LoadTexture(eng::ResourceName(c->Row().icon) + "_cd")
                        : cdTexture;
      cd->SetNativeSize();
      if (cdText) cdText->SetText(std::to_string(cooldown));
    }
  }
  Show(contentImg, contentShown);
  if (contentShown && contentImg) {
    contentImg->SetTexture(c->Row().icon);
    // Skill pictures keep the size of their texture; other cards are fitted to the size saved in
    // Init.
    if (isSkill) contentImg->SetNativeSize();
    else contentImg->GetNode().sizeDelta = contentSize;
  }
  // The selected card stops pulsing and carries the selection tag instead. This runs last because
  // the code above may just have started the pulse.
  if (hero && hero->GetSelectedCard() == c) {
    StopPulse();
    Show(activeSkillTag, true);
    // The effect is added only while the tag has no child, so further redraws do not stack up
    // copies.
    if (activeSkillTag && activeSkillTag->ChildCount() == 0)
      if (auto* fx = dynamic_cast<EffectComponent*>(EffectPool::Get("Effect/FX_UI_SkillActivate.prefab"))) {
        fx->SetParent(activeSkillTag);
        fx->SetLocalPosition({});
        fx->Play(true);
      }
  } else {
    Show(activeSkillTag, false);
  }
}

// ------------------------------------------------------------------ animations

Vec3 ViewCell::WorldPos() const { return EffectComponent::ToVec3(GetNode().WorldPosition()); }

// Finds tweens by their target node, so a sequence has to name the picture as its target to be
// stopped here.
void ViewCell::KillContentTweens() {
  if (contentCanvas) eng::Tweens().Kill(&contentCanvas->GetNode());
  if (contentImg) eng::Tweens().Kill(&contentImg->GetNode());
}

void ViewCell::PlayUseAnim(Card*) {
  if (!contentImg) return;
  KillContentTweens();
  eng::Node& pic = contentImg->GetNode();
  // A tween that was cut short can leave the picture off its place, and the punch should start
  // from rest.
  pic.scale = {1, 1};
  pic.SetLocalPosition({});
  eng::DoPunchPosition(&pic, {0, 10}, 0.3f, 10, 1);
}

void ViewCell::PlayDrop(Card*) {
  if (!contentImg) return;
  KillContentTweens();
  eng::Node& pic = contentImg->GetNode();
  // The picture starts 10 units up at 1.3 times its size and settles to normal within 0.2 s.
  pic.SetLocalPosition({0, 10});
  eng::DoLocalMoveY(&pic, 0, 0.2f);
  pic.scale = {1.3f, 1.3f};
  eng::DoScale(&pic, 1.0f, 0.2f);
}

void ViewCell::PlayMonstorAttack(SimpleCallback done) {
  if (!contentImg) {
    // Without a picture there is nothing to animate, but the caller still waits for its callback.
    if (done) done();
    return;
  }
  // Both layers' tweens go, so that a shake of the picture cannot leave it out of place.
  KillContentTweens();
  eng::Node& pic = contentImg->GetNode();
  auto seq = eng::NewSequence();
  seq->SetTarget(&pic);
  // The lunge lasts 0.15 + 0.3 = 0.45 s, and the callback below is timed with the same sum; change
  // the two together.
  constexpr float kOut = 0.15f, kBack = 0.3f;
  seq->Append(eng::DoLocalMove(&pic, {-15, 15}, kOut)).Append(eng::DoLocalMove(&pic, {0, 0}, kBack));
  // The blow ends with the lunge's time, not with its tween: a hit, a miss or another lunge on this cell
  // kills the picture's tweens, and the run would wait for that blow (and its death) for good.
  if (done) eng::DelayedCall(kOut + kBack, std::move(done));
}

void ViewCell::PlayNumber(const char* path, int value, bool red) {
  auto* fx = dynamic_cast<EffectComponent*>(EffectPool::Get(path));
  if (!fx) return;
  fx->SetText(std::to_string(value));
  fx->SetTextColor(red ? view::kRed : eng::Color::White());
  fx->SetPosition(WorldPos());
  fx->Play(true);
}

void ViewCell::PlayMonstorAttackDamage(int damage, bool crit) {
  // A hit of 0 is still shown here, whereas PlayMonstorBlood shows nothing below 1.
  if (damage < 0) return;
  PlayNumber("Effect/MonstorAttack.prefab", damage, crit);
}

void ViewCell::PlayMonstorAttackMiss() { EffectPool::PlayAt("Effect/MonstorAttackMiss.prefab", WorldPos(), true); }

void ViewCell::PlayAttackMonstorMiss() {
  if (contentImg) {
    KillContentTweens();
    eng::Node& pic = contentImg->GetNode();
    auto seq = eng::NewSequence();
    seq->SetTarget(&pic);
    seq->Append(eng::DoLocalMove(&pic, {20, 0}, 0.1f)).Append(eng::DoLocalMove(&pic, {0, 0}, 0.3f));
  }
  EffectPool::PlayAt("Effect/HeroAttackMiss.prefab", WorldPos(), true);
}

void ViewCell::PlayMonstorBlood(int damage, bool crit) {
  if (damage < 1) return;
  // A critical hit is told apart by its prefab here, but by the red text in
  // PlayMonstorAttackDamage.
  PlayNumber(crit ? "Effect/MonstorBloodCrit.prefab" : "Effect/MonstorBlood.prefab", damage, false);
  if (!contentImg) return;
  KillContentTweens();
  eng::Node& pic = contentImg->GetNode();
  pic.scale = {1, 1};
  pic.SetLocalPosition({});
  eng::DoShakePosition(&pic, 0.5f, 10.0f, 10, 90, false, true);
}

void ViewCell::SetContentRed(bool red) {
  // The tint is separate from the colour that Redraw sets, so it lasts through redraws until it is
  // switched off.
  if (contentImg) contentImg->tint = red ? view::kRed : eng::Color::White();
}

// ------------------------------------------------------------------ touches

bool ViewCell::HandlesPointer(eng::PointerEventKind kind) const {
  using K = eng::PointerEventKind;
  // Keep this list in step with the cases in OnPointer.
  return kind == K::Down || kind == K::Up || kind == K::Enter || kind == K::Exit || kind == K::BeginDrag ||
         kind == K::Drag;
}

void ViewCell::OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) {
  using K = eng::PointerEventKind;
  switch (kind) {
    case K::Down: OnPointerDown(e); break;
    case K::Up: OnPointerUp(e); break;
    case K::Enter: OnPointerEnter(e); break;
    case K::Exit: OnPointerExit(e); break;
    case K::BeginDrag:
    case K::Drag: OnDrag(e); break;
    default: break;
  }
}

namespace {
bool RunBusy() { return Run() && Run()->IsBusy(); }
// A generated room shows its contents until the first lift of a finger deals them.
bool DealPending() { return RunManager::GetRoom().IsDealPending(); }
void Enqueue(RunActionPtr action) {
  if (RunManager* run = Run()) run->EnqueueAction(std::move(action));
}
bool InfoMode() { return RunManager::GetRoom().InfoMode(); }
}  // namespace

void ViewCell::StopLongPress() {
  // Zero means that no timer is pending; the timer's callback relies on this too.
  if (longPressTimer_ != 0) TimerUtil::RemoveTimeOut(longPressTimer_);
  longPressTimer_ = 0;
}

void ViewCell::OnPointerDown(const eng::PointerEvent&) {
  // A second press during a gesture is ignored, and so is one while the run works or a deal is
  // due.
  if (pressed || RunBusy() || !Run() || DealPending()) return;
  dragging = false;
  pressed = true;
  pointerInside = true;
  Cell* c = cell();
  if (!c) return;
  // In this mode the press only opens an information page. It stays marked as pressed, so that the
  // lift reaches the code that leaves the mode.
  if (InfoMode()) {
    if (Monster* m = c->GetMonster())
      RunView::InfoPages().ShowMonstorInfo(m);
    else if (Card* card = c->HeldCard())
      RunView::InfoPages().ShowSkillInfo(card);
    return;
  }
  // The delay depends on what lies here: an open, unguarded cell holding a usable card that needs
  // a target and has no cooldown uses the ready delay, everything else the other one.
  float delay = kLongPressOther;
  if (Card* card = c ? c->HeldCard() : nullptr;
      c->IsOpen() && card && card->IsUsable() && card->needTarget && card->GetCdLeft() < 1 && !c->IsGuarded())
    delay = kLongPressReady;
  StopLongPress();
  GridPos at = idx;
  eng::NodeRef self = GetNode().Ref();
  longPressTimer_ = TimerUtil::SetTimeOut(delay, [this, self, at](float) {
    // The node reference is tested before any member is touched, because the view may be gone when
    // the timer fires.
    if (self.expired() || longPressTimer_ == 0) return;
    longPressTimer_ = 0;
    Enqueue(std::make_shared<LongPressAction>(at));
    // After a long press the finger counts as having left, so the next drag event picks the card
    // up even if the finger is still over the cell, and the release is not reported as inside.
    pointerInside = false;
  });
  // The press is queued at once, so the run sees it before any long press that may follow.
  Enqueue(std::make_shared<PressAction>(idx));
}

void ViewCell::OnDrag(const eng::PointerEvent&) {
  // A drag begins only after the finger has left the cell or a long press has fired; smaller
  // movements inside the cell remain a tap.
  if (!pressed || pointerInside || DealPending()) return;
  StopLongPress();
  if (InfoMode()) return;
  // A card picked up off the board makes its drag sound once.
  if (Cell* c = cell(); !dragging && c && c->IsOpen() && c->HeldCard()) PlaySoundOf(GetNode());
  dragging = true;
  if (Cell* c = cell()) c->MarkChanged();
  Enqueue(std::make_shared<DragAction>(idx));
}

void ViewCell::OnPointerEnter(const eng::PointerEvent&) {
  if (!pressed || RunBusy() || InfoMode()) return;
  Enqueue(std::make_shared<HoverAction>(idx));
}

void ViewCell::OnPointerExit(const eng::PointerEvent&) {
  if (!pressed) return;
  pointerInside = false;
  StopLongPress();
  // With the finger off the cell, the selected card has no target until one is set again.
  if (Hero* hero = RunHero())
    if (Card* selected = hero->GetSelectedCard()) selected->SetTargetCell(nullptr);
}

void ViewCell::OnPointerUp(const eng::PointerEvent& e) {
  // Tested before pressed, because OnPointerDown refuses presses while a deal is pending and so
  // leaves the flag unset. Any lift then starts the deal.
  if (Run() && DealPending() && !RunBusy()) {
    pressed = false;
    RunManager::GetRoom().StartDeal();
    return;
  }
  if (!pressed) return;
  pressed = false;
  UpPos = e.position;
  StopLongPress();
  // The lift ends the mode and closes both information pages, whichever was opened; no release
  // action is queued, as the press queued none.
  if (InfoMode()) {
    RunManager::GetRoom().LeaveInfoMode();
    RunView::Game().HideDesc();
    RunView::InfoPages().CloseMonstorInfo();
    RunView::InfoPages().CloseSkillInfo();
    return;
  }
  // The pressed flag is already cleared at this point, so a release dropped because the run is
  // busy does not block the next press.
  if (RunBusy()) return;
  // pointerInside tells the action whether the finger was lifted over the cell or after leaving it
  // or a long press.
  Enqueue(std::make_shared<ReleaseAction>(idx, pointerInside));
  if (contentCanvas) contentCanvas->GetNode().SetLocalPosition({});
}

void RegisterViewCell() {
  eng::RegisterComponentType("ViewCell", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<ViewCell>();
  });
}

}  // namespace dungeon
