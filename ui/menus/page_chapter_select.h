#pragma once
// The chapters of the chapter story for one hero: every chapter the hero has opened can be
// started, the chapter of the hero's saved story is marked and continues that story, and starting
// over a saved story asks first.
#include <vector>

#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageChapterSelect : public eng::ComponentOf<PageChapterSelect, Page> {
 public:
  static constexpr int kStartOverText = 70143;
  static constexpr eng::Color kSavedTint{1.0f, 0.7f, 0.4f, 1.0f};

  // From the page's bindings: "chaptersRoot" (one button per chapter, in order; each button's first
  // child holds its label), "btn_back".
  eng::Node* chaptersRoot = nullptr;
  std::vector<eng::Button*> chapterButtons;
  int chapterHeroId = 0;

  void SetSelectHero(int heroId) { chapterHeroId = heroId; }
  void OnInit() override;
  void OnOpen() override;
  // Chapter button i.
  void OnChapter(int index);
  void Back();
  // The chapter of this hero's saved story, or -1.
  int SavedChapter() const;

 private:
  void StartChapter(int index);
};

}  // namespace dungeon
