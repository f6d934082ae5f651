/*
 * Parses a text script into steps and plays them on the engine by feeding pointer events and
 * stepping frames of fixed length. Load fills the step list, Play walks it, and PlayStep carries
 * out one step and answers a report ending in StateLine. Touch steps turn their point into pixels
 * with ScreenPoint and, except for a press, then wait in Settle until the run is idle. Failures
 * gather in failed_, which decides the result of Play, while pressedAt_ carries the finger's place
 * from a press to its lift.
 */
#include "ui/run/script_player.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/player_profile.h"
#include "engine/canvas.h"
#include "engine/core/clock.h"
#include "engine/input.h"
#include "shell/sdl/game_host.h"
#include "run/hero.h"
#include "shell/app.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/page_scene.h"
#include "ui/run/view_cell.h"

namespace dungeon {

namespace {

// "${NAME}" becomes the environment's value (empty when unset).
std::string Expand(const std::string& s) {
  std::string out;
  // With OUT set to "/tmp", "${OUT}/a.png" becomes "/tmp/a.png": i jumps to the closing brace and
  // the loop's increment steps past it. A "${" with no closing brace after it is copied as plain
  // text.
  for (size_t i = 0; i < s.size(); ++i) {
    size_t close = s.find('}', i);
    if (s.compare(i, 2, "${") == 0 && close != std::string::npos) {
      const char* v = std::getenv(s.substr(i + 2, close - i - 2).c_str());
      out += v ? v : "";
      i = close;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The first word decides the form: "cell 3 4" reads a column and a row, while "-120 300" reads
// canvas x and y. The stream is left after the point, so the caller can read a second point or a
// duration.
bool ReadPoint(std::istringstream& in, ScriptPoint& p) {
  std::string first;
  if (!(in >> first)) return false;
  if (first == "cell") {
    p.isCell = true;
    return static_cast<bool>(in >> p.column >> p.row);
  }
  p.isCell = false;
  // stof throws on a word that does not start with a number; that becomes an unreadable line
  // instead of an exception leaving Load.
  try {
    p.canvas.x = std::stof(first);
  } catch (...) {
    return false;
  }
  return static_cast<bool>(in >> p.canvas.y);
}

// The run works, a picture is still flying, or the scene takes no touches (a deal, a room change). A
// dead hero's run has settled.
bool Busy() {
  RunManager* run = RunManager::current();
  PageScene* scene = PageScene::Instance();
  // Tested first, so that actions still queued or pictures still flying after a death do not hold
  // the script up.
  if (run && run->hero && run->hero->IsDead()) return false;
  // Without a run this is false, so a caller that needs a run must test for one itself, as the
  // ready step does through the scene.
  return run && (run->IsBusy() || run->QueuedActions() > 0 || EffectHost::Instance().ImagesOut() > 0 ||
                 (scene && scene->IsOpen() && !scene->TouchEnabled()));
}

}  // namespace

bool ScriptPlayer::Load(const std::string& script, std::string& error) {
  // Steps of an earlier load are dropped first. After a failed load the list holds the steps read
  // before the bad line.
  steps_.clear();
  std::istringstream lines(script);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // Without a "#", find answers npos and the whole line is kept.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string word;
    // Blank and comment-only lines make no step but are counted, so the number in an error matches
    // the script's text.
    if (!(in >> word)) continue;
    ScriptStep step;
    step.line = number;
    bool ok = true;
    if (word == "wait") {
      step.kind = ScriptStep::Kind::wait;
      ok = static_cast<bool>(in >> step.seconds) && step.seconds >= 0;
    } else if (word == "ready" || word == "menu") {
      step.kind = word == "ready" ? ScriptStep::Kind::ready : ScriptStep::Kind::menu;
      // The preset stays when the line ends after the word, because the extraction below then
      // fails before it reads a number. The optional durations of longpress and drag work the same
      // way.
      step.seconds = 20;
      in >> step.seconds;
    } else if (word == "start") {
      step.kind = ScriptStep::Kind::start;
      ok = static_cast<bool>(in >> step.hero >> step.level);
    } else if (word == "hp") {
      step.kind = ScriptStep::Kind::hp;
      // The level field carries the hit points here, as the speed step below keeps its factor in
      // seconds.
      ok = static_cast<bool>(in >> step.level) && step.level >= 1;
    } else if (word == "infomode") {
      step.kind = ScriptStep::Kind::infoMode;
    } else if (word == "speed") {
      step.kind = ScriptStep::Kind::speed;
      ok = static_cast<bool>(in >> step.seconds) && step.seconds > 0;
    } else if (word == "tap") {
      step.kind = ScriptStep::Kind::tap;
      ok = ReadPoint(in, step.at);
    } else if (word == "longpress") {
      step.kind = ScriptStep::Kind::longPress;
      step.seconds = 1;
      ok = ReadPoint(in, step.at);
      in >> step.seconds;
    } else if (word == "press") {
      step.kind = ScriptStep::Kind::press;
      ok = ReadPoint(in, step.at);
    } else if (word == "lift") {
      step.kind = ScriptStep::Kind::lift;
    } else if (word == "drag") {
      step.kind = ScriptStep::Kind::drag;
      step.seconds = 0.4f;
      ok = ReadPoint(in, step.at) && ReadPoint(in, step.to);
      in >> step.seconds;
    } else if (word == "screenshot") {
      step.kind = ScriptStep::Kind::screenshot;
      // The path is one word and is stored unexpanded; the environment is read when the step is
      // played.
      ok = static_cast<bool>(in >> step.file);
    } else if (word == "state") {
      step.kind = ScriptStep::Kind::state;
    } else {
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": cannot read \"" + raw + "\"";
      return false;
    }
    // The step as written, with single spaces.
    std::istringstream words(line);
    for (std::string w; words >> w;) step.text += (step.text.empty() ? "" : " ") + w;
    steps_.push_back(step);
  }
  return true;
}

bool ScriptPlayer::LoadFile(const std::filesystem::path& file, std::string& error) {
  // Binary mode may leave a carriage return at the end of a line; reading by words skips it as
  // white space.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::stringstream all;
  all << in.rdbuf();
  return Load(all.str(), error);
}

std::optional<eng::Vec2> ScriptPlayer::ScreenPoint(const ScriptPoint& p) {
  eng::Vec2 world = p.canvas / eng::kUnitsPerWorld;
  if (p.isCell) {
    PageScene* scene = PageScene::Instance();
    // The position is checked against the board before the room is asked for its cell.
    Cell* cell = Room::IsInside({p.column, p.row}) ? RunManager::GetRoom().GetCell(p.column, p.row) : nullptr;
    ViewCell* view = scene && cell ? scene->GetViewCell(cell) : nullptr;
    if (!view) return std::nullopt;
    world = view->GetNode().WorldPosition();
  }
  return eng::CurrentView().WorldToScreen(world);
}

std::string ScriptPlayer::StateLine() {
  RunManager* run = RunManager::current();
  if (!run || !run->hero) return "no run";
  Hero* h = run->hero;
  std::ostringstream s;
  s << "hp " << h->GetHp() << "/" << h->GetMaxHp() << " steps " << run->steps.GetValue() << "/" << run->steps.GetMax()
    << " exp " << h->GetExp().GetValue() << "/" << h->GetExp().GetMax() << " lv " << h->level << " gold "
    << run->GetGold() << " depth " << run->depth << " open " << RunManager::GetRoom().CountOpenCells();
  if (h->IsDead()) s << " dead";
  return s.str();
}

void ScriptPlayer::Frames(eng::Engine& engine, float seconds) {
  // The small slack absorbs rounding in the summed time: 0.1 s gives six frames, where a sum just
  // below 0.1 would otherwise add a seventh.
  for (float t = 0; t < seconds - 1e-4f && !engine.QuitRequested(); t += kFrameSeconds) engine.Step(kFrameSeconds);
}

bool ScriptPlayer::Settle(eng::Engine& engine, float maxSeconds) {
  // The touch reaches the queue on the next frames; then the run works it off.
  Frames(engine, 3 * kFrameSeconds);
  for (float t = 0; t < maxSeconds && !engine.QuitRequested(); t += kFrameSeconds) {
    if (!Busy()) {
      // Idle has to hold twice, 0.1 s apart, so that a short gap between two actions is not taken
      // for the end.
      Frames(engine, 0.1f);
      if (!Busy()) return true;
    }
    engine.Step(kFrameSeconds);
  }
  return false;
}

void ScriptPlayer::WaitFor(eng::Engine& engine, const ScriptStep& step, const std::function<bool()>& test,
                           std::string& note) {
  // The test runs before each frame, so a condition that already holds costs no time. A quit or a
  // failed start ends the wait early.
  for (float t = 0; t < step.seconds && !engine.QuitRequested() && !GameHost::StartFailed(); t += kFrameSeconds) {
    if (test()) return;
    engine.Step(kFrameSeconds);
  }
  // The last frame of the loop may have met the condition, so it is tested once more before the
  // step counts as failed.
  if (test()) return;
  note = GameHost::StartFailed() ? " (the game could not start)" : " (not reached)";
  failed_ = true;
}

std::string ScriptPlayer::PlayStep(eng::Engine& engine, const ScriptStep& step) {
  std::string note;
  auto& input = eng::Input();
  auto screen = [&](const ScriptPoint& p) {
    auto s = ScreenPoint(p);
    // This reaches the report only; failed_ is not set, and the step feeds no pointer events.
    if (!s) note = " (no such cell)";
    return s;
  };
  switch (step.kind) {
    case ScriptStep::Kind::wait: Frames(engine, step.seconds); break;
    case ScriptStep::Kind::menu:
      WaitFor(engine, step, [] {
        App* app = App::Instance();
        // A page the app does not have counts as prepared; the start page itself must exist and be
        // open.
        return app && app->pageStart && app->pageStart->IsOpen() && (!app->pageScene || app->pageScene->IsPreInitFinished()) &&
               (!app->pageHero || app->pageHero->IsPreInitFinished());
      }, note);
      break;
    case ScriptStep::Kind::start:
      if (App* app = App::Instance()) {
        // The profile and the story type are set first, since StartNewStory is given only the hero
        // and the level.
        PlayerProfile::GetInstance().SetNewPlayer(false);
        app->storyType = StoryType::endless;
        app->StartNewStory(step.hero, step.level);
      }
      if (!RunManager::current()) {
        note = " (no run)";
        failed_ = true;
      }
      break;
    case ScriptStep::Kind::hp:
      if (RunManager* run = RunManager::current(); run && run->hero) run->hero->SetHp(step.level);
      Frames(engine, 0.1f);
      break;
    case ScriptStep::Kind::infoMode:
      if (RunManager::current()) RunManager::GetRoom().EnterInfoMode();
      break;
    case ScriptStep::Kind::speed: eng::Clock().SetTimeScale(step.seconds); break;
    case ScriptStep::Kind::ready:
      WaitFor(engine, step, [] {
        PageScene* scene = PageScene::Instance();
        return scene && scene->RoomReady() && !Busy();
      }, note);
      break;
    case ScriptStep::Kind::tap:
    case ScriptStep::Kind::longPress: {
      auto at = screen(step.at);
      if (!at) break;
      // The pointer arrives one frame before it goes down, so the move and the press fall into
      // separate frames.
      input.FeedMove(*at);
      engine.Step(kFrameSeconds);
      input.FeedDown(*at);
      Frames(engine, step.kind == ScriptStep::Kind::tap ? 2 * kFrameSeconds : step.seconds);
      input.FeedUp(*at);
      if (!Settle(engine, 10)) note = " (still busy)";
      break;
    }
    case ScriptStep::Kind::press: {
      auto at = screen(step.at);
      if (!at) break;
      input.FeedMove(*at);
      engine.Step(kFrameSeconds);
      input.FeedDown(*at);
      // The place is kept in pixels, so the lift happens where the finger went down even if the
      // cell's view has moved or gone since.
      pressedAt_ = *at;
      Frames(engine, 2 * kFrameSeconds);
      break;
    }
    case ScriptStep::Kind::lift:
      // A lift with no press before it feeds nothing and only reports.
      if (!pressedAt_) break;
      input.FeedUp(*pressedAt_);
      pressedAt_.reset();
      if (!Settle(engine, 10)) note = " (still busy)";
      break;
    case ScriptStep::Kind::drag: {
      auto from = screen(step.at);
      auto to = screen(step.to);
      if (!from || !to) break;
      input.FeedMove(*from);
      engine.Step(kFrameSeconds);
      input.FeedDown(*from);
      engine.Step(kFrameSeconds);
      // At least one move is made, even for a duration shorter than a frame. With four frames the
      // moves go to 0.25, 0.5, 0.75 and 1 of the way, so the last one lands exactly on the target
      // before the lift.
      int frames = std::max(1, static_cast<int>(step.seconds / kFrameSeconds));
      for (int i = 1; i <= frames; ++i) {
        input.FeedMove(eng::Lerp(*from, *to, static_cast<float>(i) / static_cast<float>(frames)));
        engine.Step(kFrameSeconds);
      }
      input.FeedUp(*to);
      if (!Settle(engine, 10)) note = " (still busy)";
      break;
    }
    case ScriptStep::Kind::screenshot: {
      std::filesystem::path file = Expand(step.file);
      std::error_code ec;
      // The error code keeps a failure here from throwing; it then shows when the screenshot
      // cannot be written.
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
      if (!engine.SaveScreenshot(file.string())) {
        note = " (not written)";
        failed_ = true;
      }
      break;
    }
    case ScriptStep::Kind::state: break;
  }
  return step.text + note + " | " + StateLine();
}

int ScriptPlayer::Play(eng::Engine& engine, std::FILE* out) {
  failed_ = false;
  for (size_t i = 0; i < steps_.size(); ++i) {
    // A quit (the window closed, SIGTERM or SIGINT) ends the script; the game then flushes as always.
    if (engine.QuitRequested()) {
      std::fprintf(out, "%zu stopped: quit requested\n", i + 1);
      return 1;
    }
    std::string line = PlayStep(engine, steps_[i]);
    std::fprintf(out, "%zu %s\n", i + 1, line.c_str());
    // Flushed after every step, so that the reports so far are out if the process ends during the
    // next one.
    std::fflush(out);
  }
  // A failed step does not stop the script: the later steps still play, and the failure shows only
  // in this result.
  return failed_ ? 1 : 0;
}

}  // namespace dungeon
