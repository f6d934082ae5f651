/*
 * Turns the pages of a picture strip by sliding it one picture width at a time. Buttons and drags
 * both end in NextPage or PrePage, which move pageIndex, redraw the buttons, dots and text through
 * ShowGuidePage, and then start the slide. The sliding flag, set by Slide and cleared when its
 * tween completes, refuses further turns meanwhile; this keeps the strip's offset in step with
 * pageIndex.
 */
#include "ui/menus/page_user_guide.h"

#include <utility>

#include "data/language_table.h"
#include "engine/canvas.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "shell/app.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {
// Children without an image are skipped, so an index into the result counts pictures, not
// children.
std::vector<eng::Image*> ImagesBelow(eng::Node* parent) {
  std::vector<eng::Image*> out;
  if (!parent) return out;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (auto* image = parent->Child(i)->GetComponent<eng::Image>()) out.push_back(image);
  return out;
}
}  // namespace

void PageUserGuid::OnInit() {
  Page::OnInit();
  App* app = App::Instance();
  if (app && app->platform && app->platform->ReferenceWidth() > 0) swipeThreshold = app->platform->ReferenceWidth() / 10;
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    active = p->GetString("active", active);
    notActive = p->GetString("notActive", notActive);
    // An entry that is not an integer becomes 0 rather than being dropped, so later ids keep their
    // page.
    if (auto ids = p->values.find("descId"); ids != p->values.end() && ids->is_array())
      for (const auto& id : *ids) descId.push_back(id.is_number_integer() ? id.get<int>() : 0);
  }
  widgets::Bound b(GetNode());
  content = b.Node("content");
  desc = b.Get<eng::Text>("desc");
  contentList = ImagesBelow(content);
  dotList = ImagesBelow(b.Node("dots"));
  btn_pre = widgets::NodeOf(b.Button("btn_pre", [this] { PrePage(); }));
  btn_next = widgets::NodeOf(b.Button("btn_next", [this] { NextPage(); }));
  btn_close = widgets::NodeOf(b.Button("btn_close", [this] { Close(); }));
  widgets::Show(btn_close, false);
  dragArea_ = b.Node("dragArea");
  if (dragArea_) {
    auto* trigger = dragArea_->AddComponent<eng::EventTrigger>();
    // Measured from where the finger went down, not from where it had moved far enough to drag.
    trigger->On(eng::PointerEventKind::BeginDrag,
                [this](const eng::PointerEvent& e) { OnBeginDrag(e.pressPosition); });
    trigger->On(eng::PointerEventKind::Drag, [this](const eng::PointerEvent& e) { OnDrag(e.position); });
  }
}

void PageUserGuid::OnOpen() {
  pageIndex = 0;
  // Reset here so that a slide cut short by the Kill below cannot leave page turning blocked.
  sliding = false;
  if (content) {
    eng::Tweens().Kill(content);
    content->SetLocalPosition({0, 0});
  }
  ShowGuidePage();
}

void PageUserGuid::ShowGuidePage() {
  int n = PageCount();
  if (pageIndex < 0 || pageIndex >= n) return;
  bool last = pageIndex == n - 1;
  widgets::Show(btn_pre, pageIndex > 0);
  widgets::Show(btn_next, !last);
  // Pictures are loaded on their first showing; one the scene gave is kept.
  eng::Image* picture = contentList[static_cast<size_t>(pageIndex)];
  // File names count from 1: page 0 loads UserGuid/guide_page1.
  if (!picture->sprite) picture->SetSprite(kPicturePath + std::to_string(pageIndex + 1));
  for (size_t i = 0; i < dotList.size(); ++i)
    dotList[i]->SetSprite(static_cast<int>(i) == pageIndex ? active : notActive);
  if (static_cast<size_t>(pageIndex) < descId.size())
    widgets::SetText(desc, LanguageTable::GetText(descId[static_cast<size_t>(pageIndex)]));
}

void PageUserGuid::NextPage() {
  if (pageIndex >= PageCount() - 1 || sliding) return;
  ++pageIndex;
  ShowGuidePage();
  float width = contentList[static_cast<size_t>(pageIndex)]->GetNode().RectSize().x;
  // The close button waits until the slide onto the last page has ended.
  Slide(-width, [this] {
    if (pageIndex == PageCount() - 1) widgets::Show(btn_close, true);
  });
}

void PageUserGuid::PrePage() {
  if (pageIndex < 1 || sliding) return;
  --pageIndex;
  ShowGuidePage();
  float width = contentList[static_cast<size_t>(pageIndex)]->GetNode().RectSize().x;
  Slide(width, nullptr);
}

void PageUserGuid::Slide(float dx, std::function<void()> done) {
  if (!content) return;
  sliding = true;
  // The target is relative to where the strip stands: with pictures 750 wide, two turns forward go
  // 0, -750, -1500. A slide begun during another would start from a halfway place and leave the
  // strip between pictures.
  eng::DoLocalMoveX(content, content->LocalPosition().x + dx, kSlideTime)
      ->OnComplete([this, done = std::move(done)] {
        sliding = false;
        if (done) done();
      });
}

eng::Vec2 PageUserGuid::DragPoint(eng::Vec2 screen) const {
  return dragArea_ ? eng::ScreenToLocal(*dragArea_, screen) : screen;
}

void PageUserGuid::OnBeginDrag(eng::Vec2 screen) { dragStart = DragPoint(screen); }

void PageUserGuid::OnDrag(eng::Vec2 screen) {
  // In the page's own units, so that the same swipe turns a page on every screen size.
  float d = DragPoint(screen).x - dragStart.x;
  // Drag events repeat while the finger moves; the sliding check in the page turns ignores those
  // that arrive during a slide. With a threshold of 75, moving from x 400 to 300 gives -100 and
  // turns forward.
  if (d > swipeThreshold)
    PrePage();
  else if (d < -swipeThreshold)
    NextPage();
}

}  // namespace dungeon
