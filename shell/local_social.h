#pragma once
// The games service and the share target of this machine, for play without accounts or
// network. Sign-in succeeds on the next frame as the computer's user (or "Player"). Each
// leaderboard is a JSON file <folder>/<board id>.json holding the best score of each player,
// the top entries only, replaced atomically; a report succeeds only once its file is written.
// Shares go to <folder>/shares.txt and the info log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/social_mgr.h"

namespace dungeon {

struct LeaderboardEntry {
  std::string player;
  std::int64_t score = 0;
  std::int64_t time = 0;  // seconds since 1970 (UTC) when the score was reached
  bool operator==(const LeaderboardEntry&) const = default;
};

struct LocalGamesSettings {
  bool forceSignedOut = false;  // every sign-in fails (the leaderboard button's retry path)
  int maxEntries = 100;
};

class LocalGamesService : public IGamesService {
 public:
  // An empty player name takes the computer's user name, or "Player".
  LocalGamesService(std::filesystem::path folder, LocalGamesSettings settings = {}, std::string playerName = "");

  void Activate() override { activated = true; }
  // Signed in on the next frame unless signing in is switched off.
  void Authenticate(std::function<void(bool)> done) override;
  bool IsSignedIn() const override { return signedIn; }
  // Calls showLeaderboards, or logs where the boards are when no screen is set.
  void ShowLeaderboardUI() override;
  // Fails while signed out, for a board id that is not a plain file name, or when the file
  // cannot be written.
  void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override;

  // Best first. A board whose file cannot be read is logged, kept aside as "<file>.corrupt"
  // and starts again empty.
  std::vector<LeaderboardEntry> ReadBoard(const std::string& boardId) const;
  const std::string& PlayerName() const { return playerName; }
  bool IsActivated() const { return activated; }

  // The interface's leaderboard screen (it may read the boards with ReadBoard).
  std::function<void()> showLeaderboards;

 private:
  std::filesystem::path FileOf(const std::string& boardId) const { return folder / (boardId + ".json"); }

  std::filesystem::path folder;
  LocalGamesSettings settings;
  std::string playerName;
  bool activated = false;
  bool signedIn = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class LocalShareTarget : public IShareTarget {
 public:
  explicit LocalShareTarget(std::filesystem::path file) : file(std::move(file)) {}
  // Appends the text and a line break to the file, writes it to the info log, then hands it to
  // sheet (the interface's share sheet, when it set one).
  void Share(const std::string& text) override;

  std::function<void(const std::string& text)> sheet;

 private:
  std::filesystem::path file;
};

// Letters, digits, '_', '-' and '.', not starting with '.': a board id that stays a file name.
bool IsPlainFileName(const std::string& name);

}  // namespace dungeon
