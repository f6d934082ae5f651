/*
 * Converts the room and talent layouts between JSON text and plain structs, and loads them from
 * resources. Writing builds an ordered JSON tree, so members come out in the order they are listed
 * here. Reading passes the text to Parse, whose callback fills a record by way of ArrayMember and
 * Member. Those helpers report bad data by throwing, and Parse turns the exception into one error
 * log and an empty result, so they must run inside it.
 */
#include "data/layout_records.h"

#include <cfloat>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace dungeon {

using Json = nlohmann::ordered_json;

namespace {

Json ToJsonValue(const CellData& c) {
  return Json{{"x", c.x}, {"y", c.y}, {"carryId", c.carryId}, {"id", c.id}, {"isOpen", c.isOpen}};
}

Json ToJsonValue(const HeroTalentList& h) {
  Json pos = Json::array(), lines = Json::array();
  // The floats widen to double and are printed with enough digits to read back the same: 0.1f is
  // written as 0.10000000149011612 and casts back to 0.1f.
  for (auto& p : h.posList) pos.push_back(Json{{"x", p.x}, {"y", p.y}});
  for (auto& l : h.lineList) lines.push_back(Json{{"from", l.from}, {"to", l.to}});
  return Json{{"id", h.id}, {"posList", pos}, {"lineList", lines}};
}

// A member that is missing keeps its default; one of another type makes the record invalid.
const Json* Find(const Json& object, const char* name) {
  // On a non-object, find would just report nothing found, and an element such as 5 would pass as
  // a record full of defaults.
  if (!object.is_object()) throw std::invalid_argument("an element is not an object");
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void Member(const Json& object, const char* name, int& out) {
  const Json* v = Find(object, name);
  if (!v) return;
  if (!v->is_number_integer()) throw std::invalid_argument(std::string(name) + " is not an integer");
  // The parser stores non-negative integers as unsigned, so they are compared as such:
  // 18446744073709551615 read as long long would become -1 and pass. A value like 3.0 was already
  // refused above as a float.
  if (v->is_number_unsigned() ? v->get<unsigned long long>() > INT32_MAX
                              : (v->get<long long>() < INT32_MIN || v->get<long long>() > INT32_MAX))
    throw std::invalid_argument(std::string(name) + " is out of range");
  out = v->get<int>();
}

void Member(const Json& object, const char* name, bool& out) {
  const Json* v = Find(object, name);
  if (!v) return;
  if (!v->is_boolean()) throw std::invalid_argument(std::string(name) + " is not true or false");
  out = v->get<bool>();
}

void Member(const Json& object, const char* name, float& out) {
  const Json* v = Find(object, name);
  if (!v) return;
  if (!v->is_number()) throw std::invalid_argument(std::string(name) + " is not a number");
  double d = v->get<double>();
  // Written as a negated range test so that NaN fails as well. 1e39 fits a double but lies above
  // FLT_MAX, about 3.4e38, and casting it to float would be undefined.
  if (!(d >= -FLT_MAX && d <= FLT_MAX)) throw std::invalid_argument(std::string(name) + " is out of range");
  out = static_cast<float>(d);
}

// The elements of an array member; none when it is missing and required is false.
const Json& ArrayMember(const Json& object, const char* name, bool required) {
  // Static because a reference to it is returned. The other result refers into object, so the
  // document must outlive the loop over it.
  static const Json kEmpty = Json::array();
  const Json* v = Find(object, name);
  if (!v && !required) return kEmpty;
  if (!v || !v->is_array()) throw std::invalid_argument(std::string(name) + " is not an array");
  return *v;
}

template <class Record, class ReadFn>
std::optional<Record> Parse(std::string_view text, const char* what, ReadFn read) {
  try {
    Json doc = Json::parse(text);
    Record record;
    read(doc, record);
    // Reached only after read has finished, so a failure halfway, such as in the fifth cell,
    // discards the cells already added.
    return record;
  } catch (const std::exception& e) {
    eng::LogError(std::string(what) + " is not valid: " + e.what());
    return std::nullopt;
  }
}

template <class Record>
std::optional<Record> LoadResource(std::string_view resource, std::optional<Record> (*fromJson)(std::string_view)) {
  auto text = eng::ReadTextResource(resource);
  if (!text) {
    eng::LogError("Path not found:[" + eng::ResourceName(resource) + "]");
    return std::nullopt;
  }
  return fromJson(*text);
}

}  // namespace

std::string ToJson(const MapData& map) {
  Json cells = Json::array();
  for (auto& c : map.data) cells.push_back(ToJsonValue(c));
  return Json{{"data", cells}}.dump();
}

std::string ToJson(const TalentMap& map) {
  Json heroes = Json::array();
  for (auto& h : map.list) heroes.push_back(ToJsonValue(h));
  return Json{{"list", heroes}}.dump();
}

std::optional<MapData> MapDataFromJson(std::string_view text) {
  return Parse<MapData>(text, "MapData", [](const Json& doc, MapData& map) {
    // The list itself is required, so {} is refused, while {"data":[]} gives an empty map.
    for (auto& c : ArrayMember(doc, "data", true)) {
      CellData cell;
      Member(c, "x", cell.x);
      Member(c, "y", cell.y);
      Member(c, "carryId", cell.carryId);
      Member(c, "id", cell.id);
      Member(c, "isOpen", cell.isOpen);
      map.data.push_back(cell);
    }
  });
}

std::optional<TalentMap> TalentMapFromJson(std::string_view text) {
  return Parse<TalentMap>(text, "TalentMap", [](const Json& doc, TalentMap& map) {
    for (auto& h : ArrayMember(doc, "list", true)) {
      HeroTalentList hero;
      Member(h, "id", hero.id);
      for (auto& p : ArrayMember(h, "posList", false)) {
        Vector2 v;
        Member(p, "x", v.x);
        Member(p, "y", v.y);
        hero.posList.push_back(v);
      }
      for (auto& l : ArrayMember(h, "lineList", false)) {
        LinePair line;
        Member(l, "from", line.from);
        Member(l, "to", line.to);
        hero.lineList.push_back(line);
      }
      map.list.push_back(std::move(hero));
    }
  });
}

std::optional<MapData> LoadMapData(std::string_view resource) { return LoadResource<MapData>(resource, &MapDataFromJson); }
std::optional<TalentMap> LoadTalentMap(std::string_view resource) {
  return LoadResource<TalentMap>(resource, &TalentMapFromJson);
}

}  // namespace dungeon
