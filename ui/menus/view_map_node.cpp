/*
 * Ties each view on the map to a node of the running chapter through level and idx, looked up
 * afresh by Data at each use, so no node pointer is kept. Update reads that node's state every
 * frame and redraws the pictures from it. A press goes through OnClick, which marks the node as in
 * play in the run, then starts a battle or opens an event page. Where the page cannot be had,
 * SkipNode finishes the node so that the chapter does not stop there. Until Bind has found the
 * pictures, Update does nothing and no press arrives.
 */
#include "ui/menus/view_map_node.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/chapter_run.h"
#include "run/hero.h"
#include "shell/app.h"
#include "ui/menus/page_chapter_shop.h"
#include "ui/menus/page_story_map.h"
#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_reward_list.h"

namespace dungeon {

namespace {

// An event page of a node is over the map: the node stays as it is until that page is done.
bool EventPageOpen() {
  App* app = App::Instance();
  if (!app) return false;
  for (IPage* page : {app->pageRewardList, app->pageChapterShop, app->pageDialog})
    if (page && page->IsOpen()) return true;
  return false;
}

// A build without the node's event page lets the chapter go on past the node.
void SkipNode(ChapterRunManager& run, const char* page) {
  eng::LogWarning(std::string("Story map: no ") + page + ", the node is passed");
  run.FinishNode();
}

}  // namespace

// Each lookup depends on the one before: without the child "image" both pictures are null and no
// press is bound.
void MapNodeView::Bind() {
  eng::Node* child = GetNode().FindChild("image");
  image = child ? child->GetComponent<eng::Image>() : nullptr;
  eng::Node* picture = child ? child->FindChild("icon") : nullptr;
  icon = picture ? picture->GetComponent<eng::Image>() : nullptr;
  // A copy carries its template's handler: every view gets its own.
  if (auto* button = child ? child->GetComponent<eng::Button>() : nullptr) {
    // Clearing first also keeps a second Bind from adding a second handler, which would run
    // OnClick twice per press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClick(); });
  }
}

// The link lines are dropped, not remapped: they belong to the template's links, and the map page
// fills the list for the copy.
void MapNodeView::RemapNodes(const eng::NodeMap& map) {
  eng::Remap(image, map);
  eng::Remap(icon, map);
  connectIn.clear();
}

StoryNode* MapNodeView::Data() const {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  // The signs are checked before the casts below, since a negative index cast to size_t would
  // become a huge one.
  if (!run || level < 0 || level >= static_cast<int>(run->levels.size()) || idx < 0 ||
      idx >= ChapterRunManager::SlotsPerLevel)
    return nullptr;
  return run->levels[static_cast<size_t>(level)].nodes[static_cast<size_t>(idx)].get();
}

void MapNodeView::Update(float) {
  StoryNode* node = Data();
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (!node || !run || !image) return;
  bool skipped = run->IsMissed(*node);
  image->grey = skipped;
  if (icon) icon->grey = skipped;
  PageStoryMap* page = PageStoryMap::Instance();
  // Comparing the path first avoids setting the same sprite again every frame. A missed node keeps
  // the picture of its kind, in grey.
  if (!skipped && node->finished && page && icon && icon->spritePath != page->tex_finished) icon->SetSprite(page->tex_finished);
  // The size is worked out from baseSize each frame, so it never builds up: 130 becomes 195 while
  // the node can be entered and 130 again afterwards.
  eng::Vec2 size = run->CanEnter(*node) ? baseSize * kEnterScale : baseSize;
  image->GetNode().SetRectSize(size);
}

// Lasts until the next Update, which greys a missed node again and puts the finished picture on a
// played one.
void MapNodeView::SetPicture(const std::string& path) {
  if (icon) {
    icon->SetSprite(path);
    icon->grey = false;
  }
  if (image) image->grey = false;
}

void MapNodeView::RePos(bool scattered) {
  if (!image) return;
  eng::Vec2 at{};
  if (scattered) {
    auto& random = eng::CosmeticRandom();
    at = {static_cast<float>(random.Range(-kScatterX, kScatterX)), static_cast<float>(random.Range(-kScatterY, kScatterY))};
  }
  // Without scattering this is the zero offset, which also undoes an earlier scatter.
  image->GetNode().SetLocalPosition(at);
}

void MapNodeView::OnClick() {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  StoryNode* node = Data();
  // One node at a time: the one in play finishes before the map takes another press.
  if (!run || !node || !run->CanEnter(*node) || run->nodeInPlay || EventPageOpen()) return;
  // Both fields are set before the switch because an opener may finish the node within the call
  // through SkipNode. Set afterwards, they would mark a finished node as in play.
  run->selectedPos = node->pos;
  run->nodeInPlay = true;
  switch (node->type) {
    case StoryNodeType::battle:
      run->EnterBattle();
      return;
    case StoryNodeType::gift:
      OpenGiftNode(*run);
      break;
    case StoryNodeType::shop:
      OpenTraderNode(*run);
      break;
    case StoryNodeType::dialog:
      OpenDialogNode(*run);
      break;
    case StoryNodeType::fire:
      OpenFireNode(*run);
      break;
  }
  App* app = App::Instance();
  // The opener may have ended or replaced the run, so the pointer is compared with the current run
  // before anything is read through it. The battle case returns early and skips this check.
  if (app && RunManager::CurrentChapterRun() == run && run->hero && run->hero->IsDead()) app->OnHeroDie();
}

// ---------------------------------------------------------------- the event nodes

void MapNodeView::OpenGiftNode(ChapterRunManager& run) {
  App* app = App::Instance();
  // A missing app, an unset page and a page of another class all give null here and take the same
  // way out.
  auto* list = app ? dynamic_cast<PageRewardList*>(app->pageRewardList) : nullptr;
  if (!list) return SkipNode(run, "reward list");
  list->Show();
}

void MapNodeView::OpenTraderNode(ChapterRunManager& run) {
  App* app = App::Instance();
  auto* shop = app ? dynamic_cast<PageChapterShop*>(app->pageChapterShop) : nullptr;
  if (!shop) return SkipNode(run, "chapter shop");
  shop->ShowShopList();
}

void MapNodeView::OpenDialogNode(ChapterRunManager& run) {
  App* app = App::Instance();
  auto* dialog = app ? dynamic_cast<PageDialog*>(app->pageDialog) : nullptr;
  if (!dialog) return SkipNode(run, "dialogue page");
  dialog->Show();
}

// The first two torchValues are reward row ids, the third is a reward kind. With {11, 12, 3}, rows
// 11 and 12 are offered if they exist, plus one random row of kind 3. Fewer values simply give
// fewer rewards, down to an empty list.
std::vector<RewardEventRow> MapNodeView::FireRewards(const ChapterRunManager& run) {
  const std::vector<int>& values = run.chapterRow.torchValues;
  std::vector<RewardEventRow> offered;
  for (size_t i = 0; i < 2 && i < values.size(); ++i)
    if (const RewardEventRow& row = RewardEventTable::GetById(values[i]); row.id != 0) offered.push_back(row);
  if (values.size() < 3) return offered;
  // This is a local copy of the rows, so taking out the owned skills leaves the table as it was.
  std::vector<RewardEventRow> third = RewardEventTable::GetByType(static_cast<RewardKind>(values[2]));
  run.RemoveOwnedSkillRewards(third);
  // A kind with nothing the hero can take leaves the choice between the other two.
  if (!third.empty())
    offered.push_back(third[static_cast<size_t>(eng::GameRandom().Range(0, static_cast<int>(third.size())))]);
  return offered;
}

void MapNodeView::OpenFireNode(ChapterRunManager& run) {
  App* app = App::Instance();
  // The rewards are drawn before the page is checked, so the draw from GameRandom happens even
  // when the node is then skipped.
  std::vector<RewardEventRow> rewards = FireRewards(run);
  auto* list = app ? dynamic_cast<PageRewardList*>(app->pageRewardList) : nullptr;
  // An empty choice is passed over too, as the player would have nothing to pick.
  if (!list || rewards.empty()) return SkipNode(run, "campfire reward");
  list->Show(std::move(rewards), true);
}

}  // namespace dungeon
