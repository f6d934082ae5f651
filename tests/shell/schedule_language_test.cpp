/*
 * Covers two parts of the shell: the schedule, which ticks registered objects in order while the
 * list may change under it, and the choice of the game's language. Tickers log their name on each
 * tick, so the log shows the walk. The language is decided on first request and kept until a
 * reset, so its test resets between decisions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/language_manager.h"
#include "shell/schedule.h"
#include "support/fake_shell.h"

using namespace dungeon;

namespace {

struct Ticker : ScheduledObject {
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> onTick;
  Ticker(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void OnTick(float) override {
    log->push_back(name);
    if (onTick) onTick();
  }
};

TEST(Schedule, DoublesTickTwiceAndObjectsMayComeAndGoDuringTheWalk) {
  std::vector<std::string> log;
  int before = Schedule::Count();
  {
    Ticker a(&log, "a"), b(&log, "b");
    std::unique_ptr<Ticker> made;
    // Construction already registered a, so this adds a second entry behind b and the walk becomes
    // a, b, a.
    Schedule::Register(&a);
    a.onTick = [&] {
      b.onTick = nullptr;
      if (!made) made = std::make_unique<Ticker>(&log, "made");
    };
    Schedule::Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"})) << "made during the walk: next frame";
    log.clear();
    // b destroys the object that comes after it.
    b.onTick = [&] { made.reset(); };
    // One registration goes per call, the earlier one, which leaves b, a, made; b then destroys
    // made before the walk reaches it.
    Schedule::UnRegister(&a);
    Schedule::Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  }
  Schedule::Register(nullptr);
  Schedule::UnRegister(nullptr);
  EXPECT_EQ(Schedule::Count(), before);
}

TEST(Language, SimplifiedChineseOnlyFromLocales) {
  // A script subtag outranks the region: zh-Hans-HK is Chinese and zh-Hant-CN English. Without a
  // script the region decides, and bare zh counts as Chinese. The first subtag must be zh in full,
  // so zhx-CN falls to English.
  const std::pair<const char*, Language> cases[] = {
      {"zh-CN", Language::Chinese},      {"zh-SG", Language::Chinese},   {"zh-Hans", Language::Chinese},
      {"zh", Language::Chinese},         {"zh_CN.UTF-8", Language::Chinese}, {"zh-Hans-HK", Language::Chinese},
      {"zh-TW", Language::English},      {"zh-HK", Language::English},   {"zh-MO", Language::English},
      {"zh-Hant", Language::English},    {"zh-Hant-CN", Language::English}, {"en-US", Language::English},
      {"ar", Language::English},         {"", Language::English},        {"zhx-CN", Language::English},
  };
  for (auto [locale, want] : cases) EXPECT_EQ(LanguageManager::ForLocale(locale), want) << locale;
}

TEST(Language, DecidedOnceFromTheFirstPreferredLanguageOrTheOverride) {
  fake::Platform platform;
  platform.languages = {"zh-Hans-CN", "en-US"};
  LanguageManager::ResetForTests();
  LanguageManager::UsePlatform(&platform);
  EXPECT_EQ(LanguageManager::GetInstance().GetLanguage(), Language::Chinese);
  platform.languages = {"en-US"};
  EXPECT_EQ(LanguageManager::GetInstance().GetLanguage(), Language::Chinese) << "never changes";

  LanguageManager::ResetForTests();
  LanguageManager::UsePlatform(&platform);
  LanguageManager::SetOverride(Language::Arabic);
  EXPECT_EQ(LanguageManager::GetInstance().GetLanguage(), Language::Arabic);
  LanguageManager::ResetForTests();
  EXPECT_EQ(LanguageManager::GetInstance().GetLanguage(), Language::English) << "no platform";
  LanguageManager::ResetForTests();
}

}  // namespace
