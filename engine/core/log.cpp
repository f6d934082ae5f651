/*
 * Sends each line to stderr and then to the registered sinks, all held in one process-wide state.
 * LogCapture is built on the same list: it registers itself as a sink and stores what arrives
 * until it is destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct SinkEntry {
  int handle;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextHandle = 1;
  bool toStderr = true;
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (s.toStderr) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  // A sink may add or remove sinks; walk a copy.
  auto sinks = s.sinks;
  // A sink removed by another one during this walk still receives the current line.
  for (auto& e : sinks) e.sink(level, message);
}

void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
void LogError(std::string_view message) { Log(LogLevel::Error, message); }

int AddLogSink(LogSink sink) {
  LogState& s = State();
  // Handles count up and are not given out again, so removing an old one cannot hit a newer sink.
  int h = s.nextHandle++;
  s.sinks.push_back({h, std::move(sink)});
  return h;
}

void RemoveLogSink(int handle) {
  auto& v = State().sinks;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const SinkEntry& e) { return e.handle == handle; }), v.end());
}

void SetStderrLogging(bool enabled) { State().toStderr = enabled; }

LogCapture::LogCapture(bool echoToStderr) : previousStderr_(State().toStderr) {
  State().toStderr = echoToStderr;
  // The sink holds this object's address, so the destructor has to remove it. The text is copied
  // because the view may not outlive the call.
  handle_ = AddLogSink([this](LogLevel l, std::string_view t) { entries_.push_back({l, std::string(t)}); });
}

LogCapture::~LogCapture() {
  RemoveLogSink(handle_);
  // Nested captures must end in reverse order for the first setting to come back.
  State().toStderr = previousStderr_;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == LogLevel::Error) out.push_back(e.text);
  return out;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace eng
