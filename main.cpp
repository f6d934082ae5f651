// The game: the logo scene, then the game scene where the shell starts.
//   dungeon [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR] [--seed N] [--debug-overlay]
//           [--size WxH] [--script FILE] [--editor map|talent]
// --script plays a script of pointer events (see ui/run/script_player.h) and prints a line per step;
// with --seed every run of the session is drawn from that seed. --editor opens a designer's screen
// instead of the game: the map layout editor or the talent line editor.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "run/run_manager.h"
#include "shell/data_dir.h"
#include "shell/house_ads.h"
#include "shell/sdl/advert_card.h"
#include "shell/sdl/debug_overlays.h"
#include "shell/services.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/script_player.h"
#include "ui/ui.h"

namespace {

struct Options {
  bool headless = false;
  long long frames = 0;
  std::string screenshot;
  std::string dataDir;
  std::string script;
  std::string editorScene;  // a designer's screen instead of the game
  std::optional<int> seed;
  bool debugOverlay = false;
  int width = 0, height = 0;  // the window or the headless frame; 0: the default
};

const char* kUsage =
    "usage: dungeon [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR] [--seed N] [--debug-overlay]\n"
    "               [--size WxH] [--script FILE] [--editor map|talent]\n";

// Answers nothing (after printing why) when the arguments are wrong.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](long long& out) {
      const char* v = value();
      char* end = nullptr;
      out = v ? std::strtoll(v, &end, 10) : 0;
      return v && *v && end && *end == '\0';
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug-overlay") {
      o.debugOverlay = true;
    } else if (a == "--frames" && number(n) && n >= 0) {
      o.frames = n;
    } else if (a == "--seed" && number(n)) {
      o.seed = static_cast<int>(n);
    } else if (a == "--size") {
      const char* v = value();
      int w = 0, h = 0;
      char tail = 0;
      if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "dungeon: --size wants WIDTHxHEIGHT\n%s", kUsage);
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot" || a == "--data-dir" || a == "--script") {
      const char* v = value();
      if (!v) break;
      (a == "--screenshot" ? o.screenshot : a == "--data-dir" ? o.dataDir : o.script) = v;
    } else if (a == "--editor") {
      const char* v = value();
      std::string which = v ? v : "";
      if (which != "map" && which != "talent") {
        std::fprintf(stderr, "dungeon: --editor wants map or talent\n%s", kUsage);
        return std::nullopt;
      }
      o.editorScene = which == "map" ? "Scenes/Editor/MapEditor.scene" : "Scenes/Editor/TalentEditor.scene";
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "dungeon: bad argument %s\n%s", a.c_str(), kUsage);
      return std::nullopt;
    }
  }
  return o;
}

std::filesystem::path DataDir(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  if (char* p = SDL_GetPrefPath("Dungeon", "Dungeon")) {
    std::filesystem::path dir = p;
    SDL_free(p);
    return dir;
  }
  return std::filesystem::current_path();
}

}  // namespace

int main(int argc, char** argv) {
  auto options = Parse(argc, argv);
  if (!options) return 2;

  std::error_code ec;
  std::filesystem::path dataDir = DataDir(*options);
  std::filesystem::create_directories(dataDir, ec);
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(eng::DefaultPrefsFile(dataDir)));
  dungeon::SetDataDir(dataDir);
  eng::GameRandom().Seed(options->seed.value_or(eng::NewSeedFromMachine()));
  // A given seed decides the seeds of the runs too, so that a session can be replayed.
  if (options->seed)
    dungeon::RunManager::SetSeedSourceForTests([] { return static_cast<std::int32_t>(eng::GameRandom().NextU32()); });

  eng::EngineOptions eo;
  eo.headless = options->headless;
  eo.gui = options->debugOverlay;
  eo.width = options->width;
  eo.height = options->height;
  eng::Engine engine(eo);
  if (!engine.Ok()) {
    std::fprintf(stderr, "dungeon: %s\n", engine.Error().c_str());
    return 1;
  }
  dungeon::RegisterUiComponents();
  // The outside services (adverts, analytics, games service, sharing), chosen by "services.json" in the
  // data folder; made before the game scene starts App. Without a screen a house advert is watched at once.
  dungeon::AdvertCardPresenter advertCard;
  dungeon::NullAdvertPresenter noScreen;
  dungeon::IAdvertPresenter* presenter = options->headless ? static_cast<dungeon::IAdvertPresenter*>(&noScreen) : &advertCard;
  dungeon::Services services(dungeon::ServicesSettings::Load(dataDir / "services.json"), presenter);
  services.Start();
  if (options->editorScene.empty()) engine.SetBuildScenes({"Scenes/Logo.scene", "Scenes/Game.scene"});
  else engine.SetBuildScenes({options->editorScene});
  if (!engine.LoadSceneNow(0)) return 1;
  if (options->debugOverlay) {
    auto overlays = eng::Node::Create("DebugOverlays");
    overlays->AddComponent<dungeon::DebugLog>();
    overlays->AddComponent<dungeon::FPS>();
    overlays->SetDontDestroyOnLoad(true);
    eng::CurrentScene().Add(overlays);
  }

  int status = 0;
  if (!options->script.empty()) {
    dungeon::ScriptPlayer player;
    std::string error;
    if (!player.LoadFile(options->script, error)) {
      std::fprintf(stderr, "dungeon: %s\n", error.c_str());
      return 2;
    }
    status = player.Play(engine, stdout);
  } else {
    engine.Run(options->frames);
  }
  if (!options->screenshot.empty() && !engine.SaveScreenshot(options->screenshot)) status = 1;
  eng::Prefs().Flush();
  dungeon::EffectHost::Instance().Shutdown();
  return status;
}
