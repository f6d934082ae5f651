#pragma once
// The small table set under tests/data/fixtures and a test base that loads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/player_profile.h"
#include "data/tables.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "shell/language_manager.h"

namespace dungeon {

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Fresh tables, profile, language and an in-memory store for each test; the resource root
// is the fixture set, loaded when load is true.
class DataTest : public ::testing::Test {
 protected:
  explicit DataTest(bool load = true) : load_(load) {}
  void SetUp() override {
    previousRoot_ = eng::ResourceRoot();
    eng::SetResourceRoot(FixtureRoot());
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    ResetAllTables();
    PlayerProfile::ResetForTests();
    LanguageManager::ResetForTests();
    if (load_) {
      auto errors = LoadAllTables();
      ASSERT_TRUE(errors.empty()) << errors.front().Message();
    }
  }
  void TearDown() override {
    ResetAllTables();
    PlayerProfile::ResetForTests();
    LanguageManager::ResetForTests();
    eng::SetResourceRoot(previousRoot_);
  }

 private:
  bool load_;
  std::filesystem::path previousRoot_;
};

}  // namespace dungeon
