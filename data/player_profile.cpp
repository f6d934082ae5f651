#include "data/player_profile.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

#include "data/hero_tables.h"
#include "data/table_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace dungeon {

namespace {

std::unique_ptr<PlayerProfile>& Instance() {
  static std::unique_ptr<PlayerProfile> instance;
  return instance;
}
std::string& AppVersion() {
  static std::string version = "1.0.0";
  return version;
}
int batchDepth = 0;
bool flushPending = false;

// Writes only what differs, so a save that changes nothing leaves the store clean.
template <class T>
void Put(const std::string& key, const T& value) {
  auto& prefs = eng::Prefs();
  auto it = prefs.Values().find(key);
  if (it != prefs.Values().end() && it->second == eng::PrefsStore::Value(value)) return;
  if constexpr (std::is_same_v<T, int>)
    prefs.SetInt(key, value);
  else
    prefs.SetString(key, value);
}

// ---- stored texts: entries joined by "_", numbers inside an entry joined by "|"

void LogSkipped(const std::string& key, std::string_view entry, const char* why) {
  eng::LogError("Stored " + key + " entry '" + std::string(entry) + "' skipped: " + why);
}

// Every number of a piece list, or nothing (after the " is not int value" log) when one is bad.
std::optional<std::vector<int>> StrictInts(std::string_view text, char sep) {
  std::vector<int> values;
  if (TrimSpace(text).empty()) return values;
  for (auto piece : SplitText(text, sep)) {
    auto value = ParseInt(piece);
    if (!value) {
      eng::LogError(std::string(text) + " is not int value");
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

// The entries of a stored text with at least minNumbers numbers each; bad, short and repeated
// entries are logged and skipped (the first of a repeated key is kept).
template <class F>
void ForEachEntry(const std::string& key, size_t minNumbers, F onEntry) {
  std::string text = eng::Prefs().GetString(key);
  std::vector<int> seen;
  for (auto part : SplitText(text, '_')) {
    if (TrimSpace(part).empty()) continue;
    auto numbers = StrictInts(part, '|');
    if (!numbers) {
      LogSkipped(key, part, "not numbers");
    } else if (numbers->size() < minNumbers) {
      LogSkipped(key, part, "too few numbers");
    } else if (std::find(seen.begin(), seen.end(), numbers->front()) != seen.end()) {
      LogSkipped(key, part, "key given twice");
    } else {
      seen.push_back(numbers->front());
      onEntry(*numbers);
    }
  }
}

std::map<int, int> ReadIntMap(const std::string& key) {
  std::map<int, int> map;
  ForEachEntry(key, 2, [&](const std::vector<int>& n) { map[n[0]] = n[1]; });
  return map;
}

template <class Map, class F>
std::string JoinEntries(const Map& map, F entryText) {
  std::string text;
  for (auto& [key, value] : map) {
    if (!text.empty()) text += '_';
    text += std::to_string(key) + entryText(value);
  }
  return text;
}

std::string WriteIntMap(const std::map<int, int>& map) {
  return JoinEntries(map, [](int v) { return "|" + std::to_string(v); });
}

std::string JoinIds(const std::vector<int>& ids, char sep) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i ? std::string(1, sep) : "") + std::to_string(ids[i]);
  return text;
}

std::string HeroKey(const char* prefix, int heroId) { return prefix + std::to_string(heroId); }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- instance and batches

PlayerProfile& PlayerProfile::GetInstance() {
  auto& instance = Instance();
  if (!instance) {
    instance.reset(new PlayerProfile());
    instance->Load();
  }
  return *instance;
}

void PlayerProfile::ResetForTests() {
  Instance().reset();
  batchDepth = 0;
  flushPending = false;
}

void PlayerProfile::SetAppVersion(std::string version) { AppVersion() = std::move(version); }

PlayerProfile::PlayerProfile() = default;

PlayerProfile::Batch::Batch() { ++batchDepth; }

PlayerProfile::Batch::~Batch() {
  if (--batchDepth == 0 && flushPending) {
    flushPending = false;
    Flush();
  }
}

void PlayerProfile::Flush() {
  if (batchDepth > 0) {
    flushPending = true;
    return;
  }
  auto& prefs = eng::Prefs();
  if (prefs.IsDirty() && !prefs.Flush()) eng::LogError("PlayerProfile could not store the progress");
}

// ---------------------------------------------------------------- load and save

void PlayerProfile::Load() {
  Batch batch;
  auto& prefs = eng::Prefs();
  lastAppVersion_ = prefs.GetString("lastAppversion");
  if (lastAppVersion_ != AppVersion()) {
    curVerPlayCount_ = 0;
    storeReviewTimes_ = 0;
    lastAppVersion_ = AppVersion();
    Put("curVerPlayCount", 0);
    Put("storeReviewTimes", 0);
    Put("lastAppversion", lastAppVersion_);
  } else {
    curVerPlayCount_ = prefs.GetInt("curVerPlayCount", 0);
    storeReviewTimes_ = prefs.GetInt("storeReviewTimes", 0);
  }
  maxScore_ = prefs.GetInt("maxScore", 0);
  coin_ = prefs.GetInt("coin", 0);
  reviveCoin_ = prefs.GetInt("revive", 30);
  effectOn_ = prefs.GetInt("audio_effect", 1) != 0;
  musicOn_ = prefs.GetInt("audio_music", 1) != 0;
  playCount_ = prefs.GetInt("playCount", 0);

  std::string unlocked = prefs.GetString("unlockHero", "1001");
  for (auto part : SplitText(unlocked, '_')) {
    if (auto id = ParseInt(part))
      unlockedHeroes_.push_back(*id);
    else if (!TrimSpace(part).empty())
      LogSkipped("unlockHero", part, "not a number");
  }
  if (unlockedHeroes_.empty()) {
    eng::LogError("Stored unlockHero '" + unlocked + "' holds no hero id");
    unlockedHeroes_.push_back(0);
  }

  difficultyMaxScore_ = ReadIntMap("diffcutyMaxScore");
  videoCount_ = prefs.GetInt("videoCount", 0);
  difficultyLevels_ = ReadIntMap("diffcLevel");
  chapterLevels_ = ReadIntMap("chapterLevel");
  talentPoints_ = ReadIntMap("talentPoint");
  ForEachEntry("achievement", 3, [&](const std::vector<int>& n) { achievements_[n[0]] = {n[1], n[2]}; });
  ForEachEntry("heroSpecialSkill", 1,
               [&](const std::vector<int>& n) { heroSpecialSkills_[n[0]].assign(n.begin() + 1, n.end()); });
  Save();
}

void PlayerProfile::Save() {
  Put("lastAppversion", lastAppVersion_);
  Put("storeReviewTimes", storeReviewTimes_);
  Put("curVerPlayCount", curVerPlayCount_);
  Put("maxScore", maxScore_);
  Put("coin", coin_);
  Put("revive", reviveCoin_);
  Put("audio_effect", effectOn_ ? 1 : 0);
  Put("audio_music", musicOn_ ? 1 : 0);
  Put("playCount", playCount_);
  Put("unlockHero", JoinIds(unlockedHeroes_, '_'));
  Put("diffcutyMaxScore", WriteIntMap(difficultyMaxScore_));
  Put("videoCount", videoCount_);
  Put("diffcLevel", WriteIntMap(difficultyLevels_));
  Put("chapterLevel", WriteIntMap(chapterLevels_));
  Put("talentPoint", WriteIntMap(talentPoints_));
  Put("achievement", JoinEntries(achievements_, [](const std::array<int, 2>& a) {
        return "|" + std::to_string(a[0]) + "|" + std::to_string(a[1]);
      }));
  Put("heroSpecialSkill", JoinEntries(heroSpecialSkills_, [](const std::vector<int>& skills) {
        return skills.empty() ? std::string() : "|" + JoinIds(skills, '|');
      }));
  Flush();
}

// ---------------------------------------------------------------- switches, counters, coins

void PlayerProfile::SetMusicOn(bool on) {
  musicOn_ = on;
  Save();
}
void PlayerProfile::SetEffectOn(bool on) {
  effectOn_ = on;
  Save();
}
void PlayerProfile::SetPlayCount(int count) {
  playCount_ = count;
  Save();
}
void PlayerProfile::SetCurVerPlayCount(int count) {
  curVerPlayCount_ = count;
  Save();
}
void PlayerProfile::SetReviveCoin(int coins) {
  reviveCoin_ = coins;
  Save();
}

bool PlayerProfile::IsNewPlayer() const { return eng::Prefs().GetInt("isNewPlayer", 1) == 1; }

void PlayerProfile::SetNewPlayer(bool isNew) {
  Put("isNewPlayer", isNew ? 1 : 0);
  Flush();
}

// ---------------------------------------------------------------- heroes

// Every hero may be chosen, whether or not the player has won it.
bool PlayerProfile::IsHeroUnlocked(int) const { return true; }

void PlayerProfile::UnlockHero(int heroId) {
  if (Contains(unlockedHeroes_, heroId)) return;
  unlockedHeroes_.push_back(heroId);
  Save();
}

void PlayerProfile::LockHero(int heroId) {
  std::erase(unlockedHeroes_, heroId);
  Save();
}

int PlayerProfile::GetHeroLevel(int heroId) const { return eng::Prefs().GetInt(HeroKey("hero_lv_", heroId), 0); }
int PlayerProfile::GetHeroExp(int heroId) const { return eng::Prefs().GetInt(HeroKey("hero_exp_", heroId), 0); }
int PlayerProfile::GetHeroPlayedCount(int heroId) const {
  return eng::Prefs().GetInt(HeroKey("hero_played_", heroId), 0);
}

void PlayerProfile::SetHeroLevel(int heroId, int level) {
  Put(HeroKey("hero_lv_", heroId), level);
  Flush();
}

void PlayerProfile::SetHeroExp(int heroId, int exp) {
  Put(HeroKey("hero_exp_", heroId), exp);
  Flush();
}

void PlayerProfile::AddHeroPlayedCount(int heroId) {
  Put(HeroKey("hero_played_", heroId), GetHeroPlayedCount(heroId) + 1);
}

const std::vector<int>& PlayerProfile::GetTalents(int heroId) {
  auto [it, first] = talents_.try_emplace(heroId);
  if (first) {
    std::string key = HeroKey("talent", heroId);
    std::string text = eng::Prefs().GetString(key);
    if (!TrimSpace(text).empty()) {
      for (auto part : SplitText(text, '|')) {
        if (auto id = ParseInt(part))
          it->second.push_back(*id);
        else
          LogSkipped(key, part, "not a number");
      }
    }
  }
  return it->second;
}

// The talent list is written and flushed at once: points spent and the talent bought (or
// refunded and cleared) must reach the store together; callers batch the two.
void PlayerProfile::AddTalent(int heroId, int talentId) {
  if (talentId < 1) return;
  auto& list = talents_[heroId];
  list.push_back(talentId);
  Put(HeroKey("talent", heroId), JoinIds(list, '|'));
  Flush();
}

void PlayerProfile::ResetTalents(int heroId) {
  if (auto it = talents_.find(heroId); it != talents_.end()) it->second.clear();
  Put(HeroKey("talent", heroId), std::string());
  Flush();
}

int PlayerProfile::GetTalentPoints(int heroId) const {
  auto it = talentPoints_.find(heroId);
  return it == talentPoints_.end() ? 0 : it->second;
}

void PlayerProfile::SetTalentPoints(int heroId, int points) {
  auto it = talentPoints_.find(heroId);
  if (it != talentPoints_.end() && it->second == points) return;
  talentPoints_[heroId] = points;
  Save();
}

int PlayerProfile::GetSpecialSkillCount(int heroId) const {
  auto it = heroSpecialSkills_.find(heroId);
  return it == heroSpecialSkills_.end() ? 0 : static_cast<int>(it->second.size());
}

bool PlayerProfile::HasSpecialSkill(int heroId, int skillId) const {
  auto it = heroSpecialSkills_.find(heroId);
  return it != heroSpecialSkills_.end() && Contains(it->second, skillId);
}

void PlayerProfile::AddSpecialSkill(int heroId, int skillId) {
  if (HasSpecialSkill(heroId, skillId)) return;
  heroSpecialSkills_[heroId].push_back(skillId);
  Save();
}

// ---------------------------------------------------------------- progress

int PlayerProfile::GetDifficultyLevel(int heroId) {
  if (auto it = difficultyLevels_.find(heroId); it != difficultyLevels_.end()) return it->second;
  int level = 0;
  int count = std::min(DifficultyTable::EndlessCount(), DifficultyTable::LevelCount());
  for (int i = 0; i < count; ++i)
    if (DifficultyTable::GetById(i).lvUp == 0) level = i;
  difficultyLevels_[heroId] = level;
  Save();
  return level;
}

void PlayerProfile::RaiseDifficultyLevel(int heroId, int level) {
  auto [it, added] = difficultyLevels_.try_emplace(heroId, level);
  if (!added && it->second < level) it->second = level;
  Save();
}

int PlayerProfile::GetChapterLevel(int heroId) {
  if (auto it = chapterLevels_.find(heroId); it != chapterLevels_.end()) return it->second;
  chapterLevels_[heroId] = 0;
  Save();
  return 0;
}

void PlayerProfile::RaiseChapterLevel(int heroId, int chapterIndex) {
  auto it = chapterLevels_.find(heroId);
  if (it != chapterLevels_.end() && it->second >= chapterIndex) return;
  chapterLevels_[heroId] = chapterIndex;
  Save();
}

int PlayerProfile::GetDifficultyMaxScore(int difficultyLevel) const {
  auto it = difficultyMaxScore_.find(difficultyLevel);
  return it == difficultyMaxScore_.end() ? 0 : it->second;
}

void PlayerProfile::SetDifficultyMaxScore(int difficultyLevel, int depth) {
  auto it = difficultyMaxScore_.find(difficultyLevel);
  if (it != difficultyMaxScore_.end() && depth < it->second) return;
  difficultyMaxScore_[difficultyLevel] = depth;
  Save();
}

std::array<int, 2> PlayerProfile::GetAchievementProgress(int achievementId) const {
  auto it = achievements_.find(achievementId);
  return it == achievements_.end() ? std::array<int, 2>{0, 0} : it->second;
}

void PlayerProfile::SetAchievementProgress(int achievementId, int count, int stage) {
  auto [it, added] = achievements_.try_emplace(achievementId, std::array<int, 2>{count, stage});
  if (!added) {
    it->second[0] = std::max(it->second[0], count);
    it->second[1] = std::max(it->second[1], stage);
  }
  Save();
}

void PlayerProfile::ResetAchievements() {
  achievements_.clear();
  heroSpecialSkills_.clear();
}

// ---------------------------------------------------------------- saved runs

std::string PlayerProfile::SavedRunPrefix(StoryType type) { return type == StoryType::chapter ? "c_" : ""; }

bool PlayerProfile::HasSavedRun(StoryType type) const {
  return eng::Prefs().GetInt(SavedRunPrefix(type) + "SaveStory", 0) != 0;
}

// Flushed at once: a finished run must not come back after a kill.
void PlayerProfile::ClearSavedRun(StoryType type) {
  Put(SavedRunPrefix(type) + "SaveStory", 0);
  Flush();
}

int PlayerProfile::GetSavedHeroId(StoryType type) const { return eng::Prefs().GetInt(SavedRunPrefix(type) + "HeroId", 0); }

int PlayerProfile::GetSavedDifficultyLevel(StoryType type) const {
  return eng::Prefs().GetInt(SavedRunPrefix(type) + "difficultyLevel", 0);
}

}  // namespace dungeon
