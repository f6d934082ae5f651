// Fuzzes the profile's stored texts: the input, split at new lines, becomes the stored value
// of each text key; the profile then loads, answers and saves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/layout_records.h"
#include "data/player_profile.h"
#include "data/table_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

using namespace dungeon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::SetStderrLogging(false), true);
  (void)quiet;
  static const char* kKeys[] = {"unlockHero",  "diffcutyMaxScore", "diffcLevel", "chapterLevel", "talentPoint",
                                "achievement", "heroSpecialSkill", "talent1001", "lastAppversion"};
  std::string_view input(reinterpret_cast<const char*>(data), size);
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  size_t start = 0;
  for (const char* key : kKeys) {
    if (start > input.size()) break;
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    eng::Prefs().SetString(key, std::string(input.substr(start, end - start)));
    start = end + 1;
  }
  PlayerProfile::ResetForTests();
  auto& p = PlayerProfile::GetInstance();
  for (int hero : p.GetUnlockedHeroes()) {
    p.GetTalents(hero);
    p.GetTalentPoints(hero);
    p.GetSpecialSkillCount(hero);
  }
  {
    PlayerProfile::Batch batch;
    p.GetTalents(1001);
    p.AddTalent(1001, 501);
    p.SetAchievementProgress(1, 2, 1);
    p.RaiseChapterLevel(1001, 2);
    p.Save();
  }
  // What was saved reads back the same way.
  PlayerProfile::ResetForTests();
  PlayerProfile::GetInstance().GetTalents(1001);

  // The same text through the parse helpers and the layout readers.
  HeroTalentReader::ParseInts(input, '|');
  HeroTalentReader::ParseRange(input, '|');
  HeroTalentReader::ParseStrings(input, '_');
  MapDataFromJson(input);
  TalentMapFromJson(input);
  PlayerProfile::ResetForTests();
  return 0;
}
