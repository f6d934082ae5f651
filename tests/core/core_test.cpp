#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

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

// Stops the process (throws) before its chosen file operation; a write chosen that way is left
// torn, half its text on the disk.
class KillingFileOps : public eng::PrefsFileOps {
 public:
  int killAt = -1;  // the operation to die at, counted from 0; -1 never
  int count = 0;
  struct Killed {};

  bool WriteAndSync(const fs::path& file, const std::string& text) override {
    if (Due()) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
      throw Killed{};
    }
    return PrefsFileOps::WriteAndSync(file, text);
  }
  bool Link(const fs::path& from, const fs::path& to) override { return Step() && PrefsFileOps::Link(from, to); }
  bool Copy(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    return Step() && PrefsFileOps::Copy(from, to, ec);
  }
  bool Rename(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    return Step() && PrefsFileOps::Rename(from, to, ec);
  }
  void Remove(const fs::path& file) override {
    Step();
    PrefsFileOps::Remove(file);
  }
  void SyncDir(const fs::path& dir) override {
    Step();
    PrefsFileOps::SyncDir(dir);
  }

 private:
  bool Due() { return count++ == killAt; }
  bool Step() {
    if (Due()) throw Killed{};
    return true;
  }
};

// Every kill point of the next two flushes, from every state a power cut or a disk error can
// leave the files in: what loads afterwards is the last completed flush or the one before,
// never fewer values and never a fresh start while a good copy exists.
TEST_F(FilePrefsTest, KillBeforeEveryFileOperationOfTwoFlushesLosesNothing) {
  auto truncate = [](const fs::path& p, bool half) {
    std::ifstream in(p, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << (half ? text.substr(0, text.size() / 2) : "");
  };
  fs::path bak = file.string() + ".bak";
  struct State {
    const char* name;
    std::function<void()> damage;
    int startGen;  // what a load of the damaged files answers
  };
  std::vector<State> states = {
      {"good", [] {}, 1},
      {"main missing", [&] { fs::remove(file); }, 0},
      {"main torn", [&] { truncate(file, true); }, 0},
      {"main empty", [&] { truncate(file, false); }, 0},
      {"backup torn", [&] { truncate(bak, true); }, 1},
  };
  // A flush writes every key of its generation and all those before.
  auto write = [](eng::PrefsStore& p, int gen) {
    p.SetInt("gen", gen);
    p.SetInt("k" + std::to_string(gen), gen);
  };
  // The generations a store holds after starting from start: 0..start, then 2 on.
  auto check = [](const eng::PrefsStore& p, int start, int lowest, int highest, const std::string& where) {
    int gen = p.GetInt("gen", -1);
    EXPECT_GE(gen, lowest) << where;
    EXPECT_LE(gen, highest) << where;
    for (int k = 0; k <= gen; ++k) {
      if (k > start && k < 2) continue;
      EXPECT_EQ(p.GetInt("k" + std::to_string(k), -1), k) << where << " key " << k;
    }
  };
  int killPoints = 0;
  for (const State& state : states) {
    for (int killAt = 0;; ++killAt) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      {
        eng::FilePrefs p(file);
        write(p, 0);
        ASSERT_TRUE(p.Flush());
        write(p, 1);
        ASSERT_TRUE(p.Flush());
      }
      state.damage();
      eng::LogCapture log;
      auto ops = std::make_shared<KillingFileOps>();
      ops->killAt = killAt;
      int completed = state.startGen;
      bool killed = false;
      {
        eng::FilePrefs p(file, ops);
        check(p, state.startGen, state.startGen, state.startGen, std::string(state.name) + " on loading");
        try {
          for (int gen : {2, 3}) {
            write(p, gen);
            ASSERT_TRUE(p.Flush()) << state.name;
            completed = gen;
          }
        } catch (const KillingFileOps::Killed&) {
          killed = true;
          p.SimulateKill();
        }
      }
      if (!killed) break;  // past the last operation of the two flushes
      ++killPoints;
      std::string where = std::string(state.name) + ", killed at operation " + std::to_string(killAt);
      int loaded = -1;
      {
        eng::FilePrefs again(file);
        // The last completed flush (the store renames whole files, so not even the one before is
        // needed); the flush that was cut off may have reached the disk whole too.
        check(again, state.startGen, completed, completed == state.startGen ? 2 : completed + 1, where);
        loaded = again.GetInt("gen", -1);
        // The next launch's flush settles the files again.
        again.SetInt("later", 1);
        ASSERT_TRUE(again.Flush()) << where;
      }
      eng::FilePrefs settled(file);
      EXPECT_EQ(settled.GetInt("later", 0), 1) << where;
      EXPECT_EQ(settled.GetInt("gen", -1), loaded) << where;
    }
  }
  std::printf("[ prefs   ] %zu starting states, %d kill points, all kept the last or the one before\n",
              states.size(), killPoints);
  EXPECT_GE(killPoints, 25);
}

// Numbers the store cannot hold as a 32-bit int are kept as their text, never as another number.
TEST_F(FilePrefsTest, NumbersPastIntAreKeptAsTextWithAWarning) {
  {
    std::ofstream out(file);
    out << R"({"format":"dungeon-prefs","version":1,"values":{"revive":18446744073709551586,"coin":4294967296,)"
        << R"("gold":-2147483649,"half":1.5,"flag":true,"ok":-2147483648,"top":2147483647,"name":"x"}})";
  }
  eng::LogCapture log;
  eng::FilePrefs p(file);
  EXPECT_EQ(p.GetString("revive"), "18446744073709551586");
  EXPECT_EQ(p.GetInt("revive", 30), 30);
  EXPECT_EQ(p.GetString("coin"), "4294967296");
  EXPECT_EQ(p.GetString("gold"), "-2147483649");
  EXPECT_EQ(p.GetString("half"), "1.5");
  EXPECT_EQ(p.GetString("flag"), "true");
  EXPECT_EQ(p.GetInt("ok"), INT32_MIN);
  EXPECT_EQ(p.GetInt("top"), INT32_MAX);
  EXPECT_EQ(p.GetString("name"), "x");
  EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Preferences value of revive is no 32-bit integer or text"));
}

// A folder where the file belongs: nothing is claimed kept aside, and flushes say they failed.
TEST_F(FilePrefsTest, FolderInPlaceOfTheFileIsReportedNotKeptAside) {
  fs::create_directories(file / "inner");
  eng::LogCapture log;
  eng::FilePrefs p(file);
  EXPECT_TRUE(log.HasError("could not be kept aside"));
  EXPECT_FALSE(log.HasError("kept aside as"));
  p.SetInt("gold", 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_NE(p.LastError(), "");
  EXPECT_EQ(p.LastFailure(), eng::SaveFailure::inTheWay);
  EXPECT_TRUE(log.HasError("Preferences could not be written"));
  p.SimulateKill();
}

// Failures come in the kinds the player is told apart; the system's own words stay in the log.
TEST(SaveFailure, SystemErrorsFallIntoTheKindsThePlayerIsToldApart) {
  using K = eng::SaveFailure;
  struct Case {
    int error;
    K kind;
  };
  for (const Case& c : {Case{EISDIR, K::inTheWay}, Case{ENOTDIR, K::inTheWay}, Case{EEXIST, K::inTheWay},
                        Case{ENOSPC, K::noSpace}, Case{EDQUOT, K::noSpace}, Case{EACCES, K::noPermission},
                        Case{EPERM, K::noPermission}, Case{EROFS, K::readOnly}, Case{EIO, K::other},
                        Case{0, K::none}})
    EXPECT_EQ(eng::SaveFailureOf(c.error), c.kind) << std::strerror(c.error);
  eng::MemoryPrefs p;
  p.SetFailure("Disk quota exceeded", K::noSpace);
  p.SetInt("a", 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.LastFailure(), K::noSpace);
  p.SetFailure("");
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.LastFailure(), K::none);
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
