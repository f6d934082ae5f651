#pragma once
// The shop of a room: six wares for the run's gold (props, skills the hero does not carry, and one
// more skill slot while a slot is closed). A bought card lies down in the free opened cell nearest
// to the shop. After each purchase the shop stays shut behind a gate until the player watches a
// rewarded advert or pays 30 gold; the next unlock brings new wares.
#include <array>

#include "data/progress_tables.h"
#include "engine/widgets.h"
#include "run/run_view.h"
#include "ui/menus/shop_page.h"

namespace dungeon {

class Cell;

class PageGameShop : public eng::ComponentOf<PageGameShop, ShopPage>, public IGameShopPage {
 public:
  static constexpr int kGateText = 70104, kSlotText = 70071, kNoCellText = 70032, kAdvertNotReadyText = 70035;
  static constexpr int kRefreshPrice = 30;
  static constexpr const char* kSlotUnlockEffect = "Effect/prefabe/FX_UI_SkillUnlock.prefab";

  // From the page's bindings (names as here), besides the shop's own.
  eng::Node *listNode = nullptr, *AdsNode = nullptr;
  eng::Image *goldIcon = nullptr, *reviveIcon = nullptr, *skillSlot = nullptr;
  eng::Text *reviveText = nullptr, *adsDesc = nullptr;
  eng::Node* input = nullptr;

  std::array<ShopRow, kShopWareCount> wares{};
  bool hasInitList = false;

  void OnInit() override;
  void OnOpen() override;
  void OnDestroy() override;

  // The gate's buttons: a rewarded advert, or 30 gold.
  void ShowAds();
  void OnRefresh();

  // The next showing of the wares draws new ones.
  void ClearList() override { hasInitList = false; }

 private:
  std::string WareDesc(int index) const override;
  bool Buy(int index) override;
  bool BuySlot(int price);
  bool BuyCard(int index);
  // Refuses a purchase: the tip, and the shop closes.
  void Refuse(int textId);
  void ShowGate();
  void Unlock();
  void ShowWares();
  void FillWares();
  // The list was drawn for a hero who could still open a slot, and now cannot.
  bool IsStale() const;
};

}  // namespace dungeon
