// The game's own tables, as shipped under resources/: they load, every id they name and every
// picture and effect they point at exists, every card row holds the numbers its kind reads, and
// the ids the code asks for by number (GameRequiredIds) have their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "data/content_check.h"
#include "data/layout_records.h"
#include "data_fixture.h"
#include "engine/core/resources.h"
#include "run/card_factory.h"

namespace dungeon {
namespace {

// How many "_Val1" groups and "_Effects" entries each card's kind reads at least.
struct Reads {
  // Minimums, not exact counts: a row with more groups or effects than this passes.
  size_t groups;
  size_t effects;
  // The cards that share this pair of minimums. A card missing from these lists is not looked at
  // by the test that walks them, so a new card needs its id added here.
  std::vector<int> ids;
};

// Grouped by the pair of counts, so {1, 2, {11006, 20015}} asks for one group and two effects from
// both cards. Built on the first call and shared after that.
const std::vector<Reads>& KindReads() {
  static const std::vector<Reads> reads{
      {0, 1, {10015, 10019, 10025, 30012, 30028, 30044, 30051}},
      {0, 2, {30080}},
      {1, 0, {10002, 10003, 10005, 10008, 10009, 10010, 10012, 10013, 10018, 10021, 10024, 10027, 10031, 10037, 10038,
              10039, 10040, 10043, 10044, 11005, 11008, 11010, 11011, 11012, 12000, 12003, 12005, 12006, 12007, 12008,
              12009, 20002, 20005, 20008, 20009, 20010, 20011, 20013, 20014, 20017, 20019, 20020, 20022, 20023, 20202,
              20203, 20204, 20205, 20206, 20207, 20208, 20209, 20210, 20211, 20212, 20301, 20302, 20303, 20304, 20308,
              20309, 20310, 20311, 20312, 20313, 20403, 20405, 20406, 20411, 20412, 20501, 20508, 20510, 20511, 20512,
              20600, 20602, 20611, 30001, 30002, 30003, 30004, 30005, 30006, 30007, 30016, 30019, 30026, 30027, 30029,
              30030, 30031, 30040, 30041, 30043, 30047, 30048, 30050, 30052, 30057, 30058, 30059, 30064, 30065, 30066,
              30067, 30069, 30076}},
      {1, 1, {10001, 10014, 10042, 11009, 20001, 20003, 20006, 20007, 20016, 20021, 20306, 20407, 20504, 20505, 20506,
              20507, 20509, 20601, 20603, 20605, 20606, 20607, 20608, 30009, 30010, 30033, 30042, 30049, 30071, 30072,
              30073, 30074, 30075, 30077, 30079}},
      {1, 2, {11006, 20015}},
      {2, 0, {10032, 10034, 10036, 10041, 11002, 12001, 12002, 12004, 20018, 20201, 20307, 20401, 20404, 20408, 20410,
              20503, 20513, 20610, 30008, 30014, 30015, 30017, 30018, 30020, 30021, 30032, 30038, 30046, 30056}},
      {2, 1, {10011, 11001, 11003, 11004, 20004, 20300, 20409, 20502, 20604, 20609, 30022, 30024, 30053, 30054, 30078}},
      {2, 2, {11007}},
      {3, 0, {10026, 30036, 30055}},
      {3, 1, {30011, 30034, 30035}},
      {4, 0, {20305}},
      {4, 1, {30037}},
  };
  return reads;
}

// Loads the shipped tables in place of the fixture set, and keeps the load errors for the tests to
// judge.
class ShippedContent : public DataTest {
 protected:
  // Passing false stops the base from loading the fixture tables, which these tests do not use.
  ShippedContent() : DataTest(false) {}
  void SetUp() override {
    // Must come first. The base remembers the root to restore in TearDown and then sets the
    // fixture root, so a root set before this call would be overwritten.
    DataTest::SetUp();
    eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
    // Kept rather than asserted here, so that the reference test can show load errors in one list
    // with the other findings.
    loadErrors_ = LoadAllTables();
  }

  // Static, so that its address can be handed over as a plain function. The list holds the
  // extensions a picture, effect or data path may resolve to.
  static bool ResourceExists(std::string_view path) {
    return eng::FindResource(path, {".png", ".svg", ".jpg", ".prefab", ".json"}).has_value();
  }

  // Filled by SetUp. Tests that read rows directly assert that it is empty, since a table that
  // failed to load would otherwise show up as many missing rows.
  std::vector<TableError> loadErrors_;
};

TEST_F(ShippedContent, EveryTableLoadsAndEveryReferenceResolves) {
  ContentCheckOptions options;
  options.loadErrors = loadErrors_;
  options.required = GameRequiredIds();
  options.resourceExists = &ResourceExists;
  std::vector<std::string> issues;
  // Collected in full before the comparison, so one run shows all the findings and not just the
  // first.
  for (auto& issue : CheckContent(options)) issues.push_back(issue.Message());
  EXPECT_EQ(issues, std::vector<std::string>{});
}

// A text id written in the game's code (the 40000s to 70000s are texts only) is on the list the
// start-up checks; a new one left off would show an empty text with nothing said at start.
TEST(RequiredIds, EveryTextIdInTheCodeIsOnTheList) {
  auto texts = GameRequiredIds().texts;
  std::set<int> listed(texts.begin(), texts.end());
  std::set<std::string> unlisted;
  // The source folders are taken to lie beside the resource folder, under the same parent.
  auto source = std::filesystem::path(DUNGEON_RESOURCE_DIR).parent_path();
  // Five digits starting with 4 to 7, standing alone: 40001 matches, while 1001, 30023 and 140001
  // do not.
  const std::regex number(R"(\b[4-7][0-9]{4}\b)");
  // The search goes into subfolders but not beyond these five, so code in a new top folder must be
  // added here to be covered.
  for (const char* folder : {"shell", "run", "cards", "ui", "data"}) {
    for (auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        // Cuts a line comment away, so an id mentioned there does not count. Without "//", find
        // gives npos and the whole line stays.
        line = line.substr(0, line.find("//"));
        // Walks through the line's matches, so a second id on the same line is seen too. The
        // iterator points into line and number, which must both outlive it.
        for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
          if (!listed.count(std::stoi(it->str())))
            unlisted.insert(entry.path().lexically_relative(source).string() + ": " + it->str());
      }
    }
  }
  // Being a set, it names an id once per source path however often it is written there.
  EXPECT_EQ(unlisted, std::set<std::string>{});
}

TEST_F(ShippedContent, CardRowsHoldWhatTheirKindsRead) {
  ASSERT_TRUE(loadErrors_.empty());
  std::vector<std::string> problems;
  for (auto& reads : KindReads()) {
    for (int id : reads.ids) {
      // Find gives null for an id without a row, which is reported as missing and must be tested
      // before the row is read. The chain stops at the first problem, so a card short of both
      // groups and effects shows the groups first.
      const SkillRow* row = SkillTable::Rows().Find(id);
      std::string at = "Config/Skill Id " + std::to_string(id);
      if (!row)
        problems.push_back(at + ": missing");
      else if (row->values.size() < reads.groups)
        problems.push_back(at + " _Val1: " + std::to_string(row->values.size()) + " groups, its kind reads " +
                           std::to_string(reads.groups));
      else if (row->effects.size() < reads.effects)
        problems.push_back(at + " _Effects: " + std::to_string(row->effects.size()) + " effects, its kind plays " +
                           std::to_string(reads.effects));
    }
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// Guards against an ability the code asks for by number that no monster in the table would ever
// bring into play.
TEST_F(ShippedContent, MonstersCarryEveryAbilityAndTheStepBossExists) {
  ASSERT_TRUE(loadErrors_.empty());
  std::set<int> carried;
  // The union of the monsters' skills; an ability shared by several monsters counts once.
  for (auto& monster : MonsterTable::Rows()) carried.insert(monster.skills.begin(), monster.skills.end());
  std::vector<int> uncarried;
  // The required cards mix several families, so FamilyOf picks out the monster abilities and
  // leaves the rest alone.
  for (int id : GameRequiredIds().cards)
    if (CardFactory::FamilyOf(id) == CardHolderKind::eMonstor && !carried.count(id)) uncarried.push_back(id);
  EXPECT_EQ(uncarried, std::vector<int>{}) << "abilities no monster of Config/monster carries";
  EXPECT_NE(MonsterTable::Rows().Find(1056), nullptr) << "the step boss";
}

TEST_F(ShippedContent, EveryHeroHasSkillsTalentsAndAFairStart) {
  ASSERT_TRUE(loadErrors_.empty());
  const auto& heroes = HeroTable::GetAll();
  ASSERT_EQ(heroes.size(), 6u);
  // Counts up once per hero, so with six heroes the ids must run from 1001 to 1006 in table order,
  // with no gap.
  int expected = 1001;
  for (auto& hero : heroes) {
    SCOPED_TRACE(hero.id);
    EXPECT_EQ(hero.id, expected++) << "the hero page shows hero 1001 + i on button i";
    EXPECT_FALSE(hero.defaultSkills.empty());
    EXPECT_FALSE(hero.talents.empty());
    const TalentRow& own = TalentTable::GetById(hero.heroTalent);
    // Stops the test here, because front() on an empty list below would be undefined.
    ASSERT_FALSE(own.values.empty());
    // The talent's skill stays outside the slots, where nothing brings a cooldown down again.
    EXPECT_EQ(SkillTable::GetById(own.values.front()).cd, 0);
    // The floors here and the ceilings on the first room are balance limits: a table edit that
    // passes them makes the start harder and fails the test.
    EXPECT_GE(hero.hp, 30);
    EXPECT_GE(hero.basisRound, 40) << "steps for a first room without the step boss";
  }
  // The first endless room: a handful of weak monsters.
  const CheckpointRow& first = CheckpointTable::GetById(1);
  // The bound is on the end of the count range, so a range that starts low but reaches past 5
  // fails too.
  EXPECT_LE(first.monsterCount.end(), 5);
  for (int id : first.monsters) EXPECT_LE(MonsterTable::GetById(id).hp, 6) << id;
}

// Every step of the forced tutorial points at a cell the first room lays out, or at a skill
// slot the default hero (1001) fills, so that the step can be done.
TEST_F(ShippedContent, TutorialStepsPointAtTheFirstRoomAndTheDefaultHero) {
  ASSERT_TRUE(loadErrors_.empty());
  auto map = LoadMapData("Config/FirstMap");
  // The map is dereferenced below, so a map that does not load has to end the test here.
  ASSERT_TRUE(map.has_value());
  const HeroRow& hero = HeroTable::GetById(1001);
  int filledSlots = 0;
  // Counts the default skills that are not 0, up to the hero's bar. With made-up skills 20001, 0,
  // 20003 and a bar of 3 the result is 2, so slots 0 and 1 are valid; a 0 takes up no slot.
  for (int id : hero.defaultSkills) filledSlots += id != 0 && filledSlots < hero.bar;
  auto laidOut = [&](int x, int y) {
    return std::any_of(map->data.begin(), map->data.end(), [&](const CellData& c) { return c.x == x && c.y == y; });
  };
  std::vector<std::string> problems;
  for (auto& step : NewPlayerTable::Rows()) {
    const std::vector<int>& v = step.values;
    std::vector<std::pair<int, int>> cells;
    std::vector<int> slots;
    // Sorts the step's numbers into cells and slots by operation: a cell takes two numbers, a slot
    // takes one. A list that is too short leaves both empty, which is reported below.
    switch (step.operate) {
      case GuideOperate::clickCell:
      case GuideOperate::longTouchCell:
      case GuideOperate::descWithCell:
        if (v.size() >= 2) cells = {{v[0], v[1]}};
        break;
      case GuideOperate::clickSkillSlot:
      case GuideOperate::longTouchSkillSlot:
      case GuideOperate::descWithSkillSlot:
        if (!v.empty()) slots = {v[0]};
        break;
      case GuideOperate::dragCellToCell:
        if (v.size() >= 4) cells = {{v[0], v[1]}, {v[2], v[3]}};
        break;
      case GuideOperate::dragCellToSkillSlot:
        // The comma makes both assignments one statement under the if. The order of the numbers
        // follows the drag: here the cell comes first, and in the case below the slot does.
        if (v.size() >= 3) cells = {{v[0], v[1]}}, slots = {v[2]};
        break;
      case GuideOperate::dragSkillSlotToCell:
        if (v.size() >= 3) slots = {v[0]}, cells = {{v[1], v[2]}};
        break;
      default:
        // Goes on to the next step, not just out of the switch, so an operation that names no cell
        // or slot is not told it has too few numbers.
        continue;
    }
    std::string at = "Config/NewPlayer _Step " + std::to_string(step.steps) + " _OperateParam: ";
    if (cells.empty() && slots.empty()) problems.push_back(at + "too few numbers for its operation");
    for (auto [x, y] : cells)
      if (!laidOut(x, y)) problems.push_back(at + "cell " + std::to_string(x) + "," + std::to_string(y) + " is not in Config/FirstMap");
    // Slots count from 0, so with two filled slots the number 2 is already out of range.
    for (int slot : slots)
      if (slot < 0 || slot >= filledSlots) problems.push_back(at + "slot " + std::to_string(slot) + " holds no default skill of hero 1001");
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace dungeon
