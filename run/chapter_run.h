#pragma once
// A chapter run: a run that walks the chapter's story map level by level. Each level holds up to four
// nodes in fixed slots, linked to nodes of the next level; a node is a battle, a gift, a shop, a
// dialogue or a campfire.
#include <array>
#include <memory>
#include <vector>

#include "data/place_tables.h"
#include "data/saved_run.h"
#include "run/run_manager.h"

namespace dungeon {

struct StoryNode {
  std::vector<StoryNode*> prevNodes;
  std::vector<StoryNode*> nextNodes;
  bool finished = false;
  int pos = 0;
  StoryNodeType type = StoryNodeType::battle;
  int level = 0;
};

struct StoryLevel {
  std::array<std::unique_ptr<StoryNode>, 4> nodes;
  int level = 0;
};

class ChapterRunManager : public RunManager {
 public:
  static constexpr int SlotsPerLevel = 4;

  // Builds a new map for the chapter.
  void Reset();
  // Rebuilds the map from a save.
  void Reset(const StoryMapSave& save);
  StoryMapSave ToSave() const;

  std::vector<StoryNode*> GetNodes(int level) const;
  bool IsMiddleLevel(int level) const;
  bool IsLastLevel(int level) const { return levelCount == level + 1; }
  bool CanEnter(const StoryNode& node) const;
  bool IsMissed(const StoryNode& node) const { return node.level < curLevel && !node.finished; }
  const BattleEventRow& GetBattleEvent() const;

  // Plays the selected battle node: the room of its battle event.
  void EnterBattle();
  // The selected node is done: the next level, or the end of the chapter.
  void FinishNode();
  bool ApplyReward(const RewardEventRow& reward);
  // Drops the skill rewards the hero cannot take.
  void RemoveOwnedSkillRewards(std::vector<RewardEventRow>& rewards) const;

  int BattleSpecialId() const override { return GetBattleEvent().specialId; }

  bool mapReady = false;
  std::vector<int> shownDialogs;
  std::vector<StoryLevel> levels;
  int chapter = 0;
  int selectedPos = 0;
  // A node of the current level was entered and has not finished yet (its page, its room, or the
  // reward it bought still flying): no other node may be entered meanwhile.
  bool nodeInPlay = false;
  int curLevel = 0;
  int levelCount = 0;
  ChapterRow chapterRow;
  bool finished = false;

 protected:
  void EnterNextRoom() override;
  // The chapter index itself is saved as the run's level, with the story map.
  SavedRun ToSavedRun() const override;
  bool FromSavedRun(const SavedRun& saved) override;

 private:
  StoryLevel CreateLevel(int level, int count);
  StoryNodeType DrawNodeType(int level);
  static void Link(StoryNode* from, StoryNode* to);
  void LinkLevels(StoryLevel& previous, StoryLevel& next);
  // Once per cleared chapter, however often the message boxes call it.
  void ShowChapterCleared();
  bool clearedShown_ = false;
};

}  // namespace dungeon
