/*
 * Fills and places the two information panels and gives the run a way to reach them without
 * knowing App. AppInfoPages looks the pages up at each call and forwards to their Show or Close.
 * Each Show opens the page, fills in texts and sizes, and only then places the panel, since
 * placement depends on the final size. The pop-in starts at a reduced scale, so both pages switch
 * to full scale for a moment while they measure against the screen.
 */
#include "ui/run/pages/page_info.h"

#include <algorithm>
#include <string>

#include "run/card.h"
#include "cards/families.h"
#include "data/board_tables.h"
#include "data/language_table.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/view_support.h"

namespace dungeon {

namespace {

// Grows from 0.3 of its size to its full size.
void PopIn(eng::Node* n, float seconds) {
  if (!n) return;
  // A panel shown again during its pop-in would otherwise have two tweens driving the same scale.
  eng::Tweens().Kill(n);
  n->scale = {0.3f, 0.3f};
  eng::DoScale(n, 1, seconds)->SetEase(eng::Ease::OutBack);
}

// A missing row, a missing child and a child without a text all give null.
eng::Text* TextAt(eng::Node* row, size_t child) {
  eng::Node* n = row ? row->Child(child) : nullptr;
  return n ? n->GetComponent<eng::Text>() : nullptr;
}

// The run's long presses reach the pages App holds.
class AppInfoPages : public IInfoPages {
 public:
  void ShowMonstorInfo(Monster* monster) override {
    if (auto* page = Of<PageMonstorInfo>(&App::pageMonstorInfo); page && monster) page->Show(*monster);
  }
  void ShowSkillInfo(Card* card) override {
    if (auto* page = Of<PageSkillInfo>(&App::pageSkillInfo); page && card) page->Show(*card);
  }
  void CloseSkillInfo() override {
    // Passes true, unlike the plain Close() of a press, which the minimum display time can refuse.
    if (auto* page = Of<PageSkillInfo>(&App::pageSkillInfo)) page->Close(true);
  }
  void CloseMonstorInfo() override {
    if (auto* page = Of<PageMonstorInfo>(&App::pageMonstorInfo)) page->Close(true);
  }

 private:
  template <class T>
  static T* Of(IPage* App::*field) {
    App* app = App::Instance();
    // The cast also covers a null page and a page of another type: both give null, and the callers
    // then do nothing.
    return app ? dynamic_cast<T*>(app->*field) : nullptr;
  }
};

}  // namespace

void ConnectInfoPages() {
  // Static because RunView is handed its address, which has to stay valid after this function
  // returns.
  static AppInfoPages pages;
  RunView::SetInfoPages(&pages);
}

void InfoPage::Update(float) {
  if (eng::Input().PressedThisFrame()) Close();
}

// ---------------------------------------------------------------- monster

void PageMonstorInfo::OnInit() {
  InfoPage::OnInit();
  widgets::Bound b(GetNode());
  for (auto [name, field] : {std::pair{"bottomPos", &bottomPos}, {"left", &left}, {"right", &right},
                             {"leftRoot", &leftRoot}, {"rightRoot", &rightRoot}, {"content", &content},
                             {"bk", &bk}, {"skillRoot", &skillRoot}})
    *field = b.Node(name);
  for (auto [name, field] : {std::pair{"nameInfo", &nameInfo}, {"damage", &damage}, {"speed", &speed},
                             {"hp", &hp}, {"defence", &defence}})
    *field = b.Get<eng::Text>(name);
  icon = b.Get<eng::Image>("icon");
  // Taken once, before Show first resizes the background; growing from the current size instead
  // would add up from monster to monster.
  if (bk) bkBaseSize = bk->RectSize();
  if (eng::Node* first = skillRoot ? skillRoot->Child(0) : nullptr) rowHeight = first->RectSize().y;
}

void PageMonstorInfo::Show(Monster& monster) {
  Open();
  const MonsterRow& row = monster.Row();
  int low = monster.GetAttackMin(), high = monster.GetAttackMax();
  // Equal bounds print one number: 3 and 3 give "3", while 2 and 5 give "2-5".
  widgets::SetText(damage, low == high ? std::to_string(low) : FormatText("{0}-{1}", {std::to_string(low), std::to_string(high)}));
  widgets::SetText(speed, std::to_string(row.speed));
  widgets::SetText(defence, std::to_string(row.armor));
  widgets::SetText(hp, std::to_string(monster.GetMaxHp()));
  widgets::SetSprite(icon, row.icon);
  widgets::SetText(nameInfo, LanguageTable::GetText(row.name));
  int rows = FillAbilities(monster);
  // With rows 30 high, two abilities add 2 * 30 + 20 = 80 to the base height; with none the 20
  // remains. PlaceBeside reads this height, so it has to be set first.
  if (bk) bk->SetRectSize({bkBaseSize.x, bkBaseSize.y + rowHeight * static_cast<float>(rows) + 20});
  PlaceBeside(monster);
}

int PageMonstorInfo::FillAbilities(const Monster& monster) {
  eng::Node* first = skillRoot ? skillRoot->Child(0) : nullptr;
  if (!first) return 0;
  size_t shown = 0;
  for (const Card* card : monster.cards) {
    // Skipped cards do not advance shown, so the visible rows stay without gaps.
    if (!card || std::ranges::find(kHiddenAbilities, card->ConfigId()) != std::end(kHiddenAbilities)) continue;
    // Rows left from earlier monsters are reused; the first row is cloned only when the children
    // run out.
    eng::Node* row = skillRoot->Child(shown);
    if (!row) {
      eng::NodePtr copy = first->Clone();
      copy->scale = {1, 1};
      copy->SetLocalPosition({0, 0});
      row = skillRoot->AddChild(copy);
    }
    row->SetActive(true);
    widgets::SetText(TextAt(row, 1), LanguageTable::GetText(card->Row().name));
    widgets::SetText(TextAt(row, 2), LanguageTable::GetText(card->Row().desc));
    ++shown;
  }
  // Hides what a monster with more abilities left behind: with five rows and two shown, rows 2 to
  // 4 go dark.
  for (size_t i = shown; i < skillRoot->ChildCount(); ++i) skillRoot->Child(i)->SetActive(false);
  return static_cast<int>(shown);
}

void PageMonstorInfo::PlaceBeside(const Monster& monster) {
  // A monster without a cell gets the right-hand panel, and the marker stays where it last was.
  const Cell* cell = monster.GetCell();
  // A monster on the left half of the board gets the panel on its right.
  bool onRight = !cell || cell->pos.x < 4;
  eng::Node* marker = onRight ? right : left;
  widgets::Show(right, onRight);
  widgets::Show(left, !onRight);
  if (!marker) return;
  // One content node serves both sides and moves under the root of the side in use.
  if (eng::Node* parent = onRight ? rightRoot : leftRoot; parent && content) content->SetParent(parent);
  // The marker has to be in place before its local height is read for the space below.
  if (cell) marker->SetWorldPosition(EffectComponent::ToVec2(cell->GetWorldPos()));
  PopIn(marker, kPopSeconds);
  if (!content) return;
  // The panel may not reach below bottomPos: it is lifted by what it would overshoot.
  float space = marker->LocalPosition().y - (bottomPos ? bottomPos->LocalPosition().y : 0);
  float height = bk ? bk->RectSize().y : content->RectSize().y;
  // With the marker at y 100 and bottomPos at -200 the space is 300: a panel 380 high is lifted by
  // 80, one of 250 stays at 0.
  content->anchoredPosition = height > space ? eng::Vec2{0, height - space} : eng::Vec2{0, 0};
  // Measured at the size the marker grows to.
  eng::Vec2 popping = marker->scale;
  marker->scale = {1, 1};
  widgets::KeepOnScreen(content, PageSkillInfo::kScreenMargin, bk);
  // Gives the running pop-in its own scale back, so the panel does not flash at full size.
  marker->scale = popping;
}

// ---------------------------------------------------------------- card

void PageSkillInfo::OnInit() {
  InfoPage::OnInit();
  widgets::Bound b(GetNode());
  root = b.Node("root");
  panel = root ? root->Child(0) : nullptr;
  nameInfo = b.Get<eng::Text>("nameInfo");
  cd = b.Get<eng::Text>("cd");
  Desc = b.Get<eng::Text>("Desc");
  if (panel) {
    // Width and position as laid out, kept because Fill and KeepPanelOnScreen change both for each
    // card.
    panelBaseWidth = panel->RectSize().x;
    panelHome = panel->LocalPosition();
  }
}

void PageSkillInfo::OnOpen() { PopIn(root, kPopSeconds); }

void PageSkillInfo::Show(Card& card) {
  Open();
  Fill(card.Row(), card.FullCooldown());
  if (!root) return;
  // Only a UsableCard knows its place; for another card the root stays where it was.
  if (auto* usable = dynamic_cast<UsableCard*>(&card))
    root->SetWorldPosition(EffectComponent::ToVec2(usable->GetPlace()));
  KeepPanelOnScreen();
}

void PageSkillInfo::Show(const SkillRow& row, Vec3 position) {
  Open();
  // A row shown on its own is a hero's skill: its cooldown is the one the hero's rate gives it.
  Fill(row, SkillCooldown(row.cd));
  if (root) root->SetWorldPosition(EffectComponent::ToVec2(position));
  KeepPanelOnScreen();
}

void PageSkillInfo::KeepPanelOnScreen() {
  if (!root || !panel) return;
  // The root stays over the card; the panel slides along it, measured at the size it grows to.
  eng::Vec2 popping = root->scale;
  root->scale = {1, 1};
  // Starts from the home position each time, or the shift made for the previous card would carry
  // over.
  panel->SetLocalPosition(panelHome);
  widgets::KeepOnScreen(panel, kScreenMargin);
  root->scale = popping;
}

void PageSkillInfo::Fill(const SkillRow& row, int cooldown) {
  widgets::SetText(Desc, LanguageTable::GetText(row.desc));
  widgets::SetText(nameInfo, LanguageTable::GetText(row.name));
  eng::Node* cdLine = cd ? cd->GetNode().Parent() : nullptr;
  // The table's cooldown decides whether the line shows, while the number printed is the one
  // passed in.
  widgets::Show(cdLine, row.cd >= 1);
  if (row.cd >= 1) widgets::SetText(cd, std::to_string(cooldown));
  if (!panel || !nameInfo) return;
  float wanted = nameInfo->PreferredWidth() + kNameMargin;
  // With a base width of 200, a name 100 wide wants 180 and keeps 200, one of 150 gets 230, and
  // one of 260 wants 340 but stops at 300.
  float width = panelBaseWidth >= wanted ? panelBaseWidth : std::min(wanted, kMostWidth);
  panel->SetRectSize({width, panel->RectSize().y});
}

}  // namespace dungeon
