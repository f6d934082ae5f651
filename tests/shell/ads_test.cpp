/*
 * Drives AdsManager through its public calls against two backends: a scripted fake whose loads,
 * skips and watched reports each test triggers by hand, and HouseAdsBackend, which works with
 * delays and a presenter. Frame plays one turn of the main loop by draining MainQueue, so a check
 * placed before it proves that a report was held back, and one after it proves delivery. The
 * manager and the queue are static, so each test begins and ends by resetting both. The usual
 * order is UseBackend, Request, a finished load, Show, a report from the backend, then a frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/ads_manager.h"
#include "shell/house_ads.h"
#include "shell/main_queue.h"
#include "support/fake_services.h"

using namespace dungeon;

namespace {

using Calls = std::vector<std::string>;

// What a page's handler was told: "reward coin 2" or "closed".
struct Page {
  Calls seen;
  // The callback captures this page's address, so the page must stay in place until the last
  // report that could reach it. A report without a type is recorded as the close; with one, the
  // amount is cut to an int, so coin with 2.0 reads "reward coin 2".
  AdCallback Handler() {
    return [this](AdKind kind, const std::optional<std::string>& type, double amount) {
      ASSERT_EQ(kind, AdKind::rewardVideo);
      seen.push_back(type ? "reward " + *type + " " + std::to_string(static_cast<int>(amount)) : "closed");
    };
  }
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainQueue::ResetForTests();
    AdsManager::ResetForTests();
    AdsManager::UseBackend(&backend, "app-1", "unit-1");
  }
  // Runs while the backend member still exists, so the manager is reset before the object it was
  // given is destroyed.
  void TearDown() override {
    AdsManager::ResetForTests();
    MainQueue::ResetForTests();
  }
  // The default of 0.1 s suits tests that only need a queued report delivered; those that depend
  // on a delay pass their own step.
  void Frame(float dt = 0.1f) { MainQueue::Drain(dt); }

  // Requested, loaded and seen as loaded; the calls so far forgotten.
  void Loaded() {
    AdsManager::Request(AdKind::rewardVideo);
    backend.FinishLoad();
    Frame();
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks there
    // still run.
    ASSERT_TRUE(AdsManager::IsLoaded(AdKind::rewardVideo));
    backend.calls.clear();
  }

  fake::AdsBackend backend;
};

TEST_F(AdsTest, FirstUseStartsTheBackendOnceAndRequestWhileLoadedLoadsNothing) {
  Loaded();
  AdsManager::Request(AdKind::rewardVideo);
  AdsManager::Hide(AdKind::rewardVideo);
  EXPECT_EQ(backend.calls, Calls{}) << "loaded: no second load; Hide does nothing";
  AdsManager::ResetForTests();
  AdsManager::UseBackend(&backend, "app-1", "unit-1");
  backend.calls.clear();
  // The fake outlives the manager's reset and still counts as loaded from the first half, so the
  // flag is put back by hand. Otherwise the two requests below would ask for nothing. With it
  // false, both requests reach the backend, but Initialize appears just once.
  backend.loaded = false;
  AdsManager::Request(AdKind::rewardVideo);
  AdsManager::Request(AdKind::rewardVideo);
  EXPECT_EQ(backend.calls, (Calls{"Initialize app-1", "Load unit-1", "Load unit-1"}));
}

TEST_F(AdsTest, RewardedThenClosedReachTheShowingPageOnALaterFrameThenItReloads) {
  Page earlier, current;
  Loaded();
  ASSERT_TRUE(AdsManager::Show(AdKind::rewardVideo, earlier.Handler()));
  // Completes a whole round for the earlier page: the skip closes the advert, the frame delivers
  // that and starts a new load, and FinishLoad makes the second Show possible. The records are
  // then cleared so that the later checks see the second round alone.
  backend.Skip();
  Frame();
  backend.FinishLoad();
  backend.calls.clear();
  earlier.seen.clear();

  // A careless backend reports inside Show: nobody hears of it before the next frame, and
  // the page that showed this advert is the one paid, not the earlier one.
  backend.onShow = [this] { backend.Watch(); };
  ASSERT_TRUE(AdsManager::Show(AdKind::rewardVideo, current.Handler()));
  EXPECT_EQ(current.seen, Calls{});
  Frame();
  EXPECT_EQ(current.seen, (Calls{"reward coin 2", "closed"}));
  EXPECT_EQ(earlier.seen, Calls{});
  EXPECT_EQ(backend.calls, (Calls{"Show", "Load unit-1"})) << "a new load after the close";
}

TEST_F(AdsTest, ClosedOnlyPaysNothingAndShowWhenNotLoadedIsRefused) {
  Page page, other;
  Loaded();
  ASSERT_TRUE(AdsManager::Show(AdKind::rewardVideo, page.Handler()));
  backend.Skip();
  Frame();
  EXPECT_EQ(page.seen, Calls{"closed"});

  // The frame above started a reload that nobody has finished. The refused Show must also leave
  // the stored handler alone, which the stray report below checks.
  EXPECT_FALSE(AdsManager::Show(AdKind::rewardVideo, other.Handler())) << "reloading, not loaded yet";
  backend.Watch();  // a stray report still goes to the page of the last showing
  Frame();
  EXPECT_EQ(other.seen, Calls{});
  // The first "closed" comes from the skip; the stray Watch adds the reward and its own close.
  EXPECT_EQ(page.seen, (Calls{"closed", "reward coin 2", "closed"}));
}

TEST_F(AdsTest, AFailedLoadIsNotRetriedUntilTheNextRequest) {
  AdsManager::Request(AdKind::rewardVideo);
  backend.FailLoad();
  // Five seconds of frames give a timed retry the chance to show itself; the call list must still
  // end at the first load.
  for (int i = 0; i < 5; ++i) Frame(1);
  EXPECT_FALSE(AdsManager::IsLoaded(AdKind::rewardVideo));
  EXPECT_EQ(backend.calls, (Calls{"Initialize app-1", "Load unit-1"}));
  AdsManager::Request(AdKind::rewardVideo);
  EXPECT_EQ(backend.calls.back(), "Load unit-1");
  // Initialize and two loads: the new request loads again without starting the backend a second
  // time.
  EXPECT_EQ(backend.calls.size(), 3u);
}

TEST_F(AdsTest, NoBackendMeansNoAdvertAndNoReward) {
  // Takes away the backend that SetUp installed.
  AdsManager::ResetForTests();
  Page page;
  AdsManager::Request(AdKind::rewardVideo);
  Frame(10);
  EXPECT_FALSE(AdsManager::IsLoaded(AdKind::rewardVideo));
  EXPECT_FALSE(AdsManager::Show(AdKind::rewardVideo, page.Handler()));
  Frame();
  EXPECT_EQ(page.seen, Calls{});
}

// The house backend: the card's presenter answers later, like the interface will.
struct LaterPresenter : IAdvertPresenter {
  // Keeps the callback instead of calling it, so the test decides when the advert ends and whether
  // it counts as watched.
  void Present(float seconds, std::function<void(bool)> d) override {
    countdown = seconds;
    done = std::move(d);
  }
  float countdown = 0;
  std::function<void(bool)> done;
};

TEST_F(AdsTest, HouseAdvertLoadsAfterItsDelayAndPaysOnlyWhenWatched) {
  struct Case {
    const char* name;
    HouseAdMode mode;
    bool watched;  // the player let the countdown run out
    Calls seen;
  };
  // The third case reports a watched advert but expects only the close, since the skipped mode
  // outranks the presenter's answer.
  const Case cases[] = {
      {"watched", HouseAdMode::normal, true, {"reward reward 1", "closed"}},
      {"skipped by the player", HouseAdMode::normal, false, {"closed"}},
      {"skip forced by the settings", HouseAdMode::skipped, true, {"closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LaterPresenter presenter;
    HouseAdsBackend house({.mode = c.mode, .loadSeconds = 0.5f, .countdownSeconds = 3}, &presenter);
    AdsManager::ResetForTests();
    AdsManager::UseBackend(&house, "", "");
    AdsManager::Request(AdKind::rewardVideo);
    // The load takes 0.5 s: one step reaches 0.3 and is too early, the second reaches 0.6 and is
    // enough.
    Frame(0.3f);
    EXPECT_FALSE(AdsManager::IsLoaded(AdKind::rewardVideo)) << "0.3 s after the request";
    Frame(0.3f);
    ASSERT_TRUE(AdsManager::IsLoaded(AdKind::rewardVideo));

    Page page;
    ASSERT_TRUE(AdsManager::Show(AdKind::rewardVideo, page.Handler()));
    EXPECT_EQ(presenter.countdown, 3);
    EXPECT_FALSE(AdsManager::Show(AdKind::rewardVideo, page.Handler())) << "showing";
    presenter.done(c.watched);
    // The presenter has answered, yet the page hears nothing until the frame below.
    EXPECT_EQ(page.seen, Calls{});
    Frame();
    EXPECT_EQ(page.seen, c.seen);
    // About one second in total, longer than the 0.5 s load that follows the close.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_TRUE(AdsManager::IsLoaded(AdKind::rewardVideo)) << "reloaded after the close";
  }
}

TEST_F(AdsTest, HouseAdvertThatNeverLoadsAndTheHeadlessPresenter) {
  HouseAdsBackend failing({.mode = HouseAdMode::neverLoads, .loadSeconds = 0}, nullptr);
  AdsManager::ResetForTests();
  AdsManager::UseBackend(&failing, "", "");
  AdsManager::Request(AdKind::rewardVideo);
  for (int i = 0; i < 5; ++i) Frame(1);
  EXPECT_FALSE(AdsManager::IsLoaded(AdKind::rewardVideo));
  // An empty queue is stronger proof than the five frames: no later attempt is waiting either.
  EXPECT_EQ(MainQueue::PendingCount(), 0) << "no retry";

  HouseAdsBackend house({.loadSeconds = 0}, nullptr);  // the null presenter: watched at once
  AdsManager::ResetForTests();
  AdsManager::UseBackend(&house, "", "");
  AdsManager::Request(AdKind::rewardVideo);
  Frame();
  Page page;
  ASSERT_TRUE(AdsManager::Show(AdKind::rewardVideo, page.Handler()));
  // Even an answer given during Show is held until the next frame.
  EXPECT_EQ(page.seen, Calls{});
  Frame();
  EXPECT_EQ(page.seen, (Calls{"reward reward 1", "closed"}));
}

}  // namespace
