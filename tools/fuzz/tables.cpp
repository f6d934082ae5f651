// Fuzzes the table loaders: the first byte picks the table, the rest is its XML text. After
// each load the lookups and the content checker run over whatever rows were read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/content_check.h"
#include "data/tables.h"
#include "engine/core/log.h"

using namespace dungeon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::SetStderrLogging(false), true);
  (void)quiet;
  if (size == 0) return 0;
  auto tables = AllTables();
  const TableInfo& table = tables[data[0] % tables.size()];
  std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
  table.loadText(xml);

  for (int key : {-1, 0, 1, 5, 1001, 20001, 30001}) {
    HeroTable::GetById(key);
    CheckpointTable::GetById(key);
    ExpTable::GetById(key);
    ResurrectionTable::GetById(key);
    SlotpriceTable::GetById(key);
    DifficultyTable::GetForChapter(key);
    SpecialTable::GetByNumber(key);
    SpecialTable::GetById(key);
    RewardEventTable::GetValueText(RewardEventTable::GetById(key));
    AchievementTable::GetByNumber(key);
  }
  ContentCheckOptions options;
  options.resourceExists = [](std::string_view) { return true; };
  options.checkLayouts = false;
  CheckContent(options);
  table.reset();
  return 0;
}
