#pragma once
// The illustrated guide: a strip of pictures, each with a line of text, turned by a swipe or by
// the previous and next buttons, with a row of dots marking the page. A picture is loaded the
// first time its page shows. The close button appears once the player has reached the last page
// and stays from then on.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageUserGuid : public eng::ComponentOf<PageUserGuid, Page> {
 public:
  static constexpr float kSlideTime = 0.5f;
  static constexpr const char* kPicturePath = "UserGuid/guide_page";

  // From the page's bindings: "content" (the strip), "desc", "btn_pre", "btn_next", "btn_close",
  // "dragArea" (where swipes are taken), and the strip's pictures and the dots as the children of
  // "content" and "dots". Settings: "descId" (one text id per page), "active" and "notActive"
  // (the dots' pictures).
  eng::Node* content = nullptr;
  eng::Text* desc = nullptr;
  std::vector<eng::Image*> contentList, dotList;
  std::string active, notActive;
  eng::Node *btn_pre = nullptr, *btn_next = nullptr, *btn_close = nullptr;
  std::vector<int> descId;

  int pageIndex = 0;
  bool sliding = false;
  eng::Vec2 dragStart;
  // The horizontal drag, in canvas units, that turns a page: a tenth of the reference width.
  static inline float swipeThreshold = 75;

  void OnInit() override;
  void OnOpen() override;
  void ShowGuidePage();
  void NextPage();
  void PrePage();
  // A drag on the page, by its pointer position in screen pixels.
  void OnBeginDrag(eng::Vec2 screen);
  void OnDrag(eng::Vec2 screen);
  int PageCount() const { return static_cast<int>(contentList.size()); }

 private:
  // Slides the strip by dx; the end of the slide runs done.
  void Slide(float dx, std::function<void()> done);
  // A screen point in the drag area's units.
  eng::Vec2 DragPoint(eng::Vec2 screen) const;
  eng::Node* dragArea_ = nullptr;
};

}  // namespace dungeon
