/*
 * Draws a chapter's story map, saves and restores it, and plays its nodes. Reset makes the levels
 * one after another: CreateLevel fills slots with nodes, then LinkLevels joins them to the level
 * before. EnterBattle opens the room of the current level's event; when the room is left,
 * EnterNextRoom calls FinishNode, which marks the node at curLevel and selectedPos and either
 * moves curLevel on or ends the chapter. The levels own their nodes, while prevNodes and nextNodes
 * are plain pointers that hold until the next Reset clears the levels.
 */
#include "run/chapter_run.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "run/card_factory.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/stat_counters.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

constexpr int kChapterClearedText = 70158;

// A weight the list is too short for counts as 0, so a short table row is no error.
int Weight(const std::vector<int>& weights, std::size_t i) { return i < weights.size() ? weights[i] : 0; }

// Takes the page as a pointer to a member of App and does nothing without an app or without that
// page, so the run's steps also go through when no interface exists.
void OpenPage(IPage* App::*page, bool open) {
  App* app = App::Instance();
  IPage* p = app ? app->*page : nullptr;
  if (!p) return;
  if (open)
    p->Open();
  else
    p->Close(false);
}

// The message box with the text; done runs once it goes away, confirmed or closed (at once without a box).
void ShowBox(const std::string& text, SimpleCallback done) {
  if (IMsgBox* box = UiTools::GetMsgBox())
    box->ShowNotice(text, std::move(done));
  else
    done();
}

}  // namespace

// ---------------------------------------------------------------- the map

bool ChapterRunManager::IsMiddleLevel(int level) const {
  // Levels count from 0, so the middle one is the rounded-up half less one: with 7 levels
  // ceil(3.5) = 4 gives level 3, and with 8 levels it is level 3 as well.
  return static_cast<int>(std::ceil(levelCount * 0.5)) == level + 1;
}

// The fixed levels are settled before any draw: first, middle and last are battles, the one before
// the last is a campfire. With three levels, level 1 is both the middle and the one before the
// last, and the battle wins because it is tested first.
StoryNodeType ChapterRunManager::DrawNodeType(int level) {
  if (level == 0 || IsMiddleLevel(level) || IsLastLevel(level)) return StoryNodeType::battle;
  if (levelCount == level + 2) return StoryNodeType::fire;
  int r = eng::GameRandom().Range(1, 1000);
  int bound = chapterRow.dialogueWeight;
  if (r < bound) return StoryNodeType::dialog;
  // The bound grows inside the conditions, so each test relies on the ones above having added
  // their weight. With a dialogue weight of 300 and a reward weight of 200, r = 350 fails the
  // first test and passes the second (below 500): a gift. What the weights leave of the thousand
  // is a battle.
  if (r < (bound += chapterRow.rewardWeight)) return StoryNodeType::gift;
  if (r < (bound += chapterRow.traderWeight)) return StoryNodeType::shop;
  if (r < (bound += chapterRow.torchWeight)) return StoryNodeType::fire;
  return StoryNodeType::battle;
}

// The nodes come back without links; LinkLevels adds them once the level lies in the levels list.
// Moving the level there moves only the owning pointers, so the nodes keep their addresses.
StoryLevel ChapterRunManager::CreateLevel(int level, int count) {
  StoryLevel created;
  created.level = level;
  for (int n = 0; n < count; ++n) {
    auto node = std::make_unique<StoryNode>();
    node->type = DrawNodeType(level);
    node->level = level;
    // The free slots are listed anew for each node, so two nodes never share a slot. A count above
    // the number of slots just ends with a full level.
    std::vector<int> free;
    for (int slot = 0; slot < SlotsPerLevel; ++slot)
      if (!created.nodes[static_cast<std::size_t>(slot)]) free.push_back(slot);
    if (free.empty()) break;
    // The draw is used as an index, so its upper bound has to be exclusive.
    node->pos = free[static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(free.size())))];
    created.nodes[static_cast<std::size_t>(node->pos)] = std::move(node);
  }
  return created;
}

// Both ends are recorded together: CanEnter looks back through prevNodes, while LinkLevels looks
// both ways to see which nodes still lack a link.
void ChapterRunManager::Link(StoryNode* from, StoryNode* to) {
  from->nextNodes.push_back(to);
  to->prevNodes.push_back(from);
}

// Three passes, whose order matters. The first gives nodes of the previous level one link each,
// moving upwards; the second links those that found no partner; the third links nodes of the next
// level that nobody leads to. As long as both levels hold a node, no node is then left without a
// way on or a way in. Each search starts from a slot that neighbouring nodes already use, which
// keeps the paths from crossing.
void ChapterRunManager::LinkLevels(StoryLevel& previous, StoryLevel& next) {
  auto at = [](StoryLevel& level, int slot) { return level.nodes[static_cast<std::size_t>(slot)].get(); };
  // The highest (or lowest) slot of the linked nodes of the nodes on one side of a slot.
  auto linkedSlot = [&](StoryLevel& level, int from, int to, bool next, bool highest, int none) {
    int found = none;
    bool any = false;
    for (int slot = from; slot <= to; ++slot)
      if (StoryNode* node = at(level, slot))
        for (StoryNode* linked : next ? node->nextNodes : node->prevNodes) {
          found = any ? (highest ? std::max(found, linked->pos) : std::min(found, linked->pos)) : linked->pos;
          any = true;
        }
    return found;
  };
  for (int f = 0; f < SlotsPerLevel; ++f) {
    StoryNode* p = at(previous, f);
    if (!p) continue;
    // Starts at the highest slot the nodes below already lead to and, about four times in five,
    // one above it. With nodes in slots 0 and 2 here and in 1 and 3 there, slot 0 links to 1. Slot
    // 2 then starts at 1 and shares that node, or starts at 2 and reaches 3.
    int s = linkedSlot(previous, 0, f - 1, true, true, 0);
    if (eng::GameRandom().Range(0, 100) <= 79) ++s;
    // A node that already has three predecessors is passed over, so this pass never gives one more
    // than three. The later passes don't test this, since there a missing link matters more.
    for (int slot = s; slot < SlotsPerLevel; ++slot)
      if (StoryNode* c = at(next, slot); c && c->prevNodes.size() <= 2) {
        Link(p, c);
        break;
      }
  }
  for (int b = SlotsPerLevel - 1; b >= 0; --b) {
    StoryNode* p = at(previous, b);
    if (!p || !p->nextNodes.empty()) continue;
    // Begins at the lowest slot the nodes above lead to, or at the top slot when they lead
    // nowhere, and searches downwards.
    int t = linkedSlot(previous, b + 1, SlotsPerLevel - 1, true, false, SlotsPerLevel - 1);
    for (int slot = t; slot >= 0; --slot)
      if (StoryNode* c = at(next, slot)) {
        Link(p, c);
        break;
      }
  }
  for (int f = 0; f < SlotsPerLevel; ++f) {
    StoryNode* c = at(next, f);
    if (!c || !c->prevNodes.empty()) continue;
    // The mirror of the pass before, seen from the next level: begins at the highest predecessor
    // slot of the nodes below, or at 0, and searches upwards.
    int t = linkedSlot(next, 0, f - 1, false, true, 0);
    for (int slot = t; slot < SlotsPerLevel; ++slot)
      if (StoryNode* p = at(previous, slot)) {
        Link(p, c);
        break;
      }
  }
}

// The chapter must be set before the call. The row and levelCount are read first because the
// middle and last levels, and so the node types, depend on them.
void ChapterRunManager::Reset() {
  chapterRow = ChapterTable::GetById(chapter);
  curLevel = 0;
  nodeInPlay = false;
  levelCount = chapterRow.levelCount;
  levels.clear();
  shownDialogs.clear();
  for (int level = 0; level < levelCount; ++level) {
    int count = 1;
    // The levels whose type DrawNodeType fixes get a single node, so every path runs through them.
    if (level != 0 && !IsMiddleLevel(level) && !IsLastLevel(level) && levelCount != level + 2) {
      int r = eng::GameRandom().Range(0, 1000);
      const auto& w = chapterRow.pathWeights;
      // The weights are thousandths for one, two and three nodes; the rest gives four. With 400,
      // 300 and 200, r = 650 makes two nodes and r = 950 makes four.
      count = r < Weight(w, 0) ? 1 : r < Weight(w, 0) + Weight(w, 1) ? 2 : r < Weight(w, 0) + Weight(w, 1) + Weight(w, 2) ? 3 : 4;
    }
    levels.push_back(CreateLevel(level, count));
    if (level > 0) LinkLevels(levels[static_cast<std::size_t>(level - 1)], levels.back());
  }
  mapReady = true;
}

void ChapterRunManager::Reset(const StoryMapSave& save) {
  curLevel = save.curLevel;
  nodeInPlay = false;
  // The length comes from the save and not from the chapter's row, so a saved map keeps its shape
  // whatever the row says.
  levelCount = static_cast<int>(save.levels.size());
  chapter = save.chapterLevel;
  shownDialogs = save.hasShowDialog;
  chapterRow = ChapterTable::GetById(chapter);
  levels.clear();
  for (int i = 0; i < levelCount; ++i) {
    StoryLevel level;
    level.level = i;
    for (const StoryNodeSave& saved : save.levels[static_cast<std::size_t>(i)].nodes) {
      if (saved.idx < 0 || saved.idx >= SlotsPerLevel) continue;
      auto node = std::make_unique<StoryNode>();
      node->level = i;
      node->finished = saved.finished;
      node->pos = saved.idx;
      node->type = saved.type;
      // Links are rebuilt from preList alone, since Link fills both directions; nextList is not
      // read. The current level is added to the list only after its nodes are done, so
      // levels.back() is still the level before.
      if (i > 0)
        for (int k : saved.preList) {
          // A link to a slot the saved level before does not fill is left out.
          StoryNode* before = k >= 0 && k < SlotsPerLevel ? levels.back().nodes[static_cast<std::size_t>(k)].get() : nullptr;
          if (before) Link(before, node.get());
        }
      level.nodes[static_cast<std::size_t>(saved.idx)] = std::move(node);
    }
    levels.push_back(std::move(level));
  }
  mapReady = true;
}

// Pointers can't be saved, so links are written as slot numbers: preList counts in the level
// before, nextList in the level after. Whether a node is in play is not written; loading clears
// that mark.
StoryMapSave ChapterRunManager::ToSave() const {
  StoryMapSave save;
  save.curLevel = curLevel;
  save.chapterLevel = chapter;
  save.hasShowDialog = shownDialogs;
  for (int i = 0; i < levelCount && i < static_cast<int>(levels.size()); ++i) {
    StoryLevelSave level;
    for (StoryNode* node : GetNodes(i)) {
      StoryNodeSave saved;
      saved.idx = node->pos;
      saved.finished = node->finished;
      saved.type = node->type;
      for (StoryNode* p : node->prevNodes) saved.preList.push_back(p->pos);
      for (StoryNode* n : node->nextNodes) saved.nextList.push_back(n->pos);
      level.nodes.push_back(std::move(saved));
    }
    save.levels.push_back(std::move(level));
  }
  return save;
}

// The nodes come in slot order, and a level outside the map gives an empty list. The pointers
// still belong to the levels.
std::vector<StoryNode*> ChapterRunManager::GetNodes(int level) const {
  std::vector<StoryNode*> nodes;
  if (level < 0 || level >= static_cast<int>(levels.size())) return nodes;
  for (const auto& node : levels[static_cast<std::size_t>(level)].nodes)
    if (node) nodes.push_back(node.get());
  return nodes;
}

// One finished predecessor is enough, and a node without predecessors, as on the first level, is
// open at once. The mark nodeInPlay is not tested here; the caller has to look at it.
bool ChapterRunManager::CanEnter(const StoryNode& node) const {
  if (node.finished || node.level != curLevel) return false;
  return node.prevNodes.empty() ||
         std::any_of(node.prevNodes.begin(), node.prevNodes.end(), [](StoryNode* p) { return p->finished; });
}

const BattleEventRow& ChapterRunManager::GetBattleEvent() const {
  // The last level is tested before the middle one: in a chapter of a single level, level 0 is
  // both, and it gets the boss. Ordinary levels look up their event by a number counted from 1.
  if (IsLastLevel(curLevel)) return BattleEventTable::GetFixedEvent(chapterRow.boss);
  if (IsMiddleLevel(curLevel)) return BattleEventTable::GetFixedEvent(chapterRow.elite);
  return BattleEventTable::GetLevelEvent(curLevel + 1);
}

// ---------------------------------------------------------------- playing the nodes

void ChapterRunManager::EnterBattle() {
  depth = GetBattleEvent().depth;
  // The restore between rooms starts with the second level, so the first battle begins with the
  // hero's starting values. It is given before the new room is built.
  if (curLevel > 0 && hero) {
    hero->OnNextRoom();
    AddSteps(hero->stepRestore);
    RunView::Game().OnStepAdd(nullptr);
  }
  GetRoom().BuildRoom();
  OpenPage(&App::pageScene, true);
  OpenPage(&App::pageStoryMap, false);
}

// FinishNode can reach EndGame at once through ShowChapterCleared when there is no message box, so
// the members are left alone after it until the check has passed.
void ChapterRunManager::EnterNextRoom() {
  LeaveRoomCommon();
  OpenPage(&App::pageScene, false);
  FinishNode();
  // The node's end may have ended the run.
  if (RunManager::current() != this) return;
  OpenPage(&App::pageStoryMap, true);
  if (App* app = App::Instance(); app && app->commonPanel) app->commonPanel->FadeOut(0, nullptr);
}

void ChapterRunManager::FinishNode() {
  // The chapter opened and the run's save, in one write.
  PlayerProfile::Batch batch;
  NewRandomSeed();
  finished = false;
  nodeInPlay = false;
  StoryNode* node = nullptr;
  // With a selected position outside the slots, no node is marked and no story text follows, but
  // the level still advances.
  if (curLevel >= 0 && curLevel < static_cast<int>(levels.size()) && selectedPos >= 0 && selectedPos < SlotsPerLevel)
    node = levels[static_cast<std::size_t>(curLevel)].nodes[static_cast<std::size_t>(selectedPos)].get();
  if (node) node->finished = true;
  // Taken before curLevel moves on, because GetBattleEvent chooses by curLevel: the story text
  // below belongs to the battle just fought.
  const BattleEventRow event = GetBattleEvent();
  if (IsLastLevel(curLevel)) {
    finished = true;
    // Opens the next chapter only where one exists: of 5 chapters, finishing index 2 opens 3, and
    // finishing index 4 opens none.
    if (chapter < ChapterTable::Count() - 1 && hero) PlayerProfile::GetInstance().RaiseChapterLevel(hero->id, chapter + 1);
  } else {
    ++curLevel;
    // A level-up the node gave is saved with its choice; until then the saved run is the one from
    // before the node, which a game quit meanwhile plays again.
    if (!RunView::Chapter().LevelUpWaiting()) SaveRun();
  }
  // Only a battle goes on to the texts. ShowChapterCleared itself does nothing until the last
  // level has set finished.
  if (!node || node->type != StoryNodeType::battle) return;
  if (event.storyText >= 1)
    ShowBox(LanguageTable::GetText(event.storyText), [this] { ShowChapterCleared(); });
  else
    ShowChapterCleared();
}

void ChapterRunManager::ShowChapterCleared() {
  if (!finished || clearedShown_) return;
  clearedShown_ = true;
  StatCounters::GetInstance().Add(StatKind::chapter, chapter + 1, 1, std::vector<int>{hero ? hero->id : 0});
  // The box calls back when confirmed and again when it closes: the run ends once.
  auto quitting = std::make_shared<bool>(false);
  // The callback holds the shared flag and not the run, so the box can still call it after
  // EndGame.
  ShowBox(LanguageTable::GetText(kChapterClearedText), [quitting] {
    App* app = App::Instance();
    if (*quitting || !app) return;
    *quitting = true;
    app->EndGame(true);
    if (app->pageHero) app->pageHero->Open();
  });
}

// Answers whether the reward is dealt with. The amount may be negative, so restores and rates stop
// at 0 and attack at 1: a restore of 3 with -5 becomes 0, not -2. The hero must be set for the
// kinds that change him.
bool ChapterRunManager::ApplyReward(const RewardEventRow& reward) {
  int v = reward.val.start;
  auto hpEffect = [](int change) { change < 0 ? RunView::Chapter().OnHpDown() : RunView::Chapter().OnHpUp(); };
  switch (reward.rewardKind) {
    case RewardKind::gold:
      SetGold(GetGold() + v);
      AudioManager::PlayEffect(UiTools::UI_GoldPick);
      return true;
    case RewardKind::exp:
      hero->AddExp(v, nullptr);
      return true;
    case RewardKind::hpTop:
      hero->RaiseMaxHp(v, nullptr);
      hpEffect(v);
      return true;
    case RewardKind::hpRestore:
      hero->hpRestore = std::max(0, hero->hpRestore + v);
      return true;
    case RewardKind::hp:
      hero->AddHp(v, nullptr);
      hpEffect(v);
      return true;
    case RewardKind::step:
      AddSteps(v);
      return true;
    case RewardKind::stepRestore:
      hero->stepRestore = std::max(0, hero->stepRestore + v);
      return true;
    case RewardKind::attack:
      hero->SetAttackMin(std::max(1, hero->GetAttackMin() + v));
      hero->SetAttackMax(std::max(1, hero->GetAttackMax() + v));
      return true;
    case RewardKind::hpPercent: {
      // The amount is in thousandths of the maximum and is cut towards zero: a maximum of 85 with
      // -100 gives -8.5 and takes 8 hit points.
      int amount = static_cast<int>(std::trunc(hero->GetMaxHp() * static_cast<double>(v) / 1000.0));
      hero->AddHp(amount, nullptr);
      hpEffect(amount);
      return true;
    }
    case RewardKind::defenceRestore:
      hero->defenceRestore = std::max(0, hero->defenceRestore + v);
      return true;
    case RewardKind::crit:
      hero->critRate = std::max(0, hero->critRate + v);
      return true;
    case RewardKind::avoid:
      hero->avoidRate = std::max(0, hero->avoidRate + v);
      return true;
    case RewardKind::heroSkill: {
      int slot = hero->FindFreeSlot();
      if (!hero->IsSlotIndex(slot)) {
        RunView::Chapter().ShowReplaceSkill(v);
        return false;
      }
      // FindFreeSlot also answers 0 when all open slots are taken, so the slot is looked at again:
      // a card in it means there is no room, and the replace page opens instead.
      if (hero->GetSlot(slot))
        RunView::Chapter().ShowReplaceSkill(v);
      else if (Card* card = CardFactory::Get(v))
        hero->SetSlot(slot, card);
      return true;
    }
    // These kinds change nothing here but still count as dealt with, unlike an unknown kind.
    case RewardKind::courage:
    case RewardKind::reputation:
    case RewardKind::battle:
    case RewardKind::shop:
      return true;
    default:
      return false;
  }
}

void ChapterRunManager::RemoveOwnedSkillRewards(std::vector<RewardEventRow>& rewards) const {
  // Goes from the back so that erasing shifts only entries already checked. The counter runs one
  // above the index because an unsigned index can't fall below 0.
  for (std::size_t i = rewards.size(); i > 0; --i) {
    const RewardEventRow& reward = rewards[i - 1];
    if (reward.rewardKind == RewardKind::heroSkill && hero && hero->IsSkillUnavailable(reward.val.start))
      rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
}

// ---------------------------------------------------------------- saving

SavedRun ChapterRunManager::ToSavedRun() const {
  SavedRun saved = RunManager::ToSavedRun();
  saved.difficultyLevel = chapter;
  saved.storyMap = ToSave();
  return saved;
}

bool ChapterRunManager::FromSavedRun(const SavedRun& saved) {
  if (!RunManager::FromSavedRun(saved)) return false;
  // The chapter must be in place before the Reset without a save, which draws a new map for it. A
  // saved map brings its own chapter number and overrides this one.
  chapter = saved.difficultyLevel;
  if (saved.storyMap)
    Reset(*saved.storyMap);
  else
    Reset();
  return true;
}

}  // namespace dungeon
