// Fuzzes the saved-run reader on the shipped tables: the first byte picks the story type, the rest,
// split at new lines, becomes the stored value of each saved-run key in writing order (a line that
// is a number is stored as a number, anything else as text). The run is then continued, saved again
// and ended, and the whole input also goes through the story map's JSON reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/saved_run.h"
#include "data/table_parse.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "run/run_manager.h"

using namespace dungeon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    eng::SetStderrLogging(false);
    eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
    return LoadAllTables().empty();
  }();
  if (!ready || size == 0) return 0;
  static const char* kKeys[] = {"RandomSeed", "HeroId", "Hero", "Depth", "StepVal", "StepMax", "gameGold",
                                "playedSpecialRoomLevels", "specialRoomLevelIdx", "nomarlRoomLevelIdx", "boosTimes",
                                "difficultyLevel", "specialRoomId", "storyMap", "SaveStory"};
  StoryType type = data[0] % 2 ? StoryType::chapter : StoryType::endless;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  std::string prefix = PlayerProfile::SavedRunPrefix(type);
  std::size_t start = 0;
  for (std::string_view key : kKeys) {
    if (start > input.size()) break;
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = input.substr(start, end - start);
    std::string stored = key == "storyMap" ? std::string(key) : prefix + std::string(key);
    if (std::optional<int> number = ParseInt(line))
      eng::Prefs().SetInt(stored, *number);
    else
      eng::Prefs().SetString(stored, std::string(line));
    start = end + 1;
  }
  PlayerProfile::ResetForTests();
  if (RunManager* run = RunManager::Restore(type)) {
    run->SaveRun();
    RunManager::EndRun();
    // What was saved again continues again.
    if (!RunManager::Restore(type)) __builtin_trap();
    RunManager::EndRun();
  }
  StoryMapFromJson(input);
  PlayerProfile::ResetForTests();
  return 0;
}
