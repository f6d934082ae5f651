#pragma once
// Localized text by id, in the interface language.
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/config_table.h"

namespace dungeon {

struct LanguageRow {
  int id = 0;
  std::string chinese;
  std::string english;
};

class LanguageTable : public ConfigTable<LanguageTable> {
 public:
  static constexpr const char* kResource = "Config/Language";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();

  // The text of id in the current language; a missing id logs " not found cfg with id " and
  // answers the id in decimal.
  static std::string GetText(int id);
  // The language manager's language is Chinese.
  static bool IsChinese();
  static const KeyedRows<LanguageRow>& Rows();
};

// Fills the numbered placeholders {0}, {1}, ... of a text; other braces stay as they are.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace dungeon
