// The in-run shop, the chapter trader and the chapter selection: the choice of wares (without pages),
// then each page on the real scene.
#include <algorithm>
#include <set>

#include "run/card.h"
#include "data/language_table.h"
#include "run/chapter_run.h"
#include "ui/menus/page_chapter_select.h"
#include "ui/menus/page_chapter_shop.h"
#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_game_shop.h"
#include "ui/run/view_cell.h"
#include "loop_fixture.h"
#include "support/fake_services.h"

namespace dungeon {
namespace {

// Builds a pool of rows with consecutive ids and rising prices: Goods(20001, 3) gives 20001, 20002
// and 20003 at 10, 11 and 12, and a count of 0 gives an empty pool. The tests below tell props
// (30000 and up) from skills (20000 to 29999) by id, so the first id decides what the rows count
// as.
std::vector<ShopRow> Goods(int firstId, int count) {
  std::vector<ShopRow> rows;
  for (int i = 0; i < count; ++i) rows.push_back({firstId + i, 10 + i});
  return rows;
}

// Each case is drawn five times, because the mix has to hold for whatever selection a call happens
// to return.
TEST(ShopWaresTest, TheMixOfWaresFollowsTheSkillsLeftAndTheClosedSlots) {
  struct Case {
    bool allOpen;
    int skills;
    int wantProps, wantSkills;
  };
  // In the order of the fields: all slots open, skills in the pool, props wanted, skills wanted.
  // The wanted numbers add up to 6 with all slots open and to 5 otherwise, as the slot ware then
  // takes a place. Skills are capped at 3 or 2, and props fill what they leave: one skill gives 5
  // + 1 with all slots open and 4 + 1 with one closed.
  const Case cases[] = {
      {true, 1, 5, 1}, {true, 3, 3, 3}, {true, 7, 3, 3}, {true, 0, 6, 0},
      {false, 2, 3, 2}, {false, 5, 3, 2}, {false, 1, 4, 1}, {false, 0, 5, 0},
  };
  for (const Case& c : cases) {
    for (int draw = 0; draw < 5; ++draw) {
      auto wares = ChooseGameShopWares(Goods(30001, 8), Goods(20001, c.skills), c.allOpen, 77);
      std::set<int> ids;
      int props = 0, skills = 0;
      for (size_t i = 0; i < wares.size(); ++i) {
        int id = wares[i].id;
        ids.insert(id);
        if (id >= 30000) {
          ++props;
          EXPECT_EQ(skills, 0) << "props come first";
        }
        if (id >= 20000 && id < 30000) ++skills;
      }
      EXPECT_EQ(props, c.wantProps) << c.allOpen << " " << c.skills;
      EXPECT_EQ(skills, c.wantSkills) << c.allOpen << " " << c.skills;
      EXPECT_EQ(ids.size(), wares.size()) << "no ware twice";
      // Comparing the two booleans checks both directions: the slot ware stands in the last place
      // when a slot is closed and is absent from it when none is. Its price is the last argument
      // of the call, passed through unchanged.
      EXPECT_EQ(wares[5].id == kSlotWareId, !c.allOpen);
      if (!c.allOpen) {
        EXPECT_EQ(wares[5].price, 77);
      }
    }
  }
  // A prop pool too small for its places leaves the rest empty.
  auto few = ChooseGameShopWares(Goods(30001, 2), {}, true, 0);
  // Two props and no skills for six places leave 6 - 2 = 4 rows with id 0. An empty place stays in
  // the list as such a row, so an index still means the same place.
  EXPECT_EQ(std::count_if(few.begin(), few.end(), [](const ShopRow& r) { return r.id == 0; }), 4);
}

TEST(ShopWaresTest, ATraderKeepsSixRowsChosenAtRandomAndFewerAsTheyAre) {
  std::vector<RewardEventRow> rows(9);
  for (int i = 0; i < 9; ++i) rows[static_cast<size_t>(i)].id = i + 1;
  std::set<std::vector<int>> seen;
  for (int draw = 0; draw < 10; ++draw) {
    std::vector<int> ids;
    for (const auto& row : ChooseChapterShopWares(rows)) ids.push_back(row.id);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "the table's order is kept";
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 6u);
    // Collects the distinct selections. Six out of nine rows can be chosen in 84 ways, so ten even
    // draws that all agree are practically impossible.
    seen.insert(ids);
  }
  EXPECT_GT(seen.size(), 1u) << "each visit chooses again";
  rows.resize(4);
  // A pool of four comes back as four rows. Unlike the in-run shop's list, this one is not padded
  // with empty rows.
  EXPECT_EQ(ChooseChapterShopWares(rows).size(), 4u);
}

// ---------------------------------------------------------------- the in-run shop

class GameShopTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    adsBackend = &ads;  // in place of the house adverts once the game is built
  }
  // A run in an empty room whose opened cells are a row from (1, 3) to (5, 3), the shop at (1, 3).
  void StartInARoomWithTheShop() {
    // An ASSERT inside a helper returns from that helper alone; the wrapper makes its fatal
    // failure stop the caller too. The tests wrap their calls of this method for the same reason.
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
    Room& room = RunManager::GetRoom();
    // The dealt room is cleared first, so that what lies near the shop is what the test puts
    // there. A bought card's landing cell can then be foretold: (2, 3), right beside the shop.
    room.ClearCells();
    room.dealPending = false;
    for (int x = 1; x <= 5; ++x) room.GetCell(x, 3)->SetOpen(true);
    room.PutCard(GridPos{1, 3}, CardFactory::Get(UiTools::kShopCard));
    Step();
  }
  PageGameShop* Shop() { return dynamic_cast<PageGameShop*>(TheApp().pageGameShop); }
  // Opens the shop and lets a frame pass, as the player's touch comes later.
  void OpenShop() {
    Shop()->Open();
    Step();
  }
  // The first prop ware, or -1.
  int FirstProp() {
    // The index found here also serves for the page's buttons and highlights, which run parallel
    // to its wares. Empty places have id 0 and are passed over.
    const auto& w = Shop()->wares;
    auto it = std::find_if(w.begin(), w.end(), [](const ShopRow& r) { return r.id >= 30000; });
    return it == w.end() ? -1 : static_cast<int>(it - w.begin());
  }
  // Stands for the advert service. A test decides itself when a load finishes and whether the
  // advert is watched or skipped, so no real advert or waiting time is involved.
  fake::AdsBackend ads;
};

// Follows one run through the shop's two states. While shopBought is false the page shows the list
// of wares; a purchase sets it, and the next opening shows the gate until 30 gold clears it again.
TEST_F(GameShopTest, ABoughtCardLiesDownNextToTheShopAndTheShopShutsBehindItsGate) {
  ASSERT_NO_FATAL_FAILURE(StartInARoomWithTheShop());
  Run()->SetGold(500);
  // A tap on the shop opens it.
  Tap(PageScene::Instance()->GetViewCell(RunManager::GetRoom().GetCell(1, 3)));
  ASSERT_TRUE(StepUntil([&] { return Shop()->IsOpen(); }, 2));
  Step();
  EXPECT_TRUE(Shop()->listNode->ActiveSelf());
  EXPECT_FALSE(Shop()->AdsNode->ActiveSelf());
  EXPECT_EQ(Shop()->goldText->text, "500");
  EXPECT_EQ(Shop()->desc->text, LanguageTable::GetText(ShopPage::kChooseText));
  // A copy, not a reference: the offer is compared with the page's wares after a reopening and is
  // still needed for price and id once the card is bought.
  auto wares = Shop()->wares;
  EXPECT_EQ(wares[5].id, kSlotWareId) << "the hero still has closed slots";
  EXPECT_EQ(wares[5].price, SlotpriceTable::GetById(0).gold);
  for (size_t i = 0; i < wares.size(); ++i) EXPECT_TRUE(Shop()->buttons[i]->GetNode().ActiveSelf());
  Screenshot("shop_01_wares.png");

  // Closing without buying and opening again keeps the wares.
  Shop()->Close(true);
  OpenShop();
  for (size_t i = 0; i < wares.size(); ++i) EXPECT_EQ(Shop()->wares[i].id, wares[i].id);

  // Tips are counted against the number before the tap, so earlier tips do not disturb the check.
  int tips = UiTools::FlyTipsCount();
  Tap(Shop()->GetNode().Find("frame/listNode/btn_buy"));
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1) << "nothing selected";
  EXPECT_TRUE(Shop()->IsOpen());

  int ware = FirstProp();
  ASSERT_GE(ware, 0);
  Tap(Shop()->buttons[static_cast<size_t>(ware)]);
  EXPECT_TRUE(Shop()->wareHighlights[static_cast<size_t>(ware)]->GetNode().ActiveSelf());
  EXPECT_EQ(Shop()->desc->text, LanguageTable::GetText(SkillTable::GetById(wares[static_cast<size_t>(ware)].id).desc));
  Screenshot("shop_02_selected.png");
  Tap(Shop()->GetNode().Find("frame/listNode/btn_buy"));
  Cell* cell = RunManager::GetRoom().GetCell(2, 3);
  ASSERT_NE(cell->HeldCard(), nullptr) << "the free opened cell nearest to the shop";
  EXPECT_EQ(cell->HeldCard()->ConfigId(), wares[static_cast<size_t>(ware)].id);
  // The run's state is ahead of the picture: card, gold and shopBought are settled at the
  // purchase, while the cell hides its content until the flying icon arrives.
  EXPECT_TRUE(cell->IsContentHidden()) << "until its icon lands";
  EXPECT_EQ(Run()->GetGold(), 500 - wares[static_cast<size_t>(ware)].price);
  EXPECT_TRUE(Run()->shopBought);
  EXPECT_FALSE(Shop()->IsOpen());
  ASSERT_TRUE(StepUntil([&] { return !cell->IsContentHidden(); }, 3));

  // Shut: 29 gold cannot pay, the shop closes and keeps the gold.
  OpenShop();
  EXPECT_FALSE(Shop()->listNode->ActiveSelf());
  EXPECT_TRUE(Shop()->AdsNode->ActiveSelf());
  Screenshot("shop_03_gate.png");
  // One gold below the gate's price of 30, to pin the boundary from both sides: 29 stays 29 and
  // closes the page, 30 becomes 0 and brings the list back on the open page.
  Run()->SetGold(29);
  Shop()->OnRefresh();
  EXPECT_EQ(Run()->GetGold(), 29);
  EXPECT_FALSE(Shop()->IsOpen());
  // 30 gold opens it with new wares.
  Run()->SetGold(30);
  OpenShop();
  Shop()->OnRefresh();
  EXPECT_EQ(Run()->GetGold(), 0);
  EXPECT_FALSE(Run()->shopBought);
  EXPECT_TRUE(Shop()->listNode->ActiveSelf());
  EXPECT_TRUE(Shop()->hasInitList);
  EXPECT_EQ(Shop()->goldText->text, "0");
}

// A refused purchase closes this shop, so it is opened again before each further attempt. This
// differs from buying with nothing selected, where the page stays open.
TEST_F(GameShopTest, RefusedPurchasesCloseTheShopAndTakeNoGoldAndTheSlotWareOpensASlot) {
  ASSERT_NO_FATAL_FAILURE(StartInARoomWithTheShop());
  dungeon::Hero& hero = *Run()->hero;
  // Every opened cell near the shop taken.
  for (int x = 2; x <= 5; ++x) RunManager::GetRoom().PutCard(GridPos{x, 3}, CardFactory::Get(30001));
  Run()->SetGold(500);
  OpenShop();
  Shop()->OnSelected(FirstProp());
  int tips = UiTools::FlyTipsCount();
  Shop()->OnBuy();
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1);
  EXPECT_FALSE(Shop()->IsOpen());
  EXPECT_EQ(Run()->GetGold(), 500);
  EXPECT_FALSE(Run()->shopBought);

  // Too little gold for the slot.
  int price = SlotpriceTable::GetById(0).gold;
  ASSERT_GT(price, 0);
  Run()->SetGold(price - 1);
  OpenShop();
  Shop()->OnSelected(5);
  EXPECT_EQ(Shop()->desc->text, LanguageTable::GetText(PageGameShop::kSlotText));
  Shop()->OnBuy();
  EXPECT_FALSE(Shop()->IsOpen());
  EXPECT_EQ(Run()->GetGold(), price - 1);

  int slots = hero.slotCount;
  Run()->SetGold(price);
  OpenShop();
  Shop()->OnSelected(5);
  Shop()->OnBuy();
  EXPECT_EQ(hero.slotCount, slots + 1);
  EXPECT_EQ(hero.slotsBought, 1);
  EXPECT_EQ(Run()->GetGold(), 0);
  EXPECT_TRUE(Run()->shopBought);

  // Wares drawn while a slot was closed: once every slot is open the slot ware is not sold again.
  Run()->shopBought = false;
  Shop()->ClearList();
  OpenShop();
  ASSERT_EQ(Shop()->wares[5].id, kSlotWareId);
  Shop()->Close(true);
  // The slots are all opened while the drawn wares are kept. Reopening normally keeps an offer, so
  // the page has to look at the slot ware again on opening, or it would sell a slot beyond the
  // maximum.
  hero.slotCount = dungeon::Hero::MaxSlotCount;
  OpenShop();
  EXPECT_NE(Shop()->wares[5].id, kSlotWareId);
}

TEST_F(GameShopTest, OnlyAWatchedAdvertOpensTheGate) {
  ASSERT_NO_FATAL_FAILURE(StartInARoomWithTheShop());
  // Sets the gate up directly, without a purchase. No advert has finished loading at this point,
  // so the first tap on the button can only produce a tip.
  Run()->shopBought = true;
  OpenShop();
  int tips = UiTools::FlyTipsCount();
  Tap(Shop()->GetNode().Find("frame/AdsNode/btn_ads"));
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1) << "no advert ready";
  EXPECT_TRUE(Shop()->AdsNode->ActiveSelf());

  ads.FinishLoad();
  Step(2);
  Shop()->ShowAds();
  ads.Skip();
  // The reward of a watched advert may take some frames to arrive. Waiting half a second here
  // shows that the skipped one pays nothing at all, not merely that it pays late.
  StepSeconds(0.5f);
  EXPECT_TRUE(Run()->shopBought) << "a skipped advert pays nothing";
  EXPECT_TRUE(Shop()->AdsNode->ActiveSelf());

  ads.FinishLoad();
  Step(2);
  Shop()->ShowAds();
  ads.Watch();
  // The fake reports the watched advert, but the gate may open some frames later, so the test
  // steps until the flag clears.
  ASSERT_TRUE(StepUntil([&] { return !Run()->shopBought; }, 2));
  EXPECT_TRUE(Shop()->listNode->ActiveSelf());
}

// ---------------------------------------------------------------- the chapter trader

class ChapterShopTest : public GameSceneTest {
 protected:
  // A chapter run of hero 1001 whose reward table sells nine gold rewards (ids 1..9, price 10 * id)
  // and a crit of 55 per mille (id 10, price 5); one row is not for sale.
  void StartChapter() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    // The story type is set before the story starts, because it decides which kind of run is
    // created; the assertion below confirms that it is a chapter run.
    TheApp().storyType = StoryType::chapter;
    TheApp().StartNewStory(1001, 0);
    chapter = RunManager::CurrentChapterRun();
    ASSERT_NE(chapter, nullptr);
    std::string xml = "<root>";
    auto row = [](int id, int price, int type, int val) {
      return "<row Id=\"" + std::to_string(id) + "\" _Name=\"480001\" _Desc=\"480501\"" +
             " _Icon=\"Icon/Reward/coins.svg\" _Species=\"1\" _Price=\"" + std::to_string(price) + "\" _Type=\"" +
             std::to_string(type) + "\" _Val=\"" + std::to_string(val) + "\"/>";
    };
    // Price and value both follow from the id, so a drawn ware can be checked by arithmetic: row 3
    // costs 30 and grants 300 gold. Row 11 has price 0, which keeps it out of the offer.
    for (int id = 1; id <= 9; ++id) xml += row(id, 10 * id, 1, 100 * id);
    xml += row(10, 5, 11, 55) + row(11, 0, 1, 1000);
    ASSERT_TRUE(RewardEventTable::LoadText(xml + "</root>"));
  }
  PageChapterShop* Trader() { return dynamic_cast<PageChapterShop*>(TheApp().pageChapterShop); }
  void OpenTrader() {
    Trader()->ShowShopList();
    Step();
  }
  ChapterRunManager* chapter = nullptr;
};

// Covers both refusals, which leave this trader open, and then one purchase in its two stages:
// gold is taken and the page closed at once, while the reward and the step to the next level
// follow when the icon lands.
TEST_F(ChapterShopTest, OneRewardIsBoughtGrantedOnLandingAndTheNodeFinishes) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  OpenTrader();
  ASSERT_TRUE(Trader()->IsOpen());
  ASSERT_EQ(Trader()->wares.size(), 6u);
  for (const auto& w : Trader()->wares) EXPECT_NE(w.id, 11) << "not for sale";
  EXPECT_EQ(Trader()->warePrices[0]->text, std::to_string(Trader()->wares[0].price));
  Screenshot("shop_04_trader.png");

  int tips = UiTools::FlyTipsCount();
  Trader()->OnBuy();
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 1) << "nothing selected";
  chapter->SetGold(0);
  Trader()->OnSelected(0);
  Trader()->OnBuy();
  EXPECT_EQ(UiTools::FlyTipsCount(), tips + 2) << "not enough gold";
  EXPECT_TRUE(Trader()->IsOpen());

  const RewardEventRow ware = Trader()->wares[1];
  // One gold more than the price, so that exactly 1 is left and a second charge or a second grant
  // would show in the sum.
  chapter->SetGold(ware.price + 1);
  int level = chapter->curLevel;
  Trader()->OnSelected(1);
  EXPECT_EQ(Trader()->desc->text, LanguageTable::GetText(ware.name) + RewardEventTable::GetValueText(ware));
  Tap(Trader()->GetNode().Find("frame/list/btn_buy"));
  EXPECT_EQ(chapter->GetGold(), 1) << "paid at once";
  EXPECT_FALSE(Trader()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level) << "the node finishes when the reward lands";
  // A second buy while the reward is still on its way must change nothing. With row 3 the gold
  // goes from 31 to 1 and ends at 1 + 300 = 301, and the level rises by one.
  Trader()->OnBuy();
  ASSERT_TRUE(StepUntil([&] { return chapter->curLevel == level + 1; }, 3));
  int granted = ware.rewardKind == RewardKind::gold ? ware.val.start : 0;
  EXPECT_EQ(chapter->GetGold(), 1 + granted) << "one purchase, granted once";
}

TEST_F(ChapterShopTest, ADialogueLeadsToTheTraderWhoseLeavingAsksFirstAndACritReadsInPercent) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  // For sale only a crit of 55 per mille; row 20 is the way to the trader.
  ASSERT_TRUE(RewardEventTable::LoadText(
      "<root><row Id=\"10\" _Name=\"480001\" _Desc=\"480501\" _Icon=\"Icon/Reward/coins.svg\" _Species=\"1\""
      " _Price=\"5\" _Type=\"11\" _Val=\"55\"/>"
      "<row Id=\"20\" _Name=\"480001\" _Desc=\"480501\" _Icon=\"Icon/Reward/coins.svg\" _Species=\"1\""
      " _Price=\"0\" _Type=\"17\" _Val=\"0\"/></root>"));
  // The row carries the running chapter's id so that the dialogue can come up in it. Choices and
  // gifts are matched by position: in "20|0" the first choice gets reward row 20 and the second
  // gets none.
  ASSERT_TRUE(DialogueEventTable::LoadText(
      "<root><row Id=\"901\" _Chapter=\"" + std::to_string(chapter->chapterRow.id) +
      "\" _Name=\"490050\" _Desc=\"490051\" _Choice=\"490052|490053\" _ChoiceDesc=\"495050|495051\""
      " _ChoiceGift=\"20|0\"/></root>"));
  auto* dialog = dynamic_cast<PageDialog*>(TheApp().pageDialog);
  dialog->Show();
  Step();
  Tap(dialog->choiceList->Child(0));
  Tap(dialog->btn_ok);
  ASSERT_TRUE(Trader()->IsOpen());
  ASSERT_EQ(Trader()->wares.size(), 1u);
  EXPECT_TRUE(Trader()->buttons[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(Trader()->buttons[1]->GetNode().ActiveSelf()) << "no ware, no button";
  Trader()->OnSelected(0);
  // The value 55 is per mille, so 5.5 percent, and the text drops the fraction to read 5.
  EXPECT_EQ(Trader()->desc->text, LanguageTable::GetText(480001) + "+5%");

  int level = chapter->curLevel;
  Tap(Trader()->GetNode().Find("frame/btn_close"));
  PageMsgBox* box = PageMsgBox::Shared();
  ASSERT_TRUE(box && box->IsOpen());
  EXPECT_EQ(box->msgContent->text, LanguageTable::GetText(PageChapterShop::kLeaveText));
  EXPECT_TRUE(Trader()->IsOpen());
  // Confirming does two things at once: it closes the trader and finishes the node, so the level
  // rises although nothing was bought.
  box->OnOK();
  EXPECT_FALSE(Trader()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level + 1);
}

// ---------------------------------------------------------------- the chapter selection

class ChapterSelectTest : public GameSceneTest {
 protected:
  PageChapterSelect* Select() { return dynamic_cast<PageChapterSelect*>(TheApp().pageChapterSelect); }
  void OpenFor(int heroId) {
    // The hero is set before the page opens, since which chapters are open and which one is marked
    // as saved depend on the hero.
    Select()->SetSelectHero(heroId);
    Select()->Open();
    Step();
  }
};

TEST_F(ChapterSelectTest, OpenedChaptersStartTheSavedOneContinuesAndOthersAskFirst) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  // Chapters count from 0, so level 1 opens the buttons 0 and 1 and leaves the third one locked.
  // The labels count from 1: button 1 reads "chapter - 2".
  Profile().RaiseChapterLevel(1001, 1);
  // The hero page of a chapter story leads to the selected hero's chapters.
  TheApp().storyType = StoryType::chapter;
  Hero()->Open();
  Step();
  Tap(Hero()->btn_chapters);
  ASSERT_TRUE(Select()->IsOpen());
  EXPECT_FALSE(Hero()->IsOpen());
  EXPECT_EQ(Select()->chapterHeroId, 1001);
  // A reference to the page's own list, which stays in use below after the page has been closed
  // and opened for another hero.
  auto& buttons = Select()->chapterButtons;
  ASSERT_EQ(buttons.size(), 3u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->interactable, i <= 1) << i;
    EXPECT_EQ(buttons[i]->GetNode().Child(0)->GetComponent<eng::Text>()->text, "chapter - " + std::to_string(i + 1));
  }
  Screenshot("shop_05_chapters.png");

  // Without a saved story chapter 2 starts at once.
  Tap(buttons[1]);
  ASSERT_NE(RunManager::CurrentChapterRun(), nullptr);
  EXPECT_EQ(RunManager::CurrentChapterRun()->chapter, 1);
  EXPECT_EQ(TheApp().storyType, StoryType::chapter);
  EXPECT_FALSE(Select()->IsOpen());
  // The odd amount marks this story before it is saved. Finding 123 gold later proves that the
  // save was continued and not a new run of the same chapter started.
  Run()->SetGold(123);
  RunManager::CurrentChapterRun()->SaveRun();

  // The saved chapter is marked and continues the story.
  OpenFor(1001);
  EXPECT_EQ(buttons[1]->normalColor, PageChapterSelect::kSavedTint);
  EXPECT_EQ(buttons[0]->normalColor, eng::Color::White());
  Select()->OnChapter(1);
  ASSERT_NE(RunManager::CurrentChapterRun(), nullptr);
  EXPECT_EQ(RunManager::CurrentChapterRun()->chapter, 1);
  EXPECT_EQ(Run()->GetGold(), 123);
  EXPECT_FALSE(Select()->IsOpen());
  // The serial tells one run from another. It must be unchanged while the question is open and
  // differ once OK has replaced the run.
  int serial = Run()->Serial();

  // Another chapter asks first and waits for the answer.
  OpenFor(1001);
  Select()->OnChapter(0);
  PageMsgBox* box = PageMsgBox::Shared();
  ASSERT_TRUE(box && box->IsOpen());
  EXPECT_EQ(box->msgContent->text, LanguageTable::GetText(PageChapterSelect::kStartOverText));
  EXPECT_TRUE(Select()->IsOpen());
  EXPECT_EQ(Run()->Serial(), serial);
  box->OnOK();
  EXPECT_NE(Run()->Serial(), serial);
  EXPECT_EQ(RunManager::CurrentChapterRun()->chapter, 0);
  EXPECT_FALSE(Select()->IsOpen());

  // Another hero's saved story is not continued: the same chapter asks first.
  RunManager::CurrentChapterRun()->SaveRun();
  Profile().RaiseChapterLevel(1002, 1);
  OpenFor(1002);
  EXPECT_EQ(buttons[0]->normalColor, eng::Color::White());
  Select()->OnChapter(0);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_TRUE(Select()->IsOpen());
}

}  // namespace
}  // namespace dungeon
