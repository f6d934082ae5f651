/*
 * Requests append a line of text to the fake's calls list, so a test can compare their exact
 * order. Most answers travel separately: advert events, the dependency callback and score
 * callbacks are stored for the test to fire, while Authenticate answers before it returns.
 * Initialize must come before the advert answers, which go through the events pointer it stores.
 */
#include "support/fake_services.h"

#include <utility>

namespace dungeon::fake {

void AdsBackend::Initialize(const std::string& appId, IAdsEvents* e) {
  calls.push_back("Initialize " + appId);
  events = e;
}

void AdsBackend::Load(const std::string& unitId) { calls.push_back("Load " + unitId); }

void AdsBackend::Show() {
  calls.push_back("Show");
  // Cleared before onShow runs, so a hook that calls FinishLoad leaves the next advert marked as
  // loaded.
  loaded = false;
  if (onShow) onShow();
}

void AdsBackend::FinishLoad() {
  loaded = true;
  events->OnLoaded();
}

void AdsBackend::FailLoad() {
  loaded = false;
  events->OnFailedToLoad("no fill");
}

void AdsBackend::Watch() {
  events->OnOpening();
  events->OnRewarded("coin", 2);
  events->OnClosed();
}

void AdsBackend::Skip() {
  events->OnOpening();
  events->OnClosed();
}

void AnalyticsSink::CheckAndFixDependencies(std::function<void(DependencyStatus)> a) {
  calls.push_back("CheckAndFixDependencies");
  answer = std::move(a);
}

void AnalyticsSink::SetCollectionEnabled(bool enabled) {
  calls.push_back(std::string("SetCollectionEnabled ") + (enabled ? "true" : "false"));
}

void AnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
  calls.push_back("SetUserProperty " + name + " " + value);
}

void AnalyticsSink::SetUserId(const std::string& id) {
  // The id stays out of the call line; a test reads it from userId.
  calls.push_back("SetUserId");
  userId = id;
}

void AnalyticsSink::SetMinimumSessionDuration(int seconds) {
  calls.push_back("SetMinimumSessionDuration " + std::to_string(seconds));
}

void AnalyticsSink::SetSessionTimeout(int seconds) { calls.push_back("SetSessionTimeout " + std::to_string(seconds)); }

void AnalyticsSink::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  calls.push_back("LogEvent " + name);
  events.push_back({name, params});
}

void GamesService::Authenticate(std::function<void(bool)> done) {
  calls.push_back("Authenticate");
  if (done) done(signedIn);
}

void GamesService::ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) {
  calls.push_back("ReportScore " + boardId + " " + std::to_string(score));
  // An empty done is stored as it is, so check it before calling.
  reports.push_back({boardId, score, std::move(done)});
}

}  // namespace dungeon::fake
