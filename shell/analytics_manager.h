#pragma once
// Usage analytics: the game's reporting vocabulary (event and parameter names, sent exactly
// as written) over an analytics sink. Parameters keep their order and their type.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace dungeon {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParam&) const = default;
};

// The service's readiness; unavailableOther until the dependency check answers.
enum class DependencyStatus {
  available,
  unavailableDisabled,
  unavailableInvalid,
  unavailableMissing,
  unavailablePermission,
  unavailableUpdateRequired,
  unavailableUpdating,
  unavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// An analytics service. Only CheckAndFixDependencies answers, later and from any thread.
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetMinimumSessionDuration(int seconds) = 0;
  virtual void SetSessionTimeout(int seconds) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
};

class AnalyticsManager {
 public:
  // The service's standard names.
  static constexpr const char* kSignUpMethodProperty = "sign_up_method";
  static constexpr const char* kLoginEvent = "login";
  // The stored preference holding this install's random user id.
  static constexpr const char* kInstallIdKey = "analyticsInstallId";

  // Once before the first frame: asks the sink to check its dependencies; the answer is
  // handled on the main thread on a later frame. No sink: every event goes nowhere.
  static void Start(IAnalyticsSink* sink);

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params);
  static void LogUseHero(int heroId);
  // The run's difficulty level (sent + 1), the room's depth and the run's hero.
  static void LogEnterRoom(int difficultyLevel, int depth, int heroId);
  static void LogHeroLv(int heroId, int level);
  // Whole seconds, the fraction dropped.
  static void LogUserGuidFinish(double seconds);
  static void LogUseHeroByAdsReq(int heroId);
  static void LogUseHeroByAdsSucc(int heroId);

  static DependencyStatus GetDependencyStatus() { return dependencyStatus; }
  static bool IsInitialized() { return initialized; }
  // This install's user id: made at random on first use and kept in the preferences.
  static std::string InstallId();

  // Forgets the sink and the set-up.
  static void Shutdown();
  static void ResetForTests() { Shutdown(); }

 private:
  static void OnDependencyAnswer(DependencyStatus status);
  static void SetUp();

  static inline IAnalyticsSink* sink = nullptr;
  static inline DependencyStatus dependencyStatus = DependencyStatus::unavailableOther;
  static inline bool initialized = false;
};

}  // namespace dungeon
