#include "data/language_table.h"

#include "data/table_loader.h"

namespace dungeon {

namespace {
KeyedRows<LanguageRow> store;
std::function<bool()> chineseQuery;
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
    return std::to_string(id);
  }
  return IsChinese() ? row->chinese : row->english;
}

bool LanguageTable::IsChinese() { return chineseQuery && chineseQuery(); }

void LanguageTable::SetChineseQuery(std::function<bool()> isChinese) { chineseQuery = std::move(isChinese); }

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos) {
        auto index = ParseInt(format.substr(i + 1, close - i - 1));
        bool digitsOnly = close > i + 1 && format.substr(i + 1, close - i - 1).find_first_not_of("0123456789") == std::string_view::npos;
        if (digitsOnly && index && static_cast<size_t>(*index) < args.size()) {
          out += *(args.begin() + *index);
          i = close + 1;
          continue;
        }
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace dungeon
