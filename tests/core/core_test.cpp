#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

namespace fs = std::filesystem;

TEST(Random, SameSeedSameDrawsAndEmptyRangeAnswersStart) {
  eng::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
  }
}

TEST(Random, KnownSequenceIsStableAcrossMachines) {
  // Pinned values: a change here changes every seeded game and every saved run.
  eng::Random r(1);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(r.Range(0, 100));
  EXPECT_EQ(got, (std::vector<int>{56, 48, 67, 21, 51}));
}

TEST(Resources, NamesAndUnsafePaths) {
  EXPECT_EQ(eng::ResourceName("music/UI_Shop.mp3"), "music/UI_Shop");
  EXPECT_EQ(eng::ResourceName("Effect/prefabe/FX_Com_Dust.prefab"), "Effect/prefabe/FX_Com_Dust");
  EXPECT_EQ(eng::ResourceName("bare.ogg"), "bare");
  for (const char* bad : {"/etc/passwd", "../x", "a/../../b", "C:/x", "a//b", "", "a\\b"})
    EXPECT_FALSE(eng::IsSafeResourcePath(bad)) << bad;
  EXPECT_TRUE(eng::IsSafeResourcePath("Config/Hero"));
  EXPECT_FALSE(eng::FindResource("../CMakeLists.txt").has_value());
}

class FilePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
  }
  void TearDown() override {
    eng::FilePrefs::flushStepHook = nullptr;
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(FilePrefsTest, RoundTripAndTypeMismatchReadsDefault) {
  {
    eng::FilePrefs p(file);
    p.SetInt("gameGold", 120);
    p.SetString("unlockHero", "1001_1002");
    ASSERT_TRUE(p.Flush());
  }
  eng::FilePrefs q(file);
  EXPECT_EQ(q.GetInt("gameGold", 0), 120);
  EXPECT_EQ(q.GetString("unlockHero"), "1001_1002");
  EXPECT_EQ(q.GetInt("unlockHero", -1), -1);
  EXPECT_EQ(q.GetString("missing", "d"), "d");
}

TEST_F(FilePrefsTest, KillDuringFlushKeepsLastGoodValues) {
  for (const char* step : {"written", "backed-up"}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      eng::FilePrefs p(file);
      p.SetInt("gold", 1);
      ASSERT_TRUE(p.Flush());
      p.SetInt("gold", 2);
      eng::FilePrefs::flushStepHook = [&](const char* s) {
        if (std::string(s) == step) throw std::runtime_error("killed");
      };
      EXPECT_THROW(p.Flush(), std::runtime_error);
      eng::FilePrefs::flushStepHook = nullptr;
      p.SimulateKill();
    }
    eng::LogCapture log;
    eng::FilePrefs again(file);
    EXPECT_EQ(again.GetInt("gold", 0), 1) << step;
  }
}

TEST_F(FilePrefsTest, CorruptFileFallsBackToBackupAndIsKeptAside) {
  {
    eng::FilePrefs p(file);
    p.SetInt("gold", 1);
    ASSERT_TRUE(p.Flush());
    p.SetInt("gold", 2);
    ASSERT_TRUE(p.Flush());
  }
  { std::ofstream(file, std::ios::trunc) << "{ not json"; }
  eng::LogCapture log;
  eng::FilePrefs p(file);
  EXPECT_TRUE(log.HasError("Preferences file is corrupt"));
  EXPECT_EQ(p.GetInt("gold", 0), 1);
  bool keptAside = false;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) keptAside = true;
  EXPECT_TRUE(keptAside);
}

TEST(MemoryPrefs, CrashDropsUnflushedWrites) {
  eng::MemoryPrefs p;
  p.SetInt("a", 1);
  p.Flush();
  p.SetInt("a", 2);
  p.SimulateCrash();
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_EQ(p.FlushCount(), 1);
}
