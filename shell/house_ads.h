#pragma once
// The game's own adverts backend: a "house advert" card instead of an adverts network, so
// the rewarded-video flows (revive, gold, shop, heroes) work offline and in tests. Loading
// ends after a short delay; showing covers the screen with a countdown card (drawn by the
// interface through IAdvertPresenter) and pays out only when the countdown ran out.
#include <functional>
#include <memory>
#include <string>

#include "shell/ads_manager.h"

namespace dungeon {

// Draws the full-screen advert card. While it covers the screen the game's clock is held.
class IAdvertPresenter {
 public:
  virtual ~IAdvertPresenter() = default;
  // Shows the card with a countdown of that many seconds; done(true) when the countdown ran
  // out and the player closed the card, done(false) when the player skipped it.
  virtual void Present(float countdownSeconds, std::function<void(bool watched)> done) = 0;
};

// No screen (headless runs, tests): every advert is watched to its end at once.
class NullAdvertPresenter : public IAdvertPresenter {
 public:
  void Present(float, std::function<void(bool)> done) override { done(true); }
};

enum class HouseAdMode {
  normal,      // loads, and pays out when watched
  neverLoads,  // every load fails
  skipped,     // every showing is skipped: closed, never rewarded
};

struct HouseAdsSettings {
  HouseAdMode mode = HouseAdMode::normal;
  float loadSeconds = 0.5f;
  float countdownSeconds = 3.0f;
  std::string rewardType = "reward";
  double rewardAmount = 1;
};

class HouseAdsBackend : public IAdsBackend {
 public:
  // The presenter must outlive the backend; null uses the null presenter.
  HouseAdsBackend(HouseAdsSettings settings, IAdvertPresenter* presenter);

  void Initialize(const std::string& appId, IAdsEvents* events) override;
  // Nothing while loading or loaded.
  void Load(const std::string& unitId) override;
  bool IsLoaded() const override { return state == State::loaded; }
  void Show() override;

 private:
  enum class State { notLoaded, loading, loaded, showing };
  void Finish(bool watched);

  HouseAdsSettings settings;
  IAdvertPresenter* presenter;
  IAdsEvents* events = nullptr;
  State state = State::notLoaded;
  // Work waiting on the main queue or in the presenter checks this is still alive.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace dungeon
