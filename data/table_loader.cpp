/*
 * Turns a table's XML into typed rows, and any bad value into one logged failure.
 * LoadTableResource fetches the text and hands it to a table's own loader; ReadTable parses it and
 * passes a RowReader for each row to a callback. The reader's checks end in Fail, which throws, so
 * callbacks need no error paths. ReadTable catches that fault and adds the table, row and line,
 * which the reader does not know.
 */
#include "data/table_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace dungeon {

namespace {

// Thrown by RowReader::Fail and caught by ReadTable.
struct RowFault {
  std::string attribute;
  std::string reason;
};

// Lines count from 1; a negative offset, meaning the parser has no position, gives 0, which
// Message leaves out.
int LineAt(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

LoadResult Failed(TableError error) {
  eng::LogError(error.Message());
  return LoadResult{std::move(error)};
}

}  // namespace

std::string TableError::Message() const {
  std::string m = table;
  if (row > 0) m += " row " + std::to_string(row);
  if (line > 0) m += " (line " + std::to_string(line) + ")";
  if (!attribute.empty()) m += " " + attribute;
  return m + ": " + reason;
}

LoadResult LoadTableResource(const char* resource, LoadResult (*loadText)(std::string_view xml)) {
  auto text = eng::ReadTextResource(resource);
  if (!text) return Failed(TableError{resource, 0, 0, "", "Path not found:[" + std::string(resource) + "]"});
  return loadText(*text);
}

std::string RowReader::Text(const char* name) const { return node_.attribute(name).value(); }

int RowReader::Within(const char* name, long long v, ColumnRange range) const {
  if (!range.Holds(v))
    Fail(name, std::to_string(v) + " is outside " + std::to_string(range.low) + ".." + std::to_string(range.high));
  return static_cast<int>(v);
}

int RowReader::Int(const char* name, ColumnRange range) const {
  const char* text = node_.attribute(name).value();
  // A missing attribute reads as empty text, which ParseInt refuses, so absent and unreadable
  // values both fail here and differ only in the reason.
  auto value = ParseInt(text);
  if (!value) Fail(name, node_.attribute(name) ? "'" + std::string(text) + "' is not an integer" : "missing");
  return Within(name, *value, range);
}

std::vector<int> RowReader::Ints(const char* name, char sep) const {
  std::vector<int> values = HeroTalentReader::ParseInts(node_.attribute(name).value(), sep);
  // An unreadable piece has already become 0 and passes; only a number beyond the limit fails the
  // load.
  for (int v : values) Within(name, v, kTableNumber);
  return values;
}

std::vector<std::string> RowReader::Strings(const char* name, char sep) const {
  return HeroTalentReader::ParseStrings(node_.attribute(name).value(), sep);
}

IntRange RowReader::Range(const char* name, ColumnRange limits) const {
  const char* text = node_.attribute(name).value();
  auto range = HeroTalentReader::ParseRange(text, '|');
  if (!range) Fail(name, "'" + std::string(text) + "' is not a range");
  Within(name, range->start, limits);
  // Start plus length gives back the second number of the text, so both ends are checked; the sum
  // is taken in long long because it is done before the limit is known to hold.
  Within(name, static_cast<long long>(range->start) + range->length, limits);
  return *range;
}

std::vector<std::vector<int>> RowReader::NestedInts(const char* name, char inner) const {
  std::vector<std::vector<int>> groups;
  for (auto& group : Strings(name)) {
    groups.push_back(HeroTalentReader::ParseInts(group, inner));
    for (int v : groups.back()) Within(name, v, kTableNumber);
  }
  return groups;
}

std::map<int, int> RowReader::PairMap(const char* name) const {
  auto values = Ints(name);
  // Checked before the loop, which reads values[i + 1] without a test of its own. "1|10|2|20"
  // gives 1 to 10 and 2 to 20. Two unreadable keys both read as 0 and so count as a repeated key.
  if (values.size() % 2 != 0) Fail(name, "an odd number of values cannot be pairs");
  std::map<int, int> pairs;
  for (size_t i = 0; i < values.size(); i += 2) {
    if (!pairs.emplace(values[i], values[i + 1]).second) Fail(name, "key " + std::to_string(values[i]) + " given twice");
  }
  return pairs;
}

void RowReader::Fail(std::string_view attribute, std::string reason) const {
  throw RowFault{std::string(attribute), std::move(reason)};
}

void RowReader::ForEachKey(const char* name, const IntRange& range, const std::function<void(int)>& f) const {
  // Both ends are included, so 3 to 7 counts 5. The count and the loop use long long so that
  // neither can overflow at the int limits.
  long long count = static_cast<long long>(range.end()) - range.start + 1;
  if (count > kMaxKeyRange) Fail(name, "a key range of " + std::to_string(count) + " numbers is too wide");
  for (long long n = range.start; n <= range.end(); ++n) f(static_cast<int>(n));
}

LoadResult ReadTable(const char* table, std::string_view xml, const std::function<void(const RowReader&)>& readRow) {
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return Failed(TableError{table, 0, LineAt(xml, parsed.offset), "", parsed.description()});
  pugi::xml_node root = doc.child("root");
  if (!root) return Failed(TableError{table, 0, 0, "", "no element \"root\""});
  int count = static_cast<int>(std::distance(root.begin(), root.end()));
  int position = 0;
  for (pugi::xml_node node : root.children()) {
    // The line is counted only for a failure: counting it for every row costs more than the row.
    if (node.type() != pugi::node_element)
      return Failed(TableError{table, position + 1, LineAt(xml, node.offset_debug()), "", "a row must be an element"});
    try {
      readRow(RowReader(node, position, count));
    } catch (const RowFault& fault) {
      return Failed(TableError{table, position + 1, LineAt(xml, node.offset_debug()), fault.attribute, fault.reason});
    }
    ++position;
  }
  return {};
}

}  // namespace dungeon
