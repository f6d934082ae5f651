/*
 * Checks the two ends of analytics: AnalyticsManager, which turns game calls into named events and
 * sets up a sink, and LocalEventsLog, which writes events as JSON lines in one file per day. The
 * manager tests use a fake sink that records calls and lets the test give the dependency answer,
 * which takes effect only when MainQueue is drained. The log tests use a temporary folder and a
 * clock the test moves, then read the files back. Manager, queue, profile and preferences are
 * shared state, so the first fixture renews them before Start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "shell/analytics_manager.h"
#include "shell/app.h"
#include "shell/events_log.h"
#include "shell/main_queue.h"
#include "support/fake_services.h"
#include "support/temp_folder.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::string>;
using Event = fake::AnalyticsSink::Event;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Memory preferences start empty, so no install id from an earlier test or from the machine
    // can be found.
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    PlayerProfile::ResetForTests();
    MainQueue::ResetForTests();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::Start(&sink);
  }
  void TearDown() override {
    AnalyticsManager::ResetForTests();
    MainQueue::ResetForTests();
  }
  fake::AnalyticsSink sink;
};

// The 64-bit parameter type matters: a plain 1001 is widened here, so the expected value has the
// same type as the one sent.
AnalyticsParam P(const char* name, std::int64_t value) { return {name, value}; }

TEST_F(AnalyticsTest, EventsCarryTheirNamesAndTypedParametersInOrder) {
  App app;  // its hero-chosen hook is the analytics event
  app.logUseHero(1001);
  AnalyticsManager::LogEnterRoom(0, 0, 1002);
  AnalyticsManager::LogEnterRoom(4, 17, 1003);
  AnalyticsManager::LogHeroLv(1004, 3);
  AnalyticsManager::LogUserGuidFinish(12.9);
  AnalyticsManager::LogUseHeroByAdsReq(1005);
  AnalyticsManager::LogUseHeroByAdsSucc(1006);
  AnalyticsManager::LogEvent("ReviveByAdsSucc");
  // Several values change on the way: difficulties 0 and 4 are sent as 1 and 5, and 12.9 seconds
  // become 12. The advert request goes out as UseHeroByAdsClick, and both advert events name their
  // parameter "id", not "heroId".
  const std::vector<Event> expected = {
      {"UseHero", {P("heroId", 1001)}},
      {"EnterRoom", {P("difficultLevel", 1), P("depth", 0), P("heroId", 1002)}},
      {"EnterRoom", {P("difficultLevel", 5), P("depth", 17), P("heroId", 1003)}},
      {"HeroPractis", {P("heroId", 1004), P("lv", 3)}},
      {"GuideFinished", {P("usedSeconds", 12)}},
      {"UseHeroByAdsClick", {P("id", 1005)}},
      {"UseHeroByAdsSucc", {P("id", 1006)}},
      {"ReviveByAdsSucc", {}},
  };
  EXPECT_EQ(sink.events, expected) << "ints are sent as 64-bit integers, before the service is ready too";
}

TEST_F(AnalyticsTest, SetUpRunsOnceOnTheMainThreadAfterAPositiveAnswer) {
  ASSERT_EQ(sink.calls, Calls{"CheckAndFixDependencies"});
  // Until an answer has been handled the status reads as unavailable, not as an unknown state.
  EXPECT_EQ(AnalyticsManager::GetDependencyStatus(), DependencyStatus::unavailableOther);
  eng::LogCapture logs;
  // Answers from another thread, as a service may. The join makes sure the answer has been given
  // before the next check, so a false result there means it is waiting in the queue and not that
  // the thread was slow.
  std::thread([this] { sink.answer(DependencyStatus::available); }).join();
  EXPECT_FALSE(AnalyticsManager::IsInitialized()) << "the answer waits for the main thread";
  MainQueue::Drain(0);
  sink.answer(DependencyStatus::available);  // a second answer
  MainQueue::Drain(0);
  // The whole list is compared, so a second answer that repeated any set-up step would show up as
  // extra calls.
  EXPECT_EQ(sink.calls, (Calls{"CheckAndFixDependencies", "SetCollectionEnabled true",
                               "SetUserProperty sign_up_method GamesService", "SetUserId",
                               "SetMinimumSessionDuration 10", "SetSessionTimeout 1800", "LogEvent login"}));
  EXPECT_TRUE(AnalyticsManager::IsInitialized());
  EXPECT_TRUE(logs.Has(eng::LogLevel::Info, "Enabling data collection."));
  EXPECT_TRUE(logs.Has(eng::LogLevel::Info, "Set user properties."));
  EXPECT_TRUE(logs.Has(eng::LogLevel::Info, "Logging a login event."));
}

TEST_F(AnalyticsTest, UnavailableServiceIsLoggedAndStillGetsTheEvents) {
  eng::LogCapture logs;
  sink.answer(DependencyStatus::unavailableMissing);
  MainQueue::Drain(0);
  // A second drain, so that a step put off to the next frame by the first would be seen too.
  MainQueue::Drain(0);
  EXPECT_TRUE(logs.HasError("Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_FALSE(AnalyticsManager::IsInitialized());
  AnalyticsManager::LogEvent("GetGoldByAdsClick");
  // None of the set-up calls appear after the negative answer, but the event is passed on all the
  // same.
  EXPECT_EQ(sink.calls, (Calls{"CheckAndFixDependencies", "LogEvent GetGoldByAdsClick"}));
}

TEST_F(AnalyticsTest, UserIdIsThisInstallsRandomIdKeptInThePreferences) {
  sink.answer(DependencyStatus::available);
  MainQueue::Drain(0);
  MainQueue::Drain(0);
  const std::string id = sink.userId;
  EXPECT_EQ(id.size(), 32u);
  // Rules out a fixed text in place of an id made for this install.
  EXPECT_NE(id, "UserId");
  EXPECT_EQ(eng::Prefs().GetString(AnalyticsManager::kInstallIdKey), id);
  EXPECT_FALSE(eng::Prefs().IsDirty()) << "flushed";
  EXPECT_EQ(AnalyticsManager::InstallId(), id);
  // Empty preferences act as a fresh install. A different id afterwards shows that InstallId goes
  // back to the preferences and does not keep the old one in memory.
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  EXPECT_NE(AnalyticsManager::InstallId(), id) << "another install";
}

// The local events log, on a clock the test moves.
class EventsLogTest : public ::testing::Test {
 protected:
  // 2024-05-01 12:00:00 UTC plus the test's offset.
  std::chrono::system_clock::time_point Now() const {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1714564800)) + offset;
  }
  // The function reads offset through this fixture at each call, so a test can move time after the
  // log was built. The log must not outlive the fixture.
  LocalEventsLog::Clock Clock() {
    return [this] { return Now(); };
  }
  // Parses each line on its own, so a broken line throws and fails the test. A missing file gives
  // an empty list.
  std::vector<nlohmann::json> Lines(const std::string& file) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fake::TempFolder temp{"dungeon-events"};
  // Declared after temp because members are initialised in declaration order and this one refers
  // to temp's path.
  const fs::path& folder = temp.Path();
  std::chrono::seconds offset{0};
};

TEST_F(EventsLogTest, LinesKeepTypedParametersInOrderAndSessionsEndAfterTheTimeout) {
  {
    // The enclosing block ends the log's life before the file is read, since its destruction
    // writes the last session_end.
    LocalEventsLog log(folder, LocalEventsLog::kDefaultMaxBytes, Clock());
    log.SetSessionTimeout(30 * 60);
    log.LogEvent("EnterRoom", {{"b", std::int64_t{2}}, {"a", 0.5}, {"c", std::string("x")}});
    offset = std::chrono::seconds(4);
    log.LogEvent("ReviveByCoin", {});
    // The pause since the previous event is 31 × 60 = 1860 s, just past the 1800 s timeout, so
    // this event belongs to a new session.
    offset = std::chrono::seconds(4 + 31 * 60);
    log.LogEvent("ReviveByCoin", {});
  }
  auto lines = Lines("events-20240501.jsonl");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1]["time"], "2024-05-01T12:00:00.000Z");
  EXPECT_EQ(lines[1]["kind"], "event");
  EXPECT_EQ(lines[1]["name"], "EnterRoom");
  // Parameters are stored as an array of name, type and value triples. This keeps the order b, a,
  // c, which a JSON object of this library would sort by key, and keeps ints apart from doubles.
  EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([["b","int",2],["a","double",0.5],["c","text","x"]])"));
  EXPECT_EQ(lines[3]["kind"], "session_end");
  // The first session lasted from 0 to 4 s: it is measured up to its last event, so the idle 31
  // minutes don't count.
  EXPECT_EQ(lines[3]["seconds"], 4);
  EXPECT_EQ(lines[3]["short"], true) << "under the 10 s minimum";
  EXPECT_NE(lines[4]["session"], lines[1]["session"]) << "31 minutes later: a new session";
  EXPECT_EQ(lines[5]["kind"], "session_end") << "the log's end closes the session";
}

TEST_F(EventsLogTest, SizeCapRemovesOldDaysThenDropsEvents) {
  fs::create_directories(folder);
  // 301 bytes with the line break, about half of the 600 byte cap, so a few new events are enough
  // to need the space.
  std::ofstream(folder / "events-20240101.jsonl") << std::string(300, 'x') << "\n";
  eng::LogCapture logs;
  LocalEventsLog log(folder, 600, Clock());
  log.LogEvent("RefreshGameShop", {});
  log.LogEvent("RefreshGameShop", {});
  log.LogEvent("RefreshGameShop", {});
  EXPECT_FALSE(fs::exists(folder / "events-20240101.jsonl")) << "the oldest day made room";
  // With the old day gone there is nothing left to remove, so these events run into the cap. The
  // file must stay within 600 bytes, and however many events are dropped, the warning comes once.
  for (int i = 0; i < 10; ++i) log.LogEvent("RefreshGameShop", {});
  EXPECT_LE(fs::file_size(folder / "events-20240501.jsonl"), 600u);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 1) << "one warning for the dropped events";
}

}  // namespace
