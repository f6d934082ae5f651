#pragma once
// Sits on the root of the game scene and runs the shell there: it makes App, hands it the
// platform, the sound output, the run core and the scene's pages and common panel (by the
// root's bindings, named as App's fields), lets the interface add what it owns, starts App
// before the first frame, and runs one shell frame per engine frame (App's loop, the timer
// pass, the scheduled objects).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "shell/sdl/engine_audio.h"
#include "shell/sdl/engine_platform.h"

namespace dungeon {

class App;
class IRunHost;

class GameHost : public eng::ComponentOf<GameHost> {
 public:
  GameHost();
  // A copy (of a scene template) makes its own App when it starts.
  GameHost(const GameHost& o);
  ~GameHost() override;

  void Start() override;
  void Update(float dt) override;
  App* GetApp() const { return app_.get(); }
  bool Started() const { return started_; }
  // The last game scene's start-up stopped (its error lines are on the start failure page).
  static bool StartFailed() { return startFailed; }
  // Stops the start: the start failure page lists the lines, and StartFailed answers true.
  static void FailStart(const std::vector<std::string>& errors);
  static void ResetForTests() { startFailed = false; }

  // The sound output of the process (the shell's sound manager keeps its sources).
  static EngineAudio& Audio();
  // Called with the new App and the scene's root before App starts (the interface connects its
  // services here).
  using Configurer = std::function<void(App&, eng::Node& root)>;
  static void AddConfigurer(Configurer fn) { Configurers().push_back(std::move(fn)); }

 private:
  static std::vector<Configurer>& Configurers();
  std::unique_ptr<App> app_;
  std::unique_ptr<IRunHost> runHost_;
  EnginePlatform platform_;
  bool started_ = false;
  static inline bool startFailed = false;
};

}  // namespace dungeon
