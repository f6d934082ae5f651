#pragma once
// What the run core reports to the outside services as a room begins. RunServices sends the
// reports to analytics and the games service; tests fake it.
namespace dungeon {

class IRunServices {
 public:
  virtual ~IRunServices() = default;
  // The "EnterRoom" event: the run's difficulty level, the room's depth, the run's hero.
  virtual void LogEnterRoom(int difficultyLevel, int depth, int heroId) = 0;
  // Endless mode: the depth reached as the level's leaderboard score (when deeper than the
  // stored best; the best is stored once the games service kept it).
  virtual void ReportScore(int difficultyLevel, int depth) = 0;
};

// Through AnalyticsManager and SocialMgr::Instance() (nothing before SocialMgr started).
class RunServices : public IRunServices {
 public:
  void LogEnterRoom(int difficultyLevel, int depth, int heroId) override;
  void ReportScore(int difficultyLevel, int depth) override;
};

}  // namespace dungeon
