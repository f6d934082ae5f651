/*
 * Checks that the loaded configuration tables agree with one another and collects what does not
 * fit as a list of findings. A Checker walks the tables one after another; small helpers look up
 * an id or a resource and report a miss under the file, row and column at fault. A finding does
 * not stop the walk, so one run shows problems from many tables. CheckContent works on tables that
 * are already loaded, LoadAndCheckContent resets and loads them first, and LoadAndCheckGameContent
 * turns the findings into table errors and logs them.
 */
#include "data/content_check.h"

#include <algorithm>
#include <set>

#include "data/layout_records.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace dungeon {

// Empty parts are left out together with their space. File Config/Buff, row "Id 7" and column
// _Icon give "Config/Buff Id 7 _Icon: " and then the problem.
std::string ContentIssue::Message() const {
  std::string m = file;
  if (!row.empty()) m += " " + row;
  if (!column.empty()) m += " " + column;
  return m + ": " + problem;
}

namespace {

// The card a door must open into; on the first map it also counts as a way out by itself.
constexpr int kExitCard = 30023;
// The only cards accepted in a checkpoint's door list. The first map accepts them as a way out,
// too.
constexpr int kDoorCards[] = {30024, 30053, 30054};

// Builds the row label of a finding: column Id and key 12 give "Id 12".
std::string Key(const char* column, int key) { return std::string(column) + " " + std::to_string(key); }

// Made for a single run: it gathers findings in a member and keeps only a reference to the
// options, which must outlive it.
class Checker {
 public:
  explicit Checker(const ContentCheckOptions& options) : options_(options) {}

  // Load errors come first in the result, followed by findings in the order of the calls. The
  // layouts are read only when the options ask for them.
  std::vector<ContentIssue> Run() {
    // A row of 0 stands for the whole document, so such an error gets an empty row label instead
    // of "row 0".
    for (auto& e : options_.loadErrors)
      Report(e.table, e.row > 0 ? "row " + std::to_string(e.row) : "", e.attribute, "does not load: " + e.reason);
    CheckRowsPresent();
    CheckLanguage();
    CheckBuffs();
    CheckShop();
    CheckHeroes();
    CheckMonsters();
    CheckCheckpoints();
    CheckSkills();
    CheckProficiency();
    CheckGuide();
    CheckSpecials();
    CheckDifficulty();
    CheckChapters();
    CheckBattles();
    CheckDialogues();
    CheckRewards();
    CheckTalents();
    CheckAchievements();
    if (options_.checkLayouts) CheckLayouts();
    // A member is not moved out by a plain return, so the explicit move spares a copy and leaves
    // the checker without its findings.
    return std::move(issues_);
  }

 private:
  // The row a finding is about: file, row label; columns and problems follow.
  struct At {
    // A bare pointer, not a copy: it is given string literals, which live as long as the program.
    const char* file;
    std::string row;
  };

  void Report(std::string file, std::string row, std::string column, std::string problem) {
    issues_.push_back({std::move(file), std::move(row), std::move(column), std::move(problem)});
  }
  void Report(const At& at, const char* column, std::string problem) { Report(at.file, at.row, column, std::move(problem)); }

  // Any id without a row is reported, 0 included. Columns that may stay unset go through
  // OptionalText.
  void Text(const At& at, const char* column, int id) {
    if (!LanguageTable::Rows().Find(id)) Report(at, column, "text " + std::to_string(id) + " has no Config/Language row");
  }
  // Zero and negative ids mean that no text is set.
  void OptionalText(const At& at, const char* column, int id) {
    if (id > 0) Text(at, column, id);
  }
  // Hero skills, monster abilities, props and doors are all rows of the skill table, so this one
  // lookup serves every column that names a card.
  void Card(const At& at, const char* column, int id) {
    if (!SkillTable::Rows().Find(id)) Report(at, column, "card " + std::to_string(id) + " has no Config/Skill row");
  }
  // step and first pick the card ids out of flat lists that mix ids with other numbers. Step 2
  // from position 1 reads positions 1, 3, 5; step 3 from 0 reads 0, 3, 6. A 0 in such a place
  // counts as no card and is passed over.
  void Cards(const At& at, const char* column, const std::vector<int>& ids, size_t step = 1, size_t first = 0) {
    for (size_t i = first; i < ids.size(); i += step)
      if (ids[i] != 0) Card(at, column, ids[i]);
  }
  void Monster(const At& at, const char* column, int id) {
    if (!MonsterTable::Rows().Find(id)) Report(at, column, "monster " + std::to_string(id) + " has no Config/monster row");
  }
  // Works like Cards but starts at position 0, so with step 2 it reads the first number of each
  // pair.
  void Monsters(const At& at, const char* column, const std::vector<int>& ids, size_t step = 1) {
    for (size_t i = 0; i < ids.size(); i += step)
      if (ids[i] != 0) Monster(at, column, ids[i]);
  }
  void Reward(const At& at, const char* column, int id) {
    if (!RewardEventTable::Rows().Find(id)) Report(at, column, "reward " + std::to_string(id) + " has no Config/RewardEvent row");
  }
  void Talent(const At& at, const char* column, int id) {
    if (!TalentTable::Rows().Find(id)) Report(at, column, "talent " + std::to_string(id) + " has no Config/Talent row");
  }
  // An empty path means that the row names no resource, which is allowed.
  void Resource(const At& at, const char* column, const std::string& path) {
    if (!path.empty() && !ResourceExists(path)) Report(at, column, "resource \"" + path + "\" not found");
  }
  void Resources(const At& at, const char* column, const std::vector<std::string>& paths) {
    for (auto& p : paths) Resource(at, column, p);
  }
  // Checks the number behind an enum, since an enum variable can hold a number that none of its
  // names has. Both bounds are allowed. A range with a gap needs its own test, as in
  // CheckAchievements.
  template <class E>
  void Enum(const At& at, const char* column, E value, int low, int high) {
    int v = static_cast<int>(value);
    if (v < low || v > high) Report(at, column, std::to_string(v) + " is not one of " + std::to_string(low) + ".." + std::to_string(high));
  }
  // An odd count means that the last pair lacks its second number.
  void EvenLength(const At& at, const char* column, const std::vector<int>& values) {
    if (values.size() % 2 != 0) Report(at, column, "pairs need an even number of values");
  }
  void NotEmpty(const At& at, const char* column, size_t size) {
    if (size == 0) Report(at, column, "is empty");
  }

  // A function supplied in the options decides alone. Without one, the path is searched for with
  // the listed picture, prefab, data and sound extensions.
  bool ResourceExists(std::string_view path) const {
    if (options_.resourceExists) return options_.resourceExists(path);
    return eng::FindResource(path, {".png", ".svg", ".jpg", ".prefab", ".json", ".wav", ".ogg", ".mp3"}).has_value();
  }

  // ------------------------------------------------------------ tables

  // A table cut down to an empty root loads; the game cannot play on it.
  void CheckRowsPresent() {
    auto need = [&](const char* file, size_t rows) {
      if (rows == 0) Report(file, "", "", "has no rows");
    };
    need("Config/Language", LanguageTable::Rows().size());
    need("Config/Buff", BuffTable::Rows().size());
    need("Config/Shop", ShopTable::Rows().size());
    need("Config/Hero", HeroTable::GetAll().size());
    need("Config/monster", MonsterTable::Rows().size());
    need("Config/Skill", SkillTable::Rows().size());
    need("Config/Slotprice", static_cast<size_t>(SlotpriceTable::Count()));
    need("Config/Proficiency", ProficiencyTable::Rows().size());
    need("Config/NewPlayer", NewPlayerTable::Rows().size());
    need("Config/Special", SpecialTable::Rows().size());
    need("Config/Chapter", static_cast<size_t>(ChapterTable::Count()));
    // The two kinds of battle rows are counted together, so this reports only when both are empty.
    need("Config/BattleEvent", BattleEventTable::LevelRows().size() + BattleEventTable::FixedRows().size());
    need("Config/DialogueEvent", DialogueEventTable::Rows().size());
    need("Config/RewardEvent", RewardEventTable::Rows().size());
    need("Config/Talent", TalentTable::Rows().size());
    need("Config/Achievement", AchievementTable::GetList().size());
    // This table and the next are probed through their entry for 1 instead of by size; a 0 in the
    // field read counts as missing.
    if (UplvTable::GetById(1).exp == 0) Report("Config/Uplv", "", "Id", "no experience for level 1");
    if (ResurrectionTable::GetById(1).id == 0) Report("Config/Resurrection", "", "", "no price for the first revive");
  }

  void CheckLanguage() {
    for (auto& row : LanguageTable::Rows()) {
      At at{"Config/Language", Key("Id", row.id)};
      if (row.chinese.empty()) Report(at, "_Chinese", "is empty");
      if (row.english.empty()) Report(at, "_English", "is empty");
    }
    // These ids come from the caller, not from a table row, so the finding carries no row label.
    for (int id : options_.required.texts) Text({"Config/Language", ""}, "Id", id);
  }

  void CheckBuffs() {
    for (auto& row : BuffTable::Rows()) {
      At at{"Config/Buff", Key("Id", row.id)};
      Resource(at, "_Icon", row.icon);
      Resources(at, "_Effects", row.effects);
      // The bounds match the named stack modes, dropNew to custom; the 0 of a default row falls
      // outside.
      Enum(at, "_Superposition", row.stackMode, 1, 4);
    }
    for (int id : options_.required.buffs)
      if (!BuffTable::Rows().Find(id)) Report("Config/Buff", "", "Id", "buff " + std::to_string(id) + " has no row");
  }

  void CheckShop() {
    for (auto& row : ShopTable::Rows()) {
      At at{"Config/Shop", Key("Id", row.id)};
      // A shop row has no separate card column: its own Id is the card it sells.
      Card(at, "Id", row.id);
      // Both ends belong to the range: 20000 and 39999 pass, 40000 does not. The test is
      // independent of the card lookup, so one bad id can yield two findings.
      if (row.id < 20000 || row.id > 39999) Report(at, "Id", "is neither a hero skill nor a prop");
    }
  }

  void CheckHeroes() {
    for (auto& row : HeroTable::GetAll()) {
      At at{"Config/Hero", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      Resource(at, "_Icon", row.icon);
      Cards(at, "_DefaultSk", row.defaultSkills);
      Cards(at, "_Defaultprops", row.defaultProps);
      Cards(at, "_Val2", row.skillPool);  // "_Val2" then "_Val1"
      for (int id : row.talents) Talent(at, "_Talent", id);
      // A value of 0 or below means that the hero has no talent of its own.
      if (row.heroTalent > 0) {
        Talent(at, "_HeroTalent", row.heroTalent);
        // Talent only reports and returns nothing, so the row is fetched again here. When it is
        // missing, own is null and the two tests below stay silent, leaving a single finding.
        const TalentRow* own = TalentTable::Rows().Find(row.heroTalent);
        if (own && own->values.empty()) Report(at, "_HeroTalent", "talent " + std::to_string(own->id) + " names no skill in _Val");
        // The first value of a hero's own talent is a card id. The emptiness test must come before
        // front().
        if (own && !own->values.empty()) Card(at, "_HeroTalent", own->values.front());
      }
      Enum(at, "_HeroInitState", row.initState, 0, 2);
    }
  }

  void CheckMonsters() {
    for (auto& row : MonsterTable::Rows()) {
      At at{"Config/monster", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      OptionalText(at, "_Tips", row.tips);
      Resource(at, "_Icon", row.icon);
      Resource(at, "_Image", row.image);
      // The list holds pairs of weight and card id.
      EvenLength(at, "_Drop", row.drop);
      // Reads positions 1, 3, 5, where the ids stand. The loader turns the weights into running
      // totals but leaves these places alone, so the check works on the loaded list.
      Cards(at, "_Drop", row.drop, 2, 1);
      if (row.heroSkillDrop > 0) Card(at, "_HeroSkillDrop", row.heroSkillDrop);
      Cards(at, "_Skill", row.skills);
      Resources(at, "_Effects", row.effects);
    }
    for (int id : options_.required.monsters) Monster({"Config/monster", ""}, "Id", id);
  }

  // Checks the depth bands and what they can place in a room. Door ids are gathered in a set on
  // the way, so a door used by several bands is examined only once, after the loop.
  void CheckCheckpoints() {
    // An id of 0 marks the empty row, meaning that no band answered for depth 1.
    if (!CheckpointTable::GetById(1).id) Report("Config/Checkpoint", "", "_Number", "no band serves depth 1");
    std::set<int> doors;
    for (auto& row : CheckpointTable::Rows()) {
      At at{"Config/Checkpoint", "_Number " + std::to_string(row.numbers.start) + "|" + std::to_string(row.numbers.end())};
      NotEmpty(at, "_Monster", row.monsters.size());
      Monsters(at, "_Monster", row.monsters);
      Cards(at, "_Props", row.props);
      // An empty prop list is fine as long as the upper end of the count range draws none.
      if (row.propCount.end() > 0 && row.props.empty()) Report(at, "_Props", "is empty while _PropsNum draws props");
      if (row.fixed.size() % 3 != 0) Report(at, "_Fixed", "needs triples of card id, low, high");
      // Only the first number of each triple is a card: with six values, positions 0 and 3 are
      // looked up.
      Cards(at, "_Fixed", row.fixed, 3);
      if (row.fixedStore > 0) Card(at, "_FixedStore", row.fixedStore);
      if (row.doorSteps.size() != 2) Report(at, "_Step", "needs exactly two thresholds");
      for (auto& [id, most] : row.propsMax) Card(at, "_PropsMax", id);
      for (auto& [id, most] : row.monstersMax) Monster(at, "_MonsterMax", id);
      NotEmpty(at, "_FixedDoor", row.doors.size());
      for (int door : row.doors) {
        // A card that is no door is reported here and kept out of the set, so CheckDoor sees known
        // door cards only.
        if (std::find(std::begin(kDoorCards), std::end(kDoorCards), door) == std::end(kDoorCards))
          Report(at, "_FixedDoor", std::to_string(door) + " is not a door card");
        else
          doors.insert(door);
      }
    }
    for (int door : doors) CheckDoor(door);
  }

  // A door opens into the exit (its first value) and asks for its second value in keys.
  void CheckDoor(int door) {
    At at{"Config/Skill", Key("Id", door)};
    const SkillRow* row = SkillTable::Rows().Find(door);
    // For a missing row, Card repeats the lookup and writes the usual finding. Otherwise the size
    // is tested before values[0] is read: values 30023 and 2 pass, while 30023 alone is reported.
    if (!row)
      Card(at, "Id", door);
    else if (row->values.size() < 2 || row->values[0] != kExitCard)
      Report(at, "_Val1", "a door needs the exit 30023 and a key count");
  }

  void CheckSkills() {
    for (auto& row : SkillTable::Rows()) {
      At at{"Config/Skill", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      Resource(at, "_Icon", row.icon);
      Resources(at, "_Effects", row.effects);
      Resource(at, "_UseEffects", row.useEffects);
      Resource(at, "_ObjectiveEffects", row.objectiveEffects);
    }
    // Cards the caller needs must exist even if no table row refers to them.
    for (int id : options_.required.cards) Card({"Config/Skill", ""}, "Id", id);
  }

  void CheckProficiency() {
    auto& rows = ProficiencyTable::Rows();
    // Levels must run from 0 to the highest without a gap: with a highest level of 5 and no row
    // for 3, level 3 is reported.
    for (int level = 0; level <= ProficiencyTable::GetMaxLevel(); ++level)
      if (!rows.Find(level)) Report("Config/Proficiency", Key("_Lv", level), "_Lv", "level missing (levels count from 0)");
    for (auto& row : rows) Resource({"Config/Proficiency", Key("_Lv", row.id)}, "_Icon", row.icon);
    const ProficiencyRow* top = rows.Find(ProficiencyTable::GetMaxLevel());
    // The top level is recognised by an experience below 1, so a positive number there is a
    // finding. top is null when the table has no such row.
    if (top && top->exp >= 1) Report("Config/Proficiency", Key("_Lv", top->id), "_Exp", "the highest level needs _Exp below 1");
    if (!ExpTable::GetById(1).id) Report("Config/Exp", "", "_Number", "no row serves depth 1");
  }

  void CheckGuide() {
    auto& rows = NewPlayerTable::Rows();
    // Steps must be numbered from 1 up to the number of rows. Three rows with steps 1, 2 and 4
    // have a hole, and step 3 is reported.
    for (int step = 1; step <= static_cast<int>(rows.size()); ++step)
      if (!rows.Find(step)) Report("Config/NewPlayer", Key("_Step", step), "_Step", "step missing: the guide would never end");
    for (auto& row : rows) {
      At at{"Config/NewPlayer", Key("_Step", row.steps)};
      Text(at, "_Desc", row.desc);
      Enum(at, "_Operate", row.operate, 0, 10);
    }
  }

  void CheckSpecials() {
    for (auto& row : SpecialTable::Rows()) {
      At at{"Config/Special", Key("Id", row.id)};
      Text(at, "_Name1", row.name1);
      Text(at, "_Name2", row.name2);
      Text(at, "_Desc", row.desc);
      Enum(at, "_Type", row.type, 0, 3);
      Enum(at, "_Leave", row.leave, 0, 3);
      Monsters(at, "_ReplaceMonster", row.replaceMonsters);
      Cards(at, "_ReplaceProps", row.replaceProps);
      EvenLength(at, "_ExpendMonster", row.extraMonsters);
      // The extra monsters come in pairs with the id first, so step 2 skips the second number. The
      // extra props below are read the same way.
      Monsters(at, "_ExpendMonster", row.extraMonsters, 2);
      EvenLength(at, "_ExpendProps", row.extraProps);
      Cards(at, "_ExpendProps", row.extraProps, 2);
      // A room that is left by finding a prop must name one, or its leave condition has nothing to
      // refer to.
      if (row.leave == LeaveCondition::findProp && row.extraProps.empty())
        Report(at, "_ExpendProps", "names no prop to find for _Leave 3");
    }
  }

  // The difficulty table holds endless rows followed by chapter rows, and the two groups are
  // counted and fetched separately. The chapter group must have as many rows as there are
  // chapters.
  void CheckDifficulty() {
    if (DifficultyTable::EndlessCount() < DifficultyTable::LevelCount())
      Report("Config/Difficulty", "", "", "needs five endless rows before the chapter rows");
    if (DifficultyTable::ChapterCount() != ChapterTable::Count())
      Report("Config/Difficulty", "", "", std::to_string(DifficultyTable::ChapterCount()) + " chapter rows for " +
                                             std::to_string(ChapterTable::Count()) + " chapters");
    auto check = [&](const DifficultyRow& row, int position) {
      // position counts from 0 and the label from 1, so position 0 is shown as "row 1".
      At at{"Config/Difficulty", "row " + std::to_string(position + 1)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      Cards(at, "_MonsterSkill", row.monsterSkills);
    };
    for (int i = 0; i < DifficultyTable::EndlessCount(); ++i) check(DifficultyTable::GetById(i), i);
    // The chapter rows stand behind five endless rows, hence the offset: chapter row 0 has
    // position 5 and is reported as "row 6".
    for (int i = 0; i < DifficultyTable::ChapterCount(); ++i) check(DifficultyTable::GetForChapter(i), i + 5);
  }

  void CheckChapters() {
    // GetById takes the position in the table here, while the label shows the row's own id; the
    // two need not be equal.
    for (int i = 0; i < ChapterTable::Count(); ++i) {
      const ChapterRow& row = ChapterTable::GetById(i);
      At at{"Config/Chapter", Key("Id", row.id)};
      if (row.levelCount < 1) Report(at, "_Level", "a chapter needs levels");
      // The sum may reach 1000 exactly; 1001 is reported. The finding names the first weight
      // column, though any of the four weights may be too high.
      if (row.dialogueWeight + row.traderWeight + row.rewardWeight + row.torchWeight > 1000)
        Report(at, "_DialogueEvent", "the node weights add up past 1000");
      // The length is settled first because the other branch reads positions 0 to 2.
      if (row.torchValues.size() != 3) {
        Report(at, "_TorchesVal", "needs two reward ids and a reward kind");
      } else {
        Reward(at, "_TorchesVal", row.torchValues[0]);
        Reward(at, "_TorchesVal", row.torchValues[1]);
        // The third number is a reward kind, not an id, so it is enough that at least one reward
        // of that kind exists.
        if (RewardEventTable::GetByType(static_cast<RewardKind>(row.torchValues[2])).empty())
          Report(at, "_TorchesVal", "no reward of kind " + std::to_string(row.torchValues[2]));
      }
      OptionalText(at, "_story", row.story);
      // Boss and elite battles are looked up by id among the fixed rows; the levels further down
      // use the separate level rows.
      if (!BattleEventTable::FixedRows().Find(row.boss)) Report(at, "_Boss", "battle " + std::to_string(row.boss) + " not found");
      if (!BattleEventTable::FixedRows().Find(row.elite))
        Report(at, "_Elite", "battle " + std::to_string(row.elite) + " not found");
      // Levels count from 1 and include the last: a chapter of 3 levels needs battle rows 1, 2 and
      // 3.
      for (int level = 1; level <= row.levelCount; ++level)
        if (!BattleEventTable::LevelRows().Find(level))
          Report(at, "_Level", "no Config/BattleEvent row for level " + std::to_string(level));
      // A chapter whose dialogue weight is 0 may do without dialogues. They are matched by the
      // chapter's id, not its position.
      if (row.dialogueWeight > 0 && DialogueEventTable::GetByChapter(row.id).empty())
        Report(at, "_DialogueEvent", "dialogue nodes but no dialogue of this chapter");
    }
  }

  // Level rows and fixed rows have the same type and go through the same test; only the label
  // differs, so a finding shows which of the two groups it comes from.
  void CheckBattles() {
    auto check = [&](const BattleEventRow& row, const std::string& label) {
      At at{"Config/BattleEvent", label};
      if (!CheckpointTable::GetById(row.depth).id) Report(at, "_BasisConfig", "no Config/Checkpoint band serves depth " + std::to_string(row.depth));
      // A special id of 0 or below means an ordinary battle and is not looked up.
      if (row.specialId > 0 && !SpecialTable::GetById(row.specialId))
        Report(at, "_SpecialConfig", "special room " + std::to_string(row.specialId) + " not found");
      OptionalText(at, "_story", row.storyText);
    };
    for (auto& row : BattleEventTable::LevelRows()) check(row, Key("_Number", row.id));
    for (auto& row : BattleEventTable::FixedRows()) check(row, Key("Id", row.id));
  }

  void CheckDialogues() {
    for (auto& row : DialogueEventTable::Rows()) {
      At at{"Config/DialogueEvent", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      for (int id : row.choices) Text(at, "_Choice", id);
      for (int id : row.choiceTexts) Text(at, "_ChoiceDesc", id);
      // The three lists run in parallel: entry i of each belongs to choice i, so a difference in
      // length would leave a choice without its text or its rewards.
      if (row.choiceTexts.size() != row.choices.size() || row.choiceRewards.size() != row.choices.size())
        Report(at, "_Choice", "_Choice, _ChoiceDesc and _ChoiceGift differ in length");
      // A choice can carry several rewards, hence the list of lists; a 0 in it means none.
      for (auto& rewards : row.choiceRewards)
        for (int id : rewards)
          if (id != 0) Reward(at, "_ChoiceGift", id);
      bool chapterFound = false;
      // Compares with the id of each chapter row, since row.chapter holds an id and GetById
      // expects a position here.
      for (int i = 0; i < ChapterTable::Count(); ++i) chapterFound |= ChapterTable::GetById(i).id == row.chapter;
      if (!chapterFound) Report(at, "_Chapter", "chapter " + std::to_string(row.chapter) + " not found");
    }
  }

  void CheckRewards() {
    for (auto& row : RewardEventTable::Rows()) {
      At at{"Config/RewardEvent", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      Resource(at, "_Icon", row.icon);
      Enum(at, "_Type", row.rewardKind, 1, 18);
      // Only for a hero skill is the start of the value range a card id, so other kinds are not
      // looked up.
      if (row.rewardKind == RewardKind::heroSkill) Card(at, "_Val", row.val.start);
    }
    auto& rows = RewardEventTable::Rows();
    // Species is a column of its own, kept in type and distinct from the reward kind above. Each
    // of the species 1, 2 and 3 needs at least one reward.
    for (int species : {1, 2, 3})
      if (std::none_of(rows.begin(), rows.end(), [&](const RewardEventRow& r) { return r.type == species; }))
        Report("Config/RewardEvent", "", "_Species", "no reward of species " + std::to_string(species));
  }

  void CheckTalents() {
    for (auto& row : TalentTable::Rows()) {
      At at{"Config/Talent", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Desc", row.desc);
      Resource(at, "_Icon", row.icon);
      Enum(at, "_Type", row.kind, 1, 13);
    }
  }

  void CheckAchievements() {
    for (auto& row : AchievementTable::GetList()) {
      At at{"Config/Achievement", Key("Id", row.id)};
      Text(at, "_Name", row.name);
      Text(at, "_Describe", row.desc);
      Resource(at, "_Icon", row.icon);
      int kind = static_cast<int>(row.statKind);
      // The kinds run from 1 to 12 with 6 left out, a gap the Enum helper cannot express.
      if (kind < 1 || kind > 12 || kind == 6) Report(at, "_Type", std::to_string(kind) + " is no statistic");
      NotEmpty(at, "_Object", row.params.size());
      if (row.stars != row.nodes) Report(at, "_Star", "differs from _Node");
    }
  }

  // ------------------------------------------------------------ layouts

  void CheckLayouts() {
    if (auto map = LoadMapData("Config/FirstMap")) {
      bool exit = false;
      for (auto& cell : map->data) {
        At at{"Config/FirstMap", "cell " + std::to_string(cell.x) + "," + std::to_string(cell.y)};
        // Coordinates count from 0, so x ends at 6 and y at 7.
        if (cell.x < 0 || cell.x > 6 || cell.y < 0 || cell.y > 7) Report(at, "x", "outside the 7 by 8 grid");
        // The id range tells what a cell holds: 1000 to 9999 is a monster, 0 is nothing, and any
        // other number is a card. Only a monster cell has its carried card checked.
        if (cell.id >= 1000 && cell.id <= 9999) {
          Monster(at, "id", cell.id);
          if (cell.carryId > 0) Card(at, "carryId", cell.carryId);
        } else if (cell.id != 0) {
          Card(at, "id", cell.id);
        }
        // One exit or door anywhere on the map is enough; once set, the flag stays set.
        exit |= cell.id == kExitCard || std::find(std::begin(kDoorCards), std::end(kDoorCards), cell.id) != std::end(kDoorCards);
      }
      if (!exit) Report("Config/FirstMap", "", "id", "no exit or door: the first room cannot be left");
    } else {
      Report("Config/FirstMap", "", "", "missing or not a map");
    }
    if (auto talents = LoadTalentMap("Config/HeroTalentList")) {
      for (auto& hero : HeroTable::GetAll()) {
        At at{"Config/HeroTalentList", Key("id", hero.id)};
        auto it = std::find_if(talents->list.begin(), talents->list.end(), [&](auto& h) { return h.id == hero.id; });
        if (it == talents->list.end()) {
          Report(at, "list", "the hero has no talent layout");
          // Without a layout, the iterator points past the end and must not be read below.
          continue;
        }
        // The layout has one node more than the hero's talent list: 6 talents need 7 positions,
        // and lines may join nodes 0 to 6.
        int nodes = static_cast<int>(hero.talents.size()) + 1;
        if (static_cast<int>(it->posList.size()) != nodes)
          Report(at, "posList", std::to_string(it->posList.size()) + " positions for " + std::to_string(nodes) + " nodes");
        for (auto& line : it->lineList)
          if (line.from < 0 || line.from >= nodes || line.to < 0 || line.to >= nodes)
            Report(at, "lineList", "line " + std::to_string(line.from) + "-" + std::to_string(line.to) + " names no node");
      }
    } else {
      Report("Config/HeroTalentList", "", "", "missing or not a talent layout");
    }
  }

  const ContentCheckOptions& options_;
  std::vector<ContentIssue> issues_;
};

}  // namespace

// The checker is a temporary that ends with this call; the findings have been moved out of it by
// then.
std::vector<ContentIssue> CheckContent(const ContentCheckOptions& options) { return Checker(options).Run(); }

// Takes the options by value because it appends the new load errors to them. A failed table does
// not stop the check: its error leads the result, and findings about the rows it lacks may follow.
std::vector<ContentIssue> LoadAndCheckContent(ContentCheckOptions options) {
  // Clears rows of an earlier load, so the check cannot pass on leftovers.
  ResetAllTables();
  auto errors = LoadAllTables();
  options.loadErrors.insert(options.loadErrors.end(), errors.begin(), errors.end());
  return CheckContent(options);
}

}  // namespace dungeon

namespace dungeon {

// Unlike LoadAndCheckContent, it stops at load errors and accepts every resource path, so its
// findings concern the tables and layouts themselves. An empty result means that nothing was
// found.
std::vector<TableError> LoadAndCheckGameContent(const RequiredIds& required) {
  std::vector<TableError> errors = LoadAllTables();
  // Findings on tables that did not load would only repeat the failure.
  if (!errors.empty()) return errors;
  ContentCheckOptions options;
  options.required = required;
  // Pictures and sounds are reported by the resource loader when they are used.
  options.resourceExists = [](std::string_view) { return true; };
  for (ContentIssue& issue : CheckContent(options)) {
    // A finding has a text label instead of a row number, so row and line are set to 0 and the
    // label moves into the attribute: row "Id 7" and column _Icon become "Id 7 _Icon".
    TableError error{issue.file, 0, 0, issue.row.empty() ? issue.column : issue.row + " " + issue.column, issue.problem};
    if (error.attribute == " ") error.attribute.clear();
    // Logged before the move below, which empties the error's strings.
    eng::LogError(error.Message());
    errors.push_back(std::move(error));
  }
  return errors;
}

}  // namespace dungeon
