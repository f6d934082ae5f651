/*
 * Shows the achievement table as a scrolling list and leads back to the page that opened it.
 * Opening and resetting both end in Redraw, which sets the row count; the list then calls
 * RenderItem for a row, and that reads the stored progress and lets AchievementStage decide stars,
 * target and done mark. Nothing is cached here, so a redraw is enough to show changed progress.
 */
#include "ui/menus/page_achievement.h"

#include <string>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

eng::Text* TextAt(eng::Node& item, size_t child) {
  eng::Node* c = item.Child(child);
  return c ? c->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

// The two thresholds give the first and second star, the goal the third. With goal 10 and
// thresholds 3 and 6, progress 2 gives no star and target 3, progress 4 one star and target 6,
// progress 6 two stars and target 10, and 10 is done. A goal below 2 or fewer than two thresholds
// leaves no steps between: no star until the goal is reached.
AchievementStage AchievementStage::Of(int progress, int goal, const std::vector<int>& s) {
  if (progress >= goal) return {3, goal, true};
  if (goal < 2 || s.size() < 2) return {0, goal, false};
  if (progress < s[1]) return progress < s[0] ? AchievementStage{0, s[0], false} : AchievementStage{1, s[1], false};
  return {2, goal, false};
}

void PageAchievement::Show(IPage* fromPage) {
  returnPage = fromPage;
  Open();
}

void PageAchievement::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  scrollList = b.Get<ScrollList>("scrollList");
  proValue = b.Get<eng::Text>("proValue");
  b.Button("btn_close", [this] { Close(); });
  b.Button("btn_reset", [this] { OnResetClick(); });
  if (scrollList) {
    scrollList->Init();
    scrollList->onItemRender = [this](int index, eng::Node& item) { RenderItem(index, item); };
  }
}

void PageAchievement::OnOpen() { Redraw(); }

void PageAchievement::Redraw() {
  if (scrollList) {
    scrollList->SetChildCount(AchievementTable::Count());
    scrollList->RefreshViewItem();
  }
  widgets::SetText(proValue,
                   std::to_string(AchievementTable::CountCompleted()) + "/" + std::to_string(AchievementTable::Count()));
}

// The field is cleared before the other page opens, so one Show leads back once; opened by plain
// Open, the page closes without a return.
void PageAchievement::OnClose() {
  IPage* back = returnPage;
  returnPage = nullptr;
  if (back) back->Open();
}

void PageAchievement::Reset() {
  auto& profile = PlayerProfile::GetInstance();
  profile.ResetAchievements();
  // Stored at once: a cleared list must not come back after a restart.
  profile.Save();
  Redraw();
}

void PageAchievement::OnResetClick() {
  if (PageMsgBox* box = PageMsgBox::Shared())
    box->Show(LanguageTable::GetText(kResetQuestion), [this] { Reset(); });
}

// The row's parts are found by child position: 0 icon, 1 stars, 2 name, 3 description, 4 done
// mark. Reordering the template's children breaks this.
void PageAchievement::RenderItem(int index, eng::Node& item) {
  const auto& list = AchievementTable::GetList();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const AchievementRow& row = list[static_cast<size_t>(index)];
  int progress = PlayerProfile::GetInstance().GetAchievementProgress(row.id)[0];
  AchievementStage stage = AchievementStage::Of(progress, row.val, row.stars);
  if (eng::Node* icon = item.Child(0)) widgets::SetSprite(icon->GetComponent<eng::Image>(), row.icon);
  widgets::SetText(TextAt(item, 2), LanguageTable::GetText(row.name));
  widgets::SetText(TextAt(item, 3), FormatText(LanguageTable::GetText(row.desc),
                                               {std::to_string(progress) + "/" + std::to_string(stage.target)}));
  widgets::Show(item.Child(4), stage.done);
  // Star i is lit when i is below the earned count: two stars light children 0 and 1.
  if (eng::Node* stars = item.Child(1))
    for (size_t i = 0; i < stars->ChildCount(); ++i) stars->Child(i)->SetActive(static_cast<int>(i) < stage.stars);
}

}  // namespace dungeon
