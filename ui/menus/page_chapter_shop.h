#pragma once
// A trader of the story map: six priced rewards of the reward table for the run's gold, of which
// the player may buy one. The bought reward flies to the hero's head on the map and is granted
// when it lands. Leaving the trader, with or without a purchase, finishes its node.
#include <vector>

#include "data/place_tables.h"
#include "ui/menus/shop_page.h"

namespace dungeon {

class PageChapterShop : public eng::ComponentOf<PageChapterShop, ShopPage> {
 public:
  static constexpr int kLeaveText = 70144;

  std::vector<RewardEventRow> wares;

  // Opens the trader with a new choice of wares (the map's trader node and the dialogue page).
  void ShowShopList();
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  // The close button: asks first.
  void OnBtnClose();

 private:
  std::string WareDesc(int index) const override;
  bool Buy(int index) override;
  // The node is done, or the hero died of what it bought.
  static void Leave();
  // The run whose bought reward is still on its way to the hero (0 for none): its node finishes
  // when the reward lands.
  int landingRun_ = 0;
};

}  // namespace dungeon
