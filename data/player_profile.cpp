#include "data/player_profile.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_set>

#include "data/hero_tables.h"
#include "data/progress_tables.h"
#include "data/stored_range.h"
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
std::function<void(eng::SaveFailure)> saveProblemHandler;
bool saveProblemTold = false;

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

// ---- the range of every stored number, beside its key

constexpr int kMaxCount = kMaxStoredCount;
constexpr int kMaxIndex = kMaxStoredIndex;
constexpr StoredRange kCount = kStoredCount;
constexpr StoredRange kCoins = kStoredCoins;
constexpr StoredRange kAny = kAnyStoredInt;
constexpr StoredRange kHeroId{0, 9999};
constexpr StoredRange kEndlessLevel{0, 4};
constexpr StoredRange kHeroSkill{20001, 20611};

// The int keys of the profile: key, default, range.
struct IntKey {
  const char* key;
  int def;
  StoredRange range;
};
constexpr IntKey kIntKeys[] = {
    {"curVerPlayCount", 0, kCount}, {"storeReviewTimes", 0, kCount}, {"maxScore", 0, kCount},
    {"coin", 0, kCoins},            {"revive", 30, kCoins},          {"audio_effect", 1, kAny},
    {"audio_music", 1, kAny},       {"playCount", 0, kCount},        {"videoCount", 0, kCount},
    {"isNewPlayer", 1, kAny},       {"hero_exp_", 0, kCount},        {"hero_played_", 0, kCount},
};

const IntKey& IntKeyOf(std::string_view key) {
  for (const IntKey& k : kIntKeys)
    if (key == k.key || (std::string_view(k.key).back() == '_' && key.starts_with(k.key))) return k;
  static const IntKey any{"", 0, kAny};
  return any;
}

// What a refused stored value was, kept beside its key (key + "_rejected") until the next
// refusal of that key replaces it.
void KeepAside(const std::string& key, const std::string& original) {
  eng::Prefs().SetString(key + "_rejected", original);
}

// An int key: missing gives the default; a value outside its range or not a number is logged,
// kept aside and read as the default (which replaces it in the store).
int ReadInt(const std::string& key, int def, StoredRange range) {
  auto& prefs = eng::Prefs();
  auto it = prefs.Values().find(key);
  if (it == prefs.Values().end()) return def;
  std::string shown;
  if (const int* v = std::get_if<int>(&it->second)) {
    if (range.Holds(*v)) return *v;
    shown = std::to_string(*v);
  } else {
    shown = std::get<std::string>(it->second);
    if (auto parsed = ParseInt(shown); parsed && range.Holds(*parsed)) return *parsed;
  }
  eng::LogError("Stored " + key + " value '" + LogExcerpt(shown) + "' is not a number in " + range.Text() +
                "; read as " + std::to_string(def));
  KeepAside(key, shown);
  prefs.SetInt(key, def);
  return def;
}

int ReadInt(const std::string& key) {
  const IntKey& k = IntKeyOf(key);
  return ReadInt(key, k.def, k.range);
}

// A text key; a number stored there is read as its decimal text.
std::string ReadText(const std::string& key, const std::string& def = "") {
  auto& values = eng::Prefs().Values();
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (const int* v = std::get_if<int>(&it->second)) return std::to_string(*v);
  return std::get<std::string>(it->second);
}

// ---- stored texts: entries joined by "_", numbers inside an entry joined by "|"

// The problems of one stored text: the first few are logged (their entry cut short), the rest
// counted in one line at the end, so that a long broken text costs a few log lines at a launch.
class TextProblems {
 public:
  explicit TextProblems(std::string key) : key_(std::move(key)) {}
  ~TextProblems() {
    if (count_ > kLogged)
      eng::LogError("Stored " + key_ + ": " + std::to_string(count_ - kLogged) + " more problems not logged");
  }
  TextProblems(const TextProblems&) = delete;
  TextProblems& operator=(const TextProblems&) = delete;

  // An entry left out: the text is kept aside.
  void Skipped(std::string_view entry, const std::string& why) {
    Refused("entry '" + LogExcerpt(entry) + "' skipped: " + why);
  }
  void Refused(const std::string& problem) {
    refused_ = true;
    Log("Stored " + key_ + " " + problem);
  }
  // A piece read as 0, as in every stored list: told, the text kept as it is.
  void Unreadable(std::string_view entry) { Log(LogExcerpt(entry) + " is not int value"); }
  bool AnyRefused() const { return refused_; }

 private:
  void Log(const std::string& line) {
    if (count_++ < kLogged) eng::LogError(line);
  }
  static constexpr int kLogged = 5;
  std::string key_;
  int count_ = 0;
  bool refused_ = false;
};

// The shape of one kind of entry: the range of its key, of its value numbers, and how many
// value numbers it needs. A value list drops the numbers outside its range and keeps the rest;
// an entry whose key or needed value is outside is skipped.
struct EntryShape {
  StoredRange key;
  StoredRange value;
  size_t needed;      // value numbers the entry must have
  bool list = false;  // the values are a list of any length
};

// The entries of a stored text; bad, short and repeated entries are logged and skipped (the
// first of a repeated key is kept), and the whole text is kept aside when any was.
template <class F>
void ForEachEntry(const std::string& key, const EntryShape& shape, F onEntry) {
  std::string text = ReadText(key);
  std::unordered_set<int> seen;
  TextProblems problems(key);
  for (auto part : SplitText(text, '_')) {
    if (TrimSpace(part).empty()) continue;
    // A piece that is not a number reads as 0 (logged), as in every stored list.
    bool unreadable = false;
    std::vector<int> numbers = HeroTalentReader::ParseInts(part, '|', unreadable);
    if (unreadable) problems.Unreadable(part);
    if (numbers.size() < 1 + shape.needed) {
      problems.Skipped(part, "too few numbers");
      continue;
    }
    if (!shape.key.Holds(numbers.front())) {
      problems.Skipped(part, std::to_string(numbers.front()) + " is outside " + shape.key.Text());
      continue;
    }
    if (seen.count(numbers.front())) {
      problems.Skipped(part, "key given twice");
      continue;
    }
    // Numbers past the needed ones are ignored, except in a list.
    size_t end = shape.list ? numbers.size() : 1 + shape.needed;
    std::vector<int> kept{numbers.front()};
    bool bad = false;
    for (size_t i = 1; i < end; ++i) {
      if (shape.value.Holds(numbers[i])) {
        kept.push_back(numbers[i]);
        continue;
      }
      problems.Refused("entry '" + LogExcerpt(part) + "': " + std::to_string(numbers[i]) + " is outside " +
                       shape.value.Text() + (shape.list ? ", dropped" : ""));
      bad = !shape.list;
    }
    if (bad) continue;
    seen.insert(numbers.front());
    onEntry(kept);
  }
  if (problems.AnyRefused()) KeepAside(key, text);
}

std::map<int, int> ReadIntMap(const std::string& key, StoredRange keys, StoredRange values) {
  std::map<int, int> map;
  ForEachEntry(key, EntryShape{keys, values, 1}, [&](const std::vector<int>& n) { map[n[0]] = n[1]; });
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
  saveProblemTold = false;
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
  if (!prefs.IsDirty()) return;
  if (prefs.Flush()) {
    saveProblemTold = false;
    return;
  }
  eng::LogError("PlayerProfile could not store the progress");
  if (saveProblemHandler && !saveProblemTold) {
    saveProblemTold = true;
    saveProblemHandler(prefs.LastFailure());
  }
}

void PlayerProfile::SetSaveProblemHandler(std::function<void(eng::SaveFailure kind)> handler) {
  saveProblemHandler = std::move(handler);
  saveProblemTold = false;
}

// ---------------------------------------------------------------- load and save

void PlayerProfile::Load() {
  Batch batch;
  lastAppVersion_ = ReadText("lastAppversion");
  if (lastAppVersion_ != AppVersion()) {
    curVerPlayCount_ = 0;
    storeReviewTimes_ = 0;
    lastAppVersion_ = AppVersion();
    Put("curVerPlayCount", 0);
    Put("storeReviewTimes", 0);
    Put("lastAppversion", lastAppVersion_);
  } else {
    curVerPlayCount_ = ReadInt("curVerPlayCount");
    storeReviewTimes_ = ReadInt("storeReviewTimes");
  }
  maxScore_ = ReadInt("maxScore");
  coin_ = ReadInt("coin");
  reviveCoin_ = ReadInt("revive");
  effectOn_ = ReadInt("audio_effect") != 0;
  musicOn_ = ReadInt("audio_music") != 0;
  playCount_ = ReadInt("playCount");

  std::string unlocked = ReadText("unlockHero", "1001");
  {
    TextProblems problems("unlockHero");
    for (auto part : SplitText(unlocked, '_')) {
      auto id = ParseInt(part);
      if (id && kHeroId.Holds(*id))
        unlockedHeroes_.push_back(*id);
      else if (!TrimSpace(part).empty())
        problems.Skipped(part, "not a hero id in " + kHeroId.Text());
    }
    if (problems.AnyRefused()) KeepAside("unlockHero", unlocked);
  }
  if (unlockedHeroes_.empty()) {
    eng::LogError("Stored unlockHero '" + LogExcerpt(unlocked) + "' holds no hero id");
    unlockedHeroes_.push_back(0);
  }

  difficultyMaxScore_ = ReadIntMap("diffcutyMaxScore", kEndlessLevel, StoredRange{0, kMaxDepth});
  videoCount_ = ReadInt("videoCount");
  difficultyLevels_ = ReadIntMap("diffcLevel", kAny, kEndlessLevel);
  chapterLevels_ = ReadIntMap("chapterLevel", kAny, StoredRange{0, kMaxIndex});
  talentPoints_ = ReadIntMap("talentPoint", kAny, kCount);
  ForEachEntry("achievement", EntryShape{kAny, StoredRange{0, kMaxCount}, 2},
               [&](const std::vector<int>& n) { achievements_[n[0]] = {n[1], n[2]}; });
  ForEachEntry("heroSpecialSkill", EntryShape{kAny, kHeroSkill, 0, true},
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
  playCount_ = kCount.Fit(count);
  Save();
}
void PlayerProfile::SetCurVerPlayCount(int count) {
  curVerPlayCount_ = kCount.Fit(count);
  Save();
}
void PlayerProfile::SetReviveCoin(int coins) {
  reviveCoin_ = kCoins.Fit(coins);
  Save();
}

bool PlayerProfile::IsNewPlayer() const { return ReadInt("isNewPlayer") == 1; }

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

// Levels lie within the proficiency table (any level while it is not loaded).
int PlayerProfile::GetHeroLevel(int heroId) const {
  int top = ProficiencyTable::Rows().empty() ? kMaxCount : ProficiencyTable::GetMaxLevel();
  return ReadInt(HeroKey("hero_lv_", heroId), 0, StoredRange{0, top});
}
int PlayerProfile::GetHeroExp(int heroId) const { return ReadInt(HeroKey("hero_exp_", heroId)); }
int PlayerProfile::GetHeroPlayedCount(int heroId) const { return ReadInt(HeroKey("hero_played_", heroId)); }

void PlayerProfile::SetHeroLevel(int heroId, int level) {
  Put(HeroKey("hero_lv_", heroId), level);
  Flush();
}

void PlayerProfile::SetHeroExp(int heroId, int exp) {
  Put(HeroKey("hero_exp_", heroId), kCount.Fit(exp));
  Flush();
}

void PlayerProfile::AddHeroPlayedCount(int heroId) {
  Put(HeroKey("hero_played_", heroId), kCount.Fit(GetHeroPlayedCount(heroId) + 1));
}

const std::vector<int>& PlayerProfile::GetTalents(int heroId) {
  auto [it, first] = talents_.try_emplace(heroId);
  if (first) {
    std::string key = HeroKey("talent", heroId);
    std::string text = ReadText(key);
    TextProblems problems(key);
    if (!TrimSpace(text).empty()) {
      for (auto part : SplitText(text, '|')) {
        if (auto id = ParseInt(part); id && *id >= 1)
          it->second.push_back(*id);
        else
          problems.Skipped(part, "not a talent id");
      }
    }
    if (problems.AnyRefused()) KeepAside(key, text);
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
  points = kCount.Fit(points);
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
  return ReadInt(SavedRunPrefix(type) + "SaveStory", 0, kAny) != 0;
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
