/*
 * Keeps one constant array of table entries and runs their load or reset functions from the front,
 * so the array's order is the loading order. A failure does not end the loading; its error is
 * collected and handed back.
 */
#include "data/tables.h"

#include <iterator>

namespace dungeon {

namespace {
template <class Table>
constexpr TableInfo Entry() {
  return {Table::kResource, &Table::LoadText, &Table::Load, &Table::Reset};
}

// The game's loading order: the achievements need the heroes.
constexpr TableInfo kTables[] = {
    Entry<LanguageTable>(),    Entry<BuffTable>(),          Entry<ShopTable>(),          Entry<HeroTable>(),
    Entry<UplvTable>(),        Entry<MonsterTable>(),       Entry<CheckpointTable>(),    Entry<SkillTable>(),
    Entry<SlotpriceTable>(),   Entry<ResurrectionTable>(),  Entry<ProficiencyTable>(),   Entry<ExpTable>(),
    Entry<NewPlayerTable>(),   Entry<SpecialTable>(),       Entry<DifficultyTable>(),    Entry<ChapterTable>(),
    Entry<BattleEventTable>(), Entry<DialogueEventTable>(), Entry<RewardEventTable>(),   Entry<TalentTable>(),
    Entry<AchievementTable>(),
};
// Counts from the front of kTables, so ExpTable, the twelfth entry, is the last one loaded. Adding
// or moving an entry up to there changes what the editor gets.
constexpr size_t kEditorTableCount = 12;

std::vector<TableError> LoadFirst(size_t count) {
  std::vector<TableError> errors;
  for (size_t i = 0; i < count; ++i)
    if (auto result = kTables[i].load(); !result) errors.push_back(*result.error);
  return errors;
}
}  // namespace

std::span<const TableInfo> AllTables() { return kTables; }

std::vector<TableError> LoadAllTables() { return LoadFirst(std::size(kTables)); }
std::vector<TableError> LoadEditorTables() { return LoadFirst(kEditorTableCount); }

void ResetAllTables() {
  for (auto& table : kTables) table.reset();
}

}  // namespace dungeon
