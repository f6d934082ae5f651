#include "shell/sdl/game_host.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/core/log.h"
#include "engine/prefab.h"
#include "run/run_core_host.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/frame.h"
#include "shell/sdl/page.h"
#include "shell/sdl/start_failure_page.h"
#include "shell/timer_util.h"

namespace dungeon {

GameHost::GameHost() = default;
GameHost::GameHost(const GameHost& o) : ComponentOf(o) {}

GameHost::~GameHost() {
  if (started_) TimerUtil::ClearTimeOut();
}

std::vector<GameHost::Configurer>& GameHost::Configurers() {
  static std::vector<Configurer> list;
  return list;
}

EngineAudio& GameHost::Audio() {
  static EngineAudio audio;
  return audio;
}

void GameHost::Start() {
  app_ = std::make_unique<App>();
  App& app = *app_;
  auto* bindings = GetNode().GetComponent<eng::Bindings>();
  auto node = [&](const char* name) { return bindings && bindings->Get(name) ? bindings->Get(name)->Ref() : eng::NodeRef(); };
  platform_.uiCanvas = node("uiCanvas");
  platform_.sceneCanvas = node("sceneCanvas");
  platform_.loading = node("loading");
  app.platform = &platform_;
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    app.FPS = p->GetInt("FPS", app.FPS);
    app.AdsToReviveCoinPrice = p->GetInt("AdsToReviveCoinPrice", app.AdsToReviveCoinPrice);
  }

  // A font that does not open, or a page the scene does not bind, stops the start before App
  // starts: the player would meet blank texts or a black screen.
  std::vector<std::string> errors = eng::FontProblems();
  auto missing = [&errors](std::string line) {
    eng::LogError(line);
    errors.push_back(std::move(line));
  };
  for (auto [name, field] : app.PageSlots()) {
    *field = bindings ? bindings->Get<Page>(name) : nullptr;
    // This game has no shop page among its menus.
    if (!*field && std::string_view(name) != "pageShop")
      missing("The game scene binds no page to \"" + std::string(name) + "\"");
  }
  app.commonPanel = bindings ? bindings->Get<ICommonPanel>("commonPanel") : nullptr;
  if (!app.commonPanel) missing("The game scene binds no common panel to \"commonPanel\"");
  runHost_ = std::make_unique<RunCoreHost>();
  app.runHost = runHost_.get();
  AudioManager::Init(&Audio());
  for (auto& configure : Configurers()) configure(app, GetNode());
  // The error lines logged while App starts are what the player is shown when it stops.
  if (errors.empty()) {
    int sink = eng::AddLogSink([&errors](eng::LogLevel level, std::string_view line) {
      if (level == eng::LogLevel::Error) errors.emplace_back(line);
    });
    started_ = app.Start();
    eng::RemoveLogSink(sink);
  }
  if (started_)
    startFailed = false;
  else
    FailStart(errors);
}

void GameHost::FailStart(const std::vector<std::string>& errors) {
  startFailed = true;
  StartFailurePage::Show(errors);
}

void GameHost::Update(float dt) {
  if (started_) RunShellFrame(*app_, dt);
}

}  // namespace dungeon
