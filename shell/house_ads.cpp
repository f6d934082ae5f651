/*
 * Moves one advert at a time through notLoaded, loading, loaded and showing, and reports the steps
 * to the events object. Load answers later through MainQueue, Show hands the countdown to the
 * presenter, and Finish returns to notLoaded, so each showing needs its own Load.
 */
#include "shell/house_ads.h"

#include <utility>

#include "shell/main_queue.h"

namespace dungeon {
namespace {
NullAdvertPresenter nullPresenter;
}

HouseAdsBackend::HouseAdsBackend(HouseAdsSettings s, IAdvertPresenter* p)
    : settings(std::move(s)), presenter(p ? p : &nullPresenter) {}

void HouseAdsBackend::Initialize(const std::string&, IAdsEvents* e) { events = e; }

void HouseAdsBackend::Load(const std::string&) {
  if (state != State::notLoaded) return;
  state = State::loading;
  std::weak_ptr<bool> guard = alive;
  MainQueue::Post(
      [this, guard] {
        if (guard.expired()) return;
        bool fails = settings.mode == HouseAdMode::neverLoads;
        state = fails ? State::notLoaded : State::loaded;
        if (!events) return;
        if (fails)
          events->OnFailedToLoad("house advert: loading is switched off");
        else
          events->OnLoaded();
      },
      settings.loadSeconds);
}

void HouseAdsBackend::Show() {
  if (state != State::loaded) return;
  // Set before Present, since a presenter may answer inside that call, as NullAdvertPresenter
  // does, and Finish accepts only showing.
  state = State::showing;
  if (events) {
    events->OnOpening();
    events->OnStarted();
  }
  std::weak_ptr<bool> guard = alive;
  presenter->Present(settings.countdownSeconds, [this, guard](bool watched) {
    if (!guard.expired()) Finish(watched);
  });
}

void HouseAdsBackend::Finish(bool watched) {
  if (state != State::showing) return;  // a presenter that answers twice
  // Reset before the events go out, so a Load called from within OnClosed is not ignored.
  state = State::notLoaded;
  if (!events) return;
  if (watched && settings.mode != HouseAdMode::skipped) events->OnRewarded(settings.rewardType, settings.rewardAmount);
  events->OnClosed();
}

}  // namespace dungeon
