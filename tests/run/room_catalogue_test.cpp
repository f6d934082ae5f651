// The catalogue of generated rooms: every room of seeds 1 to 20 at depths 1 to 30, as compact text,
// compared with the committed tests/run/golden/rooms.txt so that any change to room generation or to the
// shipped tables shows as a diff.
//
// After an intended change, rewrite the file and review its diff before committing it:
//   DUNGEON_UPDATE_GOLDEN=1 ./build-test/test_run --gtest_filter='RoomCatalogue.*'
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "run/room_text.h"
#include "support/run_fixture.h"

namespace dungeon {
namespace {

constexpr int kSeeds = 20;
constexpr int kDepths = 30;

const std::filesystem::path& GoldenFile() {
  static const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "golden" / "rooms.txt";
  return file;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RoomCatalogue : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun(1001, 0);
  }

  // The room of that depth built alone from the seed, with the room counters of a run that took every
  // special room on its way there.
  std::string Build(int seed, int depth) {
    Room& room = TheRoom();
    room.ClearCells();
    RunManager& run = Run();
    run.depth = depth;
    run.normalRoomLevelIdx = (depth - 1) % Room::SpecialRoomPeriod + 1;
    run.specialRoomLevelIdx = (depth - 1) / Room::SpecialRoomPeriod + 1;
    run.playedSpecialRoomLevels.clear();
    run.SetRandomSeed(seed);
    room.BuildRoom();
    return "seed " + std::to_string(seed) + " depth " + std::to_string(depth) + " " + RoomText(room);
  }

  // Built backwards, from pools left in another state, every room must come out the same.
  std::string Catalogue(bool backwards = false) {
    std::vector<std::string> rooms(kSeeds * kDepths);
    for (int i = 0; i < kSeeds * kDepths; ++i) {
      int at = backwards ? kSeeds * kDepths - 1 - i : i;
      rooms[static_cast<std::size_t>(at)] = Build(at / kDepths + 1, at % kDepths + 1);
    }
    std::string text =
        "# Generated rooms of the shipped tables: hero 1001, endless difficulty 0, seeds 1-" + std::to_string(kSeeds) +
        ", depths 1-" + std::to_string(kDepths) + ".\n"
        "# Each room is built alone from its seed, with the room counters of a run that took every special room.\n"
        "# Rewrite: DUNGEON_UPDATE_GOLDEN=1 ./build-test/test_run --gtest_filter='RoomCatalogue.*'\n"
        "# Cells: . empty, _ opening area, # wall, o stone heap, K key, D<id> door, M<id> monster (+ its carried\n"
        "# card, / a card under it), <id> other card. Header: checkpoint, special room, opening area, then the\n"
        "# counts (keys on the floor + carried).\n";
    for (const std::string& room : rooms) text += "\n" + room;
    return text;
  }
};

TEST_F(RoomCatalogue, GeneratedRoomsMatchTheCommittedCatalogue) {
  std::string actual = Catalogue();
  if (const char* update = std::getenv("DUNGEON_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(GoldenFile(), std::ios::binary) << actual;
    GTEST_SKIP() << "rewrote " << GoldenFile();
  }
  std::ifstream in(GoldenFile(), std::ios::binary);
  ASSERT_TRUE(in) << GoldenFile() << " is missing; make it with DUNGEON_UPDATE_GOLDEN=1";
  std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (actual == expected) return;

  std::string written;
  if (const char* dir = std::getenv("DUNGEON_TEST_OUTPUT")) {
    std::filesystem::create_directories(dir);
    std::filesystem::path out = std::filesystem::path(dir) / "rooms.txt";
    std::ofstream(out, std::ios::binary) << actual;
    written = " (this build's catalogue: " + out.string() + ")";
  }
  std::vector<std::string> want = Lines(expected), got = Lines(actual);
  std::size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  std::string room;  // the header of the room the first difference lies in
  for (std::size_t i = 0; i <= line && i < got.size(); ++i)
    if (got[i].rfind("seed ", 0) == 0) room = got[i];
  FAIL() << "room generation differs from " << GoldenFile() << written << " first at line " << line + 1 << " in\n  "
         << room << "\nexpected: " << (line < want.size() ? want[line] : "(end)")
         << "\nactual:   " << (line < got.size() ? got[line] : "(end)")
         << "\nafter an intended change: DUNGEON_UPDATE_GOLDEN=1 ./build-test/test_run --gtest_filter='RoomCatalogue.*'";
}

TEST_F(RoomCatalogue, ASeedAlwaysGivesTheSameRoomAndSeedsDiffer) {
  EXPECT_EQ(Catalogue(true), Catalogue());
  EXPECT_EQ(Build(7, 12), Build(7, 12));

  std::set<std::string> firstRooms;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string text = Build(seed, 1);
    firstRooms.insert(text.substr(text.find(" depth")));
  }
  EXPECT_GE(firstRooms.size(), static_cast<std::size_t>(kSeeds - 2)) << "the seed must drive the generation";
}

}  // namespace
}  // namespace dungeon
