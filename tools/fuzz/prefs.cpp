// Fuzzes the stored preferences file itself: the input is the text of "prefs.json" (the first
// byte also picks which of the store's files it stands for). The store loads it, the profile
// reads every key from it and saves, and what the store wrote must read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

// The disk without the syncs: the fuzzer writes thousands of files a second.
class UnsyncedFileOps : public eng::PrefsFileOps {
 public:
  bool WriteAndSync(const fs::path& file, const std::string& text) override {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
  }
  void SyncDir(const fs::path&) override {}
};

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::SetStderrLogging(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const fs::path file = Folder() / "prefs.json";
  std::error_code ec;
  for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.tmp"}) fs::remove(Folder() / name, ec);
  // 0: the main file; 1: the backup, the main file missing; 2: the backup beside a torn main file.
  int where = data[0] % 3;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ofstream(where == 0 ? file : Folder() / "prefs.json.bak", std::ios::binary) << text;
  if (where == 2) std::ofstream(file, std::ios::binary) << "{\"format\":";
  auto ops = std::make_shared<UnsyncedFileOps>();

  eng::SetPrefs(std::make_unique<eng::FilePrefs>(file, ops));
  PlayerProfile::ResetForTests();
  auto& profile = PlayerProfile::GetInstance();
  for (int hero : profile.GetUnlockedHeroes()) {
    profile.GetHeroLevel(hero);
    profile.GetHeroExp(hero);
    profile.GetHeroPlayedCount(hero);
    profile.GetTalents(hero);
  }
  profile.HasSavedRun(StoryType::endless);
  profile.IsNewPlayer();
  profile.SetPlayCount(profile.GetPlayCount() + 1);
  if (!eng::Prefs().Flush()) __builtin_trap();

  // What was written reads back whole and the same.
  const auto written = eng::Prefs().Values();
  eng::FilePrefs again(file, ops);
  if (again.Values() != written) __builtin_trap();
  again.SimulateKill();
  for (auto& entry : fs::directory_iterator(Folder(), ec))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(entry.path(), ec);
  PlayerProfile::ResetForTests();
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  return 0;
}
