#pragma once
// What every configuration table shares: the load result, the keyed row store and the
// answer of a lookup that misses.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace dungeon {

// Why a table did not load: the file, the row (1-based position among the row elements,
// 0 for the document), its line in the file, the attribute and the reason.
struct TableError {
  std::string table;
  int row = 0;
  int line = 0;
  std::string attribute;
  std::string reason;
  std::string Message() const;
};

struct LoadResult {
  std::optional<TableError> error;
  explicit operator bool() const { return !error.has_value(); }
};

// Rows under int keys, kept in the order they were added. References stay valid until Clear.
template <class Row>
class KeyedRows {
 public:
  // False when the key is there already (the row is not added).
  bool Add(int key, Row row) {
    if (index_.count(key)) return false;
    index_.emplace(key, rows_.size());
    rows_.push_back(std::move(row));
    return true;
  }
  const Row* Find(int key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  // The row of the greatest key that is at most key; nothing for a key below 0.
  const Row* Floor(int key) const {
    if (key < 0) return nullptr;
    auto it = index_.upper_bound(key);
    if (it == index_.begin()) return nullptr;
    --it;
    return it->first < 0 ? nullptr : &rows_[it->second];
  }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Row& operator[](size_t i) const { return rows_[i]; }
  void Clear() {
    rows_.clear();
    index_.clear();
  }

 private:
  std::deque<Row> rows_;
  std::map<int, size_t> index_;
};

// The answer of a lookup: the row found, or (after the log, when a level is given) the
// empty row. The log line is the table name, the quoted text and the key.
template <class Row>
const Row& RowOrEmpty(const Row* found, const char* table, const char* missText, int key,
                      std::optional<eng::LogLevel> level = eng::LogLevel::Error) {
  static const Row empty{};
  if (found) return *found;
  if (level) eng::Log(*level, std::string(table) + missText + std::to_string(key));
  return empty;
}

inline constexpr const char* kNotFoundId = " not found cfg with id ";
inline constexpr const char* kNotFoundLevel = " not found cfg with level ";
inline constexpr const char* kNotFoundType = " not found cfg with type ";
inline constexpr const char* kNotFoundIndex = " not found cfg with index ";

// Reads "Config/<Name>" through the resources and hands the text to the table's LoadText.
// A missing resource is a load failure, logged like every other.
LoadResult LoadTableResource(const char* resource, LoadResult (*loadText)(std::string_view xml));

// The Load of every table: Table::kResource and Table::LoadText(xml), which clears the
// table first so that loading again gives the same rows.
template <class Table>
class ConfigTable {
 public:
  static LoadResult Load() { return LoadTableResource(Table::kResource, &Table::LoadText); }
};

}  // namespace dungeon
