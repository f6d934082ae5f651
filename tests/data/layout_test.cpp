/*
 * Checks that map and talent layouts survive the way to JSON text and back, and that text of
 * another shape is refused as a whole with a log line. Reading gives an optional result, so a
 * caller can tell a refusal from an empty layout.
 */
#include <gtest/gtest.h>

#include "data/layout_records.h"
#include "data_fixture.h"
#include "engine/core/log.h"

namespace dungeon {
namespace {

// The text is compared exactly, so reordering or renaming a written member fails here even if
// reading it back still works.
TEST(Layout, MapDataRoundTripsInMemberOrder) {
  MapData map;
  map.data = {CellData{3, 7, 30013, 2001, false}, CellData{0, 0, 0, 0, true}};
  std::string text = ToJson(map);
  EXPECT_EQ(text,
            R"({"data":[{"x":3,"y":7,"carryId":30013,"id":2001,"isOpen":false},)"
            R"({"x":0,"y":0,"carryId":0,"id":0,"isOpen":true}]})");
  EXPECT_EQ(MapDataFromJson(text), map);
  EXPECT_EQ(ToJson(MapData{}), R"({"data":[]})");
}

TEST(Layout, TalentMapRoundTripsInMemberOrder) {
  TalentMap map;
  map.list.push_back(HeroTalentList{1001, {Vector2{0, 0}, Vector2{-120.5f, 80}}, {LinePair(0, 1)}});
  std::string text = ToJson(map);
  // A whole float keeps a decimal, so 80 is written as 80.0, while the integer ids and line ends
  // have none.
  EXPECT_EQ(text, R"({"list":[{"id":1001,"posList":[{"x":0.0,"y":0.0},{"x":-120.5,"y":80.0}],)"
                  R"("lineList":[{"from":0,"to":1}]}]})");
  EXPECT_EQ(TalentMapFromJson(text), map);
}

TEST(Layout, ForeignTextIsRefusedWithALog) {
  // Missing members keep their defaults and white space is allowed.
  auto tolerant = MapDataFromJson(R"( { "data" : [ { "x" : 2 , "isOpen" : true } ] } )");
  ASSERT_TRUE(tolerant);
  EXPECT_EQ(tolerant->data, (std::vector<CellData>{CellData{2, 0, 0, 0, true}}));
  // One wrong value refuses the whole text. Among these, 1.5 is not an integer, 99999999999 does
  // not fit an int, and 1 is not accepted as a bool.
  for (const char* bad : {"", "{", "[]", R"({"data":{}})", R"({"data":[1]})", R"({"data":[{"x":"3"}]})",
                          R"({"data":[{"x":1.5}]})", R"({"data":[{"x":99999999999}]})", R"({"data":[{"isOpen":1}]})"}) {
    eng::LogCapture log;
    EXPECT_FALSE(MapDataFromJson(bad)) << bad;
    EXPECT_TRUE(log.HasError("MapData is not valid")) << bad;
  }
  eng::LogCapture log;
  // 1e300 is a valid JSON number but too large for a float.
  EXPECT_FALSE(TalentMapFromJson(R"({"list":[{"id":1,"posList":[{"x":1e300}]}]})"));
  EXPECT_FALSE(TalentMapFromJson(R"({"list":[{"id":1,"lineList":5}]})"));
}

TEST(Layout, MissingResourceLogsItsName) {
  // This test has no DataTest base, so it puts the process-wide root back itself.
  auto previous = eng::ResourceRoot();
  eng::SetResourceRoot(FixtureRoot());
  eng::LogCapture log;
  EXPECT_FALSE(LoadMapData("Config/NoMap"));
  EXPECT_TRUE(log.HasError("Path not found:[Config/NoMap]"));
  EXPECT_TRUE(LoadMapData("Config/FirstMap"));
  eng::SetResourceRoot(previous);
}

}  // namespace
}  // namespace dungeon
