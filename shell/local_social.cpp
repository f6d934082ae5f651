/*
 * Keeps leaderboards as one JSON file per board and appends shared texts to a file. ReportScore
 * needs a finished sign-in; it reads the whole board through ReadBoard, changes the list in memory
 * and writes the whole file back. The board stays sorted from the highest score down, and a report
 * leaves at most one row replaced for this player.
 */
#include "shell/local_social.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "data/stored_range.h"
#include "engine/core/resources.h"
#include "shell/main_queue.h"

namespace dungeon {
namespace fs = std::filesystem;

namespace {

std::string ComputerUserName() {
  for (const char* key : {"USER", "LOGNAME", "USERNAME"})
    if (const char* name = std::getenv(key); name && *name) return name;
  return "Player";
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A whole number of the file within [low, high]; a fraction, a text or a number outside is refused
// (a float cast to an integer type outside its range has no defined answer).
std::int64_t WholeNumber(const nlohmann::json& v, const std::string& name, std::int64_t low, std::int64_t high) {
  // The parser stores non-negative integers as unsigned, so 9223372036854775808 would turn
  // negative when read as int64; it is refused before the conversion. 12.0 is a float to the
  // parser and is refused too.
  bool whole = v.is_number_integer() &&
               (!v.is_number_unsigned() || v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
  std::int64_t n = whole ? v.get<std::int64_t>() : 0;
  if (!whole || n < low || n > high) throw std::runtime_error(name + " out of range: " + v.dump().substr(0, 40));
  return n;
}

}  // namespace

// Board ids become file names, so separators are refused and the leading-dot test rules out "..":
// "depth_1" passes, "a/b" does not. The unsigned char parameter matters, as isalnum is undefined
// for negative values.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

LocalGamesService::LocalGamesService(fs::path f, LocalGamesSettings s, std::string name)
    : folder(std::move(f)), settings(s), playerName(name.empty() ? ComputerUserName() : std::move(name)) {}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
  std::weak_ptr<bool> guard = alive;
  // signedIn changes only when the queue runs this, so a ReportScore made right after Authenticate
  // still goes by the earlier value. If the service is gone by then, done is not called.
  MainQueue::Post([this, guard, done = std::move(done)] {
    if (guard.expired()) return;
    signedIn = !settings.forceSignedOut;
    if (done) done(signedIn);
  });
}

void LocalGamesService::ShowLeaderboardUI() {
  if (showLeaderboards)
    showLeaderboards();
  else
    eng::LogInfo("Leaderboards are kept in " + folder.string());
}

std::vector<LeaderboardEntry> LocalGamesService::ReadBoard(const std::string& boardId) const {
  std::vector<LeaderboardEntry> entries;
  if (!IsPlainFileName(boardId)) return entries;
  fs::path file = FileOf(boardId);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return entries;
  auto text = eng::ReadWholeFile(file);
  // With exceptions off, bad syntax gives a discarded value; the throw below sends it to the same
  // handler as bad fields.
  auto doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  try {
    if (doc.is_discarded()) throw std::runtime_error("not JSON");
    // A score is a depth reached, so it is what a stored depth may be (and fits the ranking's int).
    for (const auto& e : doc.at("entries"))
      entries.push_back({e.at("player").get<std::string>(), WholeNumber(e.at("score"), "score", 0, kMaxDepth),
                         e.contains("time") ? WholeNumber(e.at("time"), "time", 0, INT64_MAX) : 0});
  } catch (const std::exception& e) {
    eng::LogError("Leaderboard file unreadable, kept aside: " + file.string() + " (" + e.what() + ")");
    // Moved away because the next ReportScore starts from the empty list returned here and would
    // overwrite the file. One bad entry sets the whole board aside.
    fs::rename(file, file.string() + ".corrupt", ec);
    return {};
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  return entries;
}

void LocalGamesService::ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) {
  // Answers within the call, unlike Authenticate, so holding done by reference is enough.
  auto answer = [&done](bool ok) {
    if (done) done(ok);
  };
  if (!signedIn) return answer(false);
  if (!IsPlainFileName(boardId)) {
    eng::LogError("Leaderboard id is not a plain file name: " + boardId);
    return answer(false);
  }
  auto entries = ReadBoard(boardId);
  auto mine = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.player == playerName; });
  if (mine != entries.end() && mine->score >= score) return answer(true);  // the board keeps the best
  if (mine != entries.end()) entries.erase(mine);
  // The new row goes before the first lower score, hence after equal ones: 7 put into 9, 7, 4
  // gives 9, 7, 7, 4, and whoever reached 7 first stays ahead.
  auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.score < score; });
  entries.insert(at, LeaderboardEntry{playerName, score, NowSeconds()});
  // A limit of zero or less counts as 1; a negative one cast to size_t would be huge and cut
  // nothing.
  if (entries.size() > static_cast<std::size_t>(std::max(settings.maxEntries, 1)))
    entries.resize(static_cast<std::size_t>(std::max(settings.maxEntries, 1)));

  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& e : entries) list.push_back({{"player", e.player}, {"score", e.score}, {"time", e.time}});
  nlohmann::ordered_json doc{{"board", boardId}, {"entries", std::move(list)}};
  // A player name from the environment may not be valid UTF-8, and dump would throw on it without
  // replace.
  bool ok = eng::WriteFileAtomically(FileOf(boardId), doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!ok) eng::LogError("Leaderboard could not be written: " + FileOf(boardId).string());
  answer(ok);
}

void LocalShareTarget::Share(const std::string& text) {
  eng::LogInfo("Shared: " + text);
  std::error_code ec;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << text << '\n';
  out.flush();
  if (!out) eng::LogError("Share could not be written: " + file.string());
  // Called even when the file could not be written, so the player still gets the share.
  if (sheet) sheet(text);
}

}  // namespace dungeon
