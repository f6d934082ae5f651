#include "shell/app.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dungeon {
namespace {

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

App::~App() {
  if (instance == this) instance = nullptr;
}

// A deque: appending during the walk keeps the callback being called where it is.
std::deque<FrameCallback>& App::FrameCallbacks() {
  static std::deque<FrameCallback> callbacks;
  return callbacks;
}

void App::Register(const FrameCallback& callback) {
  auto& callbacks = FrameCallbacks();
  if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) callbacks.push_back(callback);
}

void App::Update(float dt) {
  if (runHost && runHost->HasRun()) runHost->Tick(dt);
  auto& callbacks = FrameCallbacks();
  for (std::size_t i = 0, n = callbacks.size(); i < n; ++i) callbacks[i](dt);
}

void App::ResetForTests() {
  auto hooks = std::move(ResetHooks());
  ResetHooks().clear();
  for (auto& hook : hooks) hook();
  FrameCallbacks().clear();
  instance = nullptr;
}

void App::AddResetHookForTests(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

}  // namespace dungeon
