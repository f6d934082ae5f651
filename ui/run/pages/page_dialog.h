#pragma once
// The event page of a chapter's dialogue node: a dialogue of the chapter (not the one shown last,
// and not one shown before in this chapter while others remain) with its choices. A choice shows
// its outcome and its rewards; OK grants them and the chapter goes on, or leads to the battle, the
// chapter shop or a treasure box the choice named.
#include <vector>

#include "data/place_tables.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"

namespace dungeon {

class ChapterRunManager;

class PageDialog : public eng::ComponentOf<PageDialog, Page> {
 public:
  static constexpr int kNothingHappensText = 70145;

  // From the page's bindings (names as here): "title", "desc", "choiceList" (its first child is
  // the choice template, whose first child is its text), "btn_ok", "item" (the reward template;
  // its parent is the reward row; child 0 its text, child 1 its decoration).
  eng::Text *title = nullptr, *desc = nullptr;
  eng::Node* choiceList = nullptr;
  eng::Node* btn_ok = nullptr;
  eng::Node* item = nullptr;

  DialogueEventRow dialogue;
  int lastDialogueId = 0;
  std::vector<int> choiceGifts;
  std::vector<RewardEventRow> rewards;
  bool startBattle = false, openShop = false, openBox = false;

  // Draws a dialogue of the chapter run and opens the page. A chapter without dialogues logs it
  // and goes on to its next step.
  void Show();
  // A choice button (any child of choiceList).
  void OnChoice(eng::Node* button);
  // The OK button: once, after a choice.
  void OnClick();

 private:
  void Bind();
  void ShowChoices();
  void ShowRewards();
  // The choice buttons, made from the template as needed, each bound to its choice.
  eng::Node* ChoiceButton(size_t index);
  eng::Node* RewardIcon(size_t index);
  bool bound_ = false;
  bool choiceMade_ = false;
  bool done_ = false;
};

}  // namespace dungeon
