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
#include <optional>
#include <string>

#include "engine/engine.h"
#include "ui/game_session.h"
#include "ui/run/script_player.h"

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

  dungeon::GameSessionOptions so;
  so.dataDir = DataDir(*options);
  so.headless = options->headless;
  so.debugOverlay = options->debugOverlay;
  so.width = options->width;
  so.height = options->height;
  so.seed = options->seed;
  if (!options->editorScene.empty()) so.scenes = {options->editorScene};
  dungeon::GameSession session(so);
  if (!session.Ok()) {
    std::fprintf(stderr, "dungeon: %s\n", session.Error().c_str());
    return 1;
  }
  eng::Engine& engine = session.Engine();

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
  if (dungeon::GameSession::StartFailed()) {
    std::fprintf(stderr, "dungeon: the game could not start (see the errors above)\n");
    status = 1;
  }
  return status;
}
