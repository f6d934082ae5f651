#pragma once
// The game as the program starts it: the stored preferences and data folder, the seed, the
// engine, the scene components, the outside services (wired to the run, the pages and the
// shell), and the first scene. main.cpp makes one; tests make one the same way.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace dungeon {

class Services;
class IAdvertPresenter;

struct GameSessionOptions {
  std::filesystem::path dataDir;  // where progress, analytics, leaderboards and shares are kept
  bool headless = false;
  bool audio = true;
  bool debugOverlay = false;
  int width = 0, height = 0;  // the window or the headless frame; 0: the default
  std::optional<int> seed;    // with a seed every run of the session is drawn from it
  bool seededByTest = false;  // the test has seeded the generators itself: neither is touched
  std::optional<std::filesystem::path> pictureCache;  // where rasterised pictures go; unset: the user's cache
  // The scenes in build order; the first one is loaded.
  std::vector<std::string> scenes = {"Scenes/Logo.scene", "Scenes/Game.scene"};
};

class GameSession {
 public:
  explicit GameSession(const GameSessionOptions& options);
  // Flushes the preferences and lets the effects and services go.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // False (with the reason) when the engine could not be made or no font opens. A scene that does
  // not build shows the start failure page instead (StartFailed).
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  eng::Engine& Engine() { return *engine_; }
  dungeon::Services& Services() { return *services_; }
  // The game scene's start-up stopped: its error page shows, and the program ends with a failure.
  static bool StartFailed();

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<IAdvertPresenter> presenter_;
  std::unique_ptr<dungeon::Services> services_;
  std::string error_;
};

// Hands the services to the run (room reports), the pages (the leaderboard screen) and the
// shell; the session calls it once, and undoes it with null.
void ConnectServices(dungeon::Services* services);

}  // namespace dungeon
