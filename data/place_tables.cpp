/*
 * Reads the six XML tables that describe a run's places and answers lookups on them from stores
 * private to this file. Each LoadText clears its table, then hands ReadTable a callback that turns
 * a RowReader row into a struct and files it. Special and reward rows are also indexed by pointer,
 * so those indexes and their rows are filled and cleared together. Many lookups return pointers or
 * references into the stores: load first, and drop such results before the next LoadText or Reset.
 */
#include "data/place_tables.h"

#include <algorithm>

#include "data/table_loader.h"

namespace dungeon {

namespace {
KeyedRows<CheckpointRow> checkpoints;

struct SpecialStore {
  // A deque keeps its elements in place when push_back grows it, which the pointers in byNumber
  // rely on; a vector would move them.
  std::deque<SpecialRow> objects;
  std::map<int, SpecialRoomList> byNumber;
  std::vector<int> numbersInOrder;  // first met first
};
SpecialStore specials;

std::vector<ChapterRow> chapters;
KeyedRows<BattleEventRow> battleLevels;
KeyedRows<BattleEventRow> battleFixed;
KeyedRows<DialogueEventRow> dialogues;

struct RewardStore {
  KeyedRows<RewardEventRow> rows;
  // Points into rows, so it must be cleared with it and filled only after the row has been stored
  // there.
  std::map<int, RewardRowList> bySpecies;
};
RewardStore rewards;

template <class Pred>
std::vector<RewardEventRow> RewardsWhere(Pred pred) {
  std::vector<RewardEventRow> out;
  for (auto& row : rewards.rows)
    if (pred(row)) out.push_back(row);
  return out;
}
}  // namespace

// ---------------------------------------------------------------- Checkpoint

LoadResult CheckpointTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    CheckpointRow row;
    row.numbers = r.Range("_Number");
    row.monsters = r.Ints("_Monster");
    row.monsterCount = r.Range("_Digital");
    row.props = r.Ints("_Props");
    row.propCount = r.Range("_PropsNum");
    row.fixed = r.Ints("_Fixed");
    row.fixedStore = r.Int("_FixedStore");
    row.doorSteps = r.Ints("_Step");
    row.propsMax = r.PairMap("_PropsMax");
    row.keysInCells = r.Range("_KeyNotCarry");
    row.propsCarried = r.Range("_PropsCarry");
    row.doors = r.Ints("_FixedDoor");
    row.stoneHeaps = r.Range("_stoneHeap");
    row.abyssChance = r.Int("_Abyss");
    row.monstersMax = r.PairMap("_MonsterMax");
    if (row.numbers.end() < row.numbers.start) return;  // serves no depth
    // Bands never overlap: a depth served twice is a key given twice.
    const CheckpointRow* below = checkpoints.Floor(row.numbers.end());
    // Among depths from 0 on, stored bands are disjoint, so the one starting last at or below the
    // new end is the only one to test. With 1 to 5 stored, a new band 4 to 8 finds it, 5 >= 4
    // shows the overlap, and the clash is named at max(1, 4) = 4.
    if (below && below->numbers.end() >= row.numbers.start)
      r.Fail("_Number", "key " + std::to_string(std::max(below->numbers.start, row.numbers.start)) + " given twice");
    // A band reaching below 0 serves its depths from 0 on.
    row.id = row.numbers.end() >= 0 ? std::max(row.numbers.start, 0) : row.numbers.start;
    r.AddUnique(checkpoints, row.id, std::move(row), "_Number");
  });
}

void CheckpointTable::Reset() { checkpoints.Clear(); }

CheckpointRow CheckpointTable::GetById(int depth) {
  const CheckpointRow* band = checkpoints.Floor(depth);
  if (!band) return {};
  // Works on a copy, so the id can change without touching the stored band. With a single band 1
  // to 5, depth 3 gives id 3, while depth 9 falls back on the same band with id 5.
  CheckpointRow row = *band;
  row.id = std::min(depth, band->numbers.end());
  return row;
}

const KeyedRows<CheckpointRow>& CheckpointTable::Rows() { return checkpoints; }

// ---------------------------------------------------------------- Special

LoadResult SpecialTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    SpecialRow row;
    row.numbers = r.Range("_Number");
    row.id = r.Int("Id");
    row.name1 = r.Int("_Name1");
    row.name2 = r.Int("_Name2");
    row.desc = r.Int("_Desc");
    row.type = r.Enum<SpecialKind>("_Type");
    row.clearOld = r.Bool("_ClearOld");
    if (row.type != SpecialKind::unLockHero) {
      row.replaceMonsters = r.Ints("_ReplaceMonster");
      row.replaceProps = r.Ints("_ReplaceProps");
      row.extraMonsters = r.Ints("_ExpendMonster");
      row.extraProps = r.Ints("_ExpendProps");
      row.replaceNumber = r.Int("_ReplaceNumber");
    }
    row.leave = r.Enum<LeaveCondition>("_Leave");
    // An id may serve several numbers, but each number only once.
    for (const SpecialRow& other : specials.objects) {
      if (other.id != row.id) continue;
      // Two ranges meet when the larger start is not above the smaller end: 3 to 6 and 5 to 8 give
      // low = 5, and 5 <= 6, so number 5 is reported.
      int low = std::max(other.numbers.start, row.numbers.start);
      if (low <= std::min(other.numbers.end(), row.numbers.end()))
        r.Fail("Id", "key " + std::to_string(row.id) + " given twice for number " + std::to_string(low));
    }
    specials.objects.push_back(std::move(row));
    // row has been moved from, so the stored object is used from here on. The numbers of the range
    // share this one pointer: 4 to 6 adds it to three lists.
    const SpecialRow* shared = &specials.objects.back();
    r.ForEachKey("_Number", shared->numbers, [&](int number) {
      auto [it, firstMet] = specials.byNumber.try_emplace(number);
      if (firstMet) specials.numbersInOrder.push_back(number);
      it->second.push_back(shared);
    });
  });
}

void SpecialTable::Reset() { specials = SpecialStore{}; }

const SpecialRoomList* SpecialTable::GetByNumber(int number) {
  auto& byNumber = specials.byNumber;
  auto it = byNumber.find(number);
  if (it != byNumber.end()) return &it->second;
  eng::LogError(std::string("SpecialTable") + kNotFoundId + std::to_string(number));
  return nullptr;
}

const SpecialRow* SpecialTable::GetById(int id) {
  auto& store = specials;
  // Searches by number, not in file order. If the file holds id 3 for number 2, then id 7 for
  // number 9, then id 7 for number 2, the numbers were met as 2, 9, so GetById(7) returns the last
  // of these rows. The call to at() finds its key because a number enters byNumber and
  // numbersInOrder together.
  for (int number : store.numbersInOrder)
    for (const SpecialRow* row : store.byNumber.at(number))
      if (row->id == id) return row;
  return nullptr;
}

const std::deque<SpecialRow>& SpecialTable::Rows() { return specials.objects; }

// ---------------------------------------------------------------- Chapter

LoadResult ChapterTable::LoadText(std::string_view xml) {
  // Rows are appended without a key check, so a second load without this would double the
  // chapters.
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    ChapterRow row;
    row.id = r.Int("Id");
    row.name = r.Text("_Name");
    row.desc = r.Text("_Desc");
    // The story map holds every level at once.
    row.levelCount = r.Int("_Level", {0, 1000});
    row.dialogueWeight = r.Int("_DialogueEvent");
    row.traderWeight = r.Int("_TraderEvent");
    row.rewardWeight = r.Int("_RwardEvent");
    row.torchWeight = r.Int("_Torches");
    row.torchValues = r.Ints("_TorchesVal");
    row.story = r.Int("_story");
    row.pathWeights = r.Ints("_MaxPath");
    row.boss = r.Int("_Boss");
    row.elite = r.Int("_Elite");
    chapters.push_back(std::move(row));
  });
}

void ChapterTable::Reset() { chapters.clear(); }

const ChapterRow& ChapterTable::GetById(int index) {
  // The index is the row's position in the file, not its "Id": index 2 is the third chapter
  // whatever Id it carries.
  bool inside = index >= 0 && index < Count();
  return RowOrEmpty(inside ? &chapters[index] : nullptr, "ChapterTable", kNotFoundLevel, index);
}

int ChapterTable::Count() { return static_cast<int>(chapters.size()); }

// ---------------------------------------------------------------- BattleEvent

LoadResult BattleEventTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    BattleEventRow row;
    IntRange numbers = r.Range("_Number");
    row.depth = r.Int("_BasisConfig");
    row.specialId = r.Int("_SpecialConfig");
    row.storyText = r.Int("_story");
    // Number 0 marks a fixed battle, filed under its own Id; other numbers are story levels.
    // Numbers 3 to 5 give three copies with ids 3, 4 and 5, and 0 to 2 gives one fixed row plus
    // levels 1 and 2. The stores are separate, so level 12 and fixed battle 12 can coexist.
    r.ForEachKey("_Number", numbers, [&](int number) {
      BattleEventRow copy = row;
      if (number != 0) {
        copy.id = number;
        r.AddUnique(battleLevels, number, copy, "_Number");
      } else {
        copy.id = r.Int("Id");
        r.AddUnique(battleFixed, copy.id, copy, "Id");
      }
    });
  });
}

void BattleEventTable::Reset() {
  battleLevels.Clear();
  battleFixed.Clear();
}

const BattleEventRow& BattleEventTable::GetLevelEvent(int level) {
  return RowOrEmpty(battleLevels.Find(level), "BattleEventTable", kNotFoundId, level);
}

const BattleEventRow& BattleEventTable::GetFixedEvent(int id) {
  return RowOrEmpty(battleFixed.Find(id), "BattleEventTable", kNotFoundId, id);
}

const KeyedRows<BattleEventRow>& BattleEventTable::LevelRows() { return battleLevels; }
const KeyedRows<BattleEventRow>& BattleEventTable::FixedRows() { return battleFixed; }

// ---------------------------------------------------------------- DialogueEvent

LoadResult DialogueEventTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    DialogueEventRow row;
    row.id = r.Int("Id");
    row.chapter = r.Int("_Chapter");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.choices = r.Ints("_Choice");
    row.choiceTexts = r.Ints("_ChoiceDesc");
    row.choiceRewards = r.NestedInts("_ChoiceGift", '-');
    r.AddUnique(dialogues, row.id, std::move(row), "Id");
  });
}

void DialogueEventTable::Reset() { dialogues.Clear(); }

const DialogueEventRow& DialogueEventTable::GetById(int id) {
  return RowOrEmpty(dialogues.Find(id), "DialogueEventTable", kNotFoundId, id);
}

// Scans the whole table and copies the matches. The argument is a chapter's Id, not the index that
// ChapterTable::GetById takes; an unknown one gives an empty list and no log.
std::vector<DialogueEventRow> DialogueEventTable::GetByChapter(int chapter) {
  std::vector<DialogueEventRow> out;
  for (auto& row : dialogues)
    if (row.chapter == chapter) out.push_back(row);
  return out;
}

const KeyedRows<DialogueEventRow>& DialogueEventTable::Rows() { return dialogues; }

// ---------------------------------------------------------------- RewardEvent

LoadResult RewardEventTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    RewardEventRow row;
    row.id = r.Int("Id");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.icon = r.Text("_Icon");
    row.type = r.Int("_Species");
    row.price = r.Int("_Price");
    row.rewardKind = r.Enum<RewardKind>("_Type");
    row.val = r.Range("_Val");
    auto& store = rewards;
    // Copied out because row is moved from in the next statement, while the species index still
    // needs both.
    int id = row.id, species = row.type;
    r.AddUnique(store.rows, id, std::move(row), "Id");
    store.bySpecies[species].push_back(store.rows.Find(id));
  });
}

void RewardEventTable::Reset() {
  rewards.rows.Clear();
  rewards.bySpecies.clear();
}

const RewardEventRow& RewardEventTable::GetById(int id) {
  return RowOrEmpty(rewards.rows.Find(id), "RewardEventTable", kNotFoundId, id);
}

const RewardRowList* RewardEventTable::GetBySpecies(int species) {
  auto& bySpecies = rewards.bySpecies;
  auto it = bySpecies.find(species);
  if (it != bySpecies.end()) return &it->second;
  eng::LogError(std::string("RewardEventTable") + kNotFoundType + std::to_string(species));
  return nullptr;
}

std::vector<RewardEventRow> RewardEventTable::GetByType(RewardKind kind) {
  // Compares rewardKind, read from "_Type"; the field called type holds the species instead.
  return RewardsWhere([kind](const RewardEventRow& row) { return row.rewardKind == kind; });
}

std::vector<RewardEventRow> RewardEventTable::GetPriced() {
  return RewardsWhere([](const RewardEventRow& row) { return row.price >= 1; });
}

std::string RewardEventTable::GetValueText(const RewardEventRow& row) {
  if (row.rewardKind == RewardKind::heroSkill) return "";
  bool perMille = row.rewardKind == RewardKind::hpPercent || row.rewardKind == RewardKind::crit ||
                  row.rewardKind == RewardKind::avoid;
  // Integer division drops the last digit towards zero: 55 per mille shows as "+5%", and -5 as
  // "+0%". to_string writes a minus itself, so only values from 0 up need a sign added.
  int shown = perMille ? row.val.start / 10 : row.val.start;
  return (shown >= 0 ? "+" : "") + std::to_string(shown) + (perMille ? "%" : "");
}

const KeyedRows<RewardEventRow>& RewardEventTable::Rows() { return rewards.rows; }

}  // namespace dungeon
