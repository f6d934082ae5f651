#pragma once
// Fixed layouts shipped as JSON next to the tables: the first room of the guided run
// ("Config/FirstMap") and the talent trees' node positions ("Config/HeroTalentList").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dungeon {

struct CellData {
  int x = 0;        // column 0..6
  int y = 0;        // row 0..7
  int carryId = 0;  // card carried by the cell's monster; 0 none
  int id = 0;       // monster id, cell card id, or 0
  bool isOpen = false;
  bool operator==(const CellData&) const = default;
};

struct MapData {
  std::vector<CellData> data;
  bool operator==(const MapData&) const = default;
};

struct Vector2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vector2&) const = default;
};

// A line between two talent nodes: 0 is the hero's own talent, k the k-th talent of its row.
struct LinePair {
  int from = 0;
  int to = 0;
  LinePair() = default;
  LinePair(int f, int t) : from(f), to(t) {}
  bool operator==(const LinePair&) const = default;
};

struct HeroTalentList {
  int id = 0;
  std::vector<Vector2> posList;
  std::vector<LinePair> lineList;
  bool operator==(const HeroTalentList&) const = default;
};

struct TalentMap {
  std::vector<HeroTalentList> list;
  bool operator==(const TalentMap&) const = default;
};

// Compact JSON, members in the order above.
std::string ToJson(const MapData& map);
std::string ToJson(const TalentMap& map);
// Nothing (and an error log naming what) for text that is not such a record.
std::optional<MapData> MapDataFromJson(std::string_view text);
std::optional<TalentMap> TalentMapFromJson(std::string_view text);
// Reads the resource ("Config/FirstMap", "Config/HeroTalentList"); a missing resource logs
// "Path not found:[<name>]".
std::optional<MapData> LoadMapData(std::string_view resource);
std::optional<TalentMap> LoadTalentMap(std::string_view resource);

}  // namespace dungeon
