#pragma once
// Scripted outside services: an adverts backend, an analytics sink, a games service and a
// share target. Each records what it was asked; the test decides when and how they answer.
#include <functional>
#include <string>
#include <vector>

#include "shell/ads_manager.h"
#include "shell/analytics_manager.h"
#include "shell/social_mgr.h"

namespace dungeon::fake {

// Records "Initialize <app id>", "Load <unit id>" and "Show". The test answers through the
// events it was given (FinishLoad, FailLoad, Watch, Skip) at any moment, or from onShow
// inside Show as a careless SDK would.
class AdsBackend : public IAdsBackend {
 public:
  void Initialize(const std::string& appId, IAdsEvents* e) override;
  void Load(const std::string& unitId) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;

  void FinishLoad();
  void FailLoad();
  // Rewarded ("coin", 2) then closed.
  void Watch();
  // Closed without a reward.
  void Skip();

  std::vector<std::string> calls;
  IAdsEvents* events = nullptr;
  bool loaded = false;
  std::function<void()> onShow;
};

// Records every call; the dependency check's answers are kept for the test to call.
class AnalyticsSink : public IAnalyticsSink {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParam> params;
    bool operator==(const Event&) const = default;
  };
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
  void SetCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override;
  void SetMinimumSessionDuration(int seconds) override;
  void SetSessionTimeout(int seconds) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;

  std::vector<std::string> calls;  // settings and event names, in order
  std::vector<Event> events;
  std::function<void(DependencyStatus)> answer;
  std::string userId;
};

// Signed in when told; score reports wait in `reports` for the test to answer.
class GamesService : public IGamesService {
 public:
  struct Report {
    std::string board;
    std::int64_t score;
    std::function<void(bool)> done;
  };
  void Activate() override { calls.push_back("Activate"); }
  void Authenticate(std::function<void(bool)> done) override;
  bool IsSignedIn() const override { return signedIn; }
  void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }
  void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override;

  std::vector<std::string> calls;
  std::vector<Report> reports;
  bool signedIn = false;
};

class ShareTarget : public IShareTarget {
 public:
  void Share(const std::string& text) override { shared.push_back(text); }
  std::vector<std::string> shared;
};

}  // namespace dungeon::fake
