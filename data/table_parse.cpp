/*
 * Parses the small text formats found in table attributes: integers, lists split at a separator,
 * and ranges. The readers build on SplitText and ParseInt, and nothing here throws for malformed
 * text. A bad single number or range comes back as nullopt for the caller to judge, while a bad
 * number inside a list becomes 0 and is flagged or logged.
 */
#include "data/table_parse.h"

#include <charconv>

#include "engine/core/log.h"

namespace dungeon {

std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Takes one optional sign and then digits up to the end: " -12 " gives -12, while "--5", "+ 7",
// "12a" and empty text give none. Parsing in long long lets the lowest int be read as a positive
// number and then negated.
std::optional<int> ParseInt(std::string_view text) {
  text = TrimSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The digits alone: from_chars would take a second sign.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Always returns at least one piece, which ParseRange relies on; "1||2" gives three, the middle
// one empty. The pieces are views into text and must not outlive it.
std::vector<std::string_view> SplitText(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string LogExcerpt(std::string_view text) {
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return std::string(text);
  return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::vector<int> HeroTalentReader::ParseInts(std::string_view text, char sep, bool& unreadable) {
  std::vector<int> values;
  unreadable = false;
  if (TrimSpace(text).empty()) return values;
  for (auto piece : SplitText(text, sep)) {
    auto value = ParseInt(piece);
    unreadable |= !value;
    // A 0 holds the place of a bad piece so that later values keep their index: "1|x|3" gives 1,
    // 0, 3.
    values.push_back(value.value_or(0));
  }
  return values;
}

std::vector<int> HeroTalentReader::ParseInts(std::string_view text, char sep) {
  bool unreadable = false;
  std::vector<int> values = ParseInts(text, sep, unreadable);
  if (unreadable) eng::LogError(LogExcerpt(text) + " is not int value");
  return values;
}

// "3|7" gives start 3 and length 4, "5" alone gives length 0, and "7|3" gives length -4. Pieces
// after the second are ignored. Only truly empty text yields the default range; blanks alone are
// refused.
std::optional<IntRange> HeroTalentReader::ParseRange(std::string_view text, char sep) {
  if (text.empty()) return IntRange{};
  auto pieces = SplitText(text, sep);
  auto a = ParseInt(pieces[0]);
  auto b = pieces.size() >= 2 ? ParseInt(pieces[1]) : a;
  if (!a || !b) return std::nullopt;
  // The length is kept within int: ends that far apart are no range a table can mean.
  long long length = static_cast<long long>(*b) - *a;
  if (length < INT32_MIN || length > INT32_MAX) return std::nullopt;
  return IntRange{*a, static_cast<int>(length)};
}

std::vector<std::string> HeroTalentReader::ParseStrings(std::string_view text, char sep) {
  std::vector<std::string> pieces;
  // Blank text means no pieces, where SplitText would give one. Otherwise pieces keep their
  // surrounding spaces, and empty ones stay in the list.
  if (TrimSpace(text).empty()) return pieces;
  for (auto piece : SplitText(text, sep)) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace dungeon
