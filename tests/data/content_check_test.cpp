/*
 * Runs the content check against the fixture tables, first whole and then with rows broken on
 * purpose, and compares the findings as message text. The ContentCheck fixture turns
 * CheckContent's issues into strings, and its Options name a few ids the fixture tables hold. The
 * broken tables come in by two roads: a temporary copy of the fixture folder with one file
 * overwritten, or LoadText, which replaces one table in memory. Most comparisons take the whole
 * list in order, so a new finding, a lost one or a changed order fails the test. The table state
 * and the resource root are shared by the process, and DataTest resets them around each test.
 */
#include <gtest/gtest.h>

#include "data/content_check.h"
#include "data_fixture.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace dungeon {
namespace {

class ContentCheck : public DataTest {
 protected:
  // Keeps the order in which CheckContent reports, because the tests below pin that order as well
  // as the wording.
  std::vector<std::string> Messages(const ContentCheckOptions& options) {
    std::vector<std::string> out;
    for (auto& issue : CheckContent(options)) out.push_back(issue.Message());
    return out;
  }
  // Returns a fresh copy on each call, so a test may add ids or load errors without touching
  // another test.
  ContentCheckOptions Options() {
    ContentCheckOptions o;
    // The fixture tables have a row for each of these ids, which is why the unbroken set gives no
    // findings. Taking one of those rows out of the fixtures breaks the tests that expect an exact
    // list.
    o.required = {.cards = {10001, 20001, 30001, 30023}, .texts = {1, 3}, .buffs = {1001}, .monsters = {2001}};
    return o;
  }
};

TEST_F(ContentCheck, TheFixtureSetIsClean) {
  eng::LogCapture log;
  EXPECT_EQ(Messages(Options()), std::vector<std::string>{});
  EXPECT_TRUE(log.Entries().empty());
  // Loading afresh reports what does not load.
  eng::SetResourceRoot(FixtureRoot() / "missing");
  // SetUp has already loaded good rows, and the failure still shows, so this call does not rest on
  // the tables in memory.
  auto issues = LoadAndCheckContent(Options());
  ASSERT_FALSE(issues.empty());
  // Being the front issue, this also pins that the failure to load Config/Language is told before
  // anything else.
  EXPECT_EQ(issues.front().Message(), "Config/Language: does not load: Path not found:[Config/Language]");
}

// The start-up check: the fixture set starts; a table cut down to an empty root, or a row naming
// what no table has, is a load failure naming the file, logged like every other.
TEST_F(ContentCheck, StartUpLoadsAndChecksAndAnEmptyTableIsALoadFailure) {
  {
    // The capture has its own scope, so its entries can explain a failed count here and do not mix
    // with the capture opened below.
    eng::LogCapture log;
    EXPECT_EQ(LoadAndCheckGameContent(Options().required).size(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());
  }
  // The tables are cut down in a temporary copy, because the fixture folder is shared by the other
  // tests and must stay as it is.
  fake::TempFolder copy("content-start");
  std::filesystem::copy(FixtureRoot(), copy.Path(), std::filesystem::copy_options::recursive);
  { std::ofstream(copy.Path() / "Config/Hero.xml", std::ios::trunc) << "<root></root>"; }
  eng::SetResourceRoot(copy.Path());
  // Drops the rows SetUp loaded from the fixtures, so what follows comes from the copy.
  ResetAllTables();
  eng::LogCapture log;
  std::vector<std::string> messages;
  for (const TableError& e : LoadAndCheckGameContent(Options().required)) messages.push_back(e.Message());
  // Searched for rather than compared as a whole list, since the test makes no claim on what else
  // an empty hero table brings up.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Config/Hero: has no rows"), messages.end());
  EXPECT_TRUE(log.HasError("Config/Hero: has no rows"));
  // A table that does not load is answered alone: no findings on top of it.
  { std::ofstream(copy.Path() / "Config/Hero.xml", std::ios::trunc) << "<root><r Id=\"x\"/></root>"; }
  ResetAllTables();
  auto errors = LoadAndCheckGameContent(Options().required);
  // The Id "x" is no integer, so the hero table fails to load. One error in total shows that ids
  // naming heroes are not reported as well.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front().table, "Config/Hero");
}

// Each case swaps one fixture table for a faulty one and lists the findings that follow, including
// those in tables that refer to it. For example, the bands 2|4 and 5|6 leave depth 1 unserved,
// which is told once for Config/Checkpoint and again for the three battle rows that ask for depth
// 1. Steps 1, 2 and 4 are reported as a missing step 3.
TEST_F(ContentCheck, EachFaultIsNamedByFileRowAndColumn) {
  using Load = LoadResult (*)(std::string_view);
  // A battle row with _Number "1|2" stands for two battles, so its one bad _SpecialConfig is
  // expected twice, under 1 and under 2.
  struct Case {
    Load load;
    std::string xml;  // replaces the fixture table
    // The messages in the order they are reported, joined by "|". Some messages hold a "|"
    // themselves, so the text is compared whole and never split.
    std::string expected;
  } cases[] = {
      {&HeroTable::LoadText, R"(<root><r Id="1001" _Name="1" _Desc="2" _Hp="1" _Damage="1" _HpRestor="0" _Round="0" _Armor="0"
         _ArmorRestore="0" _Bar="3" _DefaultSk="20999" _HeroTalent="0" _Talent="501|777" _TalkTalent="0" _HpUp="0" _DamageUp="0"
         _HpRestoreUp="0" _RoundRestoreUp="0" _ArmorRestoreUp="0" _Resurrection="0" _Diamond="0" _BasisRound="0"
         _HeroInitState="4" _Icon="Icon/none.png"/></root>)",
       "Config/Hero Id 1001 _Icon: resource \"Icon/none.png\" not found|"
       "Config/Hero Id 1001 _DefaultSk: card 20999 has no Config/Skill row|"
       "Config/Hero Id 1001 _Talent: talent 777 has no Config/Talent row|"
       "Config/Hero Id 1001 _HeroInitState: 4 is not one of 0..2|"
       "Config/HeroTalentList id 1001 posList: 2 positions for 3 nodes"},
      {&NewPlayerTable::LoadText,
       R"(<root><r _Step="1" _Desc="1" _Mask="0" _Operate="0"/><r _Step="2" _Desc="9" _Mask="0" _Operate="0"/>
          <r _Step="4" _Desc="1" _Mask="0" _Operate="11"/></root>)",
       "Config/NewPlayer _Step 3 _Step: step missing: the guide would never end|"
       "Config/NewPlayer _Step 2 _Desc: text 9 has no Config/Language row|"
       "Config/NewPlayer _Step 4 _Operate: 11 is not one of 0..10"},
      {&CheckpointTable::LoadText,
       R"(<root><r _Number="2|4" _Monster="" _Digital="1" _PropsNum="1|2" _Fixed="30001|1" _FixedStore="0" _Step="5"
          _FixedDoor="30001" _Abyss="0"/><r _Number="5|6" _Monster="2001" _FixedStore="0" _Step="1|2" _FixedDoor="" _Abyss="0"/></root>)",
       "Config/Checkpoint _Number: no band serves depth 1|"
       "Config/Checkpoint _Number 2|4 _Monster: is empty|"
       "Config/Checkpoint _Number 2|4 _Props: is empty while _PropsNum draws props|"
       "Config/Checkpoint _Number 2|4 _Fixed: needs triples of card id, low, high|"
       "Config/Checkpoint _Number 2|4 _Step: needs exactly two thresholds|"
       "Config/Checkpoint _Number 2|4 _FixedDoor: 30001 is not a door card|"
       "Config/Checkpoint _Number 5|6 _FixedDoor: is empty|"
       "Config/BattleEvent _Number 1 _BasisConfig: no Config/Checkpoint band serves depth 1|"
       "Config/BattleEvent _Number 2 _BasisConfig: no Config/Checkpoint band serves depth 1|"
       "Config/BattleEvent _Number 3 _BasisConfig: no Config/Checkpoint band serves depth 1"},
      {&MonsterTable::LoadText, R"(<root><r Id="2001" _Name="1" _Desc="2" _Hp="1" _Damage="1" _Armor="0" _Speed="0"
          _HeroSkillDrop="0" _Drop="10|30001|5" _Exp="0" _Skill="10002" _Tips="0" _Friend="0"/></root>)",
       "Config/monster Id 2001 _Drop: pairs need an even number of values|"
       "Config/monster Id 2001 _Skill: card 10002 has no Config/Skill row"},
      {&DialogueEventTable::LoadText, R"(<root><r Id="1" _Chapter="3" _Name="1" _Desc="2" _Choice="1|2" _ChoiceDesc="2"
          _ChoiceGift="1-9|0"/></root>)",
       "Config/Chapter Id 1 _DialogueEvent: dialogue nodes but no dialogue of this chapter|"
       "Config/DialogueEvent Id 1 _Choice: _Choice, _ChoiceDesc and _ChoiceGift differ in length|"
       "Config/DialogueEvent Id 1 _ChoiceGift: reward 9 has no Config/RewardEvent row|"
       "Config/DialogueEvent Id 1 _Chapter: chapter 3 not found"},
      {&BattleEventTable::LoadText, R"(<root><r _Number="1|2" _BasisConfig="0" _SpecialConfig="5" _story="0"/>
          <r _Number="0" Id="9001" _BasisConfig="1" _SpecialConfig="0" _story="0"/></root>)",
       "Config/Chapter Id 1 _Elite: battle 9002 not found|"
       "Config/Chapter Id 1 _Level: no Config/BattleEvent row for level 3|"
       "Config/BattleEvent _Number 1 _BasisConfig: no Config/Checkpoint band serves depth 0|"
       "Config/BattleEvent _Number 1 _SpecialConfig: special room 5 not found|"
       "Config/BattleEvent _Number 2 _BasisConfig: no Config/Checkpoint band serves depth 0|"
       "Config/BattleEvent _Number 2 _SpecialConfig: special room 5 not found"},
  };
  for (auto& c : cases) {
    // Puts the fixture rows back before each case; otherwise the table broken by the case before
    // would add its findings to this one.
    ResetAllTables();
    ASSERT_TRUE(LoadAllTables().empty());
    eng::LogCapture log;
    // Asserts that the faulty table still loads: these faults are in what the values mean, not in
    // how they parse.
    ASSERT_TRUE(c.load(c.xml)) << c.expected;
    std::string got;
    for (auto& m : Messages(Options())) got += (got.empty() ? "" : "|") + m;
    EXPECT_EQ(got, c.expected);
  }
}

// Puts load errors, required ids and findings from rows and layouts into one run, to pin their
// order against each other.
TEST_F(ContentCheck, DoorsRequiredIdsLoadErrorsAndLayouts) {
  eng::LogCapture log;
  // The set lacks 30023, which is expected twice: once as a required id and once for the map cell
  // 3,5 that names it. Row 30024 starts its _Val1 with 30001 where a door needs 30023.
  ASSERT_TRUE(SkillTable::LoadText(R"(<root>
      <r Id="10001" _Name="1" _Desc="2" _Val1="" _Cd="0" _Step="0" _CdRestore="0"/>
      <r Id="20001" _Name="1" _Desc="2" _Val1="" _Cd="0" _Step="0" _CdRestore="0"/>
      <r Id="20500" _Name="1" _Desc="2" _Val1="" _Cd="0" _Step="0" _CdRestore="0"/>
      <r Id="30001" _Name="1" _Desc="2" _Val1="" _Cd="0" _Step="0" _CdRestore="0" _UseEffects="Effect/none.prefab"/>
      <r Id="30013" _Name="1" _Desc="2" _Val1="" _Cd="0" _Step="0" _CdRestore="0"/>
      <r Id="30024" _Name="1" _Desc="2" _Val1="30001|1" _Cd="0" _Step="0" _CdRestore="0"/></root>)"));
  // _DefaultSk is left out of both rows, so no finding about default skills joins the list. Hero
  // 1001 names two talents, which makes three nodes against two laid out positions, and hero 1002
  // has no layout.
  ASSERT_TRUE(HeroTable::LoadText(R"(<root><r Id="1001" _Name="1" _Desc="2" _Hp="1" _Damage="1" _HpRestor="0" _Round="0"
      _Armor="0" _ArmorRestore="0" _Bar="3" _HeroTalent="0" _Talent="501|500" _TalkTalent="0" _HpUp="0" _DamageUp="0"
      _HpRestoreUp="0" _RoundRestoreUp="0" _ArmorRestoreUp="0" _Resurrection="0" _Diamond="0" _BasisRound="0"
      _HeroInitState="0"/><r Id="1002" _Name="1" _Desc="2" _Hp="1" _Damage="1" _HpRestor="0" _Round="0"
      _Armor="0" _ArmorRestore="0" _Bar="3" _HeroTalent="0" _TalkTalent="0" _HpUp="0" _DamageUp="0"
      _HpRestoreUp="0" _RoundRestoreUp="0" _ArmorRestoreUp="0" _Resurrection="0" _Diamond="0" _BasisRound="0"
      _HeroInitState="0"/></root>)"));
  ContentCheckOptions options = Options();
  // Load errors are handed in by the caller, so one can be made up here without a broken table.
  // Its message shows the row, 3, and the column, but not the 7.
  options.loadErrors.push_back(TableError{"Config/Talent", 3, 7, "_Val", "'x' is not an integer"});
  options.required.buffs.push_back(1022);
  options.required.monsters.push_back(1056);
  std::vector<std::string> expected = {
      "Config/Talent row 3 _Val: does not load: 'x' is not an integer",
      "Config/Buff Id: buff 1022 has no row",
      "Config/monster Id: monster 1056 has no Config/monster row",
      "Config/Skill Id 30024 _Val1: a door needs the exit 30023 and a key count",
      "Config/Skill Id 30001 _UseEffects: resource \"Effect/none.prefab\" not found",
      "Config/Skill Id: card 30023 has no Config/Skill row",
      "Config/FirstMap cell 3,5 id: card 30023 has no Config/Skill row",
      "Config/HeroTalentList id 1001 posList: 2 positions for 3 nodes",
      "Config/HeroTalentList id 1002 list: the hero has no talent layout",
  };
  EXPECT_EQ(Messages(options), expected);
}

}  // namespace
}  // namespace dungeon
