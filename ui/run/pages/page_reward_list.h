#pragma once
// The rewards of a chapter's camp fire and treasure box. Choose-one: the player picks one row and
// confirms it; the others are lost. Take-all: a box shakes, opens and deals its rewards into the
// rows one by one; each row is then taken with a touch or left behind by dragging it away. Gold
// flies to the story map's gold counter coin by coin, anything else flies as its icon to the hit
// point counter (a skill to the skill list button) and is granted when it lands. When every reward
// has landed the page closes and the chapter goes on (or the death screens follow).
#include <functional>
#include <string>
#include <vector>

#include "data/place_tables.h"
#include "engine/input.h"
#include "engine/widgets.h"
#include "run/run_types.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageRewardList : public eng::ComponentOf<PageRewardList, Page> {
 public:
  static constexpr int kChooseFirstText = 70152;
  static constexpr int kDropText = 70154;
  static constexpr float kRevealStep = 0.5f;   // seconds between the rows the box deals
  static constexpr float kFlightSeconds = 0.5f;
  // How far (canvas units) a row must be dragged to be left behind.
  static constexpr float kDropDistance = 120;
  // The parts of a row, by child index.
  enum RowPart { kFrame = 0, kChooseDecor = 1, kIconHolder = 3, kChooseDecor2 = 4, kName = 5, kAmount = 6, kSkillMark = 7 };

  // From the page's bindings: "listRoot" (a grid layout holding the rows), "title", "desc", "item"
  // (the row template), "btn_ok", "box"; from its props "boxTex": the closed and the open box.
  eng::Node* listRoot = nullptr;
  eng::Text *title = nullptr, *desc = nullptr;
  eng::Node* item = nullptr;
  eng::Node* btn_ok = nullptr;
  eng::Image* box = nullptr;
  std::vector<std::string> boxTex;

  std::vector<RewardEventRow> rewards;
  bool chooseOne = false;
  int selectedIndex = -1;
  Vec3 boxPosition;
  int takenCount = 0;
  bool revealDone = false;
  bool okPressed = false;

  // Shows the rewards in one of the two modes.
  void Show(std::vector<RewardEventRow> list, bool chooseOne);
  // The treasure box: one reward drawn from each of the groups 1, 2 and 3, without skills the hero
  // cannot take; take-all mode.
  void Show();
  // The rewards the box draws for the hero (fewer than three when a group offers nothing).
  static std::vector<RewardEventRow> DrawBox();

  // A touch on a row: choose-one selects it; take-all takes it once the box has dealt every row.
  void OnSelectedReward(eng::Node* row);
  void OnSelected(eng::Node* row);
  // The OK button: once per showing.
  void OnClick();
  // A row dragged away (take-all, once dealt): after a confirmation the reward is left behind.
  void OnDropReward(eng::Node* row);

  void OnInit() override;
  void OnClose() override;
  void OnDestroy() override;

  // The row of reward i (child i of listRoot), or none.
  eng::Node* Row(size_t index) const;

 private:
  void Bind();
  eng::Node* MakeRow(size_t index);
  void FillRow(eng::Node& row, const RewardEventRow& reward);
  void OpenBox();
  void Reveal();
  void TakeReward(size_t index, float delay);
  void FlyReward(eng::Node* row, const RewardEventRow& reward);
  void FlyGold(eng::Node* row, const RewardEventRow& reward);
  // A taken reward has arrived; the page closes once every reward left has.
  void Landed();
  void CloseWhenAllLanded();
  void SetGrid(bool on);
  // Runs fn after the seconds unless the page was shown again or went away meanwhile.
  void After(float seconds, std::function<void()> fn);
  std::function<void()> WhileShown(std::function<void()> fn);
  // The row's place while it is dragged.
  void DragRow(eng::Node* row, eng::PointerEventKind kind, const eng::PointerEvent& e);

  int showing_ = 0;     // counts the showings, so that late callbacks of an earlier one do nothing
  int landedCount_ = 0;  // taken rewards that arrived
  bool advancePending_ = false;
  eng::Vec2 dragHome_;
  bool rowDragged_ = false;  // the press on a row turned into a drag
};

}  // namespace dungeon
