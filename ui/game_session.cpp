#include "ui/game_session.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/node.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/data_dir.h"
#include "shell/house_ads.h"
#include "shell/language_manager.h"
#include "shell/sdl/advert_card.h"
#include "shell/sdl/clipboard_share.h"
#include "shell/sdl/debug_overlays.h"
#include "shell/sdl/engine_platform.h"
#include "shell/sdl/game_host.h"
#include "shell/services.h"
#include "ui/menus/page_rank.h"
#include "ui/run/effects/effect_host.h"
#include "ui/ui.h"

namespace dungeon {

void ConnectServices(dungeon::Services* services) {
  RunView::SetServices(services ? &services->Run() : nullptr);
  if (LocalShareTarget* share = services ? services->LocalShare() : nullptr)
    share->sheet = [](const std::string& text) { ClipboardShare::Share(text); };
  // The local games service's leaderboard screen is the ranking page, which lists its boards.
  LocalGamesService* games = services ? services->LocalGames() : nullptr;
  PageRank::source = nullptr;
  if (!games) return;
  SocialMgr* social = &services->Social();
  PageRank::source = [games, social] { return PageRank::LocalBoards(*games, social->Settings().leadboardIDs); };
  games->showLeaderboards = [] {
    if (App* app = App::Instance(); app && app->pageRank) app->pageRank->Open();
  };
}

namespace {

GameSession* liveSession = nullptr;

// A library may end the process from under the game: Xlib's default handlers call exit() when the
// window is destroyed by another program or the display goes away, often in the middle of a frame's
// drawing. The statics' destructors would then free pictures inside the half-done drawing call and
// crash. So the progress is stored and the process ends at once with the status it was given.
void EndBeneathTheGame(int status, void*) {
  if (!liveSession) return;
  eng::Prefs().Flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

void GuardProcessExit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
#if defined(__GLIBC__)
  on_exit(EndBeneathTheGame, nullptr);
#else
  std::atexit([] { EndBeneathTheGame(1, nullptr); });
#endif
}

// SDL answers SIGTERM and SIGINT with a quit event: the frame loop ends and the game quits as from
// its window (the progress flushed when the session goes). A hang-up (the terminal closed, the
// desktop session ended) would end the process at once, so it is passed on as a SIGTERM (raise is
// safe in a handler). A hang-up that was ignored (nohup) stays ignored.
#if defined(SIGHUP)
struct sigaction hangUpBefore;
bool hangUpTaken = false;
void HangUpAsTerminate(int) { std::raise(SIGTERM); }
#endif

void TakeHangUp() {
#if defined(SIGHUP)
  struct sigaction term {}, hangUp {};
  if (sigaction(SIGTERM, nullptr, &term) != 0 || sigaction(SIGHUP, nullptr, &hangUp) != 0) return;
  auto byDefault = [](const struct sigaction& a) { return !(a.sa_flags & SA_SIGINFO) && a.sa_handler == SIG_DFL; };
  bool termHandled = (term.sa_flags & SA_SIGINFO) || (term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN);
  if (!termHandled || !byDefault(hangUp)) return;
  struct sigaction ours {};
  ours.sa_handler = HangUpAsTerminate;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = SA_RESTART;
  hangUpTaken = sigaction(SIGHUP, &ours, &hangUpBefore) == 0;
#endif
}

void GiveBackHangUp() {
#if defined(SIGHUP)
  if (hangUpTaken) sigaction(SIGHUP, &hangUpBefore, nullptr);
  hangUpTaken = false;
#endif
}

// Pictures are large blocks, made and freed as pages open and close. glibc raises its threshold for
// mapping a block of its own each time such a block is freed, after which the next pictures come from
// the common heap and stay in the process's memory when freed (a heap seldom shrinks). A fixed
// threshold keeps every picture in a mapping of its own that goes back to the system with it.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

GameSession::GameSession(const GameSessionOptions& o) {
  KeepLargeBlocksMapped();
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  eng::SetPrefs(std::make_unique<eng::FilePrefs>(eng::DefaultPrefsFile(o.dataDir)));
  SetDataDir(o.dataDir);
  if (!o.seededByTest) eng::GameRandom().Seed(o.seed.value_or(eng::NewSeedFromMachine()));
  // A given seed decides the seeds of the runs too, so that a session can be replayed.
  if (o.seed && !o.seededByTest)
    RunManager::SetSeedSourceForTests([] { return static_cast<std::int32_t>(eng::GameRandom().NextU32()); });

  eng::EngineOptions eo;
  eo.headless = o.headless;
  eo.audio = o.audio;
  eo.gui = o.debugOverlay;
  eo.width = o.width;
  eo.height = o.height;
  eo.pictureCache = o.pictureCache;
  engine_ = std::make_unique<eng::Engine>(eo);
  if (!engine_->Ok()) {
    error_ = engine_->Error();
    return;
  }
  TakeHangUp();
  RegisterUiComponents();
  // The outside services (adverts, analytics, games service, sharing), made before the game scene
  // starts App. Without a screen a house advert is watched at once.
  if (o.headless)
    presenter_ = std::make_unique<NullAdvertPresenter>();
  else
    presenter_ = std::make_unique<AdvertCardPresenter>();
  services_ = std::make_unique<dungeon::Services>(ServicesSettings::Load(o.dataDir / "services.json"), presenter_.get());
  services_->Start();
  ConnectServices(services_.get());

  // Without a font no text shows, not even the start failure page: the player is told in a
  // message box of the system's (headless: in the log) and the game does not start.
  if (eng::FallbackFonts().empty()) {
    std::string text = "Dungeon cannot show any text: none of its fonts opens.";
    for (const auto& line : eng::FontProblems()) text += "\n" + line;
    text += "\nRepair or reinstall the game, then start again.";
    if (o.headless || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dungeon", text.c_str(), engine_->Window()) != 0)
      eng::LogError(text);
    error_ = "no font opens";
    return;
  }
  // A scene that does not build (a missing, cut or too deeply nested scene or template) stops the
  // start as a table that does not load does: the start failure page lists what failed.
  engine_->SetSceneFailureHandler(
      [](const std::string&, const std::vector<std::string>& errors) { GameHost::FailStart(errors); });
  // The device's language holds from here: a scene that fails before the shell starts is told in it too.
  static EnginePlatform device;
  LanguageManager::UsePlatform(&device);
  engine_->SetBuildScenes(o.scenes);
  engine_->LoadSceneNow(0);
  if (o.debugOverlay) {
    auto overlays = eng::Node::Create("DebugOverlays");
    overlays->AddComponent<DebugLog>();
    overlays->AddComponent<FPS>();
    overlays->SetDontDestroyOnLoad(true);
    eng::CurrentScene().Add(overlays);
  }
  liveSession = this;
  GuardProcessExit();
}

bool GameSession::StartFailed() { return GameHost::StartFailed(); }

GameSession::~GameSession() {
  GiveBackHangUp();
  if (liveSession == this) liveSession = nullptr;
  eng::Prefs().Flush();
  EffectHost::Instance().Shutdown();
  ConnectServices(nullptr);
}

}  // namespace dungeon
