#pragma once
// Where the player chooses the hero of the next story and starts it: every hero of the table
// with its proficiency level, stars and experience, the selected hero's description and special
// skills, the difficulty (endless story only), and the buttons to start a new story or continue
// the saved one. The hero views are prepared over the first fixed steps of the game.
#include <array>
#include <vector>

#include "data/hero_tables.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

// The parts of one hero button, found by name among its children.
struct HeroItemView {
  eng::Button* button = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* name = nullptr;
  eng::Node* select = nullptr;
  eng::Node* lock = nullptr;
  eng::Text* lv = nullptr;
  eng::Text* expval = nullptr;
  eng::Slider* exp = nullptr;
  eng::Image* lvbk = nullptr;
  eng::Node* lvStar = nullptr;
  eng::Node* info = nullptr;

  static HeroItemView Of(eng::Node& button);
  // The hero's head, name, proficiency badge, stars and experience.
  void Fill(const HeroRow& row) const;
};

class PageHero : public eng::ComponentOf<PageHero, Page> {
 public:
  static constexpr int kFirstHeroId = 1001;
  static constexpr int kEndlessText = 70146, kChapterText = 70147;
  static constexpr int kSkillsTitle = 70139, kNoSkillsTitle = 70140;
  static constexpr int kDifficultyLockedText = 70136;
  static constexpr int kSavedStoryText = 70157, kStartOverText = 70143;

  // Widgets from the page's bindings (names as here).
  eng::Text* storyType = nullptr;
  eng::Text *gem = nullptr, *revive = nullptr;
  eng::Button *startBtn = nullptr, *startOnceBtn = nullptr, *freeOnceBtn = nullptr, *continueBtn = nullptr;
  eng::Node *heroRoot = nullptr, *itemsRoot = nullptr;
  eng::Text *desc = nullptr, *title = nullptr;
  eng::Node* adsTips = nullptr;
  eng::Text* adsPrice = nullptr;
  eng::Node *diffcutlyLevelRoot = nullptr, *selectedDiffcutly = nullptr;
  eng::Text *diffcutlyTitle = nullptr, *diffcutlyDesc = nullptr;
  eng::Node* btn_leadBoard = nullptr;
  // Shown in the chapter story: the chapters of the selected hero.
  eng::Node* btn_chapters = nullptr;
  // The talent button; its first child is the mark shown (with the button's animation) while
  // the selected hero's points buy a talent.
  eng::Button* talent = nullptr;

  std::vector<eng::Button*> heroButtons;
  std::vector<HeroItemView> heroItems;
  std::vector<HeroRow> heroRows;
  std::vector<eng::Image*> skillIcons;
  std::vector<eng::EventTrigger*> difficultyTriggers;
  int selectedHero = -1;
  int selectedDifficulty = 0;
  bool firstFill = false;
  bool preInitFinished = false;

  eng::Routine IPreInit() override;
  bool IsPreInitFinished() const override { return preInitFinished; }
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void FixedUpdate(float dt) override;

  // Bound by the scene.
  void Back();
  void OpenLeadBoard();
  // A finger on starting skill i shows its information beside it; lifting it closes that.
  void OnItemTouchDown(size_t index);
  void OnItemTouchUp(size_t index);
  // The achievements, which come back to this page when they close.
  void OpenAchievements();
  void OpenChapters();
  void OpenTalent();
  void SelectHero(int index);
  void OnDifficultyPress(int index);
  // The start button: asks first when it would replace a saved story.
  void OnStartClick();
  void OnContinueClick();

  void UpdateUI();
  void UpdateSelectedDetial();
  void RefreshDifficulty();
  void RefreshTalentMark(const HeroRow& row);
  const HeroRow* SelectedRow() const;

 private:
  void Bind();
  // Starts the selected hero's story; a run that cannot start yet leaves the page and the saved
  // story as they are.
  void StartStory();
  bool bound_ = false;
};

}  // namespace dungeon
