/*
 * Sells one reward for the run's gold and finishes the trader's node on the way out. Buy takes the
 * gold, marks the run in landingRun_ and closes the page while the reward still flies; OnClose
 * sees the mark and leaves the node alone, and the landing callback grants the reward and calls
 * Leave. Closing without a purchase calls Leave from OnClose instead. So the mark must be set
 * before the page closes, or the node would finish before the reward is granted.
 */
#include "ui/menus/page_chapter_shop.h"

#include "data/language_table.h"
#include "run/chapter_run.h"
#include "run/hero.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// Where the hero's head is on the story map; none when the map has no head picture.
const eng::Node* MapHead() {
  App* app = App::Instance();
  auto* map = app ? dynamic_cast<Page*>(app->pageStoryMap) : nullptr;
  return map ? widgets::Bound(map->GetNode()).Node("playHeadIcon") : nullptr;
}

}  // namespace

void PageChapterShop::ShowShopList() { Open(); }

void PageChapterShop::OnInit() {
  ShopPage::OnInit();
  widgets::Bound(GetNode()).Button("btn_close", [this] { OnBtnClose(); });
}

void PageChapterShop::OnOpen() {
  ShopPage::OnOpen();
  AudioManager::PlayEffect(UiTools::UI_Shop);
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  // The run's serial, not a plain flag, is compared, so a mark left by an earlier run does not
  // shut the trader of a new one.
  if (!run || (landingRun_ != 0 && landingRun_ == run->Serial())) {
    // No trader outside a chapter, and none again while the last purchase is still on its way.
    Close(true);
    return;
  }
  std::vector<RewardEventRow> rows = RewardEventTable::GetPriced();
  // Rewards for skills already owned leave the pool before the choice, so they take no place among
  // the wares.
  run->RemoveOwnedSkillRewards(rows);
  wares = ChooseChapterShopWares(std::move(rows));
  // Runs over the fixed number of places, not the wares: with four wares the places after them get
  // an empty icon and price 0, which clears what an earlier visit showed.
  for (int i = 0; i < kShopWareCount; ++i) {
    bool shown = i < static_cast<int>(wares.size());
    const RewardEventRow* row = shown ? &wares[static_cast<size_t>(i)] : nullptr;
    ShowWare(i, row ? row->icon : "", row ? row->price : 0, "");
  }
  RefreshSelection();
}

void PageChapterShop::OnClose() {
  Page::OnClose();
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (run && landingRun_ != run->Serial()) Leave();
}

// A bought reward can kill the hero; then the death is played out in place of finishing the node.
void PageChapterShop::Leave() {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (!run) return;
  if (run->hero && run->hero->IsDead())
    run->hero->Die(nullptr);
  else
    run->FinishNode();
}

void PageChapterShop::OnBtnClose() {
  IMsgBox* box = UiTools::GetMsgBox();
  eng::NodeRef alive = GetNode().Ref();
  auto leave = [this, alive] {
    if (!alive.expired()) Close(true);
  };
  if (box)
    box->Show(LanguageTable::GetText(kLeaveText), leave);
  else
    leave();
}

std::string PageChapterShop::WareDesc(int index) const {
  const RewardEventRow& row = wares[static_cast<size_t>(index)];
  return LanguageTable::GetText(row.name) + RewardEventTable::GetValueText(row);
}

bool PageChapterShop::Buy(int index) {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (!run || index >= static_cast<int>(wares.size())) return false;
  // A copy, because the callback uses the row after the page has closed, and a later opening
  // replaces the wares.
  const RewardEventRow row = wares[static_cast<size_t>(index)];
  if (run->GetGold() < row.price) {
    UiTools::ShowFlyTips(LanguageTable::GetText(kNotEnoughGoldText));
    return false;
  }
  run->SetGold(run->GetGold() - row.price);
  // The reward is granted when it lands, and only then is the node finished (and the run saved).
  landingRun_ = run->Serial();
  const eng::Node* head = MapHead();
  Vec3 to = head ? EffectComponent::ToVec3(head->WorldPosition()) : EffectComponent::ToVec3(GetNode().WorldPosition());
  eng::NodeRef alive = GetNode().Ref();
  FlyWare(index, row.icon, to, run->Guard([this, alive, run, row] {
            // Only the mark belongs to the page. The reward is granted and the node finished even
            // when the page's node is gone.
            if (!alive.expired()) landingRun_ = 0;
            run->ApplyReward(row);
            Leave();
          }));
  Close(true);
  return true;
}

}  // namespace dungeon
