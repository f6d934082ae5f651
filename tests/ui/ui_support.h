#pragma once
// What the interface tests share: where pictures go, and the process-wide services put back to
// their first-use state between tests.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/player_profile.h"
#include "engine/canvas.h"
#include "engine/core/prefs.h"
#include "engine/prefab.h"
#include "run/effect_pool.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/language_manager.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/view_cell.h"

// $DUNGEON_TEST_OUTPUT, or the temporary folder.
inline std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("DUNGEON_TEST_OUTPUT");
  std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(base);
  return (base / name).string();
}

// The screen rectangle a node covers (its children not included), y down.
inline eng::Rect ScreenRect(const eng::Node& n) {
  eng::Rect r = n.GetRect();
  eng::Vec2 a = eng::LocalToScreen(n, r.Min()), b = eng::LocalToScreen(n, r.Max());
  float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

// Before the renderer goes: effects and pictures hold textures.
inline void ResetUiServices() {
  dungeon::RunManager::SetSeedSourceForTests(nullptr);
  dungeon::App::ResetForTests();
  dungeon::TimerUtil::ResetForTests();
  dungeon::EffectPool::ResetForTests();
  dungeon::EffectHost::ResetForTests();
  dungeon::RunView::ResetForTests();
  dungeon::AudioManager::ResetForTests();
  dungeon::PlayerProfile::ResetForTests();
  dungeon::UiTools::ResetForTests();
  dungeon::LanguageManager::ResetForTests();
  dungeon::ViewCell::ResetShared();
  eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::ClearPrefabCache();
}
