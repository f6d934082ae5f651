#pragma once
// What the two shops share: the choice of their wares, the row of six ware buttons with the
// selected ware and its description, one purchase per opening, and the bought ware's icon
// flying from its button to where the ware goes.
#include <array>
#include <string>
#include <vector>

#include "data/place_tables.h"
#include "data/progress_tables.h"
#include "engine/widgets.h"
#include "shell/sdl/page.h"
#include "shell/ui_services.h"

namespace dungeon {

constexpr int kShopWareCount = 6;

// The ware that opens one more skill slot.
constexpr int kSlotWareId = -1;

// The wares of one opening of the in-run shop. Props and skills are drawn at random from their pools,
// none twice; the slot ware (last) is offered while a slot is still closed. Wares a pool is too small
// for stay empty (id 0).
std::array<ShopRow, kShopWareCount> ChooseGameShopWares(std::vector<ShopRow> props, std::vector<ShopRow> skills,
                                                        bool allSlotsOpen, int slotPrice);

// The wares of one visit of a chapter trader: the rows left after random ones were taken out, down to six.
std::vector<RewardEventRow> ChooseChapterShopWares(std::vector<RewardEventRow> rows);

// A shop page: six ware buttons (children: 0 highlight, 1 icon, 3 price, 4 currency when shown) under
// the "buttons" binding, the description text "desc", the run's gold "goldText" and the buy button
// "btn_buy".
class ShopPage : public Page {
 public:
  static constexpr int kNoSelectionText = 70030, kNotEnoughGoldText = 70031, kChooseText = 70072;

  eng::Text *desc = nullptr, *goldText = nullptr;
  std::vector<eng::Button*> buttons;
  std::vector<eng::Image*> wareHighlights, wareIcons, wareCurrencies;
  std::vector<eng::Text*> warePrices;
  int selectedWare = -1;

  void OnInit() override;
  void OnOpen() override;
  // A ware button.
  void OnSelected(int index);
  // The buy button: at most one purchase per opening.
  void OnBuy();

 protected:
  // The description of the selected ware.
  virtual std::string WareDesc(int index) const = 0;
  // Buys the selected ware; true when it was bought (no other purchase then until the next opening).
  virtual bool Buy(int index) = 0;
  // Shows the ware's icon, price and currency (none keeps the button's own) on its button; no icon
  // hides the button.
  void ShowWare(int index, const std::string& icon, int price, const std::string& currency);
  void RefreshSelection();
  // The run's gold as it is now.
  void ShowGold();
  // The icon flies from the ware's button to the place while the run's actions wait; landed runs on arrival.
  void FlyWare(int index, const std::string& icon, Vec3 to, SimpleCallback landed) const;

 private:
  bool bought_ = false;
};

}  // namespace dungeon
