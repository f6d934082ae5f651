#pragma once
// Sign-in, leaderboards and sharing: the game's adapter to a games service (one leaderboard per
// endless difficulty level) and to a share target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dungeon {

// A games service. Its answers may come from any thread, even inside the call: SocialMgr
// hands them to the main thread for a later frame.
class IGamesService {
 public:
  virtual ~IGamesService() = default;
  // The one-time client set-up: default configuration, debug logging off, made the active
  // social platform.
  virtual void Activate() = 0;
  // Asks the local player to sign in; done(signed in).
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  // The service's own leaderboard screen.
  virtual void ShowLeaderboardUI() = 0;
  // done(true) only once the service has kept the score.
  virtual void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool ok)> done) = 0;
};

// The device's share sheet.
class IShareTarget {
 public:
  virtual ~IShareTarget() = default;
  virtual void Share(const std::string& text) = 0;
};

struct SocialSettings {
  int preShareText = 0;          // localized text id of the share text's first part
  std::string defaultShareText;  // its second part
  int defaultShareTextId = 0;    // or, when not 0, the localized text id of the second part
  // One per endless difficulty level, index 0 to 4.
  std::vector<std::string> leadboardIDs = {"endless_0", "endless_1", "endless_2", "endless_3", "endless_4"};
};

class SocialMgr {
 public:
  static constexpr int kBoardCount = 5;

  // Either service may be null (nothing to sign in to, nothing to share with). Board ids that
  // are not exactly five non-empty texts are refused with a logged error: no score is reported.
  SocialMgr(SocialSettings settings, IGamesService* games, IShareTarget* share);
  ~SocialMgr();
  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

  // Set by Start; null before.
  static SocialMgr* Instance() { return instance; }

  // Once before the first frame: publishes this, prepares sharing, signs the player in.
  void Start();
  // Sets the service up once, then asks it to sign the player in (the answer is not used).
  void Authenticate();
  bool IsSignedIn() const { return games && games->IsSignedIn(); }
  // Whether there is a games service to show leaderboards, and somewhere to share to; the pages
  // show their buttons only then.
  bool HasGamesService() const { return games != nullptr; }
  bool CanShare() const { return share != nullptr; }
  // The leaderboard button: the service's leaderboards when signed in, otherwise a sign-in.
  void OpenLeadBoard();

  // The localized first part, " \n", the default text.
  std::string ShareText() const;
  // Shares ShareText once sharing is prepared.
  void Share();

  // Endless mode, as a room begins: when depth is above the stored best of the level, reports
  // it to the level's board; the profile stores the new best only once the service kept it.
  // A negative level has no board: logged, nothing reported.
  void ReportScore(int difficultyLevel, int depth);
  // The board of a level (level mod 5); empty when there is none.
  std::string BoardFor(int difficultyLevel) const;

  const SocialSettings& Settings() const { return settings; }

 private:
  SocialSettings settings;
  IGamesService* games;
  IShareTarget* share;
  IShareTarget* shareSheet = nullptr;
  bool activated = false;
  static inline SocialMgr* instance = nullptr;
};

}  // namespace dungeon
