/*
 * Checks the game's tables through their static functions: what a load makes of the XML, what a
 * lookup answers, and what is returned and logged on failure. Tests on Tables read a fixture set,
 * while most of those on TableText load short XML written inline and then query the same tables.
 * Rows belong to the tables and not to the test, so a load has to come before the lookups that
 * depend on it. Failures come back in a result and also go to the log, which a local
 * eng::LogCapture collects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data_fixture.h"
#include "engine/core/log.h"

namespace dungeon {
namespace {

using Tables = DataTest;

TEST_F(Tables, FixtureSetLoadsIntoTypedRows) {
  const HeroRow& hero = HeroTable::GetById(1001);
  // The second number of an IntRange may be smaller than the first; the pair is not put in order.
  EXPECT_EQ(hero.damage, (IntRange{5, 3}));
  EXPECT_EQ(hero.skillPool, (std::vector<int>{20001, 20500}));
  // Special skills are a part of the pool: 20500 is in both lists and 20001 in the pool alone, so
  // only 20500 counts as special. IsSpecialSkill takes either the row or the hero's id.
  EXPECT_EQ(hero.specialSkills, (std::vector<int>{20500}));
  EXPECT_TRUE(HeroTable::IsSpecialSkill(hero, 20500));
  EXPECT_FALSE(HeroTable::IsSpecialSkill(1001, 20001));

  const SkillRow& skill = SkillTable::GetById(20001);
  EXPECT_EQ(skill.values, (std::vector<int>{5, 7}));
  // A group without numbers stays in the list as an empty one, so the groups keep their positions.
  EXPECT_EQ(skill.valueLists, (std::vector<std::vector<int>>{{1, 2}, {}}));
  EXPECT_TRUE(SkillTable::GetById(30013).values.empty());

  EXPECT_EQ(MonsterTable::GetById(2001).side, TargetSide::enemy);
  EXPECT_EQ(BuffTable::GetById(1001).stackMode, BuffStackMode::dropOld);
  EXPECT_TRUE(BuffTable::GetById(1001).isDebuff);

  // Difficulty: five endless levels, then the chapters by position.
  EXPECT_EQ(DifficultyTable::EndlessCount(), 5);
  // Levels count from 0, so the five endless ones are 0 to 4. Chapter rows start again at level 0
  // and are reached only through GetForChapter.
  EXPECT_EQ(DifficultyTable::GetById(4).level, 4);
  EXPECT_EQ(DifficultyTable::GetForChapter(0).level, 0);
  EXPECT_EQ(DifficultyTable::GetForChapter(0).initGold, 50);

  EXPECT_EQ(NewPlayerTable::GetById(3).isLast, true);
  EXPECT_EQ(NewPlayerTable::GetById(2).isLast, false);
  EXPECT_EQ(ProficiencyTable::GetMaxLevel(), 2);

  // A getHeroSkill achievement's target is its hero's special-skill count.
  EXPECT_EQ(AchievementTable::GetById(2)->val, 1);
  // Positions count from 0, so the second of the two achievements has number 1. Both lookups
  // answer the same row.
  EXPECT_EQ(AchievementTable::GetByNumber(1), AchievementTable::GetById(2));

  EXPECT_EQ(DialogueEventTable::GetById(1).choiceRewards, (std::vector<std::vector<int>>{{1, 2}, {0}}));
  EXPECT_EQ(DialogueEventTable::GetByChapter(1).size(), 1u);
  EXPECT_TRUE(DialogueEventTable::GetByChapter(2).empty());

  EXPECT_EQ(RewardEventTable::GetPriced().size(), 2u);
  EXPECT_EQ(RewardEventTable::GetByType(RewardKind::crit).front().id, 2);
  EXPECT_EQ(RewardEventTable::GetBySpecies(3)->front()->id, 3);

  EXPECT_EQ(ShopTable::GetSkillGoods().front().id, 20001);
  EXPECT_EQ(ShopTable::GetPropGoods().front().id, 30001);
}

// Two kinds of lookup are covered. Depth tables answer the row with the greatest key not above the
// one asked for, so depth 25 gets band 20. SlotpriceTable takes the number as a position in the
// file. Neither kind logs when it finds nothing.
TEST_F(Tables, GreatestKeyAtMostAndPositionLookups) {
  eng::LogCapture log;
  EXPECT_EQ(CheckpointTable::GetById(12).id, 12);
  EXPECT_EQ(CheckpointTable::GetById(25).id, 20);  // the last band serves deeper rooms
  EXPECT_EQ(CheckpointTable::GetById(25).doorSteps, (std::vector<int>{10, 20}));
  // No key lies at or below -1, so this is the empty row and not the first band.
  EXPECT_EQ(CheckpointTable::GetById(-1).id, 0);
  EXPECT_EQ(CheckpointTable::GetById(0).id, 0);
  EXPECT_EQ(ExpTable::GetById(0).id, 0);
  EXPECT_EQ(ExpTable::GetById(3).exp, 10);
  EXPECT_EQ(ExpTable::GetById(100).exp, 20);
  EXPECT_EQ(ResurrectionTable::GetById(7).price, 4);
  EXPECT_EQ(ResurrectionTable::GetById(0).id, 0);
  // The fixture has two slot prices, at positions 0 and 1. Position 2 is just past the end and -1
  // just before the start, and both answer the empty row with gold 0.
  EXPECT_EQ(SlotpriceTable::GetById(1).gold, 200);
  EXPECT_EQ(SlotpriceTable::GetById(2).gold, 0);
  EXPECT_EQ(SlotpriceTable::GetById(-1).gold, 0);
  // The capture was opened before the first lookup, so this covers the out-of-range ones above as
  // well.
  EXPECT_TRUE(log.Entries().empty());
}

// An unknown key never stops the caller: tables that return a row answer an empty one, and those
// that return a pointer answer none. The level and the wording of the log entry differ from table
// to table, so each case states its own.
TEST_F(Tables, MissingKeysAnswerTheEmptyRowWithTheirLog) {
  using eng::LogLevel;
  struct Case {
    const char* name;
    std::function<int()> lookup;  // the answer's id (0 for the empty row or none)
    // Without a value the lookup has to stay silent, as SpecialTable::GetById does for an unknown
    // id.
    std::optional<LogLevel> level;
    // Compared with the end of the entry, so a case may leave out the table name in front.
    std::string text;
  } cases[] = {
      {"buff", [] { return BuffTable::GetById(5).id; }, LogLevel::Error, "BuffTable not found cfg with id 5"},
      {"monster", [] { return MonsterTable::GetById(5).id; }, LogLevel::Error, " not found cfg with id 5"},
      {"skill", [] { return SkillTable::GetById(5).id; }, LogLevel::Error, " not found cfg with id 5"},
      {"talent", [] { return TalentTable::GetById(5).id; }, LogLevel::Error, " not found cfg with id 5"},
      {"proficiency", [] { return ProficiencyTable::GetById(9).id; }, LogLevel::Error, " not found cfg with id 9"},
      {"reward", [] { return RewardEventTable::GetById(5).id; }, LogLevel::Error, " not found cfg with id 5"},
      {"hero", [] { return HeroTable::GetById(5).id; }, LogLevel::Warning, "HeroTable not found cfg with id 5"},
      {"uplv", [] { return UplvTable::GetById(5).id; }, LogLevel::Warning, " not found cfg with id 5"},
      {"guide", [] { return NewPlayerTable::GetById(4).steps; }, LogLevel::Warning, " not found cfg with id 4"},
      {"difficulty", [] { return DifficultyTable::GetById(5).name; }, LogLevel::Error, " not found cfg with level 5"},
      {"chapter difficulty", [] { return DifficultyTable::GetForChapter(1).name; }, LogLevel::Error,
       " not found cfg with level 1"},
      {"chapter", [] { return ChapterTable::GetById(-1).id; }, LogLevel::Error, " not found cfg with level -1"},
      {"level event", [] { return BattleEventTable::GetLevelEvent(4).id; }, LogLevel::Error, " not found cfg with id 4"},
      {"fixed event", [] { return BattleEventTable::GetFixedEvent(1).id; }, LogLevel::Error, " not found cfg with id 1"},
      {"dialogue", [] { return DialogueEventTable::GetById(7).id; }, LogLevel::Error, " not found cfg with id 7"},
      {"special number", [] { return SpecialTable::GetByNumber(1000) ? 1 : 0; }, LogLevel::Error,
       " not found cfg with id 1000"},
      {"special id", [] { return SpecialTable::GetById(7) ? 1 : 0; }, std::nullopt, ""},
      {"achievement", [] { return AchievementTable::GetById(7) ? 1 : 0; }, LogLevel::Error, " not found cfg with id 7"},
      {"achievement index", [] { return AchievementTable::GetByNumber(2) ? 1 : 0; }, LogLevel::Error,
       " not found cfg with index 2"},
      {"species", [] { return RewardEventTable::GetBySpecies(9) ? 1 : 0; }, LogLevel::Error,
       " not found cfg with type 9"},
  };
  for (auto& c : cases) {
    // A new capture for each case, so that the count of one below means this lookup logged exactly
    // once.
    eng::LogCapture log;
    EXPECT_EQ(c.lookup(), 0) << c.name;
    if (c.level) {
      // Has to be an ASSERT: with no entry, reading Entries()[0] would be out of bounds.
      ASSERT_EQ(log.Entries().size(), 1u) << c.name;
      EXPECT_EQ(log.Entries()[0].level, *c.level) << c.name;
      EXPECT_TRUE(log.Entries()[0].text.ends_with(c.text)) << c.name << ": " << log.Entries()[0].text;
    } else {
      EXPECT_TRUE(log.Entries().empty()) << c.name;
    }
  }
}

// A row with a number range is stored once and listed under each number. The first elements for 1
// and 999 are therefore equal to each other and to what GetById(1) answers. Number 1000, just past
// the range, is one of the missing keys tested above.
TEST_F(Tables, SharedRowsServeEveryNumberOfTheirRange) {
  const SpecialRoomList* first = SpecialTable::GetByNumber(1);
  const SpecialRoomList* last = SpecialTable::GetByNumber(999);
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->front(), last->front());
  EXPECT_EQ(SpecialTable::GetById(1), first->front());
  EXPECT_EQ(BattleEventTable::GetFixedEvent(9001).depth, 15);
  EXPECT_EQ(BattleEventTable::GetLevelEvent(3).id, 3);
}

// The fixture has already loaded everything once, so this is the second load. If rows were added
// to the old ones, the slot prices would count 4 instead of 2 and the list for number 5 would hold
// its room twice. Tables addressed by position would show no duplicate key to give that away.
TEST_F(Tables, LoadingAgainGivesTheSameRows) {
  EXPECT_TRUE(LoadAllTables().empty());
  EXPECT_EQ(SlotpriceTable::Count(), 2);
  EXPECT_EQ(ChapterTable::Count(), 1);
  EXPECT_EQ(AchievementTable::Count(), 2);
  EXPECT_EQ(SpecialTable::GetByNumber(5)->size(), 1u);
}

// One table that fails does not end the run: with a root that does not exist, each of the 21
// tables adds its own error, in the order of loading, and logs it once.
TEST_F(Tables, AllTablesReportEveryFailure) {
  eng::SetResourceRoot(FixtureRoot() / "missing");
  eng::LogCapture log;
  auto errors = LoadAllTables();
  ASSERT_EQ(errors.size(), 21u);
  EXPECT_EQ(errors.front().table, "Config/Language");
  EXPECT_EQ(errors.back().table, "Config/Achievement");
  EXPECT_EQ(errors.front().Message(), "Config/Language: Path not found:[Config/Language]");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 21);
  // Called after the log has been counted, so nothing it logs can add to the 21 above.
  EXPECT_EQ(LoadEditorTables().size(), 12u);
}

// For tests that bring their own rows: each one loads the tables it reads from text, so the
// expected values stand next to the XML they come from.
class TableText : public DataTest {
 protected:
  // TEST_F creates the fixture without arguments, so the flag for the base class is fixed here.
  TableText() : DataTest(false) {}
};

// Puts rows inside the root element that the loader insists on; a document with another top
// element is refused, as one of the failure cases shows.
std::string Root(const std::string& rows) { return "<root>" + rows + "</root>"; }

TEST_F(TableText, RangeKeys) {
  // The first row is entered three times, under 3, 4 and 5. The second runs from 7 up to 6, which
  // is no number at all, and this is not an error: the load still succeeds.
  ASSERT_TRUE(ExpTable::LoadText(Root(R"(<r _Number="3|5" _Exp="7"/><r _Number="7|6" _Exp="9"/>)")));
  for (int depth : {3, 4, 5}) {
    // The id is the key asked for and not the start of the range, so each key has a row of its own
    // here, unlike the shared rows of SpecialTable.
    EXPECT_EQ(ExpTable::GetById(depth).id, depth);
    EXPECT_EQ(ExpTable::GetById(depth).exp, 7);
  }
  // The greatest key not above 6 is 5, the end of the first range.
  EXPECT_EQ(ExpTable::GetById(6).id, 5);  // "7|6" enters no number

  // An absent range is 0..0: the row is entered once, under 0 (for battles: under its Id).
  ASSERT_TRUE(ExpTable::LoadText(Root(R"(<r _Exp="2"/>)")));
  EXPECT_EQ(ExpTable::GetById(0).exp, 2);
  ASSERT_TRUE(BattleEventTable::LoadText(Root(R"(<r Id="9001" _BasisConfig="4" _SpecialConfig="0" _story="0"/>)")));
  EXPECT_EQ(BattleEventTable::GetFixedEvent(9001).depth, 4);
  // An event entered under its Id is found by GetFixedEvent and does not appear among the level
  // rows.
  EXPECT_TRUE(BattleEventTable::LevelRows().empty());

  // A Checkpoint band reaching below 0 serves its depths from 0 on; one wholly below serves none.
  ASSERT_TRUE(CheckpointTable::LoadText(Root(R"(<r _Number="-9|-6" _FixedStore="0" _Abyss="1"/>
      <r _Number="-5|10" _FixedStore="0" _Abyss="2"/><r _Number="11|20" _FixedStore="0" _Abyss="3"/>)")));
  // The band -5 to 10 is cut to 0 to 10, and each depth in it reports itself as the id.
  for (int depth : {0, 1, 10}) {
    EXPECT_EQ(CheckpointTable::GetById(depth).abyssChance, 2) << depth;
    EXPECT_EQ(CheckpointTable::GetById(depth).id, depth);
  }
  EXPECT_EQ(CheckpointTable::GetById(11).abyssChance, 3);
  EXPECT_EQ(CheckpointTable::GetById(-7).id, 0) << "below 0: the empty row";
}

TEST_F(TableText, CommentsAndWhitespaceAreNoRows) {
  // Blanks around a number and a leading plus sign are accepted, so this loads and "+5" reads as
  // 5. Plain text between rows is different: it fails the load, as a case further down shows.
  ASSERT_TRUE(ShopTable::LoadText("<?xml version=\"1.0\"?>\n<!-- goods -->\n<root>\n  <!-- a skill -->\n"
                                  "  <r Id=\" 20001 \" _Price=\"+5\"/>\n\n</root>\n"));
  ASSERT_EQ(ShopTable::Rows().size(), 1u);
  EXPECT_EQ(ShopTable::Rows()[0].price, 5);
}

TEST_F(TableText, PositionTablesKeepRepeatedRowsInOrder) {
  // Both rows say Id 1, which a table with keys would refuse. Here the place in the file decides,
  // so GetById(1) is the second row, with 6 gold.
  ASSERT_TRUE(SlotpriceTable::LoadText(Root(R"(<r Id="1" _Gold="5" _Diamond="0"/><r Id="1" _Gold="6" _Diamond="0"/>)")));
  EXPECT_EQ(SlotpriceTable::Count(), 2);
  EXPECT_EQ(SlotpriceTable::GetById(1).gold, 6);

  std::string seven;
  // Seven rows named 0 to 6. The first five are the endless levels, which leaves rows 5 and 6 as
  // chapters 0 and 1; chapter 1 therefore has level 1 and name 6.
  for (int i = 0; i < 7; ++i)
    seven += R"(<r _Name=")" + std::to_string(i) + R"(" _Desc="0" _MonsterHP="0" _MonsterATK="0" _MonsterNum="0" _HeroHP="0"
      _HeroATK="0" _HeroRound="0" _HeroHpRestor="0" _HeroRoundRestor="0" _LvUp="0" _InitGold="0" _Exp="0"
      _MonsterArmor="0" _MonsterSkill=""/>)";
  ASSERT_TRUE(DifficultyTable::LoadText(Root(seven)));
  EXPECT_EQ(DifficultyTable::EndlessCount(), 5);
  EXPECT_EQ(DifficultyTable::GetForChapter(1).level, 1);
  EXPECT_EQ(DifficultyTable::GetForChapter(1).name, 6);
}

TEST_F(TableText, DropWeightsBecomeRunningTotals) {
  ASSERT_TRUE(MonsterTable::LoadText(Root(R"(<r Id="1000" _Name="0" _Desc="0" _Hp="1" _Damage="1" _Armor="0"
      _Speed="0" _HeroSkillDrop="0" _Drop="30|30001|50|30002|20|30003" _Exp="0" _Tips="0" _Friend="3"/>)")));
  // Weights and prop ids alternate. Only the weights are summed: 30, then 30 + 50 = 80, then 80 +
  // 20 = 100, while the ids stay as written.
  EXPECT_EQ(MonsterTable::GetById(1000).drop, (std::vector<int>{30, 30001, 80, 30002, 100, 30003}));
  EXPECT_EQ(MonsterTable::GetById(1000).side, TargetSide::friendly);
}

// The target of a kind 7 achievement comes from its hero's row, so HeroTable has to be loaded
// before AchievementTable. A hero that is not found drops the achievement without failing the
// load, and the rows after it move up: id 2 ends at position 0. An _Object that names no hero at
// all does fail, as the next test shows.
TEST_F(TableText, KindSevenAchievementOfAnUnknownHeroIsLeftOut) {
  ASSERT_TRUE(AchievementTable::LoadText(Root(R"(<r Id="1" _Type="7" _Name="0" _Describe="0" _Object="1009" _Val1="3"/>
      <r Id="2" _Type="1" _Name="0" _Describe="0" _Object="" _Val1="3"/>)")));
  EXPECT_EQ(AchievementTable::Count(), 1);
  EXPECT_EQ(AchievementTable::GetList()[0].id, 2);
}

// A load stops at the first fault and names it exactly. Attributes are checked in turn, so the
// hero with too large an _Hp is refused for that although _Damage and others are absent. The limit
// of 10000000 holds for single numbers: a drop weight of 2000000000 is refused by itself, before
// two of them could overflow the running total. Band 5|12 overlaps both bands before it, and the
// key reported is 10, from the upper one, not 5.
TEST_F(TableText, FailuresNameTheRowAndTheAttribute) {
  struct Case {
    const char* name;
    // LoadText is static in each table and has the same signature, so a plain function pointer
    // lets one loop serve all the tables.
    LoadResult (*load)(std::string_view);
    std::string xml;
    // Counted from 1; 0 when the document as a whole is refused before any row is read.
    int row;
    std::string attribute;
    std::string reason;  // a part of the reason
  } cases[] = {
      {"missing int", &ShopTable::LoadText, Root(R"(<r Id="1"/>)"), 1, "_Price", "missing"},
      {"bad int", &ShopTable::LoadText, Root(R"(<r Id="1" _Price="2"/><r Id="x" _Price="1"/>)"), 2, "Id",
       "'x' is not an integer"},
      {"as_int would read 12", &ShopTable::LoadText, Root(R"(<r Id="12abc" _Price="1"/>)"), 1, "Id", "not an integer"},
      {"repeated id", &ShopTable::LoadText, Root(R"(<r Id="1" _Price="2"/><r Id="1" _Price="3"/>)"), 2, "Id",
       "key 1 given twice"},
      {"blank range", &ExpTable::LoadText, Root(R"(<r _Number=" " _Exp="1"/>)"), 1, "_Number", "not a range"},
      {"overlapping ranges", &ExpTable::LoadText, Root(R"(<r _Number="1|5" _Exp="1"/><r _Number="5|8" _Exp="1"/>)"), 2,
       "_Number", "key 5 given twice"},
      {"overlapping bands", &CheckpointTable::LoadText,
       Root(R"(<r _Number="10|20" _FixedStore="0" _Abyss="0"/><r _Number="1|9" _FixedStore="0" _Abyss="0"/>
              <r _Number="5|12" _FixedStore="0" _Abyss="0"/>)"),
       3, "_Number", "key 10 given twice"},
      {"too wide a key range", &ExpTable::LoadText, Root(R"(<r _Number="0|200000" _Exp="1"/>)"), 1, "_Number",
       "too wide"},
      {"key range past the table limit", &ExpTable::LoadText, Root(R"(<r _Number="0|2000000000" _Exp="1"/>)"), 1,
       "_Number", "2000000000 is outside -10000000..10000000"},
      {"hero HP past the table limit", &HeroTable::LoadText, Root(R"(<r Id="1001" _Name="0" _Desc="0" _Hp="2147483647"/>)"), 1, "_Hp",
       "2147483647 is outside -10000000..10000000"},
      {"number one past the limit", &ShopTable::LoadText, Root(R"(<r Id="1" _Price="10000001"/>)"), 1, "_Price",
       "10000001 is outside"},
      {"negative number one past the limit", &ShopTable::LoadText, Root(R"(<r Id="1" _Price="-10000001"/>)"), 1,
       "_Price", "-10000001 is outside"},
      {"list number past the limit", &HeroTable::LoadText,
       Root(R"(<r Id="1001" _Name="0" _Desc="0" _Hp="1" _Damage="1" _HpRestor="0" _Round="0" _Armor="0"
          _ArmorRestore="0" _Bar="0" _DefaultSk="20001|99999999999|20000001"/>)"),
       1, "_DefaultSk", "20000001 is outside"},
      {"empty card group", &SkillTable::LoadText,
       Root(R"(<r Id="1" _Name="0" _Desc="0" _Val1="5|" _Cd="0" _Step="0" _CdRestore="0"/>)"), 1, "_Val1",
       "empty group"},
      {"odd pair map", &CheckpointTable::LoadText,
       Root(R"(<r _Number="1" _FixedStore="0" _Abyss="0" _PropsMax="30001|2|30002"/>)"), 1, "_PropsMax", "odd"},
      {"repeated pair key", &CheckpointTable::LoadText,
       Root(R"(<r _Number="1" _FixedStore="0" _Abyss="0" _MonsterMax="2001|2|2001|3"/>)"), 1, "_MonsterMax",
       "key 2001 given twice"},
      {"special id twice in a number", &SpecialTable::LoadText,
       Root(R"(<r Id="1" _Number="1|3" _Name1="0" _Name2="0" _Desc="0" _Type="0" _ClearOld="0" _ReplaceNumber="0" _Leave="0"/>
              <r Id="1" _Number="3" _Name1="0" _Name2="0" _Desc="0" _Type="0" _ClearOld="0" _ReplaceNumber="0" _Leave="0"/>)"),
       2, "Id", "given twice for number 3"},
      {"hero skill achievement without a hero", &AchievementTable::LoadText,
       Root(R"(<r Id="1" _Type="7" _Name="0" _Describe="0" _Object="" _Val1="3"/>)"), 1, "_Object", "names no hero"},
      {"drop weights overflow", &MonsterTable::LoadText,
       Root(R"(<r Id="1000" _Name="0" _Desc="0" _Hp="1" _Damage="1" _Armor="0" _Speed="0" _HeroSkillDrop="0"
          _Drop="2000000000|1|2000000000|2" _Exp="0" _Tips="0" _Friend="0"/>)"),
       1, "_Drop", "2000000000 is outside"},
      {"text among the rows", &ShopTable::LoadText, Root(R"(<r Id="1" _Price="2"/>stray)"), 2, "", "must be an element"},
      {"no root", &ShopTable::LoadText, "<table><r Id=\"1\" _Price=\"2\"/></table>", 0, "", "no element \"root\""},
      {"not XML", &ShopTable::LoadText, "<root><r Id=\"1\"", 0, "", ""},
  };
  for (auto& c : cases) {
    eng::LogCapture log;
    LoadResult result = c.load(c.xml);
    // The error is read through the result just below, and a load that succeeded has none, so the
    // test must end here.
    ASSERT_FALSE(result) << c.name;
    const TableError& e = *result.error;
    EXPECT_EQ(e.row, c.row) << c.name;
    EXPECT_EQ(e.attribute, c.attribute) << c.name;
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.name << ": " << e.reason;
    // The caller and the log get the same message, so neither has to be pieced together from the
    // other.
    EXPECT_TRUE(log.HasError(e.Message())) << c.name;
  }
}

TEST_F(TableText, ErrorMessageNamesFileRowLineAndAttribute) {
  eng::LogCapture log;
  auto result = ShopTable::LoadText("<root>\n<r Id=\"1\" _Price=\"2\"/>\n<r Id=\"2\"/>\n</root>");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error->Message(), "Config/Shop row 2 (line 3) _Price: missing");
  // Rows before the failing one stay.
  EXPECT_EQ(ShopTable::Rows().size(), 1u);
}

// Percent kinds hold tenths of a percent and are cut toward zero: 55 gives 5 and -15 gives -1. The
// other numeric kinds show the number as it is. Zero gets a plus sign.
TEST_F(TableText, RewardValueTexts) {
  RewardEventRow row;
  struct Case {
    RewardKind kind;
    int value;
    const char* text;
  } cases[] = {{RewardKind::gold, 15, "+15"},   {RewardKind::crit, 55, "+5%"},   {RewardKind::hp, -20, "-20"},
               {RewardKind::gold, 0, "+0"},     {RewardKind::avoid, -15, "-1%"}, {RewardKind::hpPercent, 100, "+10%"},
               {RewardKind::heroSkill, 20001, ""}};
  for (auto& c : cases) {
    row.rewardKind = c.kind;
    // The text is made from the first number of the range.
    row.val = IntRange{c.value, 0};
    EXPECT_EQ(RewardEventTable::GetValueText(row), c.text) << c.value;
  }
}

// Only the last part of the path is changed. A name without a directory comes back with a slash in
// front, and one without an extension gets the suffix at its end.
TEST(HeroFileName, SuffixGoesBeforeTheExtension) {
  EXPECT_EQ(HeroTable::AppendToFileName("Hero/big/h1001.png", "_s"), "Hero/big/h1001_s.png");
  EXPECT_EQ(HeroTable::AppendToFileName("h1001.png", "_s"), "/h1001_s.png");
  EXPECT_EQ(HeroTable::AppendToFileName("Hero/h1001", "_s"), "Hero/h1001_s");
}

}  // namespace
}  // namespace dungeon
