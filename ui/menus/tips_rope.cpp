/*
 * Slides a tip panel down and up on alternate pulls of a rope. OnInit records the resting places
 * of panel and rope; a release on the rope or the catcher goes through OnPointUp, which picks
 * DropDown or Hide by the dropped flag. The catcher is a raycast target only while the panel is
 * down, so that it does not take the host page's touches otherwise.
 */
#include "ui/menus/tips_rope.h"

#include "data/language_table.h"
#include "data/table_parse.h"
#include "engine/core/random.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "shell/app.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {
bool LongScreen() {
  App* app = App::Instance();
  return app && app->IsLongScree();
}
}  // namespace

void TipsRope::Open() {
  // Page::Open may enable the node and so reach OnEnable; the flag stops that from opening the
  // page a second time.
  opening_ = true;
  Page::Open();
  opening_ = false;
}

void TipsRope::OnEnable() {
  // Shown with its host page (not by its own Open): opens as if the host had opened it.
  if (!opening_) Open();
}

void TipsRope::OnInit() {
  Page::OnInit();
  if (auto* p = GetNode().GetComponent<eng::Properties>()) tipsList = p->GetString("tipsList", tipsList);
  widgets::Bound b(GetNode());
  content = b.Node("content");
  desc = b.Get<eng::Text>("desc");
  empty4Raycast = b.Get<eng::Image>("empty4Raycast");
  rope = b.Node("rope");
  for (eng::Node* n : {rope, widgets::NodeOf(empty4Raycast)}) {
    if (!n) continue;
    auto* trigger = n->GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = n->AddComponent<eng::EventTrigger>();
    // The press makes the node the one that hears the release.
    trigger->On(eng::PointerEventKind::Down, [](const eng::PointerEvent&) {});
    trigger->On(eng::PointerEventKind::Up, [this](const eng::PointerEvent&) { OnPointUp(); });
  }
  if (content) contentHome = content->LocalPosition();
  tipIds = HeroTalentReader::ParseInts(tipsList, '|');
  if (rope && !LongScreen()) rope->anchoredPosition.y = kRopeY;
  // Recorded after the shift for shorter screens, so OnOpen restores the shifted place.
  if (rope) ropeHome = rope->anchoredPosition;
}

void TipsRope::OnOpen() {
  CatchTouches(false);
  if (rope) rope->anchoredPosition = ropeHome;
  widgets::SetText(desc, "");
  dropped = false;
  if (content) content->anchoredPosition = {0, 0};
}

void TipsRope::OnPointUp() {
  if (dropped)
    Hide();
  else
    DropDown();
}

void TipsRope::DropDown() {
  if (dropped) return;
  // A list without tips shows an empty panel.
  if (!tipIds.empty()) {
    int i = eng::CosmeticRandom().Range(0, static_cast<int>(tipIds.size()));
    widgets::SetText(desc, LanguageTable::GetText(tipIds[static_cast<size_t>(i)]));
  }
  // The drop is measured from the recorded home, not the current place, so repeated pulls do not
  // add up: a home of 0 goes to -310, or -460 on a long screen.
  SlideTo(contentHome.y - (LongScreen() ? kLongScreenDrop : kDropDistance));
  CatchTouches(true);
  dropped = true;
}

void TipsRope::Hide() {
  if (!dropped) return;
  SlideTo(contentHome.y);
  CatchTouches(false);
  dropped = false;
}

void TipsRope::SlideTo(float y) {
  if (!content) return;
  // A pull during a slide replaces it; otherwise two tweens would move the panel at once.
  eng::Tweens().Kill(content);
  eng::DoLocalMoveY(content, y, kSlideTime);
}

void TipsRope::CatchTouches(bool on) {
  if (empty4Raycast) empty4Raycast->raycastTarget = on;
}

}  // namespace dungeon
