#pragma once
// The language of the interface texts, chosen once from the device's system language.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/schedule.h"

namespace dungeon {

class IPlatform;

enum class Language : std::int32_t { English = 0, Chinese = 1, Arabic = 2 };

class LanguageManager : public ScheduledObject {
 public:
  // The one instance, made on first use; its language is decided then and never changes.
  static LanguageManager& GetInstance();
  Language GetLanguage() const { return language; }

  // Where the system language comes from (the device's preferred languages, first one wins).
  static void UsePlatform(const IPlatform* platform);
  // A language to use instead of the system's (a setting, or tests); read when the instance is made.
  static void SetOverride(std::optional<Language> language);

  // Simplified Chinese (zh-CN, zh-SG, zh-Hans, bare zh) gives Chinese; every other locale,
  // traditional Chinese included, gives English. Accepts "zh_CN.UTF-8" forms too.
  static Language ForLocale(std::string_view locale);

  static void ResetForTests();

  Language language = Language::English;

 private:
  static inline std::unique_ptr<LanguageManager> instance;
  static inline const IPlatform* platform = nullptr;
  static inline std::optional<Language> override;
};

}  // namespace dungeon
