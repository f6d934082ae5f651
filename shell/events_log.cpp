/*
 * Turns analytics calls into JSON lines. Settings and events pass through Write, which drops them
 * while collection is off, follows the session by the injected clock and hands the finished line
 * to Append. Append checks the running byte total against the cap and has MakeRoom delete old days
 * when needed. No timer ends a session: EndSession runs when a later record finds the timeout
 * passed, or when the log is destroyed.
 */
#include "shell/events_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace dungeon {
namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {

std::tm UtcOf(system_clock::time_point t) {
  std::time_t seconds = system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return utc;
}

long long MillisOf(system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string TimeText(system_clock::time_point t) {
  std::tm utc = UtcOf(t);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(MillisOf(t) % 1000));
  return text;
}

// Files with other names are neither counted against the cap nor deleted by MakeRoom.
bool IsDayFile(const fs::path& p) {
  std::string name = p.filename().string();
  return name.starts_with("events-") && name.ends_with(".jsonl");
}

std::vector<fs::path> DayFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsDayFile(it->path())) files.push_back(it->path());
  std::sort(files.begin(), files.end());  // by name: oldest day first
  return files;
}

}  // namespace

LocalEventsLog::LocalEventsLog(fs::path f, std::uintmax_t cap, Clock clock)
    : folder(std::move(f)), maxBytes(cap), now(clock ? std::move(clock) : Clock(&system_clock::now)) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) eng::LogError("Analytics log folder cannot be made: " + folder.string() + " (" + ec.message() + ")");
  // Files left by earlier runs count too, so the cap holds for the folder and not for one run.
  for (const auto& file : DayFiles(folder)) {
    auto size = fs::file_size(file, ec);
    if (!ec) totalBytes += size;
  }
}

LocalEventsLog::~LocalEventsLog() { EndSession(); }

fs::path LocalEventsLog::FileFor(system_clock::time_point when) const {
  std::tm utc = UtcOf(when);
  char name[80];
  std::snprintf(name, sizeof name, "events-%04d%02d%02d.jsonl", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  return folder / name;
}

void LocalEventsLog::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
  if (answer) answer(DependencyStatus::available);
}

void LocalEventsLog::SetCollectionEnabled(bool enabled) {
  collecting = true;  // the switch itself is always recorded
  Write("collection", Json{{"enabled", enabled}});
  collecting = enabled;
}

void LocalEventsLog::SetUserProperty(const std::string& name, const std::string& value) {
  Write("user_property", Json{{"name", name}, {"value", value}});
}

void LocalEventsLog::SetUserId(const std::string& id) { Write("user_id", Json{{"id", id}}); }

void LocalEventsLog::SetMinimumSessionDuration(int seconds) {
  minimumSession = std::chrono::seconds(seconds);
  Write("session_settings", Json{{"minimumSeconds", seconds}});
}

void LocalEventsLog::SetSessionTimeout(int seconds) {
  // Stored before Write, whose session check for this very record already uses the new timeout.
  sessionTimeout = std::chrono::seconds(seconds);
  Write("session_settings", Json{{"timeoutSeconds", seconds}});
}

void LocalEventsLog::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  // A list of triples instead of an object keeps the callers' order and repeated names; the type
  // word tells a whole-number double from an int.
  Json list = Json::array();
  for (const auto& p : params) {
    if (auto* i = std::get_if<std::int64_t>(&p.value))
      list.push_back(Json::array({p.name, "int", *i}));
    else if (auto* d = std::get_if<double>(&p.value))
      list.push_back(Json::array({p.name, "double", *d}));
    else
      list.push_back(Json::array({p.name, "text", std::get<std::string>(p.value)}));
  }
  Write("event", Json{{"name", name}, {"params", std::move(list)}});
}

void LocalEventsLog::Write(const char* kind, Json fields) {
  if (!collecting) return;
  auto t = now();
  // With the default 30 minutes, records at 12:00:00 and 12:00:07 share a session. One at 12:40:00
  // comes 2393 s later, more than 1800, so the old session is closed with 7 seconds (short, being
  // under 10) and a new one starts. A gap of exactly 1800 s still continues the session.
  if (inSession && t - lastRecord > sessionTimeout) EndSession();
  if (!inSession) {
    inSession = true;
    sessionStart = t;
  }
  lastRecord = t;
  Json line{{"time", TimeText(t)}, {"session", MillisOf(sessionStart)}, {"kind", kind}};
  line.update(fields);
  // Callers' texts may hold invalid UTF-8, on which dump throws by default; replace writes U+FFFD
  // in its place and keeps the record.
  Append(FileFor(t), line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

void LocalEventsLog::EndSession() {
  if (!inSession) return;
  inSession = false;
  if (!collecting) return;
  auto length = std::chrono::duration_cast<std::chrono::seconds>(lastRecord - sessionStart);
  // Time and file come from the last record, not from now: the idle gap is left out of the length,
  // and an end noticed after midnight still goes to the day of the last record.
  Json line{{"time", TimeText(lastRecord)},
            {"session", MillisOf(sessionStart)},
            {"kind", "session_end"},
            {"seconds", length.count()},
            {"short", length < minimumSession}};
  Append(FileFor(lastRecord), line.dump() + "\n");
}

bool LocalEventsLog::Append(const fs::path& file, const std::string& line) {
  if (totalBytes + line.size() > maxBytes) MakeRoom(file, line.size());
  // Tested again because MakeRoom may free too little; a line that fills the cap exactly still
  // fits.
  if (totalBytes + line.size() > maxBytes) {
    if (!warnedFull) eng::LogWarning("Analytics log is full, events dropped: " + folder.string());
    warnedFull = true;
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line;
  out.flush();
  if (!out) {
    if (!warnedWrite) eng::LogError("Analytics log cannot be written: " + file.string());
    warnedWrite = true;
    return false;
  }
  totalBytes += line.size();
  return true;
}

void LocalEventsLog::MakeRoom(const fs::path& keep, std::uintmax_t incoming) {
  for (const auto& old : DayFiles(folder)) {
    if (totalBytes + incoming <= maxBytes) return;
    if (old == keep) continue;
    std::error_code ec;
    auto size = fs::file_size(old, ec);
    // The size is read before the file is gone. The min keeps the unsigned total from wrapping
    // below zero when a file is larger than what was counted for it.
    if (!ec && fs::remove(old, ec)) totalBytes -= std::min(size, totalBytes);
  }
}

}  // namespace dungeon
