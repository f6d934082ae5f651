#pragma once
// One frame of the shell's services, in a fixed order: App's loop (the run's tick, then the
// frame callbacks, message delivery among them), then the timer pass, then the scheduled
// objects, then the outside services' answers (MainQueue). A message sent from a timer
// callback is therefore delivered on the next frame.
namespace dungeon {

class App;

void RunShellFrame(App& app, float dt);

}  // namespace dungeon
