// Resident memory, headless at 750 by 1334 with software drawing. The peak (peak_rss_MiB) is the
// process's peak so far, so run each case alone for its own:
//   bench_memory --benchmark_filter=StartPage   the logo, then the start page, 200 frames as the game plays them
//   bench_memory --benchmark_filter=Rooms$      100 room changes of the first hero's run, no room played: the
//                                               cost of the change alone, not a player's figure
//   bench_memory --benchmark_filter=Played      100 rooms played with the pointer as a player plays them
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "bench/game_engine.h"
#include "bench/peak_memory.h"
#include "run/card.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/app.h"
#include "shell/sdl/page.h"
#include "shell/ui_tools.h"
#include "ui/menus/page_hero.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "ui/run/pages/page_level_up.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/pages/page_reward_list.h"
#include "ui/run/script_player.h"

namespace {

using dungeon::bench::kFrame;

// The pixels of the textures alive now.
double TextureMiB() { return static_cast<double>(eng::LiveTextureBytes()) / (1024.0 * 1024.0); }

// Plays the game with the pointer through the script player: taps on cells (fights, openings, cards
// picked up), the pages that open over the room answered as a player answers them, and each room left
// through its exit card and the question box.
class RoomPlayer {
 public:
  explicit RoomPlayer(eng::Engine& engine) : engine_(engine) {}

  std::string Play(const std::string& lines) {
    std::string error, report;
    if (!script_.Load(lines, error)) return error;
    for (const auto& step : script_.Steps()) report = script_.PlayStep(engine_, step);
    return report;
  }
  // A tap on the middle of a widget, as the script's canvas point.
  bool Tap(const eng::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    eng::Vec2 at = eng::CurrentView().ScreenToCanvas(eng::LocalToScreen(*node, node->GetRect().Center()));
    Play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
    return true;
  }
  static eng::Node* Widget(dungeon::IPage* page, const char* name) {
    auto* p = dynamic_cast<dungeon::Page*>(page);
    return p ? p->GetNode().FindDescendant(name) : nullptr;
  }

  // Starts an endless run of the hero at the difficulty from the hero page, as the player does there.
  bool StartFromHeroPage(int heroIndex) {
    dungeon::App* app = dungeon::App::Instance();
    auto* page = app ? dynamic_cast<dungeon::PageHero*>(app->pageHero) : nullptr;
    if (!page || !page->IsOpen() || heroIndex >= static_cast<int>(page->heroButtons.size())) return false;
    Play("wait 0.5\n");
    Tap(&page->heroButtons[heroIndex]->GetNode());
    Play("wait 0.3\n");
    if (!page->startBtn || !Tap(&page->startBtn->GetNode())) return false;
    // A saved story asks before it is dropped.
    if (dungeon::PageMsgBox* box = dungeon::PageMsgBox::Shared(); box && box->IsOpen())
      Tap(box->GetNode().Find("frame/btn_ok"));
    return EnterRoom();
  }
  // The run's settings page, its way out that drops the story, the question box: the hero page.
  bool LeaveForHeroPage() {
    dungeon::App* app = dungeon::App::Instance();
    eng::Node* setting = Widget(app->pageGame, "btn_setting");
    if (!Tap(setting)) return Failed("the run's settings button is not shown");
    Play("wait 0.5\n");
    if (!Tap(Widget(app->pageSetting, "btn_escape"))) return Failed("the settings page shows no way out");
    Play("wait 0.5\n");
    dungeon::PageMsgBox* box = dungeon::PageMsgBox::Shared();
    if (!box || !Tap(box->GetNode().Find("frame/btn_ok"))) return Failed("no question box after the way out");
    Play("wait 1\n");
    return app->pageHero->IsOpen() || Failed("the question box did not lead to the hero page");
  }
  // The death page's revive declined where it is offered, its game-over panel left by its end button
  // (shown once the experience has walked its bar): the hero page.
  bool LeaveDeathPage() {
    dungeon::App* app = dungeon::App::Instance();
    Play("wait 3\n");
    if (!app->pageDie->IsOpen()) return false;
    // The revive question shows only to a hero with a revive point; without one the page opens on
    // the game over.
    Tap(Widget(app->pageDie, "btn_notRevive"));
    // The experience walks its bar first; a hero level gained shows its panel over the page, which the
    // player closes before leaving.
    for (int i = 0; i < 60 && !app->pageHero->IsOpen(); ++i) {
      Play("wait 0.5\n");
      if (Tap(Widget(app->pageDie, "btn_herolvUp_ok"))) continue;
      Tap(Widget(app->pageDie, "btn_restart"));
    }
    return app->pageHero->IsOpen();
  }
  // What the player sees when a way on is missing: the pages open and the death page's buttons shown.
  std::string Describe() const {
    dungeon::App* app = dungeon::App::Instance();
    if (!app) return "no game";
    std::string out = failure_.empty() ? "open:" : failure_ + "; open:";
    for (auto [name, field] : app->PageSlots())
      if (*field && (*field)->IsOpen()) out += std::string(" ") + name;
    if (dungeon::PageMsgBox* box = dungeon::PageMsgBox::Shared(); box && box->IsOpen()) out += " msgBox";
    out += "; death page shows:";
    for (const char* name : {"btn_revive", "btn_notRevive", "btn_restart", "btn_herolvUp_ok"})
      if (eng::Node* n = Widget(app->pageDie, name); n && n->ActiveInHierarchy()) out += std::string(" ") + name;
    dungeon::RunManager* run = dungeon::RunManager::current();
    auto* scene = dynamic_cast<dungeon::PageScene*>(app->pageScene);
    if (run && run->hero)
      out += std::string("; room ") + (scene && scene->RoomReady() ? "ready" : "not ready") + ", run " +
             (run->IsBusy() ? "busy" : "idle") + "; hero hp " + std::to_string(run->hero->GetHp()) +
             (run->hero->isDead ? ", dead" : "") + (run->hero->hasRevivePoint ? ", with a revive point" : "");
    else
      out += "; no run";
    return out;
  }

  // After a room change: the room zooms in and is dealt at the first touch.
  bool EnterRoom() {
    std::memset(tried_, 0, sizeof tried_);
    retries_ = 0;
    pageAnswers_ = 0;
    Play("ready 20\ntap cell 3 3\nwait 0.2\nready\n");
    return dungeon::RunManager::current() != nullptr;
  }

  // One action of the player in the room: a page over the room is answered, else an awake enemy is hit,
  // else a closed cell opened, else a card on an open cell used, else the exit taken. False when there is
  // nothing left to do.
  bool Act() {
    dungeon::App* app = dungeon::App::Instance();
    dungeon::RunManager* run = dungeon::RunManager::current();
    if (!app || !run || !run->hero) return false;
    if (app->pageLevelUp->IsOpen()) {
      // Each raise in turn, as players choose differently.
      auto* page = dynamic_cast<dungeon::PageLevelUp*>(app->pageLevelUp);
      if (pageAnswers_++ > kPageAnswers) return false;
      Play("wait 0.1\n");
      return page && Tap(&page->buttons[levelUps_++ % page->buttons.size()]->GetNode());
    }
    if (app->pageSkillInfo->IsOpen() || app->pageMonstorInfo->IsOpen()) {
      if (pageAnswers_++ > kPageAnswers) return false;
      Play("wait 0.1\ntap 0 30\n");
      return true;
    }
    // A chest's rewards: the first row, then its button; a shop or a full skill bar: its way out.
    if (auto* list = dynamic_cast<dungeon::PageRewardList*>(app->pageRewardList); list && list->IsOpen()) {
      if (pageAnswers_++ > kPageAnswers) return false;
      Play("wait 0.1\n");
      if (!list->btn_ok->ActiveInHierarchy() && list->Row(0)) Tap(list->Row(0));
      return Tap(list->btn_ok);
    }
    for (auto [page, button] : {std::pair{app->pageGameShop, "btn_close"}, std::pair{app->pageRewardReplaceSkill, "btn_cancel"},
                                std::pair{app->pageDialog, "btn_ok"}})
      if (page->IsOpen()) {
        if (pageAnswers_++ > kPageAnswers) return false;
        Play("wait 0.1\n");
        return Tap(Widget(page, button));
      }
    if (dungeon::PageMsgBox* box = dungeon::PageMsgBox::Shared(); box && box->IsOpen()) {
      if (pageAnswers_++ > kPageAnswers) return false;
      Play("wait 0.1\n");
      return Tap(box->GetNode().Find("frame/btn_ok"));
    }
    // A hero low on hit points is healed (the benchmark wants rooms, not deaths).
    if (run->hero->GetHp() * 4 < run->hero->GetMaxHp() * 3) Play("hp " + std::to_string(run->hero->GetMaxHp()) + "\n");
    // A room not dealt yet is dealt by the first touch.
    if (dungeon::RunManager::GetRoom().IsDealPending()) {
      Play("tap cell 3 3\nwait 0.2\nready\n");
      return true;
    }
    auto target = NextTarget();
    // Nothing new to try: what was tried is tried again (a strong monster, an exit that waits for the
    // room's enemies), a bounded number of times a room.
    if (!target && retries_ < kRetries) {
      ++retries_;
      std::memset(tried_, 0, sizeof tried_);
      target = NextTarget();
    }
    if (!target) return false;
    Play("tap cell " + std::to_string(target->x) + " " + std::to_string(target->y) + "\n");
    return true;
  }

  int levelUps() const { return levelUps_; }

 private:
  // The way out once it can be taken; else an awake enemy on an open cell; else a closed cell; else a card
  // on an open cell; else the exit (or its door).
  std::optional<dungeon::GridPos> NextTarget() {
    dungeon::RunManager* run = dungeon::RunManager::current();
    dungeon::Room& room = dungeon::RunManager::GetRoom();
    std::optional<dungeon::GridPos> enemy, open, use, exit;
    // A cell opened may hold what a card wanted (a key for the door): the cards are tried again.
    if (int opened = room.CountOpenCells(); opened != opened_) {
      opened_ = opened;
      for (auto& column : tried_)
        for (int& tries : column) tries = std::min(tries, 1);
    }
    for (int y = 0; y < dungeon::Room::Height; ++y)
      for (int x = 0; x < dungeon::Room::Width; ++x) {
        dungeon::Cell* c = room.GetCell(x, y);
        dungeon::Monster* m = c->GetMonster();
        dungeon::Card* card = c->HeldCard();
        int tries = tried_[x][y];
        if (!enemy && c->IsOpen() && m && m->IsEnemy() && !m->IsDead() && tries < 4) enemy = c->pos;
        if (!open && !c->IsOpen() && !c->IsWall() && c->CanOpen() && tries < 2) open = c->pos;
        if (c->IsOpen() && card && !m) {
          // The exit, or a door that a key opens into the exit.
          int id = card->ConfigId();
          if (id == dungeon::UiTools::kExitCard || id == dungeon::UiTools::kDoorCard30024 ||
              id == dungeon::UiTools::kDoorCard30053 || id == dungeon::UiTools::kDoorCard30054) {
            if (tries < 4 && (!exit || id == dungeon::UiTools::kExitCard)) exit = c->pos;
          } else if (!use && tries < 2) {
            use = c->pos;
          }
        }
      }
    bool leave = exit && (room.CountOpenCells() >= 16 || run->steps.GetValue() < 12);
    auto at = enemy ? enemy : leave ? exit : open ? open : use ? use : exit;
    if (at) ++tried_[at->x][at->y];
    return at;
  }

  bool Failed(std::string what) {
    failure_ = std::move(what);
    return false;
  }

  eng::Engine& engine_;
  dungeon::ScriptPlayer script_;
  std::string failure_;
  int tried_[dungeon::Room::Width][dungeon::Room::Height] = {};
  int levelUps_ = 0;
  int opened_ = 0;
  static constexpr int kRetries = 3;
  int retries_ = 0;
  static constexpr int kPageAnswers = 60;
  int pageAnswers_ = 0;
};

void BM_PeakResidentStartPage(benchmark::State& state) {
  for (auto _ : state) {
    auto session = dungeon::bench::HeadlessGame({.seed = 11});
    if (!session->Ok()) {
      state.SkipWithError("the game did not start");
      return;
    }
    for (int i = 0; i < 200; ++i) session->Engine().Step(kFrame);
    if (session->Engine().CurrentSceneIndex() != 1) state.SkipWithError("the start page did not show");
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
  }
}

void BM_PeakResidentHundredRooms(benchmark::State& state) {
  for (auto _ : state) {
    auto session = dungeon::bench::HeadlessGame({.seed = 11, .logo = false});
    if (!session->Ok() || !dungeon::bench::StartEndlessRun(*session, 1001, 1)) {
      state.SkipWithError("the game or its first room did not come up");
      return;
    }
    int rooms = 1;
    while (rooms < 100 && dungeon::RunManager::current()) {
      dungeon::RunManager::current()->LeaveRoom();
      if (!dungeon::bench::RoomReady(session->Engine())) break;
      ++rooms;
    }
    state.counters["rooms"] = rooms;
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
    if (rooms < 100) state.SkipWithError("the run did not reach its hundredth room");
  }
}

// A returning player's endless runs played room by room with the pointer: the first hero down to room 50,
// then, through the settings page and the hero page, a second hero for 50 rooms more. Resident memory is
// taken after rooms 50 and 100 and at the end, with the heap's bytes in use and the pixels of the textures
// alive; a run that stops growing holds the same at both. A hero under three quarters of its hit points is
// healed (the script's "hp" step) so that the rooms go deep; after a hero's death, or a run the player
// gives up, the next hero carries on from the hero page.
void BM_ResidentHundredRoomsPlayed(benchmark::State& state) {
  for (auto _ : state) {
    auto session = dungeon::bench::HeadlessGame({.seed = 11});
    if (!session->Ok()) {
      state.SkipWithError("the game did not start");
      return;
    }
    RoomPlayer player(session->Engine());
    player.Play("menu 30\nspeed 8\n");
    dungeon::App* app = dungeon::App::Instance();
    // The start page's endless button leads a returning player to the hero page.
    dungeon::PlayerProfile::GetInstance().SetNewPlayer(false);
    if (!app || !player.Tap(RoomPlayer::Widget(app->pageStart, "btn_endless")) || !player.StartFromHeroPage(0)) {
      state.SkipWithError("the first run did not start from the hero page");
      return;
    }
    // DUNGEON_BENCH_PROGRESS set: a line a room on the error stream (the case takes a while).
    bool progress = std::getenv("DUNGEON_BENCH_PROGRESS") != nullptr;
    int rooms = 1, heroes = 1, actions = 0, deaths = 0, givenUp = 0;
    double at50 = 0, at100 = 0, heap50 = 0, heap100 = 0, textures50 = 0, textures100 = 0;
    while (rooms <= 100) {
      // A quit asked for (a signal, the window closed) stops the frames: what follows would measure nothing.
      if (session->Engine().QuitRequested()) {
        state.SkipWithError("the game was asked to quit");
        return;
      }
      dungeon::RunManager* run = dungeon::RunManager::current();
      if (!run || !run->hero) break;
      int depth = run->depth;
      if (!player.Act()) {
        // Nothing left that helps (the step boss bars the exit): the player gives the run up from the
        // settings page and the next hero carries on.
        if (!player.LeaveForHeroPage() || !player.StartFromHeroPage(heroes++ % 6)) {
          std::fprintf(stderr, "after room %d given up: %s\n", rooms, player.Describe().c_str());
          state.SkipWithError("a run given up, no new run started");
          return;
        }
        ++givenUp;
        continue;
      }
      ++actions;
      run = dungeon::RunManager::current();
      if (run && run->hero && run->hero->IsDead()) {
        // The next hero carries on from the hero page.
        if (!player.LeaveDeathPage()) {
          std::fprintf(stderr, "after room %d's death: %s\n", rooms, player.Describe().c_str());
          state.SkipWithError("after a death, the death page did not lead to the hero page");
          return;
        }
        if (!player.StartFromHeroPage(heroes++ % 6)) {
          std::fprintf(stderr, "after room %d's death: %s\n", rooms, player.Describe().c_str());
          state.SkipWithError("after a death, no new run started from the hero page");
          return;
        }
        ++deaths;
        if (progress) std::fprintf(stderr, "room %d: a death, the next hero carries on\n", rooms);
        continue;
      }
      if (!run || run->depth == depth) continue;
      // Through the exit: the room played is done.
      if (progress)
        std::fprintf(stderr, "room %d: resident %.1f MiB, heap in use %.1f MiB, textures %.1f MiB\n", rooms,
                     dungeon::bench::ResidentMiB(), dungeon::bench::HeapInUseMiB(), TextureMiB());
      if (rooms == 50) {
        at50 = dungeon::bench::ResidentMiB();
        heap50 = dungeon::bench::HeapInUseMiB();
        textures50 = TextureMiB();
      }
      if (rooms == 100) {
        at100 = dungeon::bench::ResidentMiB();
        heap100 = dungeon::bench::HeapInUseMiB();
        textures100 = TextureMiB();
        break;
      }
      ++rooms;
      if (rooms == 51 && heroes == 1) {
        if (!player.LeaveForHeroPage() || !player.StartFromHeroPage(1)) {
          std::fprintf(stderr, "after room 50: %s\n", player.Describe().c_str());
          state.SkipWithError("the second hero's run did not start");
          return;
        }
        ++heroes;
      } else if (!player.EnterRoom()) {
        break;
      }
    }
    state.counters["rooms"] = rooms;
    state.counters["heroes"] = heroes;
    state.counters["actions"] = actions;
    state.counters["deaths"] = deaths;
    state.counters["given_up"] = givenUp;
    state.counters["level_ups"] = player.levelUps();
    state.counters["rss_room50_MiB"] = at50;
    state.counters["rss_room100_MiB"] = at100;
    state.counters["heap_room50_MiB"] = heap50;
    state.counters["heap_room100_MiB"] = heap100;
    state.counters["textures_room50_MiB"] = textures50;
    state.counters["textures_room100_MiB"] = textures100;
    state.counters["rss_final_MiB"] = dungeon::bench::ResidentMiB();
    state.counters["peak_rss_MiB"] = dungeon::bench::PeakResidentMiB();
    if (at100 == 0) state.SkipWithError("the player did not get through a hundred rooms");
  }
}

}  // namespace

BENCHMARK(BM_PeakResidentStartPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakResidentHundredRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentHundredRoomsPlayed)->Iterations(1)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return dungeon::bench::RunBenchmarks(argc, argv); }
