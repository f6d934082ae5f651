/*
 * Runs the black fade and the room title on one shared panel, and decides which touches the
 * tutorial mask lets through. FadeIn and FadeOut both go through Fade, which works on a single
 * image, so one fade runs at a time. The mask is separate: its Awake hands Takes to the graphic as
 * hit test, and the holes are read again at each touch.
 */
#include "ui/run/common_panel.h"

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/canvas.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "run/run_manager.h"
#include "shell/app.h"

namespace dungeon {

namespace {
constexpr int kRoomTitleText = 70103;
}  // namespace

void CommonPanel::Awake() {
  // The latest panel to wake becomes the instance. OnDestroy clears the pointers only if they
  // still name this panel, so an old one going away does not unhook its successor.
  instance = this;
  if (auto* b = GetNode().GetComponent<eng::Bindings>()) {
    if (eng::Node* title = b->Get("gameTitle")) gameTitle = title->Ref();
    titleTxt = b->Get<eng::Text>("titleTxt");
  }
}

void CommonPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (App* app = App::Instance(); app && app->commonPanel == this) app->commonPanel = nullptr;
}

// Looked up on first use and then kept; a failed search is repeated at the next call.
eng::Image* CommonPanel::fade() {
  if (!fade_)
    if (eng::Node* n = GetNode().FindChild("fade")) fade_ = n->GetComponent<eng::Image>();
  return fade_;
}

void CommonPanel::Fade(float from, float to, float seconds, SimpleCallback done) {
  eng::Image* image = fade();
  if (!image) {
    // With nothing to fade, done still runs, so a caller that waits for it goes on.
    if (done) done();
    return;
  }
  eng::Tweens().Kill(image);
  // The black reaches over the long screen's bars too. Going dark it holds every press; clearing,
  // it lets the page that shows through it be used.
  eng::CoverWindow(GetNode());
  image->raycastTarget = to > from;
  image->GetNode().SetActive(true);
  image->color = eng::Color{0, 0, 0, from};
  // The image goes off before done runs. The other way round, a new fade started inside done would
  // be hidden at once. It goes off after a fade to black too, so the black does not stay by
  // itself.
  auto finish = [image, done] {
    image->GetNode().SetActive(false);
    if (done) done();
  };
  // Here done runs before Fade returns, so callers must be ready for that.
  if (seconds <= 0) {
    finish();
    return;
  }
  eng::DoFade(image, to, seconds)->SetEase(eng::Ease::Linear).OnComplete(finish);
}

void CommonPanel::FadeIn(float seconds, SimpleCallback done) { Fade(1, 0, seconds, std::move(done)); }

void CommonPanel::FadeOut(float seconds, SimpleCallback done) { Fade(0, 1, seconds, std::move(done)); }

void CommonPanel::ShowTitle() {
  RunManager* run = RunManager::current();
  auto title = gameTitle.lock();
  if (!title) return;
  // The title is switched off here, not just left alone, so one still showing from an earlier room
  // goes away.
  if (PlayerProfile::GetInstance().IsNewPlayer() || !run || run->storyType == StoryType::chapter) {
    title->SetActive(false);
    return;
  }
  title->SetActive(true);
  if (titleTxt) titleTxt->SetText(FormatText(LanguageTable::GetText(kRoomTitleText), {std::to_string(run->depth)}));
}

void CommonPanel::HideTitle() {
  if (auto title = gameTitle.lock()) title->SetActive(false);
}

// ------------------------------------------------------------------ the tutorial mask

void MaskImage::Awake() {
  if (auto* g = GetNode().GetComponent<eng::Graphic>()) {
    g->raycastTarget = true;
    // The test reads target and lockRayCast at each touch, so either can change later without
    // binding again.
    g->hitTest = [this](eng::Vec2 local) { return Takes(local); };
  }
}

bool MaskImage::Takes(eng::Vec2 local) const {
  if (lockRayCast || !target) return true;
  for (int i = 0; i < target->Count; ++i) {
    auto index = static_cast<size_t>(i);
    // A Count larger than either list ends the search instead of reading past the end.
    if (index >= target->isRect.size() || index >= target->vector4.size()) break;
    const auto& v = target->vector4[index];
    if (target->isRect[index] == 1) {
      // False lets the touch through the hole. The lower edges belong to the hole and the upper
      // ones do not: from 10 to 30, x = 10 passes and x = 30 is taken.
      if (local.x >= v[0] && local.x < v[2] && local.y >= v[1] && local.y < v[3]) return false;
    } else {
      float dx = local.x - v[0], dy = local.y - v[1];
      // Squares are compared, which saves the root. The rim belongs to the mask: with radius 5, an
      // offset of (3, 4) gives 25 < 25, so the touch is taken.
      if (dx * dx + dy * dy < v[2] * v[2]) return false;
    }
  }
  return true;
}

void RegisterCommonPanel() {
  eng::RegisterComponentType("CommonPanel", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<CommonPanel>();
  });
  eng::RegisterComponentType("MaskImage", [](eng::Node& n, const nlohmann::json& j, eng::PrefabContext&) {
    // A template that does not name the setting gets a mask that takes every touch, holes or not.
    n.AddComponent<MaskImage>()->lockRayCast = j.value("lockRayCast", true);
  });
}

}  // namespace dungeon
