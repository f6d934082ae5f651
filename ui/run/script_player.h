#pragma once
// Plays a small text script of pointer events on the running game, so that a session can be
// replayed: one step a line, "#" starts a comment.
//
//   wait 2.5               game seconds of frames
//   menu 20                frames until the start page shows and the pages are prepared (at most 20 s)
//   start 1001 1           a returning player starts an endless run of that hero and difficulty, as the
//                          hero page does (the first tap of a new player starts the tutorial room)
//   ready 20               frames until the room is playable and the run idle (at most 20 s)
//   hp 12                  the hero's hit points become 12 (a test aid: a frail hero ends a run soon)
//   infomode               the room goes into its look-only mode (a press shows the information pages,
//                          the next lift leaves it)
//   speed 4                the game runs four times as fast (the same session in fewer frames)
//   tap -120 300           a press and lift at a canvas point (origin at the centre, y up)
//   tap cell 3 4           ... on the view of the cell at column 3, row 4
//   longpress cell 3 4 1   a press held 1 s, then the lift
//   press cell 3 4         the finger goes down and stays there (what it shows can be shot) ...
//   lift                   ... until it is lifted where it is
//   drag cell 1 1 cell 2 1 0.4   a press, a move over 0.4 s, the lift
//   screenshot ${DUNGEON_TEST_OUTPUT}/board.png   (variables of the environment are expanded)
//   state                  only reports
//
// After every touch the player waits for the run to settle (queue empty, nothing held). Each step
// reports one line: its number, the step and the run's state afterwards.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace dungeon {

struct ScriptPoint {
  bool isCell = false;
  eng::Vec2 canvas;  // canvas units
  int column = 0, row = 0;
};

struct ScriptStep {
  enum class Kind { wait, menu, start, ready, hp, infoMode, speed, tap, longPress, press, lift, drag, screenshot, state };
  Kind kind = Kind::state;
  ScriptPoint at, to;
  float seconds = 0;
  int hero = 0, level = 0;
  std::string file;
  int line = 0;
  std::string text;  // the line as written, without its comment
};

class ScriptPlayer {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // False, with the reason and the line number in error, when a line is not understood.
  bool Load(const std::string& script, std::string& error);
  bool LoadFile(const std::filesystem::path& file, std::string& error);
  const std::vector<ScriptStep>& Steps() const { return steps_; }

  // Plays one step on the engine and answers its report line (without the line break).
  std::string PlayStep(eng::Engine& engine, const ScriptStep& step);
  // Plays every step, printing each report; 0 when all went well, 1 when a step failed
  // (a screenshot that could not be written, a room that never became ready).
  int Play(eng::Engine& engine, std::FILE* out);

  // The run in a few words: "hp 30/30 steps 50/50 exp 0/10 lv 1 gold 0 depth 1 open 3", or "no run".
  static std::string StateLine();
  // Where a script point is on the screen (pixels); none for a cell the scene shows no view of.
  static std::optional<eng::Vec2> ScreenPoint(const ScriptPoint& p);

 private:
  void Frames(eng::Engine& engine, float seconds);
  // Frames until the run is idle (or the time is up); false when it never was.
  bool Settle(eng::Engine& engine, float maxSeconds);
  // Frames until the test holds (at most the step's seconds); a failed step when it never does.
  void WaitFor(eng::Engine& engine, const ScriptStep& step, const std::function<bool()>& test, std::string& note);
  std::vector<ScriptStep> steps_;
  bool failed_ = false;
  // Where the finger of a press step stays until the lift step.
  std::optional<eng::Vec2> pressedAt_;
};

}  // namespace dungeon
