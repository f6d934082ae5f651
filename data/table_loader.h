#pragma once
// Reading the rows of a table (for the table loaders): typed attribute access that turns a
// bad value into a load failure naming the row and the attribute.
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"
#include "data/table_parse.h"

namespace dungeon {

// The numbers a column may hold: what is outside is a load failure naming the row and the
// column. Every number column holds at most kTableNumber either way, so that the run can add a
// handful of them without passing the int range.
struct ColumnRange {
  int low;
  int high;
  bool Holds(long long v) const { return v >= low && v <= high; }
};
inline constexpr int kTableNumberLimit = 10'000'000;
inline constexpr ColumnRange kTableNumber{-kTableNumberLimit, kTableNumberLimit};

class RowReader {
 public:
  RowReader(pugi::xml_node node, int position, int rowCount) : node_(node), position_(position), rowCount_(rowCount) {}

  // The attribute text; empty when missing.
  std::string Text(const char* name) const;
  // Present, numeric and within the range, else a load failure.
  int Int(const char* name, ColumnRange range = kTableNumber) const;
  bool Bool(const char* name) const { return Int(name) != 0; }
  template <class E>
  E Enum(const char* name) const {
    return static_cast<E>(Int(name));
  }
  // Every number within the table's limit (a bad number reads as 0, logged).
  std::vector<int> Ints(const char* name, char sep = '|') const;
  std::vector<std::string> Strings(const char* name, char sep = '|') const;
  IntRange Range(const char* name, ColumnRange range = kTableNumber) const;
  // Groups at "|", numbers at inner.
  std::vector<std::vector<int>> NestedInts(const char* name, char inner) const;
  // An int list taken in pairs key, value: odd length or a repeated key is a load failure.
  std::map<int, int> PairMap(const char* name) const;

  // The row's position among the row elements, from 0, and their number.
  int Position() const { return position_; }
  int RowCount() const { return rowCount_; }

  [[noreturn]] void Fail(std::string_view attribute, std::string reason) const;
  // A load failure unless v lies in the range.
  int Within(const char* name, long long v, ColumnRange range) const;

  // Calls f for every number of a range key, counting up (none when the end is below the
  // start). A key range wider than kMaxKeyRange numbers is a load failure.
  static constexpr long long kMaxKeyRange = 100000;
  void ForEachKey(const char* name, const IntRange& range, const std::function<void(int)>& f) const;

  // Adds a row; a key the store holds already is a load failure on the key attribute.
  template <class Row>
  void AddUnique(KeyedRows<Row>& rows, int key, Row row, const char* keyAttribute) const {
    if (!rows.Add(key, std::move(row))) Fail(keyAttribute, "key " + std::to_string(key) + " given twice");
  }

 private:
  pugi::xml_node node_;
  int position_;
  int rowCount_;
};

// Parses the XML text of a table and calls readRow for every row element, in order. Any
// failure ends the reading; it is logged and answered.
LoadResult ReadTable(const char* table, std::string_view xml, const std::function<void(const RowReader&)>& readRow);

}  // namespace dungeon
