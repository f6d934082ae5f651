#pragma once
// The engine log: error, warning and info lines, with sinks that tests can capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Log(LogLevel level, std::string_view message);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Adds a sink that sees every line; returns a handle for RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int handle);
// The default sink writes to stderr; tests and the overlay may switch it off.
void SetStderrLogging(bool enabled);

// Captures every line logged while it lives (and keeps stderr quiet unless asked).
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool echoToStderr = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string> Errors() const;
  // True when some line of that level contains the text.
  bool Has(LogLevel level, std::string_view text) const;
  bool HasError(std::string_view text) const { return Has(LogLevel::Error, text); }
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  int handle_;
  bool previousStderr_;
};

}  // namespace eng
