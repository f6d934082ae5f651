/*
 * Stores a run as separate preference keys and reads it back only when all its parts fit together.
 * WriteRun puts the values, then the flag, and asks for a flush. ReadRun tests the flag, reads the
 * keys through KeyReader, parses the chapter's story map and compares the ids with the loaded
 * tables, so those must be loaded first. The first problem found goes to RejectSavedRun, which
 * keeps a copy of the stored keys and clears the flag, so the same run is not offered again.
 */
#include "data/saved_run.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <variant>

#include "data/board_tables.h"
#include "data/hero_tables.h"
#include "data/place_tables.h"
#include "data/stored_range.h"
#include "data/table_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace dungeon {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kSlotsPerLevel = 4;
constexpr int kMaxSkillSlots = 8;
// Both ends belong to the range; IsHeroSkill also asks for a row in the skill table.
constexpr int kFirstHeroSkill = 20001, kLastHeroSkill = 20611;

// The int keys of a saved run, after the prefix, in writing order ("storyMap" is never
// prefixed), each with what the run can hold. The hero and the difficulty level are checked
// against the tables besides. A run is saved in a room (depth 1 on, the tutorial's room 0 being
// left before the first save) or on the story map after one, with a living hero and a step bar.
struct RunKey {
  const char* key;
  StoredRange range;
};
constexpr StoredRange kStat{0, kMaxRunStat};
constexpr StoredRange kPositiveStat{1, kMaxRunStat};
constexpr StoredRange kDepths{0, kMaxDepth};
// Serves twice: KeyReader::Int takes the ranges from here, and StoredKeys takes the names for the
// copy of a rejected run. An int key that is written and read but not listed here would get no
// range check and be absent from that copy. Keys with kAnyStoredInt are either checked in
// RowsProblem or, like the seed, free to be any int.
constexpr RunKey kIntKeys[] = {
    {"RandomSeed", kAnyStoredInt}, {"HeroId", kAnyStoredInt},      {"Depth", {1, kMaxDepth}},
    {"StepVal", kStat},            {"StepMax", kPositiveStat},     {"gameGold", kStoredCoins},
    {"specialRoomLevelIdx", kDepths}, {"nomarlRoomLevelIdx", kDepths}, {"boosTimes", kDepths},
    {"difficultyLevel", kAnyStoredInt}, {"specialRoomId", kAnyStoredInt},
};

// The fields of the hero's state text, in order: 14 before the cards, 3 per card, 5 after.
struct HeroField {
  const char* name;
  StoredRange range;
};
constexpr StoredRange kSigned{-kMaxRunStat, kMaxRunStat};
// Position is meaning: HeroTextProblem reads the slot count as field 8 and the card count as field
// 13, so inserting or moving an entry means changing those indexes too. With the cards and the
// tail, a hero without cards has 14 + 5 = 19 fields and one with two cards 25.
constexpr HeroField kHeroHead[] = {
    {"attack low", kStat},      {"attack high", kStat},       {"temporary defence", kStat},
    {"maximum HP", kPositiveStat}, {"HP", kPositiveStat},              {"experience needed", kStat},
    {"experience", kStat},      {"level", {1, kMaxDepth}},    {"slot count", {0, kMaxSkillSlots}},
    {"slots bought", {0, kMaxSkillSlots}},   {"HP restore", kSigned},      {"step restore", kSigned},
    {"defence restore", kSigned}, {"card count", {0, kMaxSkillSlots}},
};
// Slot -1 is a card that lies in no slot; 7 is the last index when all kMaxSkillSlots are open.
constexpr HeroField kHeroCard[] = {{"card id", kAnyStoredInt}, {"cooldown", kSigned}, {"card slot", {-1, 7}}};
constexpr HeroField kHeroTail[] = {
    {"crit rate", kSigned}, {"avoid rate", kSigned}, {"magic attack", kSigned}, {"magic crit rate", kSigned},
    {"revive point", {0, 1}},
};
constexpr const char* kFlagKey = "SaveStory";
constexpr const char* kStoryMapKey = "storyMap";

// Turns {3, 7} into "3|7" and an empty list into "", which StrictInts reads back as an empty list.
std::string JoinInts(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "|" : "") + std::to_string(values[i]);
  return text;
}

// ---------------------------------------------------------------- story map JSON

Json IntArray(const std::vector<int>& values) {
  // Starting from an explicit array makes an empty list "[]"; a default Json would stay null, and
  // ArrayMember would refuse it on reading.
  Json array = Json::array();
  for (int v : values) array.push_back(v);
  return array;
}

// The answer is a reference into the given object, so the parsed document has to outlive it. The
// exceptions of these helpers are caught in StoryMapFromJson.
const Json& Member(const Json& object, const char* name) {
  if (!object.is_object()) throw std::invalid_argument("an element is not an object");
  auto it = object.find(name);
  if (it == object.end()) throw std::invalid_argument(std::string("\"") + name + "\" is missing");
  return *it;
}

int IntOf(const Json& value, const char* name) {
  // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
  // compared in its own type before get<int> could narrow it. 3000000000 is refused for its size,
  // and 2.0 because it is a floating-point number.
  bool fits = value.is_number_integer() &&
              (value.is_number_unsigned() ? value.get<unsigned long long>() <= INT_MAX
                                          : value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX);
  if (!fits) throw std::invalid_argument(std::string("\"") + name + "\" is not an integer");
  return value.get<int>();
}

int IntMember(const Json& object, const char* name) { return IntOf(Member(object, name), name); }

const Json& ArrayMember(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_array()) throw std::invalid_argument(std::string("\"") + name + "\" is not an array");
  return value;
}

std::vector<int> IntsMember(const Json& object, const char* name) {
  std::vector<int> values;
  for (const Json& v : ArrayMember(object, name)) values.push_back(IntOf(v, name));
  return values;
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument(what);
}

// Slots 0..3, each used once on a level; links name existing slots of the neighbouring level, each
// once; the current level lies on the map.
void CheckMapShape(const StoryMapSave& map) {
  // Comes first: the map must have a level before curLevel can lie on one.
  Require(!map.levels.empty(), "the map has no levels");
  Require(map.curLevel >= 0 && map.curLevel < static_cast<int>(map.levels.size()), "curLevel is off the map");
  // A level past the end gives an empty set, so the last level can be asked for its successor
  // without a special case.
  auto slotsOf = [&](std::size_t level) {
    std::set<int> slots;
    if (level < map.levels.size())
      for (const StoryNodeSave& node : map.levels[level].nodes) slots.insert(node.idx);
    return slots;
  };
  auto linksFit = [](const std::vector<int>& links, const std::set<int>& slots) {
    // A repeated link shrinks the set: [1, 1] gives one element against two and fails. An empty
    // link list fits any level.
    std::set<int> seen(links.begin(), links.end());
    return seen.size() == links.size() &&
           std::all_of(links.begin(), links.end(), [&](int s) { return slots.count(s) != 0; });
  };
  for (std::size_t i = 0; i < map.levels.size(); ++i) {
    const auto& nodes = map.levels[i].nodes;
    Require(!nodes.empty() && nodes.size() <= kSlotsPerLevel, "level " + std::to_string(i) + " has no room for its nodes");
    // Nodes with idx 0, 0 and 1 give two slots for three nodes and are refused.
    Require(slotsOf(i).size() == nodes.size(), "level " + std::to_string(i) + " uses a slot twice");
    // The first level has nothing before it and the last nothing after it, so any preList or
    // nextList there fails against an empty set.
    std::set<int> before = i > 0 ? slotsOf(i - 1) : std::set<int>{};
    std::set<int> after = slotsOf(i + 1);
    for (const StoryNodeSave& node : nodes) {
      Require(node.idx >= 0 && node.idx < kSlotsPerLevel, "a node's idx is not a slot");
      Require(node.type >= StoryNodeType::battle && node.type <= StoryNodeType::fire, "a node's type is unknown");
      Require(linksFit(node.preList, before), "a preList names no node on level " + std::to_string(i));
      Require(linksFit(node.nextList, after), "a nextList names no node after level " + std::to_string(i));
    }
  }
}

// ---------------------------------------------------------------- the stored keys

// Reads the typed keys of one saved run; the first key that is missing or of the other type is
// kept as the problem.
class KeyReader {
 public:
  explicit KeyReader(std::string prefix) : prefix_(std::move(prefix)) {}

  // Also a problem: a value outside the key's range.
  int Int(const std::string& key) {
    // A missing key reads as 0, which may also be out of range, as for "Depth". Get has set the
    // problem by then, and the empty() test keeps that first message. The ranges are found by the
    // name without the prefix.
    int v = Get<int>(prefix_ + key);
    for (const RunKey& k : kIntKeys)
      if (key == k.key && !k.range.Holds(v) && problem_.empty())
        problem_ = "\"" + prefix_ + key + "\" " + std::to_string(v) + " is outside " + k.range.Text();
    return v;
  }
  std::string Text(const std::string& key, bool prefixed = true) {
    return Get<std::string>(prefixed ? prefix_ + key : key);
  }
  const std::string& Problem() const { return problem_; }

 private:
  template <class T>
  T Get(const std::string& key) {
    const auto& values = eng::Prefs().Values();
    auto it = values.find(key);
    // get_if answers null when the stored value has the other type, so both failures end in the
    // same null pointer.
    const T* value = it == values.end() ? nullptr : std::get_if<T>(&it->second);
    if (!value && problem_.empty())
      problem_ = "\"" + key + "\" is " + (it == values.end() ? "missing" : "not of its type");
    // Reading goes on with 0 or an empty text after a problem, so the caller can read all keys in
    // a row and ask Problem() once. The values mean nothing until that answer is empty.
    return value ? *value : T{};
  }

  std::string prefix_;
  std::string problem_;
};

// Only ever lowers ok, so the caller sets it to true beforehand. A part that is no number is kept
// as 0 to hold its place: "4|x|6" gives {4, 0, 6} with ok false.
std::vector<int> StrictInts(std::string_view text, bool& ok) {
  std::vector<int> values;
  if (text.empty()) return values;
  for (std::string_view part : SplitText(text, '|')) {
    std::optional<int> v = ParseInt(part);
    ok = ok && v.has_value();
    values.push_back(v.value_or(0));
  }
  return values;
}

bool IsHeroSkill(int id) { return id >= kFirstHeroSkill && id <= kLastHeroSkill && SkillTable::Rows().Find(id); }

// The hero's state text: every field a number, the card count matching the length, each card a
// hero skill of the table in a slot that is open (or in none), no slot twice.
std::string HeroTextProblem(const std::string& text) {
  bool ok = true;
  std::vector<int> f = StrictInts(text, ok);
  if (!ok) return "the hero's state holds a field that is not a number";
  constexpr std::size_t kHeroHeadFields = std::size(kHeroHead), kHeroTailFields = std::size(kHeroTail);
  // The fixed fields must be there before f[8] and f[13] are read.
  if (f.size() < kHeroHeadFields + kHeroTailFields) return "the hero's state is cut short";
  int slotCount = f[8], cards = f[13];
  auto outside = [](const HeroField& field, int v) {
    return field.range.Holds(v) ? std::string()
                                : "the hero's " + std::string(field.name) + " " + std::to_string(v) + " is outside " +
                                      field.range.Text();
  };
  // Also bounds the card count to 0..8 before it enters the length below; converted to size_t, a
  // negative count would become huge.
  for (std::size_t i = 0; i < kHeroHeadFields; ++i)
    if (std::string problem = outside(kHeroHead[i], f[i]); !problem.empty()) return problem;
  if (f.size() != kHeroHeadFields + 3 * static_cast<std::size_t>(cards) + kHeroTailFields)
    return "the hero's state does not hold its cards";
  for (std::size_t i = kHeroHeadFields; i < f.size(); ++i) {
    // With two cards there are 25 fields and the tail starts at 20: field 17 is (17 - 14) % 3 = 0,
    // the second card's id, and field 20 is the crit rate.
    std::size_t card = i - kHeroHeadFields, tail = f.size() - kHeroTailFields;
    const HeroField& field = i < tail ? kHeroCard[card % 3] : kHeroTail[i - tail];
    if (std::string problem = outside(field, f[i]); !problem.empty()) return problem;
  }
  std::set<int> slots;
  for (int i = 0; i < cards; ++i) {
    int id = f[kHeroHeadFields + 3 * i], slot = f[kHeroHeadFields + 3 * i + 2];
    if (!IsHeroSkill(id)) return "the hero's card " + std::to_string(id) + " is no skill of the table";
    // With 4 slots open, a card may lie in 0 to 3 or in none. Only real slots enter the set, so
    // several cards may have -1 while two cards in slot 2 fail at the second insert.
    if (slot < -1 || slot >= slotCount || (slot >= 0 && !slots.insert(slot).second))
      return "the hero's card " + std::to_string(id) + " lies in no open slot";
  }
  return "";
}

// What of the read run does not fit the tables; empty when all does.
std::string RowsProblem(StoryType type, const SavedRun& run) {
  // Table lookups start here, so the caller passes only a run whose keys were all read without a
  // problem.
  if (!HeroTable::GetAll().Find(run.heroId)) return "the hero " + std::to_string(run.heroId) + " has no row";
  if (std::string problem = HeroTextProblem(run.hero); !problem.empty()) return problem;
  if (run.specialRoomId < 0) return "the special room id is negative";
  for (int id : run.playedSpecialRoomLevels)
    if (!SpecialTable::GetById(id)) return "the special room " + std::to_string(id) + " has no row";
  // 0 stands for no special room and needs no row.
  if (run.specialRoomId > 0 && !SpecialTable::GetById(run.specialRoomId))
    return "the special room " + std::to_string(run.specialRoomId) + " has no row";
  int level = run.difficultyLevel;
  if (type == StoryType::endless)
    return level >= 0 && level < DifficultyTable::EndlessCount() ? "" : "the difficulty level is out of range";
  // The index has to fit both tables: with 5 chapter difficulties and 4 chapters, 0 to 3 pass.
  if (level < 0 || level >= std::min(DifficultyTable::ChapterCount(), ChapterTable::Count()))
    return "the chapter index is out of range";
  // A chapter run may have been stored without a map; then nothing is left to compare.
  if (!run.storyMap) return "";
  if (run.storyMap->chapterLevel != level) return "the story map belongs to another chapter";
  for (int id : run.storyMap->hasShowDialog)
    if (!DialogueEventTable::Rows().Find(id)) return "the dialogue " + std::to_string(id) + " has no row";
  return "";
}

// The run's stored keys as they are, for the copy kept aside.
Json StoredKeys(StoryType type) {
  std::string prefix = PlayerProfile::SavedRunPrefix(type);
  std::vector<std::string> keys;
  for (const RunKey& k : kIntKeys) keys.push_back(k.key);
  for (const char* key : {"Hero", "playedSpecialRoomLevels", kFlagKey}) keys.push_back(key);
  Json copy = Json::object();
  const auto& values = eng::Prefs().Values();
  // A key that is not stored is left out of the copy, so the copy shows what was missing. The
  // visit keeps each value's type: numbers stay numbers and texts stay texts, even where the wrong
  // type was the problem.
  auto add = [&](const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    std::visit([&](const auto& v) { copy[key] = v; }, it->second);
  };
  for (const std::string& key : keys) add(prefix + key);
  // The map key has no prefix and belongs to chapter runs alone, so an endless copy does not carry
  // it.
  if (type == StoryType::chapter) add(kStoryMapKey);
  return copy;
}

}  // namespace

// Writes the member names that StoryMapFromJson asks for; a name changed on one side makes stored
// maps unreadable. The node type is stored as its number, so renumbering StoryNodeType changes
// what old saves mean.
std::string ToJson(const StoryMapSave& map) {
  Json levels = Json::array();
  for (const StoryLevelSave& level : map.levels) {
    Json nodes = Json::array();
    for (const StoryNodeSave& n : level.nodes)
      nodes.push_back(Json{{"preList", IntArray(n.preList)},
                           {"nextList", IntArray(n.nextList)},
                           {"finished", n.finished},
                           {"idx", n.idx},
                           {"type", static_cast<int>(n.type)}});
    levels.push_back(Json{{"nodes", nodes}});
  }
  return Json{{"levels", levels},
              {"curLevel", map.curLevel},
              {"chapterLevel", map.chapterLevel},
              {"hasShowDialog", IntArray(map.hasShowDialog)}}
      .dump();
}

// Parse errors, missing or mistyped members and a bad shape all arrive as exceptions, are logged,
// and come back as nullopt. The why text is set only on failure and may be null.
std::optional<StoryMapSave> StoryMapFromJson(std::string_view text, std::string* why) {
  try {
    Json doc = Json::parse(text);
    StoryMapSave map;
    for (const Json& level : ArrayMember(doc, "levels")) {
      // The reference stays good through the inner loop, because levels grows only at the next
      // outer turn.
      StoryLevelSave& saved = map.levels.emplace_back();
      for (const Json& node : ArrayMember(level, "nodes")) {
        StoryNodeSave& n = saved.nodes.emplace_back();
        n.preList = IntsMember(node, "preList");
        n.nextList = IntsMember(node, "nextList");
        const Json& finished = Member(node, "finished");
        Require(finished.is_boolean(), "\"finished\" is not true or false");
        n.finished = finished.get<bool>();
        n.idx = IntMember(node, "idx");
        // The cast takes any int; CheckMapShape refuses the unknown types once the whole map is
        // read.
        n.type = static_cast<StoryNodeType>(IntMember(node, "type"));
      }
    }
    map.curLevel = IntMember(doc, "curLevel");
    map.chapterLevel = IntMember(doc, "chapterLevel");
    map.hasShowDialog = IntsMember(doc, "hasShowDialog");
    CheckMapShape(map);
    return map;
  } catch (const std::exception& e) {
    std::string problem = std::string("the saved story map is not valid: ") + e.what();
    eng::LogError(problem);
    if (why) *why = problem;
    return std::nullopt;
  }
}

// Stores the run as given, without range checks; those are made on reading. Inside an open Batch
// the flush waits for the batch to end.
void WriteRun(StoryType type, const SavedRun& run) {
  eng::PrefsStore& prefs = eng::Prefs();
  std::string prefix = PlayerProfile::SavedRunPrefix(type);
  auto put = [&](const char* key, int value) { prefs.SetInt(prefix + key, value); };
  put("RandomSeed", run.randomSeed);
  put("HeroId", run.heroId);
  prefs.SetString(prefix + "Hero", run.hero);
  put("Depth", run.depth);
  put("StepVal", run.stepVal);
  put("StepMax", run.stepMax);
  put("gameGold", run.gold);
  prefs.SetString(prefix + "playedSpecialRoomLevels", JoinInts(run.playedSpecialRoomLevels));
  put("specialRoomLevelIdx", run.specialRoomLevelIdx);
  put("nomarlRoomLevelIdx", run.normalRoomLevelIdx);
  put("boosTimes", run.bossTimes);
  put("difficultyLevel", run.difficultyLevel);
  put("specialRoomId", run.specialRoomId);
  // A chapter run without a map stores "", which replaces the map of an earlier save; ReadRun
  // takes the empty text as no map. An endless run leaves the key alone.
  if (type == StoryType::chapter) prefs.SetString(kStoryMapKey, run.storyMap ? ToJson(*run.storyMap) : "");
  put(kFlagKey, 1);
  PlayerProfile::Flush();
}

std::optional<SavedRun> ReadRun(StoryType type) {
  // An ended run keeps its other keys, so the flag alone tells whether they still count. This case
  // is no rejection and puts nothing aside.
  if (!PlayerProfile::GetInstance().HasSavedRun(type)) {
    eng::LogWarning("ReadRun: the saved run has ended or was never made");
    return std::nullopt;
  }
  KeyReader keys(PlayerProfile::SavedRunPrefix(type));
  SavedRun run;
  run.randomSeed = keys.Int("RandomSeed");
  run.heroId = keys.Int("HeroId");
  run.hero = keys.Text("Hero");
  run.depth = keys.Int("Depth");
  run.stepVal = keys.Int("StepVal");
  run.stepMax = keys.Int("StepMax");
  run.gold = keys.Int("gameGold");
  bool listOk = true;
  run.playedSpecialRoomLevels = StrictInts(keys.Text("playedSpecialRoomLevels"), listOk);
  run.specialRoomLevelIdx = keys.Int("specialRoomLevelIdx");
  run.normalRoomLevelIdx = keys.Int("nomarlRoomLevelIdx");
  run.bossTimes = keys.Int("boosTimes");
  run.difficultyLevel = keys.Int("difficultyLevel");
  run.specialRoomId = keys.Int("specialRoomId");
  // Taken after the reads, it names the first key that failed in the order above.
  std::string problem = keys.Problem();
  if (problem.empty() && !listOk) problem = "\"playedSpecialRoomLevels\" holds a part that is not a number";
  if (problem.empty() && type == StoryType::chapter) {
    std::string mapText = keys.Text(kStoryMapKey, false);
    problem = keys.Problem();
    // On failure the parser fills problem and storyMap stays empty, so the run is rejected below
    // instead of going on without its map.
    if (problem.empty() && !mapText.empty()) run.storyMap = StoryMapFromJson(mapText, &problem);
  }
  if (problem.empty()) problem = RowsProblem(type, run);
  if (!problem.empty()) {
    RejectSavedRun(type, problem);
    return std::nullopt;
  }
  return run;
}

void RejectSavedRun(StoryType type, std::string_view reason) {
  std::string prefix = PlayerProfile::SavedRunPrefix(type);
  eng::LogError("The saved run cannot be continued and is put aside as \"" + prefix + "rejectedRun\": " +
                std::string(reason));
  // The copy is taken while the flag is still set, so it shows the keys as ReadRun met them.
  // StoredKeys does not list "rejectedRun", so an earlier copy is replaced, not nested in the new
  // one.
  Json aside{{"reason", std::string(reason)}, {"keys", StoredKeys(type)}};
  // The stored texts may hold anything; bytes that are no UTF-8 are replaced in the copy.
  eng::Prefs().SetString(prefix + "rejectedRun", aside.dump(-1, ' ', false, Json::error_handler_t::replace));
  // Clearing the flag flushes the copy with it.
  PlayerProfile::GetInstance().ClearSavedRun(type);
}

}  // namespace dungeon
