/*
 * Turns game events into named records with ordered parameters and hands them to one sink. Start
 * asks the sink for its dependency status, and the answer travels through MainQueue to
 * OnDependencyAnswer, which runs SetUp when the status is available. SetUp configures the sink,
 * marks the manager initialized and sends the login event.
 */
#include "shell/analytics_manager.h"

#include <cstdio>
#include <random>

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "shell/main_queue.h"

namespace dungeon {
namespace {

AnalyticsParam Int(const char* name, std::int64_t value) { return {name, value}; }

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::available: return "Available";
    case DependencyStatus::unavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::unavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::unavailableMissing: return "UnavailableMissing";
    case DependencyStatus::unavailablePermission: return "UnavailablePermission";
    case DependencyStatus::unavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::unavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::unavailableOther: return "UnavailableOther";
  }
  // Reached for a value outside the enumerators; leaving out a default case lets the compiler warn
  // when a new enumerator has no name here.
  return "UnavailableOther";
}

void AnalyticsManager::Start(IAnalyticsSink* s) {
  sink = s;
  if (!sink) return;
  sink->CheckAndFixDependencies([](DependencyStatus status) {
    MainQueue::Post([status] { OnDependencyAnswer(status); });
  });
}

void AnalyticsManager::OnDependencyAnswer(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::available)
    SetUp();
  else
    eng::LogError(std::string("Could not resolve all analytics dependencies: ") + DependencyStatusName(status));
}

void AnalyticsManager::SetUp() {
  // The sink may have been dropped by Shutdown while the answer waited in the queue, and a second
  // available answer must not send another login.
  if (initialized || !sink) return;
  eng::LogInfo("Enabling data collection.");
  sink->SetCollectionEnabled(true);
  eng::LogInfo("Set user properties.");
  sink->SetUserProperty(kSignUpMethodProperty, "GamesService");
  sink->SetUserId(InstallId());
  sink->SetMinimumSessionDuration(10);
  sink->SetSessionTimeout(30 * 60);
  initialized = true;
  eng::LogInfo("Logging a login event.");
  sink->LogEvent(kLoginEvent, {});
}

std::string AnalyticsManager::InstallId() {
  auto& prefs = eng::Prefs();
  std::string id = prefs.GetString(kInstallIdKey);
  if (!id.empty()) return id;
  std::random_device device;
  char text[33];
  // Four 32-bit values of eight hex digits each make 32 characters, and the 33rd byte of the
  // buffer holds the terminating zero.
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
  id = text;
  prefs.SetString(kInstallIdKey, id);
  PlayerProfile::Flush();
  return id;
}

void AnalyticsManager::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsManager::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  // Tests the sink alone and not initialized, so events logged before SetUp are passed on as well.
  if (sink) sink->LogEvent(name, params);
}

void AnalyticsManager::LogUseHero(int heroId) { LogEvent("UseHero", {Int("heroId", heroId)}); }

void AnalyticsManager::LogEnterRoom(int difficultyLevel, int depth, int heroId) {
  // Level 0 is sent as 1. Widening to 64 bits before the addition keeps the largest int from
  // overflowing.
  LogEvent("EnterRoom", {Int("difficultLevel", std::int64_t{difficultyLevel} + 1), Int("depth", depth),
                         Int("heroId", heroId)});
}

void AnalyticsManager::LogHeroLv(int heroId, int level) {
  LogEvent("HeroPractis", {Int("heroId", heroId), Int("lv", level)});
}

// 75.9 sends 75. NaN fails the first comparison, and 9.0e18 lies below the 64-bit maximum of about
// 9.22e18, so the cast stays defined.
void AnalyticsManager::LogUserGuidFinish(double seconds) {
  // A clock gone wrong (negative, not a number, out of range) sends 0.
  std::int64_t whole = seconds >= 0 && seconds < 9.0e18 ? static_cast<std::int64_t>(seconds) : 0;
  LogEvent("GuideFinished", {Int("usedSeconds", whole)});
}

void AnalyticsManager::LogUseHeroByAdsReq(int heroId) { LogEvent("UseHeroByAdsClick", {Int("id", heroId)}); }

void AnalyticsManager::LogUseHeroByAdsSucc(int heroId) { LogEvent("UseHeroByAdsSucc", {Int("id", heroId)}); }

void AnalyticsManager::Shutdown() {
  sink = nullptr;
  dependencyStatus = DependencyStatus::unavailableOther;
  initialized = false;
}

}  // namespace dungeon
