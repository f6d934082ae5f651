/*
 * Draws random wares for the two kinds of shop and runs the page they are sold on. ShowWare lets a
 * derived page fill the buttons; a press selects a ware, and the buy button hands the selection to
 * the derived Buy, whose result decides whether the page sells again before it is next opened. The
 * button, highlight, icon, price and currency lists are parallel: one index means the same ware in
 * all of them.
 */
#include "ui/menus/shop_page.h"

#include <utility>

#include "data/language_table.h"
#include "engine/core/random.h"
#include "run/effect_pool.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// Takes one row of the pool at random out of it; the empty row when the pool is empty.
template <class Row>
Row TakeRandom(std::vector<Row>& pool) {
  if (pool.empty()) return {};
  auto at = pool.begin() + eng::GameRandom().Range(0, static_cast<int>(pool.size()));
  Row row = *at;
  // Erasing the row from the caller's pool is what keeps the same row from being drawn again.
  pool.erase(at);
  return row;
}

template <class T>
T* ChildOf(eng::Node& button, size_t index) {
  eng::Node* child = button.Child(index);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

std::array<ShopRow, kShopWareCount> ChooseGameShopWares(std::vector<ShopRow> props, std::vector<ShopRow> skills,
                                                        bool allSlotsOpen, int slotPrice) {
  int skillCount = static_cast<int>(skills.size());
  // Without a slot ware the skills may take three places, with it two.
  int skillPlaces = allSlotsOpen ? 3 : 2;
  // Props fill whatever the skills leave. With a slot still closed and one skill, 6 - 1 - 1 gives
  // 4 props, then the skill, then the slot ware; with five skills it is 3 props, 2 skills and the
  // slot ware.
  int propCount = skillCount >= skillPlaces ? 3 : kShopWareCount - (allSlotsOpen ? 0 : 1) - skillCount;
  std::array<ShopRow, kShopWareCount> wares{};
  int end = allSlotsOpen ? kShopWareCount : kShopWareCount - 1;
  for (int i = 0; i < end; ++i) wares[static_cast<size_t>(i)] = TakeRandom(i < propCount ? props : skills);
  if (!allSlotsOpen) wares[kShopWareCount - 1] = {kSlotWareId, slotPrice};
  return wares;
}

// Removing the surplus instead of drawing the wares leaves the remaining rows in their given
// order; six or fewer come back unchanged.
std::vector<RewardEventRow> ChooseChapterShopWares(std::vector<RewardEventRow> rows) {
  while (rows.size() > static_cast<size_t>(kShopWareCount)) TakeRandom(rows);
  return rows;
}

// ---------------------------------------------------------------- the page

void ShopPage::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  desc = b.Get<eng::Text>("desc");
  goldText = b.Get<eng::Text>("goldText");
  b.Button("btn_buy", [this] { OnBuy(); });
  eng::Node* root = b.Node("buttons");
  for (size_t i = 0; root && i < root->ChildCount(); ++i) {
    eng::Node& n = *root->Child(i);
    auto* button = n.GetComponent<eng::Button>();
    if (!button) continue;
    // Counts buttons, not children: a child without a button is skipped and leaves no gap.
    int index = static_cast<int>(buttons.size());
    button->onClick.AddListener([this, index] { OnSelected(index); });
    buttons.push_back(button);
    // Null when the child or its component is missing, yet still pushed, so the lists stay equally
    // long.
    wareHighlights.push_back(ChildOf<eng::Image>(n, 0));
    wareIcons.push_back(ChildOf<eng::Image>(n, 1));
    warePrices.push_back(ChildOf<eng::Text>(n, 3));
    wareCurrencies.push_back(ChildOf<eng::Image>(n, 4));
  }
  selectedWare = -1;
}

void ShopPage::OnOpen() {
  Page::OnOpen();
  // Above the page it was opened from (the story map, the game page), whatever their order in the scene.
  GetNode().SetAsLastSibling();
  bought_ = false;
  selectedWare = -1;
  ShowGold();
}

void ShopPage::ShowGold() {
  RunManager* run = RunManager::current();
  widgets::SetText(goldText, std::to_string(run ? run->GetGold() : 0));
}

void ShopPage::OnSelected(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  selectedWare = index;
  RefreshSelection();
}

void ShopPage::OnBuy() {
  if (bought_ || !IsOpen()) return;
  if (selectedWare < 0) {
    UiTools::ShowFlyTips(LanguageTable::GetText(kNoSelectionText));
    return;
  }
  // A purchase that Buy refuses leaves this false, so the player may try again.
  bought_ = Buy(selectedWare);
}

void ShopPage::ShowWare(int index, const std::string& icon, int price, const std::string& currency) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  auto i = static_cast<size_t>(index);
  widgets::Show(buttons[i], !icon.empty());
  widgets::SetSprite(wareIcons[i], icon);
  widgets::SetText(warePrices[i], std::to_string(price));
  if (!currency.empty()) widgets::SetSprite(wareCurrencies[i], currency);
}

void ShopPage::RefreshSelection() {
  for (size_t i = 0; i < wareHighlights.size(); ++i)
    widgets::Show(wareHighlights[i], static_cast<int>(i) == selectedWare);
  widgets::SetText(desc, selectedWare < 0 ? LanguageTable::GetText(kChooseText) : WareDesc(selectedWare));
}

void ShopPage::FlyWare(int index, const std::string& icon, Vec3 to, SimpleCallback landed) const {
  // An index without a button starts the flight at its own target, so the icon has no distance to
  // cover, but landed is still passed on.
  eng::Button* button = index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(index)]
                                                                              : nullptr;
  Vec3 from = button ? EffectComponent::ToVec3(button->GetNode().WorldPosition()) : to;
  EffectPool::FlyImage(icon, from, to, 0.5f, std::move(landed));
}

}  // namespace dungeon
