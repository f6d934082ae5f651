/*
 * Keeps the Chinese and English text of each id, picks one by the language set at the moment of
 * the call, and fills numbered placeholders in such texts.
 */
#include "data/language_table.h"

#include "data/table_loader.h"
#include "shell/language_manager.h"

namespace dungeon {

namespace {
KeyedRows<LanguageRow> store;
}  // namespace

LoadResult LanguageTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    LanguageRow row{r.Int("Id"), r.Text("_Chinese"), r.Text("_English")};
    r.AddUnique(store, row.id, std::move(row), "Id");
  });
}

void LanguageTable::Reset() { store.Clear(); }

const KeyedRows<LanguageRow>& LanguageTable::Rows() { return store; }

std::string LanguageTable::GetText(int id) {
  const LanguageRow* row = store.Find(id);
  if (!row) {
    eng::LogError(std::string("LanguageTable") + kNotFoundId + std::to_string(id));
    // The id itself becomes the text, so a missing id 42 shows as "42" on screen.
    return std::to_string(id);
  }
  return IsChinese() ? row->chinese : row->english;
}

// Any language other than Chinese gets the English text.
bool LanguageTable::IsChinese() { return LanguageManager::GetInstance().GetLanguage() == Language::Chinese; }

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    // Without a closing brace, or with no matching argument, the brace is copied as plain text:
    // "{0} of {2}" with one argument "3" gives "3 of {2}". Inserted text is not scanned again.
    size_t close = format[i] == '{' ? format.find('}', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      std::string_view digits = format.substr(i + 1, close - i - 1);
      bool isIndex = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
      auto index = isIndex ? ParseInt(digits) : std::nullopt;
      if (index && static_cast<size_t>(*index) < args.size()) {
        out += *(args.begin() + *index);
        i = close + 1;
        continue;
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace dungeon
