#pragma once
// The first menu: the game's title and the two stories to play, endless and chapter.
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class StartPage : public eng::ComponentOf<StartPage, Page> {
 public:
  // From the page's bindings: "btn_endless", "btn_chapter".
  eng::Button* btn_endless = nullptr;
  eng::Button* btn_chapter = nullptr;

  void OnInit() override;
  void OnOpen() override;
  void OnBtnEndlessClick();
  void OnBtnChapterClick();
  void RemapNodes(const eng::NodeMap& map) override {
    eng::Remap(btn_endless, map);
    eng::Remap(btn_chapter, map);
  }
};

}  // namespace dungeon
