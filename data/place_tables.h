#pragma once
// The places of a run: "Config/Checkpoint", "Config/Special", "Config/Chapter",
// "Config/BattleEvent", "Config/DialogueEvent", "Config/RewardEvent".
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"
#include "data/table_parse.h"

namespace dungeon {

// One row per band of room depths ("_Number"); a lookup answers a copy whose id is the depth
// asked for. Drawn ranges exclude their end.
struct CheckpointRow {
  int id = 0;
  IntRange numbers;  // "_Number": the depths the row serves, both ends included
  std::vector<int> monsters;  // "_Monster"
  IntRange monsterCount;      // "_Digital"
  std::vector<int> props;     // "_Props"
  IntRange propCount;         // "_PropsNum"
  std::vector<int> fixed;     // triples card id, low, high (excluded)
  int fixedStore = 0;
  std::vector<int> doorSteps;     // "_Step"
  std::map<int, int> propsMax;    // prop id -> most copies in a room
  IntRange keysInCells;           // "_KeyNotCarry"
  IntRange propsCarried;          // "_PropsCarry"
  std::vector<int> doors;         // "_FixedDoor"
  IntRange stoneHeaps;            // "_stoneHeap"
  int abyssChance = 0;            // "_Abyss", per mille
  std::map<int, int> monstersMax;  // monster id -> most of it in a room
};

class CheckpointTable : public ConfigTable<CheckpointTable> {
 public:
  static constexpr const char* kResource = "Config/Checkpoint";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // The row of the greatest depth at most depth, with that depth as its id; the empty row
  // below 0 or below every row.
  static CheckpointRow GetById(int depth);
  // One row per band, in file order (id = the band's first depth).
  static const KeyedRows<CheckpointRow>& Rows();
};

enum class SpecialKind { none = 0, unLockHero = 1, spcialObject = 2, customMonstor = 3 };
enum class LeaveCondition { none = 0, killAllMonstor = 1, findAllMonstor = 2, findProp = 3 };

// Shared: one object serves every number of its range.
struct SpecialRow {
  int id = 0;
  IntRange numbers;  // "_Number": special-room ordinals
  int name1 = 0;     // text ids
  int name2 = 0;
  int desc = 0;
  SpecialKind type = SpecialKind::none;
  bool clearOld = false;
  // The five replace and expend columns stay empty for unLockHero rows.
  std::vector<int> replaceMonsters;
  std::vector<int> replaceProps;
  std::vector<int> extraMonsters;  // pairs monster id, count ("_ExpendMonster")
  std::vector<int> extraProps;     // pairs card id, count ("_ExpendProps")
  int replaceNumber = 0;
  LeaveCondition leave = LeaveCondition::none;
};

// The special rooms of one number, in file order (each id once).
using SpecialRoomList = std::vector<const SpecialRow*>;

class SpecialTable : public ConfigTable<SpecialTable> {
 public:
  static constexpr const char* kResource = "Config/Special";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // The rooms of number n; none (nullptr) with the error " not found cfg with id ".
  static const SpecialRoomList* GetByNumber(int number);
  // The first row with that id over the numbers in first-met order; none without a log.
  static const SpecialRow* GetById(int id);
  // Every row object once, in file order.
  static const std::deque<SpecialRow>& Rows();
};

struct ChapterRow {
  int id = 0;
  std::string name;
  std::string desc;
  int levelCount = 0;      // "_Level"
  int dialogueWeight = 0;  // per mille
  int traderWeight = 0;
  int rewardWeight = 0;  // "_RwardEvent"
  int torchWeight = 0;
  std::vector<int> torchValues;  // campfire: reward id A, reward id B, reward kind of C
  int story = 0;                 // text id shown at level 0; 0 none
  std::vector<int> pathWeights;  // per mille of levels with 1, 2, 3 nodes
  int boss = 0;                  // BattleEvent "Id"s
  int elite = 0;
};

class ChapterTable : public ConfigTable<ChapterTable> {
 public:
  static constexpr const char* kResource = "Config/Chapter";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Outside 0..Count()-1: error " not found cfg with level ", the empty row.
  static const ChapterRow& GetById(int index);
  static int Count();
};

struct BattleEventRow {
  int id = 0;         // the story level, or the "Id" of a fixed (boss, elite) battle
  int depth = 0;      // "_BasisConfig": the Checkpoint depth of the room
  int specialId = 0;  // "_SpecialConfig": above 0, the SpecialRow id of the room
  int storyText = 0;  // "_story": at least 1, text id shown after the battle
};

class BattleEventTable : public ConfigTable<BattleEventTable> {
 public:
  static constexpr const char* kResource = "Config/BattleEvent";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const BattleEventRow& GetLevelEvent(int level);
  static const BattleEventRow& GetFixedEvent(int id);
  static const KeyedRows<BattleEventRow>& LevelRows();
  static const KeyedRows<BattleEventRow>& FixedRows();
};

struct DialogueEventRow {
  int id = 0;
  int chapter = 0;  // the chapter's "Id"
  int name = 0;     // text ids
  int desc = 0;
  std::vector<int> choices;                   // text ids, one per choice
  std::vector<int> choiceTexts;               // "_ChoiceDesc"
  std::vector<std::vector<int>> choiceRewards;  // "_ChoiceGift": reward ids per choice, 0 none
};

class DialogueEventTable : public ConfigTable<DialogueEventTable> {
 public:
  static constexpr const char* kResource = "Config/DialogueEvent";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const DialogueEventRow& GetById(int id);
  // The dialogues of a chapter id, in file order.
  static std::vector<DialogueEventRow> GetByChapter(int chapter);
  static const KeyedRows<DialogueEventRow>& Rows();
};

enum class RewardKind {
  gold = 1,
  exp = 2,
  hpTop = 3,
  hpRestore = 4,
  hp = 5,
  step = 6,
  stepRestore = 7,
  attack = 8,
  hpPercent = 9,
  defenceRestore = 10,
  crit = 11,
  avoid = 12,
  heroSkill = 13,
  courage = 14,
  reputation = 15,
  battle = 16,
  shop = 17,
  box = 18,
};

struct RewardEventRow {
  int id = 0;
  int name = 0;  // text ids
  int desc = 0;
  std::string icon;
  int type = 0;   // "_Species": the group of GetBySpecies
  int price = 0;  // at least 1: on sale in chapter shops
  RewardKind rewardKind{};
  IntRange val;  // its start is the amount
};

using RewardRowList = std::vector<const RewardEventRow*>;

class RewardEventTable : public ConfigTable<RewardEventTable> {
 public:
  static constexpr const char* kResource = "Config/RewardEvent";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const RewardEventRow& GetById(int id);
  // The rows of a species in file order; none (nullptr) with the error " not found cfg with type ".
  static const RewardRowList* GetBySpecies(int species);
  static std::vector<RewardEventRow> GetByType(RewardKind kind);
  static std::vector<RewardEventRow> GetPriced();
  // "+15", "+5%" (per-mille kinds shown in tenths), "-20"; empty for heroSkill.
  static std::string GetValueText(const RewardEventRow& row);
  static const KeyedRows<RewardEventRow>& Rows();
};

}  // namespace dungeon
