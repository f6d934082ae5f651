/*
 * Checks which language column a text id is read from, what a missing id or text shows, and how
 * numbered placeholders are filled in. The fixture's language override decides the column, and
 * DataTest clears it around each test.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/core/log.h"

namespace dungeon {
namespace {

using LocalizedText = DataTest;

TEST_F(LocalizedText, TextFollowsTheInterfaceLanguage) {
  LanguageManager::SetOverride(Language::Chinese);
  EXPECT_TRUE(LanguageTable::IsChinese());
  EXPECT_EQ(LanguageTable::GetText(1), "勇士");
  // Drops the first override, so the second starts from the same state as a new test.
  LanguageManager::ResetForTests();
  LanguageManager::SetOverride(Language::Arabic);  // Arabic reads the English column
  EXPECT_FALSE(LanguageTable::IsChinese());
  EXPECT_EQ(LanguageTable::GetText(1), "Warrior");
}

TEST_F(LocalizedText, MissingIdShowsItsNumberEmptyTextIsNoError) {
  eng::LogCapture log;
  EXPECT_EQ(LanguageTable::GetText(99999), "99999");
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"LanguageTable not found cfg with id 99999"}));
  log.Clear();
  // The row has a Chinese text and no English one, so the id is known and its empty text is no
  // error.
  ASSERT_TRUE(LanguageTable::LoadText(R"(<root><r Id="7" _Chinese="x"/></root>)"));
  EXPECT_EQ(LanguageTable::GetText(7), "");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(FormatText, NumberedPlaceholders) {
  EXPECT_EQ(FormatText("Depth {0}", {"12"}), "Depth 12");
  EXPECT_EQ(FormatText("{1} then {0}, {0}", {"a", "b"}), "b then a, a");
  // With one argument, {2} has nothing to stand for; it stays as written, like the name, the empty
  // pair and the unclosed brace.
  EXPECT_EQ(FormatText("{2} {x} {} {0", {"a"}), "{2} {x} {} {0");
}

}  // namespace
}  // namespace dungeon
