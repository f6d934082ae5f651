#pragma once
// Work handed to the main thread: the answers of the outside services (adverts, analytics,
// games service) and their scripted delays. Post may be called from any thread; Drain runs on
// the main thread once per frame, as the frame's last step (see shell/frame.h). Work never
// runs inside the call that posted it: it runs at a later Drain, once its delay has passed.
#include <functional>
#include <mutex>
#include <vector>

namespace dungeon {

class MainQueue {
 public:
  // Runs the work at the first Drain after at least delaySeconds of frame time.
  static void Post(std::function<void()> work, float delaySeconds = 0);
  // The per-frame turn: advances the delays by dt and runs what is due, in posting order.
  // Work posted during the turn waits for the next one.
  static void Drain(float dt);
  // Work waiting (tests).
  static int PendingCount();
  // Drops all waiting work.
  static void ResetForTests();

 private:
  struct Item {
    std::function<void()> work;
    float remaining;
  };
  static std::mutex mutex;
  static std::vector<Item> items;
};

}  // namespace dungeon
