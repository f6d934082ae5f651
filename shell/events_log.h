#pragma once
// The local analytics sink: every event and setting goes to an append-only JSON Lines file
// per day, <folder>/events-YYYYMMDD.jsonl (UTC dates). Nothing leaves the machine.
// A line: {"time":"2024-05-01T12:00:00.250Z","session":<start ms>,"kind":"event",
//          "name":"EnterRoom","params":[["difficultLevel","int",1],["depth","int",0],...]}
// Kinds: "event", "collection", "user_property", "user_id", "session_settings" and
// "session_end" (seconds and whether it was shorter than the minimum session).
// A session ends after the session timeout without events. The folder's files stay under a
// size cap: the oldest days go first; when today's file alone is full, events are dropped.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/analytics_manager.h"

namespace dungeon {

class LocalEventsLog : public IAnalyticsSink {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr std::uintmax_t kDefaultMaxBytes = 8u << 20;

  explicit LocalEventsLog(std::filesystem::path folder, std::uintmax_t maxBytes = kDefaultMaxBytes,
                          Clock clock = nullptr);
  // Ends the open session.
  ~LocalEventsLog() override;
  LocalEventsLog(const LocalEventsLog&) = delete;
  LocalEventsLog& operator=(const LocalEventsLog&) = delete;

  // Always available (the manager hands the answer on to a later frame).
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
  void SetCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override;
  void SetMinimumSessionDuration(int seconds) override;
  void SetSessionTimeout(int seconds) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;

  // The file that events of that moment go to.
  std::filesystem::path FileFor(std::chrono::system_clock::time_point when) const;

 private:
  using Json = nlohmann::ordered_json;
  // Starts a new session when the last record is older than the timeout, then writes.
  void Write(const char* kind, Json fields);
  void EndSession();
  bool Append(const std::filesystem::path& file, const std::string& line);
  // Deletes the oldest day files, never `keep`, until `incoming` more bytes fit.
  void MakeRoom(const std::filesystem::path& keep, std::uintmax_t incoming);

  std::filesystem::path folder;
  std::uintmax_t maxBytes;
  Clock now;
  std::uintmax_t totalBytes = 0;
  bool collecting = true;
  bool warnedFull = false, warnedWrite = false;  // each said once
  std::chrono::seconds minimumSession{10};
  std::chrono::seconds sessionTimeout{30 * 60};
  std::chrono::system_clock::time_point sessionStart{}, lastRecord{};
  bool inSession = false;
};

}  // namespace dungeon
