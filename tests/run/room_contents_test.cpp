// What generated rooms hold on the shipped tables and on rows made for one rule, the new player's first
// room, the numbers and reachability after the deal and after openings, the deal keeping every monster,
// card and wall, and where the step boss lands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "data/layout_records.h"
#include "engine/core/log.h"
#include "run/room_text.h"
#include "shell/ui_tools.h"
#include "support/run_fixture.h"
#include "support/temp_folder.h"

namespace dungeon {
namespace {

bool Has(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The second value of the door's row is its number of keys. A row with fewer than two values
// counts as a door without a lock.
int DoorKeys(const Card* door) {
  const std::vector<int>& v = door->Row().values;
  return v.size() > 1 ? v[1] : 0;
}

// The lowest and highest draw of a table range: [start, end), a single number when end <= start.
std::pair<int, int> Bounds(IntRange r) { return {r.start, std::max(r.start, r.end() - 1)}; }

// The monster count of a draw, raised by the difficulty's per-mille bonus and rounded up; at least 1.
int Scaled(int n, int monsterNum) {
  // A draw of 3 with 500 per mille gives 4.5 and so 5. A draw of 0 gives 0, which the next line
  // lifts to 1.
  int scaled = static_cast<int>(std::ceil(n * (1.0 + monsterNum / 1000.0)));
  return scaled < 2 ? 1 : scaled;
}

// What lies in the grid, by id.
struct Census {
  explicit Census(const Room& room) {
    room.ForEachCell([&](Cell* c) {
      walls += c->IsWall() ? 1 : 0;
      if (Monster* m = c->GetMonster()) {
        monsters.insert(m->id);
        monsterObjects.push_back(m);
        // The local pointer hides the member of the same name, so the member needs this->.
        if (Card* carried = m->GetCarriedCard()) this->carried.insert(carried->ConfigId());
      }
      // Not an else branch: a card can lie under a monster, and then the cell adds to both sets.
      if (Card* card = c->HeldCard()) {
        cards.insert(card->ConfigId());
        cardObjects.push_back(card);
        doors += UiTools::IsRoamingCard(card->ConfigId()) ? 1 : 0;
      }
    });
  }
  // Adds the cards lying in cells and those carried by monsters, so a key is found wherever the
  // fill put it. Monster ids are not looked up here.
  int Count(int id) const { return static_cast<int>(cards.count(id) + carried.count(id)); }

  std::multiset<int> monsters, cards, carried;
  std::vector<Monster*> monsterObjects;
  std::vector<Card*> cardObjects;
  int walls = 0;
  int doors = 0;
};

class RoomContents : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    StartRun(1001, 1);
  }

  // Builds the room of the depth from the seed; with specialDue the run stands where a special room is
  // due (the special rooms of depth / 5 come next).
  Room& Build(int depth, int seed, bool specialDue = false) {
    // The order matters: the old room is cleared, the run counters are set, and the seed comes
    // last before BuildRoom, so that no other draw can shift the sequence. Clearing the played
    // list keeps the special room picked for one seed from being barred for the next.
    Room& room = TheRoom();
    room.ClearCells();
    RunManager& run = Run();
    run.depth = depth;
    run.normalRoomLevelIdx = specialDue ? Room::SpecialRoomPeriod : 1;
    // Depths below the period would give 0, so depth 1 uses number 1; depth 50 gives 10.
    run.specialRoomLevelIdx = std::max(1, depth / Room::SpecialRoomPeriod);
    run.playedSpecialRoomLevels.clear();
    run.SetRandomSeed(seed);
    room.BuildRoom();
    return room;
  }

  // Builds the first room from a one-row checkpoint table: the row below with the attributes given.
  Room& BuildFromRow(const std::map<std::string, std::string>& attributes, int seed) {
    // These defaults make a plain room with two monsters 1062, door 30024, no wall and no stone
    // heap, so a case names only the attributes its rule needs. The row's number is 1 because the
    // room is built at depth 1.
    std::map<std::string, std::string> row = {
        {"_Number", "1"},     {"_Monster", "1062"}, {"_Digital", "2"},    {"_Props", ""},       {"_PropsNum", "0"},
        {"_Fixed", ""},       {"_FixedStore", "0"}, {"_Step", "10|26"},   {"_PropsMax", ""},    {"_KeyNotCarry", "1"},
        {"_PropsCarry", "0"}, {"_FixedDoor", "30024"}, {"_stoneHeap", "0"}, {"_Abyss", "0"}, {"_MonsterMax", ""}};
    for (const auto& [name, value] : attributes) row[name] = value;
    std::string xml = "<root><row";
    // Values go into the XML unescaped, so a case must not use quotes, ampersands or angle
    // brackets.
    for (const auto& [name, value] : row) xml += " " + name + "=\"" + value + "\"";
    EXPECT_TRUE(CheckpointTable::LoadText(xml + "/></root>"));
    return Build(1, seed);
  }

  // An open cell shows how many of its closed neighbours hold a living monster or card 30030; a closed
  // cell is reachable exactly when an open cell that is no wall lies next to it across.
  void ExpectNumbersAndReachability() {
    // Works out both rules again from the cells alone, without using the room's own counters, so
    // it can be called after any change to the grid. Numbers look at all cells around,
    // reachability only at those next to it across.
    Room& room = TheRoom();
    room.ForEachCell([&](Cell* c) {
      if (c->IsOpen()) {
        int dangers = 0;
        for (Cell* n : room.CollectRoundCells(c)) {
          bool trap = n->HeldCard() && n->HeldCard()->ConfigId() == UiTools::kCard30030;
          // A cell holding both a living monster and a trap adds one, not two. Open neighbours add
          // nothing, which is why numbers drop when a danger is uncovered.
          dangers += !n->IsOpen() && ((n->GetMonster() && !n->GetMonster()->IsDead()) || trap) ? 1 : 0;
        }
        EXPECT_EQ(c->GetShownValue(), dangers) << c->pos.x << "," << c->pos.y << "\n" << RoomText(room);
        // Leaves the lambda for this cell only; the reachable mark of an open cell is not checked.
        return;
      }
      bool way = false;
      for (Cell* n : room.CollectCrossCells(c)) way = way || (n->IsOpen() && !n->IsWall());
      EXPECT_EQ(c->IsReachable(), way) << c->pos.x << "," << c->pos.y << "\n" << RoomText(room);
    });
  }

  // Touches the room to start its deal and lets the deal run to its end.
  void Deal() {
    // The advance has to outlast the shuffle, the cover and the deal, or the checks that follow
    // would look at a room still in motion.
    TheRoom().StartDeal();
    Advance(4);
  }
};

// ---------------------------------------------------------------- generated rooms on the shipped tables

struct DepthCase {
  const char* name;
  int depth;
  int level;  // endless difficulty
  bool specialDue;
};

class GeneratedRoom : public RoomContents, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(GeneratedRoom, HoldsWhatItsCheckpointAndSpecialRoomAsk) {
  const DepthCase& c = GetParam();
  // Replaces the run of SetUp, which has difficulty 1, by one with the difficulty of the case,
  // since the monster bonus is read from the run.
  StartRun(1001, c.level);
  const HeroRow& hero = TheHero().Row();
  for (int seed = 1; seed <= 25; ++seed) {
    Room& room = Build(c.depth, seed, c.specialDue);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + RoomText(room));
    const CheckpointRow& cfg = room.cfg;
    RunManager& run = Run();
    EXPECT_EQ(cfg.id, c.depth);

    // The special room: due, chosen among the unplayed rooms of its number and counted as played.
    const SpecialRow* special = room.special;
    if (c.specialDue) {
      // The same formula as in Build, so it names the group of special rooms that this build drew
      // from.
      int number = std::max(1, c.depth / Room::SpecialRoomPeriod);
      ASSERT_NE(special, nullptr);
      const SpecialRoomList* rows = SpecialTable::GetByNumber(number);
      ASSERT_NE(rows, nullptr);
      EXPECT_NE(std::find(rows->begin(), rows->end(), special), rows->end());
      // A special room sets the count of normal rooms back to 0 and moves on to the next number.
      // Without one, both counters stay as Build set them.
      EXPECT_EQ(run.normalRoomLevelIdx, 0);
      EXPECT_EQ(run.specialRoomLevelIdx, number + 1);
      EXPECT_EQ(run.playedSpecialRoomLevels, std::vector<int>{special->id});
    } else {
      EXPECT_EQ(special, nullptr);
      EXPECT_EQ(run.normalRoomLevelIdx, 1);
      EXPECT_TRUE(run.playedSpecialRoomLevels.empty());
    }
    // Only this kind of special room changes monsters and props by its lists. For any other kind
    // the pointer is null and the checks below use the checkpoint alone.
    const SpecialRow* object = special && special->type == SpecialKind::spcialObject ? special : nullptr;

    // The opening area: a 2x2 square, a 3x2 or a 2x3 block inside the grid, empty, the rest free.
    const std::vector<GridPos>& entry = room.entryPositions;
    ASSERT_FALSE(entry.empty());
    GridPos o = entry.front();
    // The vectors are compared in order, so the shapes also fix the sequence of the cells. The
    // square and the 3x2 block run row by row, the 2x3 block column by column, each starting at
    // the corner with the lowest x and y.
    std::vector<std::vector<GridPos>> shapes = {
        {{o.x, o.y}, {o.x + 1, o.y}, {o.x, o.y + 1}, {o.x + 1, o.y + 1}},
        {{o.x, o.y}, {o.x + 1, o.y}, {o.x + 2, o.y}, {o.x, o.y + 1}, {o.x + 1, o.y + 1}, {o.x + 2, o.y + 1}},
        {{o.x, o.y}, {o.x, o.y + 1}, {o.x, o.y + 2}, {o.x + 1, o.y}, {o.x + 1, o.y + 1}, {o.x + 1, o.y + 2}}};
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), entry), shapes.end());
    std::vector<Cell*> free;
    room.ForEachCell([&](Cell* cell) {
      // Before the deal the whole room lies open; the cells are covered only once the deal has
      // started.
      EXPECT_TRUE(cell->IsOpen());
      bool inEntry = std::find(entry.begin(), entry.end(), cell->pos) != entry.end();
      EXPECT_TRUE(!inEntry || (cell->IsEmpty() && !cell->IsWall()));
      if (!inEntry) free.push_back(cell);
    });
    // Compared with order, so the free cells must be listed in the sequence of ForEachCell.
    EXPECT_EQ(room.freeCells, free);
    EXPECT_TRUE(room.IsDealPending());

    // Monsters: the count of the checkpoint (or of the special room) raised by the difficulty, ids of the
    // checkpoint within their maximum, asleep until the deal.
    Census census(room);
    std::vector<Monster*> listed = room.monsters;
    std::vector<Monster*> placed = census.monsterObjects;
    // The room lists monsters in its own order and the census in grid order, so both are sorted by
    // address. Equality then means that no listed monster lacks a cell and no placed one is
    // missing from the list.
    std::sort(listed.begin(), listed.end());
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(listed, placed);
    for (Monster* m : placed) EXPECT_FALSE(m->isActive);
    std::vector<int> allowed = cfg.monsters;
    int extra = 0;
    if (object) {
      allowed.insert(allowed.end(), object->replaceMonsters.begin(), object->replaceMonsters.end());
      // A flat list of pairs, id then count. The bound i + 1 skips a last id that has no count.
      for (std::size_t i = 0; i + 1 < object->extraMonsters.size(); i += 2) {
        allowed.push_back(object->extraMonsters[i]);
        extra += object->extraMonsters[i + 1];
      }
    }
    auto [least, most] = Bounds(cfg.monsterCount);
    // A replacement number of 1 or more takes the place of the drawn range, so both bounds become
    // that number.
    if (special && special->replaceNumber >= 1) least = most = special->replaceNumber;
    int monsterNum = run.difficulty.monsterNum;
    // When the special room clears the old monsters, the drawn part counts 0 times and only the
    // extra ones remain.
    int drawn = special && special->clearOld ? 0 : 1;
    int count = static_cast<int>(census.monsters.size());
    // The bonus applies to the draw and not to the extras: a draw of 3 with 500 per mille and 2
    // extras gives 5 + 2 = 7.
    EXPECT_GE(count, drawn * Scaled(least, monsterNum) + extra);
    EXPECT_LE(count, drawn * Scaled(most, monsterNum) + extra);
    for (int id : census.monsters) EXPECT_TRUE(Has(allowed, id)) << "monster " << id;
    // Replaced monsters are not held to the checkpoint's maxima, so the check is left out for
    // them.
    if (!object || object->replaceMonsters.empty()) {
      for (auto [id, max] : cfg.monstersMax) {
        int extraOfId = 0;
        for (std::size_t i = 0; object && i + 1 < object->extraMonsters.size(); i += 2)
          extraOfId += object->extraMonsters[i] == id ? object->extraMonsters[i + 1] : 0;
        // A negative maximum counts as 0. Extra monsters come on top of the maximum, so their
        // number is added for the same id.
        EXPECT_LE(static_cast<int>(census.monsters.count(id)), std::max(max, 0) + extraOfId) << "monster " << id;
      }
    }

    // One door of the checkpoint, and a key for each lock: the door's and one per chest 30022.
    ASSERT_EQ(census.doors, 1);
    Card* door = room.FindDoorCell()->HeldCard();
    EXPECT_TRUE(Has(cfg.doors, door->ConfigId()));
    // For example, a door with one key and two chests 30022 needs three keys, counting those on
    // the floor and those carried.
    EXPECT_EQ(census.Count(UiTools::kKeyCard), DoorKeys(door) + census.Count(UiTools::kLockedCard30022));

    // Stone heaps and at most one wall, only where the checkpoint gives a chance of one.
    auto [fewestStones, mostStones] = Bounds(cfg.stoneHeaps);
    // The end of the range is excluded, so a range 3|5 allows 3 or 4 heaps.
    EXPECT_GE(census.Count(UiTools::kCard30055), fewestStones);
    EXPECT_LE(census.Count(UiTools::kCard30055), mostStones);
    EXPECT_LE(census.walls, cfg.abyssChance > 0 ? 1 : 0);
    EXPECT_EQ(static_cast<int>(room.wallCells.size()), census.walls);
    for (Cell* wall : room.wallCells) EXPECT_TRUE(wall->IsWall() && wall->IsEmpty());

    // Cards: all waiting for the deal, of the ids the room may hold, the hero's default props among them.
    for (Card* card : census.cardObjects) {
      EXPECT_FALSE(card->isActive);
      EXPECT_NE(std::find(room.roomCards.begin(), room.roomCards.end(), card), room.roomCards.end());
    }
    std::vector<int> cardIds = cfg.props;
    for (int id : hero.defaultProps) cardIds.push_back(id);
    // The fixed cards come in groups of three that start with the id; the other two numbers are
    // the range of the count.
    for (std::size_t i = 0; i < cfg.fixed.size(); i += 3) cardIds.push_back(cfg.fixed[i]);
    for (int id : cfg.doors) cardIds.push_back(id);
    for (int id : {UiTools::kKeyCard, UiTools::kCard30055, UiTools::kRescuedHeroCard}) cardIds.push_back(id);
    if (object) {
      cardIds.insert(cardIds.end(), object->replaceProps.begin(), object->replaceProps.end());
      for (std::size_t i = 0; i + 1 < object->extraProps.size(); i += 2) {
        cardIds.push_back(object->extraProps[i]);
        // A lower bound only, because the ordinary fill may lay the same id as well.
        EXPECT_GE(census.Count(object->extraProps[i]), object->extraProps[i + 1]) << "extra " << object->extraProps[i];
      }
    }
    for (int id : census.cards) EXPECT_TRUE(Has(cardIds, id)) << "card " << id;
    for (int id : census.carried) EXPECT_TRUE(Has(cardIds, id)) << "carried " << id;
    // A special room that replaces the props also replaces the hero's default ones, so they are
    // not required there.
    if (!object || object->replaceProps.empty()) {
      for (int id : hero.defaultProps) EXPECT_GE(census.Count(id), 1) << "default prop " << id;
    }
  }
}

// Depth 1 runs with three difficulties to cover both a lower and a higher monster count; the
// special cases stand at multiples of the period.
INSTANTIATE_TEST_SUITE_P(Depths, GeneratedRoom,
                         ::testing::Values(DepthCase{"Depth1", 1, 1, false}, DepthCase{"Depth5Special", 5, 1, true},
                                           DepthCase{"Depth10", 10, 1, false},
                                           DepthCase{"Depth10Special", 10, 1, true},
                                           DepthCase{"Depth50", 50, 1, false},
                                           DepthCase{"Depth50Special", 50, 1, true},
                                           DepthCase{"Depth1FewerMonsters", 1, 0, false},
                                           DepthCase{"Depth1MoreMonsters", 1, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomContents, ASpecialRoomPlayedAlreadyIsNotChosenAgain) {
  const SpecialRoomList* rows = SpecialTable::GetByNumber(1);
  ASSERT_NE(rows, nullptr);
  for (int seed = 1; seed <= 10; ++seed) {
    Run().specialRoomLevelIdx = 1;
    Run().normalRoomLevelIdx = Room::SpecialRoomPeriod;
    std::vector<int> played;
    // With all but the last room of the number marked as played, the choice has one result
    // whatever the seed. Build is not used here because it would empty this list.
    for (const SpecialRow* row : *rows) played.push_back(row->id);
    played.pop_back();  // one room of the number is left
    Run().playedSpecialRoomLevels = played;
    Room& room = TheRoom();
    room.ClearCells();
    Run().SetRandomSeed(seed);
    room.BuildRoom();
    ASSERT_NE(room.special, nullptr);
    EXPECT_EQ(room.special->id, rows->back()->id);

    Run().normalRoomLevelIdx = Room::SpecialRoomPeriod;  // due again, with every room of the number played
    Run().specialRoomLevelIdx = 1;
    room.ClearCells();
    room.BuildRoom();
    EXPECT_EQ(room.special, nullptr);
    // The counter is left at the period when nothing could be chosen, so it is not reset as it is
    // after a special room.
    EXPECT_EQ(Run().normalRoomLevelIdx, Room::SpecialRoomPeriod);
  }
}

TEST_F(RoomContents, ARunMeetsItsSpecialRoomsEveryFifthRoomEachOnce) {
  Room& room = TheRoom();
  room.BuildRoom();
  std::vector<int> specialDepths, ids;
  for (int rooms = 0; rooms < 11; ++rooms) {
    // The room is looked at before it is left, so the depth recorded is the one this room was
    // built for. Eleven rooms pass both depth 5 and depth 10.
    if (room.special) {
      specialDepths.push_back(Run().depth);
      ids.push_back(room.special->id);
    }
    Run().LeaveRoom();
    Advance(scene.nextRoomTime + 1.5f);
  }
  EXPECT_EQ(specialDepths, (std::vector<int>{5, 10}));
  EXPECT_EQ(Run().playedSpecialRoomLevels, ids);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);

  Run().storyType = StoryType::chapter;  // chapter rooms come from their battles, never by the count
  Run().normalRoomLevelIdx = Room::SpecialRoomPeriod;
  EXPECT_FALSE(room.IsSpecialRoomDue());
}

// ---------------------------------------------------------------- one rule at a time, on a row made for it

struct RowCase {
  const char* rule;
  std::map<std::string, std::string> row;
  int monsterNum;
  std::function<void(const Census&)> check;
};

TEST_F(RoomContents, EachRuleOfTheFillOnARowMadeForIt) {
  const std::vector<RowCase> cases = {
      {"a count of 3 with 500 more per mille becomes 5", {{"_Digital", "3"}}, 500,
       [](const Census& c) { EXPECT_EQ(c.monsters.size(), 5u); }},
      {"a count of 0 still places one monster", {{"_Digital", "0"}}, 0,
       [](const Census& c) { EXPECT_EQ(c.monsters.size(), 1u); }},
      {"an id with a maximum of 0 never comes", {{"_Monster", "1062|1001"}, {"_Digital", "6"}, {"_MonsterMax", "1062|0"}},
       0, [](const Census& c) { EXPECT_EQ(c.monsters, (std::multiset<int>{1001, 1001, 1001, 1001, 1001, 1001})); }},
      {"three keys, one on the floor, the others carried by the two monsters", {{"_FixedDoor", "30054"}}, 0,
       [](const Census& c) {
         // Door 30054 asks for three keys. One stays on the floor and each of the default row's
         // two monsters carries one, so the floor and the carried cards are checked apart.
         EXPECT_EQ(c.cards.count(UiTools::kKeyCard), 1u);
         EXPECT_EQ(c.carried, (std::multiset<int>{UiTools::kKeyCard, UiTools::kKeyCard}));
       }},
      {"each chest 30022 brings one more key", {{"_Fixed", "30022|2|3"}}, 0,
       [](const Census& c) {
         // The range 2|3 draws exactly two chests. With the single key of door 30024 that makes 1
         // + 2 = 3 keys.
         EXPECT_EQ(c.Count(UiTools::kLockedCard30022), 2);
         EXPECT_EQ(c.Count(UiTools::kKeyCard), 3);
       }},
      {"a chance of 1000 always makes a wall", {{"_Abyss", "1000"}}, 0, [](const Census& c) { EXPECT_EQ(c.walls, 1); }},
      {"a chance of 0 never does", {{"_Abyss", "0"}}, 0, [](const Census& c) { EXPECT_EQ(c.walls, 0); }},
      {"stone heaps of the range", {{"_stoneHeap", "3|5"}}, 0,
       [](const Census& c) {
         EXPECT_GE(c.Count(UiTools::kCard30055), 3);
         EXPECT_LE(c.Count(UiTools::kCard30055), 4);
       }},
  };
  for (const RowCase& c : cases) {
    for (int seed = 1; seed <= 8; ++seed) {
      // Set for each case before the room is built, so that the 500 of the first case does not
      // carry over to the next ones.
      Run().difficulty.monsterNum = c.monsterNum;
      Room& room = BuildFromRow(c.row, seed);
      SCOPED_TRACE(std::string(c.rule) + ", seed " + std::to_string(seed) + "\n" + RoomText(room));
      c.check(Census(room));
    }
  }
}

// ---------------------------------------------------------------- the new player's first room

TEST_F(RoomContents, ANewPlayerGetsTheFirstMapThenGeneratedRooms) {
  // Has to be set before BuildRoom, which loads the first map for a new player instead of
  // generating a room.
  PlayerProfile::GetInstance().SetNewPlayer(true);
  Room& room = TheRoom();
  room.BuildRoom();
  // The test reads the same map itself and compares cell by cell, so the map's contents can change
  // without a change here.
  std::optional<MapData> map = LoadMapData("Config/FirstMap");
  ASSERT_TRUE(map);
  int open = 0;
  for (const CellData& data : map->data) {
    SCOPED_TRACE(std::to_string(data.x) + "," + std::to_string(data.y));
    Cell& cell = At(data.x, data.y);
    EXPECT_EQ(cell.IsOpen(), data.isOpen);
    open += data.isOpen ? 1 : 0;
    // The id of a map cell stands for a monster, a card or, at 0, an empty cell. For a monster, a
    // carryId of 0 means that it carries nothing.
    if (UiTools::IsMonstorId(data.id)) {
      ASSERT_NE(cell.GetMonster(), nullptr);
      EXPECT_EQ(cell.GetMonster()->id, data.id);
      Card* carried = cell.GetMonster()->GetCarriedCard();
      EXPECT_EQ(carried ? carried->ConfigId() : 0, data.carryId);
    } else if (data.id != 0) {
      ASSERT_NE(cell.HeldCard(), nullptr);
      EXPECT_EQ(cell.HeldCard()->ConfigId(), data.id);
    } else {
      EXPECT_TRUE(cell.IsEmpty());
    }
  }
  EXPECT_EQ(room.CountOpenCells(), open) << "only the listed cells open";
  ExpectNumbersAndReachability();
  EXPECT_EQ(Run().steps.GetValue(), 15);
  EXPECT_FALSE(room.IsDealPending());
  EXPECT_EQ(room.special, nullptr);
  // The map is laid out finished, so nothing is handed to the deal and its lists stay empty.
  EXPECT_TRUE(room.monsters.empty() && room.roomCards.empty() && room.entryPositions.empty());

  // Leaving it ends the tutorial: the next room is generated, at depth 1.
  Run().LeaveRoom();
  Advance(scene.nextRoomTime + 1.5f);
  EXPECT_FALSE(PlayerProfile::GetInstance().IsNewPlayer());
  EXPECT_EQ(Run().depth, 1);
  EXPECT_TRUE(room.IsDealPending());
  // All 7 by 8 cells lie open, as in every generated room that still waits for its deal.
  EXPECT_EQ(room.CountOpenCells(), 56);
}

TEST_F(RoomContents, AMissingFirstMapLogsAndLeavesTheRoomEmpty) {
  fake::TempFolder empty("first_map");
  std::filesystem::create_directories(empty.Path());
  PlayerProfile::GetInstance().SetNewPlayer(true);
  // An open cell put there first shows that the failed load also clears the room, as the count at
  // the end is 0.
  At(2, 2).SetOpen(true);
  eng::SetResourceRoot(empty.Path());
  eng::LogCapture log;
  TheRoom().LoadFirstMap();
  // The resource root is global. It is set back before the checks so that later tests find their
  // files again.
  eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
  EXPECT_TRUE(log.HasError("Read New User Erro: file Config/FirstMapnot found."));
  EXPECT_EQ(TheRoom().CountOpenCells(), 0);
}

// ---------------------------------------------------------------- the deal, then opening cells

TEST_F(RoomContents, TheDealKeepsEveryMonsterCardAndWallAndOpensTheOpeningArea) {
  for (int depth : {3, 10, 30}) {
    for (int seed = 1; seed <= 10; ++seed) {
      Room& room = Build(depth, seed);
      SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed) + "\n" + RoomText(room));
      // Taken before the deal, while the ids lie where the fill put them. Cells change in the
      // deal, so only the multisets and the wall count are compared afterwards.
      Census before(room);
      // Copied, along with the store card's id, so that the checks do not depend on what the room
      // keeps after the deal.
      std::vector<GridPos> entry = room.entryPositions;
      int store = room.cfg.fixedStore;
      Deal();
      Census after(room);
      std::multiset<int> cards = before.cards;
      // The fixed store card is not part of the generated room but joins it in the deal, so it is
      // added to the expected cards when the row names one.
      if (store != 0) cards.insert(store);
      EXPECT_EQ(after.monsters, before.monsters);
      EXPECT_EQ(after.cards, cards);
      EXPECT_EQ(after.carried, before.carried);
      EXPECT_EQ(after.walls, before.walls);
      room.ForEachCell([&](Cell* c) {
        bool inEntry = std::find(entry.begin(), entry.end(), c->pos) != entry.end();
        EXPECT_EQ(c->IsOpen(), inEntry) << c->pos.x << "," << c->pos.y;
        EXPECT_TRUE(!c->IsWall() || (c->IsEmpty() && !inEntry));
        if (Monster* m = c->GetMonster()) {
          EXPECT_TRUE(m->isActive);
          // Works both ways: friends must end inside the opening area, and every other monster
          // outside it.
          EXPECT_EQ(inEntry, m->IsFriend());
          EXPECT_EQ(m->GetCell(), c);
        }
        if (Card* card = c->HeldCard()) {
          EXPECT_TRUE(card->isActive);
          EXPECT_EQ(card->GetCell(), c);
        }
        // The store card is the only card allowed in the opening area.
        EXPECT_TRUE(!inEntry || !c->HeldCard() || c->HeldCard()->ConfigId() == store);
      });
      ExpectNumbersAndReachability();

      // Opening the empty cells next to the open ones, one by one, keeps the numbers and the ways right.
      for (int step = 0; step < 12; ++step) {
        Cell* next = nullptr;
        room.ForEachCell([&](Cell* c) {
          // Takes the first closed, reachable, empty cell that is no wall, so each step opens the
          // room the way a player could.
          if (!next && !c->IsOpen() && c->IsReachable() && c->IsEmpty() && !c->IsWall()) next = c;
        });
        if (!next) break;
        room.RevealCell(next, true, true);
        ExpectNumbersAndReachability();
      }
    }
  }
}

// A wall's cell is itself one of the free cells, so the deal can draw it as the wall's new place.
// If the old cell were cleared after the new one was set, the wall would vanish in that case.
TEST_F(RoomContents, TheDealKeepsAWallThatDrawsItsOwnCell) {
  Room& room = TheRoom();
  for (int seed = 1; seed <= 10; ++seed) {
    room.ClearCells();
    Cell& wall = At(3, 3);
    wall.SetWall(true);
    // The lists are filled by hand because no BuildRoom ran; DealContents works from them.
    room.wallCells = {&wall};
    room.freeCells = {&wall, &At(5, 5)};
    Run().SetRandomSeed(seed);
    room.DealContents();
    EXPECT_EQ(Census(room).walls, 1) << "seed " << seed;
    EXPECT_TRUE(wall.IsWall() || At(5, 5).IsWall());
  }
  room.ClearCells();
  At(3, 3).SetWall(true);
  room.wallCells = {&At(3, 3)};
  // With one free cell the wall can draw nothing but its own, so this case does not depend on the
  // seed.
  room.freeCells = {&At(3, 3)};
  room.DealContents();
  EXPECT_TRUE(At(3, 3).IsWall());
}

TEST_F(RoomContents, AStepBossWithoutACellComesAtALaterRoundEnd) {
  TheRoom().ForEachCell([&](Cell* c) { PlaceMonster(1063, c->pos.x, c->pos.y); });  // friends take no boss
  Run().SpendSteps(Run().steps.GetValue());
  // A boss is looked for only when a round ends, so the helper starts a round, marks it as ending
  // and runs one frame.
  auto endRound = [&] {
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
  };
  endRound();
  EXPECT_FALSE(Run().bossPresent);
  // Gives back one friend to free a single cell, which the next round end can use.
  At(4, 4).GetMonster()->Recycle();
  endRound();
  EXPECT_TRUE(Run().bossPresent);
  // The round end that found no cell must not have counted as a boss.
  EXPECT_EQ(Run().bossTimes, 1);
  Advance(1.6f);
}

TEST_F(RoomContents, ARoomWithNothingToShuffleEndsTheShuffleAtOnceAndIsCoveredAndDealt) {
  Room& room = TheRoom();
  room.ForEachCell([](Cell* c) { c->SetOpen(true); });
  room.entryPositions = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // The 52 cells outside the 2x2 opening area, as a generated room would list them.
  room.ForEachCell([&](Cell* c) {
    if (c->pos.x > 1 || c->pos.y > 1) room.freeCells.push_back(c);
  });
  Card* door = PlaceCard(UiTools::kDoorCard30024, 4, 4);  // a lock stays where it lies in the shuffle
  room.AddRoomCard(door);
  // Set by hand since no BuildRoom marked the room as waiting for its deal.
  room.dealPending = true;
  room.StartDeal();
  Frame();
  int running = TimerUtil::Count();  // the shuffle and the cover
  Advance(0.1f);
  // One timer fewer after a short advance means that the shuffle has ended while the cover still
  // runs.
  EXPECT_EQ(TimerUtil::Count(), running - 1) << "the shuffle found nothing to move and ended";
  EXPECT_TRUE(effects.flights.empty());
  Advance(3);
  // The cover closes all 56 cells, and the deal opens only the four of the opening area again.
  EXPECT_EQ(room.CountOpenCells(), 4);
  EXPECT_NE(room.FindDoorCell(), nullptr);
}

TEST_F(RoomContents, TheShuffleMovesMonstersAndFriendlyPropsOnlyAndASpikeFinderPeeksTheTrapsAfterTheDeal) {
  Card* finder = CardFactory::Get(UiTools::kSkill20513);
  TheHero().cards.push_back(finder);
  for (int seed = 1; seed <= 5; ++seed) {
    Room& room = Build(10, seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + RoomText(room));
    // Laying one trap by hand ensures that each seed has at least one to peek, whatever the fill
    // drew.
    Cell* trapCell = nullptr;  // one more spike trap, laid out as the fill lays out its cards
    for (Cell* c : room.freeCells)
      if (!trapCell && c->IsEmpty()) trapCell = c;
    ASSERT_NE(trapCell, nullptr);
    Card* trap = CardFactory::Get(UiTools::kCard30030);
    room.PutCard(trapCell->pos, trap);
    room.AddRoomCard(trap);
    trap->isActive = false;
    std::vector<std::pair<Cell*, Card*>> staying;
    room.ForEachCell([&](Cell* c) {
      // The cast gives null for an empty cell and for a card that is no prop. Friendly props and
      // cards under a monster are left out, as they are not required to stay.
      auto* prop = dynamic_cast<PropCard*>(c->HeldCard());
      if (prop && !prop->IsFriend() && !c->GetMonster()) staying.push_back({c, prop});
    });
    room.StartDeal();
    Advance(0.9f);  // the shuffle hops until the cover is done
    for (auto [cell, card] : staying) EXPECT_EQ(cell->HeldCard(), card) << cell->pos.x << "," << cell->pos.y;
    Advance(3);
    room.ForEachCell([&](Cell* c) {
      bool isTrap = c->HeldCard() && c->HeldCard()->ConfigId() == UiTools::kCard30030;
      // Checked in both directions: each closed trap is peeked, and no other cell is.
      EXPECT_EQ(c->IsPeeked(), isTrap && !c->IsOpen()) << c->pos.x << "," << c->pos.y;
    });
  }
  // The finder leaves the hero's cards before it is recycled, so the hero never holds a card that
  // is back in the pool.
  TheHero().cards.pop_back();
  CardFactory::Recycle(finder);
}

// ---------------------------------------------------------------- the step boss

struct BossCase {
  const char* where;
  GridPos target;
  bool open;
  char content;  // '.' nothing, 'c' a card, 'm' an enemy monster
  GridPos decoy;  // a cell of the next choice in the order, or {-1, -1}
  bool decoyOpen;
  char decoyContent;
};

TEST_F(RoomContents, TheStepBossComesWhenTheStepsRunOutIntoTheFirstCellOfItsOrder) {
  const std::vector<BossCase> cases = {
      {"an open empty cell before a closed one", {2, 2}, true, '.', {5, 5}, false, '.'},
      {"a closed empty cell before an open card", {2, 2}, false, '.', {5, 5}, true, 'c'},
      {"an open card before an open monster", {2, 2}, true, 'c', {5, 5}, true, 'm'},
      {"an open monster before a closed card", {2, 2}, true, 'm', {5, 5}, false, 'c'},
      {"a closed card before a closed monster", {2, 2}, false, 'c', {5, 5}, false, 'm'},
      {"a closed monster last", {2, 2}, false, 'm', {-1, -1}, false, '.'},
  };
  for (const BossCase& c : cases) {
    SCOPED_TRACE(c.where);
    // Each case needs a fresh run, because the one before spent all its steps and brought its
    // boss.
    StartRun();
    Room& room = TheRoom();
    // The cell gets its state and content; what it holds then is kept to be found again.
    struct Held {
      Card* card = nullptr;
      Monster* monster = nullptr;
    };
    auto fill = [&](GridPos p, bool open, char content) {
      Cell& cell = At(p.x, p.y);
      // Emptied first, so that the cell holds just what the case asks for.
      cell.Clear(true);
      cell.SetOpen(open);
      if (content == 'c') PlaceCard(30006, p.x, p.y, open);
      if (content == 'm') PlaceMonster(1062, p.x, p.y, open)->Deactivate();  // asleep: no fights with the friends
      return Held{cell.HeldCard(), cell.GetMonster()};
    };
    room.ForEachCell([&](Cell* cell) { PlaceMonster(1063, cell->pos.x, cell->pos.y); });  // friends take no boss
    // Only the target and the decoy lose their friend, so the boss has no other cell to choose.
    for (GridPos p : {c.target, c.decoy})
      if (Room::IsInside(p)) At(p.x, p.y).GetMonster()->Recycle();
    Held replaced = fill(c.target, c.open, c.content);
    bool withDecoy = Room::IsInside(c.decoy);
    Held decoy = withDecoy ? fill(c.decoy, c.decoyOpen, c.decoyContent) : Held{};

    // Leaves exactly one step, to show that the end of a round alone brings no boss.
    Run().SpendSteps(Run().steps.GetValue() - 1);
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
    EXPECT_FALSE(Run().bossPresent) << "a step is left";
    Run().SpendSteps(1);
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
    EXPECT_TRUE(Run().bossPresent);
    // The boss is announced at once but stands in its cell only after a delay, so time must pass
    // before the cell is checked.
    Advance(1.1f);
    Cell& target = At(c.target.x, c.target.y);
    ASSERT_NE(target.GetMonster(), nullptr);
    EXPECT_EQ(target.GetMonster()->id, UiTools::kDoorMonster);
    EXPECT_TRUE(target.IsOpen());
    EXPECT_EQ(target.HeldCard(), nullptr);
    // What the boss replaces must go back to its pool. The pointers kept in Held are needed here
    // because the cell no longer leads to them.
    EXPECT_TRUE(!replaced.card || CardFactory::IsPooled(replaced.card));
    EXPECT_TRUE(!replaced.monster || Monster::IsPooled(replaced.monster));
    if (withDecoy) {
      Cell& other = At(c.decoy.x, c.decoy.y);
      EXPECT_EQ(other.IsOpen(), c.decoyOpen);
      // Compared by pointer, so a decoy replaced by another card or monster with the same id would
      // fail too.
      EXPECT_EQ(other.HeldCard(), decoy.card);
      EXPECT_EQ(other.GetMonster(), decoy.monster);
    }
    Advance(1);
  }
}

}  // namespace
}  // namespace dungeon
