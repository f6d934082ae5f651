/*
 * Runs the shop page of a room, which opens on one of two views depending on the run's shopBought
 * flag. A finished purchase sets the flag and closes the page, so the next opening shows the gate;
 * the advert and the gold payment both end in Unlock, which clears the flag and shows the wares.
 * The drawn wares live in an array guarded by hasInitList, so they outlast a redisplay until that
 * flag is cleared or the list goes stale. Buy checks run and hero once, and the two purchase
 * helpers rely on that check.
 */
#include "ui/run/pages/page_game_shop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "run/card.h"
#include "run/card_factory.h"
#include "data/board_tables.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ads_manager.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

std::string SpriteOf(const eng::Image* image) { return image ? image->spritePath : std::string(); }

bool Carries(const Hero& hero, int cardId) {
  auto cards = hero.CopyCards();
  return std::any_of(cards.begin(), cards.end(), [cardId](const Card* c) { return c->ConfigId() == cardId; });
}

}  // namespace

void PageGameShop::OnInit() {
  ShopPage::OnInit();
  widgets::Bound b(GetNode());
  listNode = b.Node("listNode");
  AdsNode = b.Node("AdsNode");
  goldIcon = b.Get<eng::Image>("goldIcon");
  reviveIcon = b.Get<eng::Image>("reviveIcon");
  skillSlot = b.Get<eng::Image>("skillSlot");
  reviveText = b.Get<eng::Text>("reviveText");
  adsDesc = b.Get<eng::Text>("adsDesc");
  input = b.Node("input");
  b.Button("btn_ads", [this] { ShowAds(); });
  b.Button("btn_refresh", [this] { OnRefresh(); });
  b.Button("btn_close", [this] { Close(); });
  widgets::Show(input, false);
  widgets::SetText(adsDesc, LanguageTable::GetText(kGateText));
  RunView::SetGameShopPage(this);
}

void PageGameShop::OnDestroy() { RunView::SetGameShopPage(nullptr); }

void PageGameShop::OnOpen() {
  ShopPage::OnOpen();
  AudioManager::PlayEffect(UiTools::UI_Shop);
  RunManager* run = RunManager::current();
  widgets::SetText(reviveText, std::to_string(PlayerProfile::GetInstance().GetReviveCoin()));
  // With no run there is no purchase to remember, so the wares are shown.
  if (run && run->shopBought)
    ShowGate();
  else
    ShowWares();
}

// ---------------------------------------------------------------- the gate

void PageGameShop::ShowGate() {
  // Forgets the drawn list, so the ShowWares call in Unlock has to draw again instead of bringing
  // back the wares already bought from.
  hasInitList = false;
  widgets::Show(listNode, false);
  widgets::Show(AdsNode, true);
}

void PageGameShop::Unlock() {
  if (RunManager* run = RunManager::current()) run->shopBought = false;
  ShowWares();
}

void PageGameShop::ShowAds() {
  if (!AdsManager::IsLoaded(AdKind::rewardVideo)) {
    UiTools::ShowFlyTips(LanguageTable::GetText(kAdvertNotReadyText));
    return;
  }
  // The page may be gone by the time the advert reports back, so the callbacks carry a reference
  // that can expire and test it before touching the page.
  eng::NodeRef alive = GetNode().Ref();
  int runSerial = RunManager::current() ? RunManager::current()->Serial() : 0;
  AdsManager::Show(AdKind::rewardVideo, [this, alive, runSerial](AdKind kind,
                                                                 const std::optional<std::string>& rewardType, double) {
    // A report without a reward type leaves the gate shut.
    if (kind != AdKind::rewardVideo || !rewardType) return;
    TimerUtil::SetTimeOut(0.1f, [this, alive, runSerial](float) {
      // Only for the run whose shop the advert was watched in.
      RunManager* run = RunManager::current();
      if (!alive.expired() && run && run->Serial() == runSerial) Unlock();
    });
  });
}

void PageGameShop::OnRefresh() {
  RunManager* run = RunManager::current();
  // Exactly 30 gold is enough and leaves 0; with 29 the player gets the tip and Refuse also closes
  // the page.
  if (!run || run->GetGold() < kRefreshPrice) {
    Refuse(kNotEnoughGoldText);
    return;
  }
  // Paid before Unlock, because ShowWares calls ShowGold and that should run on the reduced
  // amount.
  run->SetGold(run->GetGold() - kRefreshPrice);
  Unlock();
  AnalyticsManager::LogEvent("RefreshGameShop");
}

// ---------------------------------------------------------------- the wares

bool PageGameShop::IsStale() const {
  RunManager* run = RunManager::current();
  // Only the last place is tested, as the slot ware is looked for nowhere else.
  bool slotOffered = wares[kShopWareCount - 1].id == kSlotWareId;
  return slotOffered && run && run->hero && run->hero->slotCount >= Hero::MaxSlotCount;
}

void PageGameShop::ShowWares() {
  widgets::Show(listNode, true);
  widgets::Show(AdsNode, false);
  ShowGold();
  if (!hasInitList || IsStale()) FillWares();
  RefreshSelection();
}

void PageGameShop::FillWares() {
  // The old selection was an index into the previous wares and means nothing for the new ones.
  selectedWare = -1;
  RunManager* run = RunManager::current();
  Hero* hero = run ? run->hero : nullptr;
  std::vector<ShopRow> skills;
  for (const ShopRow& row : ShopTable::GetSkillGoods())
    if (!hero || !Carries(*hero, row.id)) skills.push_back(row);
  // Without a hero the slots count as all open.
  bool allOpen = !hero || hero->slotCount >= Hero::MaxSlotCount;
  // The price follows the number of slots bought, not the number open: after two purchases the row
  // for 2 is read.
  int slotPrice = SlotpriceTable::GetById(hero ? hero->slotsBought : 0).gold;
  wares = ChooseGameShopWares(ShopTable::GetPropGoods(), std::move(skills), allOpen, slotPrice);
  for (int i = 0; i < kShopWareCount; ++i) {
    const ShopRow& ware = wares[static_cast<size_t>(i)];
    // The slot ware has no row in SkillTable, so its picture comes from the page; id 0 gets an
    // empty icon and skips the lookup.
    std::string icon = ware.id == kSlotWareId ? SpriteOf(skillSlot) : ware.id ? SkillTable::GetById(ware.id).icon : "";
    ShowWare(i, icon, ware.price, SpriteOf(goldIcon));
  }
  hasInitList = true;
}

std::string PageGameShop::WareDesc(int index) const {
  int id = wares[static_cast<size_t>(index)].id;
  return LanguageTable::GetText(id == kSlotWareId ? kSlotText : SkillTable::GetById(id).desc);
}

// ---------------------------------------------------------------- buying

void PageGameShop::Refuse(int textId) {
  UiTools::ShowFlyTips(LanguageTable::GetText(textId));
  Close(true);
}

// Returns true only once the ware is paid for and handed over.
bool PageGameShop::Buy(int index) {
  RunManager* run = RunManager::current();
  if (!run || !run->hero) return false;
  if (IsStale()) {
    // Every slot opened since the wares were drawn: the shop offers new ones instead.
    FillWares();
    RefreshSelection();
    return false;
  }
  const ShopRow& ware = wares[static_cast<size_t>(index)];
  bool bought = ware.id == kSlotWareId ? BuySlot(ware.price) : BuyCard(index);
  if (!bought) return false;
  run->shopBought = true;
  Close(true);
  return true;
}

bool PageGameShop::BuySlot(int price) {
  // Dereferenced unchecked: Buy has already made sure of both the run and its hero.
  RunManager& run = *RunManager::current();
  if (run.GetGold() < price) {
    Refuse(kNotEnoughGoldText);
    return false;
  }
  Hero& hero = *run.hero;
  ++hero.slotCount;
  ++hero.slotsBought;
  run.SetGold(run.GetGold() - price);
  // slotCount is already raised, so the new slot has index slotCount - 1: going from 3 to 4 slots
  // lights index 3.
  EffectPool::PlayAt(kSlotUnlockEffect, RunView::Game().GetSkillSlotPos(hero.slotCount - 1), true);
  return true;
}

bool PageGameShop::BuyCard(int index) {
  RunManager& run = *RunManager::current();
  const ShopRow& ware = wares[static_cast<size_t>(index)];
  Room& room = RunManager::GetRoom();
  Cell* cell = room.NearestOpenCell(room.FindCardCell(UiTools::kShopCard), CellFilter::eNone, TargetSide::enemy);
  // Both refusals come before any gold is taken, and a full board is reported ahead of a lack of
  // gold.
  if (!cell) {
    Refuse(kNoCellText);
    return false;
  }
  if (run.GetGold() < ware.price) {
    Refuse(kNotEnoughGoldText);
    return false;
  }
  run.SetGold(run.GetGold() - ware.price);
  room.PutCard(cell->pos, CardFactory::Get(ware.id));
  if (Card* card = cell->HeldCard()) room.AddRoomCard(card);
  // The card lies in the room from here on, but stays hidden until its flying picture arrives and
  // the callback reveals it.
  cell->SetContentHidden(true);
  FlyWare(index, SkillTable::GetById(ware.id).icon, cell->GetWorldPos(),
          run.Guard([cell] { cell->SetContentHidden(false); }));
  AudioManager::PlayEffect(UiTools::UI_GoldRose);
  return true;
}

}  // namespace dungeon
