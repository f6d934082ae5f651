#pragma once
// Fakes of what the shell reaches through interfaces: the platform, pages, the common panel,
// the run host, effects, flying images and the UI services. Each records what it was asked into a shared event log.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform.h"
#include "shell/run_host.h"
#include "shell/ui_services.h"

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
  StoryType RunStoryType() const override { return storyType; }
  void ReviveHero() override;
  void PlayRunMusic() override;
  void EndRun() override;
  void BeginWait() override { ++waitCount; }
  void EndWait() override { --waitCount; }
  void Lock() override { ++lockCount; }
  void Unlock() override { --lockCount; }
  int RunSerial() const override { return serial; }

  bool hasRun = false;
  int heroId = 0;
  StoryType storyType = StoryType::endless;
  int savedHeroId = 1001;  // the hero a Restore brings back
  int serial = 0;          // grows with every Create and Restore
  int waitCount = 0, lockCount = 0;

 private:
  EventLog* log_;
};

// Logs "Effect <path> <text> at (x,y,z) sound|silent"; End() runs the end callback.
class Effect : public IEffect {
 public:
  Effect(std::string path, EventLog* log) : path(std::move(path)), log_(log) {}
  void SetText(const std::string& t) override { text = t; }
  void SetLocalPosition(Vec3 p) override { localPosition = p; }
  void SetPosition(Vec3 p) override { position = p; }
  void Play(bool withSound) override;
  void SetOnComplete(SimpleCallback done) override { onComplete = std::move(done); }
  void End();

  std::string path, text;
  Vec3 localPosition, position;
  SimpleCallback onComplete;

 private:
  EventLog* log_;
};

// Logs its tweens; FinishMove() completes the running move.
class FlyImage : public IFlyImage {
 public:
  explicit FlyImage(EventLog* log) : log_(log) {}
  void SetPosition(Vec3 p) override { position = p; }
  void ScaleTo(float scale, float seconds) override;
  void MoveTo(Vec3 world, float seconds, SimpleCallback done) override;
  void FinishMove();
  // A killed move: the callback is dropped without being called.
  void KillMove() { moveDone = nullptr; }

  Vec3 position;
  std::string texture;
  SimpleCallback moveDone;

 private:
  EventLog* log_;
};

// Hands out a new effect per Get (kept for the test to inspect) and one image at a time.
class EffectPool : public IEffectPool {
 public:
  explicit EffectPool(EventLog* log) : image(log), log_(log) {}
  IEffect* Get(const std::string& path) override;
  IFlyImage* TakeImage(const std::string& texturePath) override;
  void ReturnImage(IFlyImage* image) override;

  std::vector<std::unique_ptr<Effect>> effects;
  FlyImage image;
  bool imageTaken = false;

 private:
  EventLog* log_;
};

class MsgBox : public IMsgBox {
 public:
  void Show(const std::string& text, SimpleCallback onConfirm) override {
    shown.push_back(text);
    confirm = std::move(onConfirm);
    notice = false;
  }
  // The notice's done is kept as the confirm: the test plays either way out.
  void ShowNotice(const std::string& text, SimpleCallback done) override {
    Show(text, std::move(done));
    notice = true;
  }
  // The box's OK button: the box forgets its action before running it once.
  void Confirm() {
    if (SimpleCallback action = std::exchange(confirm, nullptr)) action();
  }
  // The close button: a question's action is forgotten, a notice's done runs.
  void Close() {
    if (notice) return Confirm();
    confirm = nullptr;
  }
  bool notice = false;
  std::vector<std::string> shown;
  SimpleCallback confirm;
};

// Logs "Shake <seconds> <strength> <vibrato> <randomness>".
class UiServices : public IUiServices {
 public:
  explicit UiServices(EventLog* log) : log_(log) {}
  void ShakeScene(float seconds, float strength, int vibrato, float randomness) override;
  IMsgBox* GetMsgBox() override { return &msgBox; }
  MsgBox msgBox;

 private:
  EventLog* log_;
};

}  // namespace dungeon::fake
