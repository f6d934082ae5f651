#pragma once
// A rope hanging from the top of the screen over the game page and the story map: a pull drops a
// panel with a gameplay tip drawn at random from the list, the next pull (or a touch anywhere
// while the panel is down) raises it again. It lives inside the page it hangs on and opens with
// it; a host page may also open and close it itself.
#include <vector>

#include "engine/math.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class TipsRope : public eng::ComponentOf<TipsRope, Page> {
 public:
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kDropDistance = 310, kLongScreenDrop = 460;
  // The rope's anchored y on a screen that is not long (a long screen keeps the scene's place).
  static constexpr float kRopeY = 100;

  // The page's settings: "tipsList", the tips' text ids as "71200|71201|...".
  std::string tipsList;
  // From the page's bindings: "content" (the panel), "desc" (its tip), "empty4Raycast" (a
  // catcher over the screen, taking touches while the panel is down) and "rope".
  eng::Node* content = nullptr;
  eng::Text* desc = nullptr;
  eng::Image* empty4Raycast = nullptr;
  eng::Node* rope = nullptr;

  bool dropped = false;
  eng::Vec2 contentHome;
  eng::Vec2 ropeHome;
  std::vector<int> tipIds;

  void Open() override;
  void OnInit() override;
  void OnOpen() override;
  // Opens with the page it hangs on.
  void OnEnable() override;
  // The release of a touch on the rope or the catcher.
  void OnPointUp();
  void DropDown();
  void Hide();

 private:
  void SlideTo(float y);
  void CatchTouches(bool on);
  bool opening_ = false;
};

}  // namespace dungeon
