#pragma once
// Sits on the root of the game scene and runs the shell there: it makes App, hands it the
// platform, the sound output and the scene's pages (by the root's bindings, named as App's
// fields), starts it before the first frame, and runs one shell frame per engine frame
// (App's loop, the timer pass, the scheduled objects).
#include <memory>

#include "engine/node.h"
#include "shell/sdl/engine_audio.h"
#include "shell/sdl/engine_platform.h"

namespace dungeon {

class App;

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

  // The sound output of the process (the shell's sound manager keeps its sources).
  static EngineAudio& Audio();

 private:
  std::unique_ptr<App> app_;
  EnginePlatform platform_;
  bool started_ = false;
};

}  // namespace dungeon
