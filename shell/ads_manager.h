#pragma once
// Rewarded adverts: the one adapter between the pages and an adverts backend. Pages ask
// whether the rewarded video is ready, show it with their own handler, and learn on a later
// frame when it paid out and when it closed; the video reloads itself after every close.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dungeon {

enum class AdKind { banner = 0, interstitial = 1, rewardVideo = 2 };

// The kind, the reward type (none for the close) and the amount (0 for the close).
using AdCallback = std::function<void(AdKind kind, const std::optional<std::string>& rewardType, double amount)>;

// What a backend reports about its rewarded video. A backend may call these from any thread
// and even inside Load or Show: the manager hands them to the main thread for a later frame.
class IAdsEvents {
 public:
  virtual ~IAdsEvents() = default;
  virtual void OnLoaded() = 0;
  virtual void OnFailedToLoad(const std::string& reason) = 0;
  virtual void OnOpening() = 0;
  virtual void OnStarted() = 0;
  virtual void OnRewarded(const std::string& rewardType, double amount) = 0;
  virtual void OnClosed() = 0;
  virtual void OnLeftApplication() = 0;
};

// An adverts SDK with one rewarded-video slot.
class IAdsBackend {
 public:
  virtual ~IAdsBackend() = default;
  // Starts the SDK with the application id (the game pauses while an advert covers it) and
  // subscribes the events.
  virtual void Initialize(const std::string& appId, IAdsEvents* events) = 0;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdsManager : public IAdsEvents {
 public:
  // The backend and the ids used when the manager is first made. No backend: no adverts
  // (never loaded, Show answers false). Set before the first use.
  static void UseBackend(IAdsBackend* backend, std::string appId, std::string unitId);

  // Made on first call, then Init runs once.
  static AdsManager& GetInstance();

  // Load unless loaded.
  static void Request(AdKind kind);
  static bool IsLoaded(AdKind kind);
  // When loaded: onFinished becomes the handler of this showing (before the advert starts,
  // so no earlier page is paid for it) and the advert shows; true. Otherwise false and the
  // handler stays as it was.
  static bool Show(AdKind kind, AdCallback onFinished);
  // Nothing for the rewarded video.
  static void Hide(AdKind kind);

  void LoadRewardVideo();
  bool ShowRewardVideo(AdCallback onFinished);

  // The handler of the last showing.
  static const AdCallback& OnAdFinished() { return GetInstance().onAdFinished; }

  // Forgets the manager and the backend; the next use starts again from UseBackend's setup.
  static void Shutdown();
  static void ResetForTests() { Shutdown(); }

 private:
  AdsManager() = default;
  void Init();
  // The backend's events, handled on the main thread on a later frame.
  void OnLoaded() override {}
  void OnFailedToLoad(const std::string&) override {}
  void OnOpening() override {}
  void OnStarted() override {}
  void OnRewarded(const std::string& rewardType, double amount) override;
  void OnClosed() override;
  void OnLeftApplication() override {}

  AdCallback onAdFinished;
  IAdsBackend* rewardVideoAd = nullptr;

  struct Setup {
    IAdsBackend* backend = nullptr;
    std::string appId, unitId;
  };
  static Setup& Configured();
  static inline std::unique_ptr<AdsManager> instance;
};

}  // namespace dungeon
