#pragma once
// Fakes of what the shell reaches through interfaces: the platform, pages, the common panel,
// the run host and the profile. Each records what it was asked into a shared event log.
#include <set>
#include <string>
#include <vector>

#include "shell/platform.h"
#include "shell/run_host.h"

namespace dungeon::fake {

using EventLog = std::vector<std::string>;

class Platform : public IPlatform {
 public:
  explicit Platform(EventLog* log = nullptr) : log_(log) {}
  void SetTargetFrameRate(int fps) override;
  int GetTargetFrameRate() const override { return fps; }
  void SetMultiTouchEnabled(bool enabled) override;
  int ScreenWidth() const override { return screenWidth; }
  int ScreenHeight() const override { return screenHeight; }
  float ReferenceWidth() const override { return referenceWidth; }
  float ReferenceHeight() const override { return referenceHeight; }
  void SetSceneTouchEnabled(bool enabled) override { sceneTouch = enabled; }
  void SetLoadingVisible(bool visible) override { loadingVisible = visible; }
  std::vector<std::string> PreferredLanguages() const override { return languages; }

  int fps = 0;
  bool multiTouch = true;
  int screenWidth = 750, screenHeight = 1334;
  float referenceWidth = 750, referenceHeight = 1334;
  bool sceneTouch = true;
  bool loadingVisible = false;
  std::vector<std::string> languages;

 private:
  EventLog* log_;
};

// Logs "<name>.Open", "<name>.Close" and "<name>.PreInit".
class Page : public IPage {
 public:
  Page(std::string name, EventLog* log) : name_(std::move(name)), log_(log) {}
  void Open() override;
  void Close(bool force) override;
  bool IsOpen() const override { return open; }
  void StartPreInit() override;
  bool IsPreInitFinished() const override { return preInitFinished; }

  bool open = false;
  bool preInitFinished = true;
  bool lastCloseForced = false;

 private:
  std::string name_;
  EventLog* log_;
};

// Logs "FadeIn <s>" / "FadeOut <s>" and keeps the callback for the test to finish the fade.
class CommonPanel : public ICommonPanel {
 public:
  explicit CommonPanel(EventLog* log) : log_(log) {}
  void FadeIn(float seconds, SimpleCallback done) override;
  void FadeOut(float seconds, SimpleCallback done) override;
  void Finish();

 private:
  EventLog* log_;
  SimpleCallback pending_;
};

// Logs each call by its name ("Tick", "Create 1001 2", "EndRun").
class RunHost : public IRunHost {
 public:
  explicit RunHost(EventLog* log) : log_(log) {}
  bool HasRun() const override { return hasRun; }
  void Tick(float dt) override;
  void Create(StoryType type, int heroId, int level) override;
  void Restore(StoryType type) override;
  void NewRandomSeed() override;
  void ApplyRandomSeed() override;
  void BeginRun() override;
  void BuildRoom() override;
  void ClearCells() override;
  int HeroId() const override { return heroId; }
  void ReviveHero() override;
  void PlayRunMusic() override;
  void EndRun() override;

  bool hasRun = false;
  int heroId = 0;
  int savedHeroId = 1001;  // the hero a Restore brings back

 private:
  EventLog* log_;
};

class Profile : public IAppProfile {
 public:
  explicit Profile(EventLog* log) : log_(log) {}
  void AddHeroPlayedCount(int heroId) override;
  void LockHero(int heroId) override;
  void UnlockHero(int heroId) override;
  bool IsNeverRescued(int heroId) const override { return neverRescued.count(heroId) != 0; }
  bool HasSavedRun(StoryType type) const override { return saved.count(type) != 0; }
  void ClearSavedRun(StoryType type) override;

  std::set<int> unlocked, neverRescued;
  std::set<StoryType> saved;

 private:
  EventLog* log_;
};

}  // namespace dungeon::fake
