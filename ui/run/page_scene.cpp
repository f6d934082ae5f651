/*
 * Takes the room page through the life of one room. OnRoomBegin resets the cells, switches touch
 * off and starts a two-part zoom; the zoom's end starts the room; RoomReadyCheck then waits for
 * the run to settle, saves it and gives touch back. OnNextRoom plays the zoom and fade on the way
 * out. Beside that timeline, Update keeps the drag picture in step with the picked card or friend,
 * and LateUpdate handles the aiming arrow and the backdrop. The drag picture is a static shared
 * with ViewCell, and a room serial makes late callbacks from an earlier room do nothing.
 */
#include "ui/run/page_scene.h"

#include "cards/actions/action_support.h"
#include "run/card.h"
#include "data/hero_tables.h"
#include "data/language_table.h"
#include "data/place_tables.h"
#include "data/player_profile.h"
#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/stat_counters.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/common_panel.h"
#include "ui/run/effects/arrow_effect.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/view_cell.h"
#include "ui/run/view_skill.h"

namespace dungeon {

namespace {

constexpr int kRoomReadyText = 70080;
constexpr int kDifficultyUnlockText = 70137;
// Canvas units a shake moves the board per unit of its strength.
constexpr float kShakeUnits = 4;

// The match is exact and case-sensitive. An empty or unknown name yields def, so ReadSettings,
// which passes the current ease as def, keeps what it had.
eng::Ease EaseByName(const std::string& name, eng::Ease def) {
  static const std::pair<const char*, eng::Ease> kEases[] = {
      {"linear", eng::Ease::Linear}, {"inOutSine", eng::Ease::InOutSine}, {"outSine", eng::Ease::OutSine},
      {"inSine", eng::Ease::InSine}, {"outQuad", eng::Ease::OutQuad},     {"inOutQuad", eng::Ease::InOutQuad},
      {"outBack", eng::Ease::OutBack}};
  for (auto& [n, e] : kEases)
    if (name == n) return e;
  return def;
}

// Takes x of each point as the curve's input and y as its output. A value that is not an array
// yields def, which leaves the caller's curve as it was.
eng::Curve CurveFrom(const nlohmann::json& j, const eng::Curve& def) {
  if (!j.is_array()) return def;
  std::vector<std::pair<float, float>> points;
  for (auto& k : j) {
    eng::Vec2 p = eng::JsonVec2(k, {});
    points.emplace_back(p.x, p.y);
  }
  return eng::Curve::FromPoints(points, true);
}

}  // namespace

// Any binding may be missing and then stays null; the methods below test for that, and DoorPos
// falls back to the page's own node. Running it a second time from Awake assigns the same pointers
// again.
void PageScene::Connect() {
  instance = this;
  RunView::SetScenePage(this);
  RunView::SetTouchViews(this);
  auto* b = GetNode().GetComponent<eng::Bindings>();
  cellsRoot = b ? b->Get("cellsRoot") : nullptr;
  shakeRoot = b ? b->Get("shakeRoot") : nullptr;
  door = b ? b->Get("door") : nullptr;
  backdrop = b ? b->Get("backdrop") : nullptr;
  ReadSettings();
}

// Withdraws the pointers through which others reach this page. The tests on instance and app->ui
// leave alone a pointer that another page has since taken.
void PageScene::OnDestroy() {
  if (instance == this) instance = nullptr;
  RunView::SetScenePage(nullptr);
  RunView::SetTouchViews(nullptr);
  if (App* app = App::Instance(); app && app->ui == this) app->ui = nullptr;
}

// Lays the prefab's properties over the header's defaults. The current value goes in as the
// fallback, so a property that is absent changes nothing.
void PageScene::ReadSettings() {
  auto* p = GetNode().GetComponent<eng::Properties>();
  if (!p) return;
  const auto& v = p->values;
  topCanOpen = p->GetString("topCanOpen", topCanOpen);
  topCannotOpen = p->GetString("topCannotOpen", topCannotOpen);
  if (auto it = v.find("numberTexture"); it != v.end() && it->is_array()) {
    // The list is replaced as a whole, not extended. An entry that is not a string is dropped, and
    // the paths after it move down one position.
    numberTexture.clear();
    for (auto& n : *it)
      if (n.is_string()) numberTexture.push_back(n.get<std::string>());
  }
  startScale = p->GetFloat("startScale", startScale);
  fadeTimeLen = p->GetFloat("fadeTimeLen", fadeTimeLen);
  slowyScaleTo = p->GetFloat("slowyScaleTo", slowyScaleTo);
  slowyScaleTimeLen = p->GetFloat("slowyScaleTimeLen", slowyScaleTimeLen);
  slowyScaleEase = EaseByName(p->GetString("slowyScaleEase"), slowyScaleEase);
  fastScaleTimeLen = p->GetFloat("fastScaleTimeLen", fastScaleTimeLen);
  fastScaleEase = EaseByName(p->GetString("fastScaleEase"), fastScaleEase);
  nextRoomScaleTo = p->GetFloat("nextRoomScaleTo", nextRoomScaleTo);
  nextRoomTime = p->GetFloat("nextRoomTime", nextRoomTime);
  if (auto it = v.find("NextRoomScaleCurve"); it != v.end()) NextRoomScaleCurve = CurveFrom(*it, NextRoomScaleCurve);
  if (auto it = v.find("NextRoomFadeCurve"); it != v.end()) NextRoomFadeCurve = CurveFrom(*it, NextRoomFadeCurve);
}

// Spreads the preparation out: it yields before each Init, so 30 views take 30 fixed steps.
// GetViewCell finds nothing until the list is filled here. Without a cellsRoot the list is empty
// and the flag turns true at once.
eng::Routine PageScene::IPreInit() {
  preInitFinished = false;
  cellViews = cellsRoot ? cellsRoot->GetComponentsInChildren<ViewCell>(true) : std::vector<ViewCell*>{};
  for (ViewCell* view : cellViews) {
    co_yield eng::WaitFixedStep();
    view->Init();
  }
  preInitFinished = true;
}

void PageScene::OnInit() {
  Page::OnInit();
  instance = this;
  ViewCell::topCanOpen = eng::LoadTexture(topCanOpen);
  ViewCell::topCannotOpen = eng::LoadTexture(topCannotOpen);
  // The textures are statics shared by the cell views. Without the clear, a second OnInit would
  // append its digits behind the first set.
  ViewCell::numberTexture.clear();
  for (const auto& path : numberTexture) ViewCell::numberTexture.push_back(eng::LoadTexture(path));
}

// This page and pageGame open and close as a pair, here and in OnClose.
void PageScene::OnOpen() {
  GetNode().SetLocalPosition({0, 100});
  if (App* app = App::Instance(); app && app->pageGame) app->pageGame->Open();
}

// The drag picture and the arrow are otherwise dropped by the per-frame updates, so closing gives
// them back itself.
void PageScene::OnClose() {
  RemoveDragEffect();
  RemoveAimArrow();
  if (App* app = App::Instance(); app && app->pageGame) app->pageGame->Close(true);
}

// Searches the views for the one whose index equals the cell's pos. A null cell, or a position
// without a view, gives null, so callers must test the result.
ViewCell* PageScene::GetViewCell(const Cell* cell) {
  if (!cell) return nullptr;
  for (ViewCell* view : cellViews)
    if (view->Idx() == cell->pos) return view;
  return nullptr;
}

ICellView* PageScene::GetViewCell(const Cell& cell) { return GetViewCell(&cell); }

// The nearest raycaster on the way up from the page decides, and those further up are not asked.
// With none at all the page counts as touchable.
bool PageScene::TouchEnabled() const {
  for (const eng::Node* n = &GetNode(); n; n = n->Parent())
    if (auto* r = n->GetComponent<eng::GraphicRaycaster>()) return r->Enabled();
  return true;
}

Vec3 PageScene::DoorPos() const {
  const eng::Node* at = door ? door : &GetNode();
  return EffectComponent::ToVec3(at->WorldPosition());
}

// ------------------------------------------------------------------ entering and leaving a room

void PageScene::OnRoomBegin() {
  for (ViewCell* view : cellViews) view->Reset();
  // Disowns callbacks still pending from the room before. If the serial goes from 3 to 4, a zoom
  // or timer that captured 3 finds a mismatch and does nothing.
  ++roomSerial_;
  roomReady_ = false;
  // An id of 0 stands for no timer. A check left over from the last room must go before its id is
  // overwritten.
  if (readyTimer_ != 0) TimerUtil::RemoveTimeOut(readyTimer_);
  readyTimer_ = 0;
  CommonPanel* panel = CommonPanel::Instance();
  if (panel) panel->ShowTitle();
  // Touch stays off through the zoom and the settling of the run, until RoomReadyCheck switches it
  // on.
  if (App* app = App::Instance()) app->DisableTouch();
  if (panel) panel->FadeIn(fadeTimeLen, nullptr);
  eng::Node* page = &GetNode();
  // A zoom still running, such as the one from OnNextRoom, would write the same scale as the new
  // one.
  eng::Tweens().Kill(page);
  page->scale = {startScale, startScale};
  int serial = roomSerial_;
  auto zoom = eng::NewSequence();
  zoom->SetTarget(page);
  // The two stages run one after the other. With the default settings the page goes from 0.6 to
  // 0.85 in 2 seconds and from 0.85 to 1 in 1 second, so OnZoomEnd comes about 3 seconds after the
  // room begins.
  zoom->Append(eng::DoScale(page, slowyScaleTo, slowyScaleTimeLen)->SetEase(slowyScaleEase).shared_from_this())
      .Append(eng::DoScale(page, 1.0f, fastScaleTimeLen)->SetEase(fastScaleEase).shared_from_this())
      .OnComplete([this, serial] {
        if (serial == roomSerial_) OnZoomEnd();
      });
}

// The room is started before the ready check is set up, so the check sees whatever work StartRoom
// gave the run.
void PageScene::OnZoomEnd() {
  if (CommonPanel* panel = CommonPanel::Instance()) panel->HideTitle();
  RunManager::GetRoom().StartRoom();
  RunManager* run = RunManager::current();
  // Endless runs alone count towards this statistic. The difficulty goes in one higher than its
  // level, so level 0 is recorded as 1.
  if (run && run->storyType == StoryType::endless)
    StatCounters::GetInstance().Add(StatKind::roomDepth, run->depth, 1, std::vector<int>{run->difficulty.level + 1});
  int serial = roomSerial_;
  readyTimer_ = TimerUtil::SetTimeOut(0, [this, serial](float) {
    if (serial == roomSerial_) RoomReadyCheck();
  }, 0);
}

// While the run is busy this returns with the timer still in place. The first call that finds the
// run idle removes the timer, so the steps below happen once per room. Without a run the room is
// marked ready and there is nothing to save.
void PageScene::RoomReadyCheck() {
  RunManager* run = RunManager::current();
  if (run && run->IsBusy()) return;
  TimerUtil::RemoveTimeOut(readyTimer_);
  readyTimer_ = 0;
  roomReady_ = true;
  if (!run) return;
  // The run's save and a difficulty the room unlocks go to the store in one write.
  PlayerProfile::Batch batch;
  run->SaveRun();
  App* app = App::Instance();
  if (app) app->EnableTouch();
  // A new player gets the guide page a moment later in place of the rest: the hint, the warning,
  // the difficulty unlock and the special notice are skipped for this room.
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
    TimerUtil::SetTimeOut(0.1f, [](float) {
      if (App* a = App::Instance(); a && a->pageForceGuid) a->pageForceGuid->Open();
    });
    return;
  }
  if (PageGame* game = PageGame::Instance()) {
    game->ShowDesc(LanguageTable::GetText(kRoomReadyText), true, "");
    game->EnableWarring();
  }
  // A difficulty the room unlocks is recorded at once: closing the room's notice must not lose it.
  if (run->storyType == StoryType::endless && run->hero) {
    auto& profile = PlayerProfile::GetInstance();
    int unlocked = profile.GetDifficultyLevel(run->hero->id);
    // The next difficulty opens only to a hero playing at the highest level unlocked so far. With
    // five endless difficulties, 0 to 4, a hero unlocked up to 2 who plays 2 gains 3 once the
    // depth reaches that row's lvUp. Playing 1 unlocks nothing, and at 4 there is no next row to
    // look up.
    if (unlocked == run->difficulty.level && unlocked < DifficultyTable::EndlessCount() - 1) {
      const DifficultyRow& next = DifficultyTable::GetById(unlocked + 1);
      if (run->depth >= next.lvUp) {
        UiTools::ShowFlyTips(
            FormatText(LanguageTable::GetText(kDifficultyUnlockText), {LanguageTable::GetText(next.name)}));
        profile.RaiseDifficultyLevel(run->hero->id, unlocked + 1);
      }
    }
  }
  if (RunManager::GetRoom().special) ShowSpecialMsgBox(nullptr);
}

// Without a special row, a first name id above 0 or a message box, done runs at once, so a caller
// waiting on it is not left hanging. done may be empty. The second name is optional, and an id
// below 1 gives an empty text.
void PageScene::ShowSpecialMsgBox(SimpleCallback done) {
  const SpecialRow* row = RunManager::GetRoom().special;
  IMsgBox* box = UiTools::GetMsgBox();
  if (!row || row->name1 <= 0 || !box) {
    if (done) done();
    return;
  }
  // The notice calls back however it is closed: a difficulty unlock waiting on it is not lost.
  box->ShowTitledNotice(LanguageTable::GetText(row->name1), row->name2 >= 1 ? LanguageTable::GetText(row->name2) : "",
                        LanguageTable::GetText(row->desc), std::move(done));
}

// The page grows from 1 to nextRoomScaleTo while the panel's fade image goes from clear to opaque.
// Both take nextRoomTime, the length that NextRoomTime reports, so they end together.
void PageScene::OnNextRoom() {
  if (PageGame* game = PageGame::Instance()) game->DisableWarring();
  AudioManager::PlayEffect(UiTools::UI_Stairs, false);
  eng::Node* page = &GetNode();
  eng::Tweens().Kill(page);
  page->scale = {1, 1};
  eng::DoScale(page, nextRoomScaleTo, nextRoomTime)->SetEase(NextRoomScaleCurve);
  if (CommonPanel* panel = CommonPanel::Instance())
    if (eng::Image* fade = panel->fade()) {
      eng::Tweens().Kill(fade);
      // The colour is cleared before the node is activated, so what an earlier fade left behind
      // does not flash up.
      fade->color = eng::Color::Clear();
      fade->GetNode().SetActive(true);
      eng::DoFade(fade, 1, nextRoomTime)->SetEase(NextRoomFadeCurve);
    }
}

// ------------------------------------------------------------------ shakes and the drag picture

IMsgBox* PageScene::GetMsgBox() { return PageMsgBox::Shared(); }

// A strength of 1.5 becomes 1.5 * 4 = 6 canvas units. Local zero is the board's rest position, set
// before the shake and again at its end, so shakeRoot must be laid out at zero within its parent.
void PageScene::ShakeScene(float seconds, float strength, int vibrato, float randomness) {
  if (!shakeRoot) return;
  // Only an earlier shake is cut short; the board goes back to rest before the new one.
  eng::Tweens().Kill(shakeRoot);
  shakeRoot->SetLocalPosition({});
  eng::Node* board = shakeRoot;
  eng::DoShakePosition(board, seconds, strength * kShakeUnits, vibrato, randomness, false, true)
      ->OnComplete([board] { board->SetLocalPosition({}); });
}

// Clearing the shared pointer lets the next drag make a new picture. With no picture it does
// nothing, so UpdateDragImage can call it every frame.
void PageScene::RemoveDragEffect() {
  if (!ViewCell::dragingImg) return;
  EffectHost::Instance().ReturnIconImage(ViewCell::dragingImg);
  ViewCell::dragingImg = nullptr;
}

void PageScene::Update(float) { UpdateDragImage(); }

bool PageScene::HasDragImage() const { return ViewCell::dragingImg != nullptr; }

Vec3 PageScene::DragImagePos() const {
  return ViewCell::dragingImg ? EffectComponent::ToVec3(ViewCell::dragingImg->GetNode().WorldPosition()) : Vec3{};
}

// The flying picture is not stored in dragingImg here, so its return is tied to the end of the
// flight and not to the picked card.
void PageScene::FlyDragImage(const std::string& iconPath, Vec3 from, Vec3 to, float seconds) {
  FlyImage* image = ViewCell::CreateDragImage(iconPath);
  image->SetPosition(from);
  image->MoveTo(to, seconds, [image] { EffectHost::Instance().ReturnIconImage(image); });
}

Vec3 PageScene::UpPos() const { return {ViewCell::UpPos.x, ViewCell::UpPos.y, 0}; }
Vec3 PageScene::ExitPos() const { return {ViewSkill::ExitPos.x, ViewSkill::ExitPos.y, 0}; }
bool PageScene::DragEnter() const { return ViewSkill::DragEnter; }
int PageScene::DragEnterIdx() const { return ViewSkill::DragEnterIdx; }
Cell* PageScene::CellUnderFinger() const { return ViewSkill::CellAtScreen(ViewCell::UpPos); }

void PageScene::LateUpdate(float) {
  UpdateAimArrow();
  // After the frame's tweens: the backdrop undoes this frame's zoom, and goes when there is none.
  if (!backdrop) return;
  eng::Vec2 s = GetNode().scale;
  backdrop->SetActive(s != eng::Vec2{1, 1});
  // Cancels the page's zoom: at a page scale of 0.5 the backdrop gets 1 / 0.5 = 2, and the two
  // multiply to 1. A zero scale has no inverse, so that axis uses 1.
  backdrop->scale = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1};
}

// A picked card goes before a picked monster, and a monster counts only if it is a friend. An
// empty icon means there is nothing to drag, and the picture is taken away.
void PageScene::UpdateDragImage() {
  Room& room = RunManager::GetRoom();
  std::string icon;
  if (Card* card = room.GetPickedCard()) icon = card->Row().icon;
  else if (Monster* m = room.GetPickedMonster(); m && m->IsFriend()) icon = m->Row().icon;
  if (icon.empty()) {
    RemoveDragEffect();
    return;
  }
  if (!ViewCell::dragingImg) {
    AudioManager::PlayEffect(UiTools::UI_PropsDestroy, false);
    ViewCell::dragingImg = ViewCell::CreateDragImage(icon);
  }
  // After the finger lifts, the picture stays where it last was until the pick is gone, and
  // DragImagePos still reads that place.
  if (eng::Input().PointerHeld())
    ViewCell::dragingImg->GetNode().SetWorldPosition(eng::CurrentView().ScreenToWorld(eng::Input().PointerPosition()));
}

// The effect's object can go away while aimArrow still holds its address. The pointer is handed
// out only while the weak node reference resolves to a node that is not destroyed.
EffectArrowSpline* PageScene::AimArrow() const {
  auto node = aimArrowNode_.lock();
  return node && !node->IsDestroyed() ? aimArrow : nullptr;
}

void PageScene::RemoveAimArrow() {
  if (EffectArrowSpline* arrow = AimArrow()) arrow->Back();
  aimArrow = nullptr;
  aimArrowNode_.reset();
}

// The arrow is wanted in two cases: the aimed card has a target cell other than its own, or the
// card sits in one of the hero's slots (SlotOf at least 0) and the finger is down. Otherwise it is
// removed. An arrow already shown just has its end moved to the finger.
void PageScene::UpdateAimArrow() {
  RunManager* run = RunManager::current();
  Hero* hero = run ? run->hero : nullptr;
  Card* aimed = hero ? hero->GetSelectedCard() : nullptr;
  Cell* target = aimed ? aimed->GetTargetCell() : nullptr;
  bool wanted = aimed && ((target && !Cell::Same(target, aimed->GetCell())) ||
                          (hero->SlotOf(aimed) >= 0 && eng::Input().PointerHeld()));
  if (!wanted) return RemoveAimArrow();
  Vec3 finger = EffectComponent::ToVec3(eng::CurrentView().ScreenToWorld(eng::Input().PointerPosition()));
  if (EffectArrowSpline* arrow = AimArrow()) return arrow->SetTo(finger);
  EffectBase* effect = EffectPool::Get(EffectArrowSpline::kPrefab);
  aimArrow = dynamic_cast<EffectArrowSpline*>(effect);
  // An effect of another type goes straight back to the pool, and the next frame tries again.
  if (!aimArrow) {
    if (effect) effect->Back();
    return;
  }
  // AimArrow reports none without this reference, and a further arrow would then be fetched every
  // frame.
  aimArrowNode_ = aimArrow->GetNode().Ref();
  aimArrow->Show(actions::CardPlace(*aimed), finger);
  aimArrow->Play(true);
}

// Makes the component available to prefabs by name. The JSON is not read here, because Connect
// takes its data from the node's Bindings and Properties.
void RegisterPageScene() {
  eng::RegisterComponentType("PageScene", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<PageScene>();
  });
}

}  // namespace dungeon
