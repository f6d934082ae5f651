#pragma once
// The shell of the program: holds the pages and shared objects, runs the start-up sequence,
// drives the frame loop (the run's tick, then the registered frame callbacks) and starts,
// continues, revives and ends runs.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "shell/bound_callback.h"
#include "shell/platform.h"
#include "shell/run_host.h"

namespace dungeon {

// Called once per frame with the frame's delta time in seconds.
using FrameCallback = BoundCallback<float>;

class App {
 public:
  App() = default;
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App published by Start (null before).
  static App* Instance() { return instance; }
  static App* GetInstance() { return instance; }

  // Appends the callback unless an equal one (same target, same method) is there already.
  // A callback registered during the frame's walk is first called on the next frame.
  static void Register(const FrameCallback& callback);

  // The frame loop: the run's tick when a run exists, then every frame callback in order.
  void Update(float dt);

  // Process-wide state back to its first-use values; services that registered themselves
  // add a hook to forget their own instance.
  static void ResetForTests();
  static void AddResetHookForTests(std::function<void()> hook);

  // Fields set by whoever builds the App (the scene). Every pointer may be null.
  IPlatform* platform = nullptr;
  IRunHost* runHost = nullptr;

  StoryType storyType = StoryType::endless;

 private:
  static inline App* instance = nullptr;
  static std::deque<FrameCallback>& FrameCallbacks();
};

}  // namespace dungeon
