/*
 * Copies a run to and from the stored preferences, one key per value. WriteRun and ReadRun build
 * the same keys from the story type's prefix, so a change to a key or format in one needs the same
 * change in the other. A chapter run also stores its story map as JSON.
 */
#include "run/saved_run.h"

#include <string>

#include "data/hero_tables.h"
#include "data/table_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "run/chapter_run.h"
#include "run/hero.h"
#include "run/run_manager.h"

namespace dungeon {
namespace {

// The ids 3, 7 and 12 become "3|7|12", and an empty list becomes an empty string. ReadRun splits
// at the same character.
std::string JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "|" : "") + std::to_string(ids[i]);
  return text;
}

}  // namespace

void WriteRun(const RunManager& run, StoryType type) {
  const std::string p = PlayerProfile::SavedRunPrefix(type);
  auto& prefs = eng::Prefs();
  prefs.SetInt(p + "RandomSeed", run.randomSeed);
  prefs.SetInt(p + "HeroId", run.hero ? run.hero->id : 0);
  prefs.SetString(p + "Hero", run.hero ? run.hero->SaveState() : "");
  prefs.SetInt(p + "Depth", run.depth);
  prefs.SetInt(p + "StepVal", run.steps.GetValue());
  prefs.SetInt(p + "StepMax", run.steps.GetMax());
  prefs.SetInt(p + "gameGold", run.GetGold());
  prefs.SetString(p + "playedSpecialRoomLevels", JoinIds(run.playedSpecialRoomLevels));
  prefs.SetInt(p + "specialRoomLevelIdx", run.specialRoomLevelIdx);
  // The spelling of this key and of "boosTimes" is part of the stored format; correcting it would
  // make existing saves read as defaults.
  prefs.SetInt(p + "nomarlRoomLevelIdx", run.normalRoomLevelIdx);
  prefs.SetInt(p + "boosTimes", run.bossTimes);
  prefs.SetInt(p + "difficultyLevel", run.difficultyLevel);
  // The map key carries no prefix, so it is written only when both the object and the requested
  // type are a chapter run.
  if (const auto* chapter = dynamic_cast<const ChapterRunManager*>(&run); chapter && type == StoryType::chapter)
    prefs.SetString("storyMap", ToJson(chapter->ToSave()));
  prefs.SetInt(p + "SaveStory", 1);
  PlayerProfile::Flush();
}

void ReadRun(RunManager& run, StoryType type) {
  const std::string p = PlayerProfile::SavedRunPrefix(type);
  auto& prefs = eng::Prefs();
  int level = prefs.GetInt(p + "difficultyLevel", 0);
  run.difficultyLevel = level;
  run.difficulty = type == StoryType::chapter ? DifficultyTable::GetForChapter(level) : DifficultyTable::GetById(level);
  int heroId = prefs.GetInt(p + "HeroId", 0);
  std::string heroText = prefs.GetString(p + "Hero", "");
  // The key is tested for presence because any number, 0 included, can be a real seed.
  run.randomSeed = prefs.HasKey(p + "RandomSeed") ? prefs.GetInt(p + "RandomSeed") : RunManager::FreshSeed();
  run.hero = Hero::Get(heroId);
  // A hero text that fails to load is logged, and the remaining keys are still read.
  if (!run.hero->LoadState(heroText))
    eng::LogError("saved hero state is broken for hero " + std::to_string(heroId) + ": " + heroText);
  run.depth = prefs.GetInt(p + "Depth", 0);
  run.steps.SetMax(prefs.GetInt(p + "StepMax", 0));
  run.steps.SetValue(prefs.GetInt(p + "StepVal", 0));
  run.SetGold(prefs.GetInt(p + "gameGold", 0));
  run.playedSpecialRoomLevels = HeroTalentReader::ParseInts(prefs.GetString(p + "playedSpecialRoomLevels", ""), '|');
  run.specialRoomLevelIdx = prefs.GetInt(p + "specialRoomLevelIdx", 1);
  run.normalRoomLevelIdx = prefs.GetInt(p + "nomarlRoomLevelIdx", 1);
  run.bossTimes = prefs.GetInt(p + "boosTimes", 0);
  auto* chapter = dynamic_cast<ChapterRunManager*>(&run);
  if (!chapter || type != StoryType::chapter) return;
  std::string map = prefs.GetString("storyMap", "");
  // A missing map and one that does not parse are treated alike: the chapter starts over from the
  // saved level, as in RunManager::Create.
  std::optional<StoryMapSave> save = map.empty() ? std::nullopt : StoryMapFromJson(map);
  if (save) {
    chapter->Reset(*save);
  } else {
    chapter->chapter = level;
    chapter->Reset();
  }
}

}  // namespace dungeon
