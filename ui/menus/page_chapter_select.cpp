/*
 * Lets one hero start, continue or restart a chapter. The caller sets the hero with SetSelectHero
 * before opening, since OnOpen reads that id to unlock and tint the buttons. A press goes through
 * OnChapter, which either resumes the saved story or ends in StartChapter, directly or after a
 * question. The page closes itself once a run is there.
 */
#include "ui/menus/page_chapter_select.h"

#include <string>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "run/chapter_run.h"
#include "shell/app.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

void PageChapterSelect::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  chaptersRoot = b.Node("chaptersRoot");
  b.Button("btn_back", [this] { Back(); });
  for (size_t i = 0; chaptersRoot && i < chaptersRoot->ChildCount(); ++i) {
    eng::Node& child = *chaptersRoot->Child(i);
    auto* button = child.GetComponent<eng::Button>();
    // A chapter child without a button gets one, so adding a child to the root is enough to add a
    // chapter.
    if (!button) button = child.AddComponent<eng::Button>();
    int index = static_cast<int>(i);
    button->onClick.AddListener([this, index] { OnChapter(index); });
    chapterButtons.push_back(button);
    eng::Node* label = child.Child(0);
    widgets::SetText(label ? label->GetComponent<eng::Text>() : nullptr, "chapter - " + std::to_string(i + 1));
  }
}

// The -1 matches no button index, so callers can compare without a separate check.
int PageChapterSelect::SavedChapter() const {
  const auto& profile = PlayerProfile::GetInstance();
  // Another hero's story is not this hero's to continue.
  if (!profile.HasSavedRun(StoryType::chapter) || profile.GetSavedHeroId(StoryType::chapter) != chapterHeroId)
    return -1;
  return profile.GetSavedDifficultyLevel(StoryType::chapter);
}

void PageChapterSelect::OnOpen() {
  Page::OnOpen();
  int open = PlayerProfile::GetInstance().GetChapterLevel(chapterHeroId);
  int saved = SavedChapter();
  for (size_t i = 0; i < chapterButtons.size(); ++i) {
    int index = static_cast<int>(i);
    // The stored level is the highest open index, itself included: level 2 opens buttons 0, 1 and
    // 2, labelled chapters 1 to 3.
    chapterButtons[i]->interactable = index <= open;
    chapterButtons[i]->normalColor = index <= open && index == saved ? kSavedTint : eng::Color::White();
  }
}

void PageChapterSelect::OnChapter(int index) {
  App* app = App::Instance();
  if (!app || index < 0 || index > PlayerProfile::GetInstance().GetChapterLevel(chapterHeroId)) return;
  app->storyType = StoryType::chapter;
  if (index == SavedChapter()) {
    if (RunManager::CurrentChapterRun() && app->pageStoryMap) {
      app->pageStoryMap->Open();
    } else {
      app->ContinueLastStory();
      // No run came of the continue, so the page stays open for another choice.
      if (!RunManager::current()) return;
    }
    Close(true);
    return;
  }
  // The question is asked for a saved chapter story of whichever hero, because starting clears it.
  // With no saved story, or no box to ask with, the start goes ahead at once.
  IMsgBox* box = PlayerProfile::GetInstance().HasSavedRun(StoryType::chapter) ? UiTools::GetMsgBox() : nullptr;
  if (!box) {
    StartChapter(index);
    return;
  }
  // The answer comes later, when the page's node may be gone; the reference is tested before the
  // page is touched.
  eng::NodeRef alive = GetNode().Ref();
  box->Show(LanguageTable::GetText(kStartOverText), [this, alive, index] {
    if (!alive.expired()) StartChapter(index);
  });
}

void PageChapterSelect::StartChapter(int index) {
  App* app = App::Instance();
  // A start refused while the game gets ready keeps the saved story and this page.
  if (!app || !app->ReadyForRun()) return;
  app->storyType = StoryType::chapter;
  {
    // The old story goes and the new one starts in one write.
    PlayerProfile::Batch batch;
    PlayerProfile::GetInstance().ClearSavedRun(StoryType::chapter);
    app->StartNewStory(chapterHeroId, index);
  }
  if (RunManager::current()) Close(true);
}

void PageChapterSelect::Back() {
  Close();
  if (App* app = App::Instance(); app && app->pageHero) app->pageHero->Open();
}

}  // namespace dungeon
