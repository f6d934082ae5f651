#pragma once
// Parsing of table and stored texts: strict integers, int lists, ranges and text lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dungeon {

// A range column: start and length; end = start + length.
struct IntRange {
  int start = 0;
  int length = 0;
  int end() const { return start + length; }
  bool operator==(const IntRange&) const = default;
};

// A decimal 32-bit integer with surrounding white space and an optional leading sign; nothing
// for anything else (no trailing text, no overflow).
std::optional<int> ParseInt(std::string_view text);

std::string_view TrimSpace(std::string_view text);

// Splits at every sep, empty pieces kept ("1||2" gives three pieces, "" gives one empty piece).
std::vector<std::string_view> SplitText(std::string_view text, char sep);

// A text as a log line shows it: as it is when short, else its first characters and its length.
std::string LogExcerpt(std::string_view text);

class HeroTalentReader {
 public:
  // Blank text: empty. Otherwise one int per piece; a bad piece leaves 0, and a text with any
  // logs once: the text (LogExcerpt) followed by " is not int value".
  static std::vector<int> ParseInts(std::string_view text, char sep);
  // The same without the log: unreadable tells whether some piece was not a number.
  static std::vector<int> ParseInts(std::string_view text, char sep, bool& unreadable);
  // Exactly empty text: 0..0. "a" gives a..a, "a|b" gives a..b; later pieces are ignored.
  // Nothing when a piece does not parse.
  static std::optional<IntRange> ParseRange(std::string_view text, char sep);
  // Blank text: empty. Otherwise the pieces, empty ones kept.
  static std::vector<std::string> ParseStrings(std::string_view text, char sep);
};

}  // namespace dungeon
