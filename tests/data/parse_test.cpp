/*
 * Pins how table cells are read: single integers, lists split by a separator, ranges and strings.
 * The readers answer bad text differently: ParseInt and ParseRange give no value, while ParseInts
 * puts 0 in place of a bad piece, logs the text once and carries on.
 */
#include <gtest/gtest.h>

#include "data/table_parse.h"
#include "engine/core/log.h"

namespace dungeon {
namespace {

// Space around the number is allowed, inside it is not. The int limits are read exactly, and one
// past the upper limit gives no value instead of wrapping.
TEST(ParseInt, StrictDecimalWithSpaceAndOneSign) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},         {" -7 ", -7},     {"+5", 5},          {"\t12\n", 12}, {"", std::nullopt},
      {" ", std::nullopt}, {"1x", std::nullopt}, {"x", std::nullopt}, {"+-5", std::nullopt},
      {"--5", std::nullopt}, {"1 2", std::nullopt}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseInts, BlankEmptyBadPiecesAndTrailingSeparator) {
  eng::LogCapture log;
  EXPECT_TRUE(HeroTalentReader::ParseInts("", '|').empty());
  EXPECT_TRUE(HeroTalentReader::ParseInts("   ", '|').empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  EXPECT_EQ(HeroTalentReader::ParseInts("1|x|3", '|'), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"1|x|3 is not int value"}));
  log.Clear();
  // A separator at the end opens one more, empty piece, which reads as 0 and is logged. Keeping
  // the place of a bad piece leaves the pieces after it at their index.
  EXPECT_EQ(HeroTalentReader::ParseInts("4|", '|'), (std::vector<int>{4, 0}));
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"4| is not int value"}));
  log.Clear();
  EXPECT_EQ(HeroTalentReader::ParseInts("1||2", '|'), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(HeroTalentReader::ParseInts("5*1*2", '*'), (std::vector<int>{5, 1, 2}));
  EXPECT_EQ(HeroTalentReader::ParseInts(" 1 | 2 ", '|'), (std::vector<int>{1, 2}));
  // A long text with many bad pieces is told once, cut short, with its length.
  log.Clear();
  // 8000 separators make 8001 empty pieces, so a log line per piece or the full text would flood
  // the log.
  std::string separators(8000, '|');
  EXPECT_EQ(HeroTalentReader::ParseInts(separators, '|').size(), 8001u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors().front(), std::string(60, '|') + "... (8000 characters) is not int value");
}

// The second number is an end, but what is stored is a length: "3|7" gives start 3, length 4 and
// end() 7. A lone "5" has length 0, numbers past the second are ignored, and a reversed pair keeps
// its negative length. From -2000000000 to 2000000000 the length would be 4000000000, which does
// not fit an int, so it fails.
TEST(ParseRange, ExactlyEmptyIsZeroBlankFails) {
  EXPECT_EQ(HeroTalentReader::ParseRange("", '|'), (IntRange{0, 0}));
  EXPECT_EQ(HeroTalentReader::ParseRange("5", '|'), (IntRange{5, 0}));
  EXPECT_EQ(HeroTalentReader::ParseRange("3|7", '|'), (IntRange{3, 4}));
  EXPECT_EQ(HeroTalentReader::ParseRange("3|7|9", '|'), (IntRange{3, 4}));
  EXPECT_EQ(HeroTalentReader::ParseRange("7|3", '|')->length, -4);
  EXPECT_EQ(HeroTalentReader::ParseRange("3|7", '|')->end(), 7);
  for (const char* bad : {" ", "x", "3|", "|3", "-2000000000|2000000000"})
    EXPECT_FALSE(HeroTalentReader::ParseRange(bad, '|').has_value()) << bad;
}

// Unlike the integer lists, pieces keep their spaces. Text made of nothing but spaces still counts
// as empty.
TEST(ParseStrings, BlankIsEmptyEmptyPiecesKept) {
  EXPECT_TRUE(HeroTalentReader::ParseStrings(" ", '|').empty());
  EXPECT_EQ(HeroTalentReader::ParseStrings("a||b|", '|'), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(HeroTalentReader::ParseStrings(" a ", '|'), (std::vector<std::string>{" a "}));
}

}  // namespace
}  // namespace dungeon
