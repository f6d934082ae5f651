/*
 * Settles the interface language when GetInstance first runs: an override wins, then the
 * platform's first preferred locale, then the English default. UsePlatform and SetOverride
 * therefore take effect only before that call or after ResetForTests. ForLocale does the mapping
 * by splitting the locale into subtags.
 */
#include "shell/language_manager.h"

#include <cctype>
#include <string>
#include <vector>

#include "shell/platform.h"

namespace dungeon {

LanguageManager& LanguageManager::GetInstance() {
  if (!instance) {
    instance = std::make_unique<LanguageManager>();
    if (override) {
      instance->language = *override;
    } else if (platform) {
      auto locales = platform->PreferredLanguages();
      if (!locales.empty()) instance->language = ForLocale(locales.front());
    }
  }
  return *instance;
}

void LanguageManager::UsePlatform(const IPlatform* p) { platform = p; }
void LanguageManager::SetOverride(std::optional<Language> language) { override = language; }

Language LanguageManager::ForLocale(std::string_view locale) {
  // Lower case subtags: "zh_Hans_CN.UTF-8@x" -> zh, hans, cn.
  std::vector<std::string> tags(1);
  for (char c : locale.substr(0, locale.find_first_of(".@"))) {
    if (c == '-' || c == '_')
      tags.emplace_back();
    else
      tags.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (tags[0] != "zh") return Language::English;
  // The first telling subtag decides: zh-Hant-CN stops at hant and gives English, zh-Hans-TW stops
  // at hans and gives Chinese.
  for (std::size_t i = 1; i < tags.size(); ++i) {
    const auto& t = tags[i];
    if (t == "hans" || t == "cn" || t == "sg") return Language::Chinese;
    if (t == "hant" || t.size() == 2) return Language::English;  // zh-TW, zh-HK, zh-MO and other regions
  }
  // Reached by bare zh, or with only undecided subtags, as in zh-Latn, which gives English.
  return tags.size() == 1 ? Language::Chinese : Language::English;
}

void LanguageManager::ResetForTests() {
  instance.reset();
  platform = nullptr;
  override.reset();
}

}  // namespace dungeon
