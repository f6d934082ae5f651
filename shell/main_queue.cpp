/*
 * A mutex-guarded list of timed work: each drain ages the entries under the lock, splits off those
 * that have expired and then calls them.
 */
#include "shell/main_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace dungeon {

std::mutex MainQueue::mutex;
std::vector<MainQueue::Item> MainQueue::items;

void MainQueue::Post(std::function<void()> work, float delaySeconds) {
  if (!work) return;
  std::lock_guard lock(mutex);
  items.push_back(Item{std::move(work), delaySeconds});
}

void MainQueue::Drain(float dt) {
  std::vector<Item> due;
  {
    std::lock_guard lock(mutex);
    std::vector<Item> waiting;
    for (auto& item : items) {
      // A delay of 0.05 drained with dt 0.02 leaves 0.03, then 0.01, then less than zero, so it
      // runs at the third drain.
      item.remaining -= dt;
      (item.remaining <= 0 ? due : waiting).push_back(std::move(item));
    }
    items = std::move(waiting);
  }
  // Run without the lock: work may post more.
  for (auto& item : due) {
    // The due items have already left the queue, so an exception that got out here would lose the
    // rest of them.
    try {
      item.work();
    } catch (const std::exception& e) {
      eng::LogError(std::string("service callback failed: ") + e.what());
    }
  }
}

int MainQueue::PendingCount() {
  std::lock_guard lock(mutex);
  return static_cast<int>(items.size());
}

void MainQueue::ResetForTests() {
  std::lock_guard lock(mutex);
  items.clear();
}

}  // namespace dungeon
