#include "ui/game_session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/node.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/data_dir.h"
#include "shell/house_ads.h"
#include "shell/sdl/advert_card.h"
#include "shell/sdl/clipboard_share.h"
#include "shell/sdl/debug_overlays.h"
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

  engine_->SetBuildScenes(o.scenes);
  if (!engine_->LoadSceneNow(0)) {
    error_ = "the first scene could not be loaded";
    return;
  }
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
  if (liveSession == this) liveSession = nullptr;
  eng::Prefs().Flush();
  EffectHost::Instance().Shutdown();
  ConnectServices(nullptr);
}

}  // namespace dungeon
