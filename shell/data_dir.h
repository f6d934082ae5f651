#pragma once
// The one folder the game writes its own files to (preferences, analytics log, leaderboards,
// shares): the game's main sets it from --data-dir or the platform's per-user folder; tests
// set a temporary folder. Unset, it is empty and the services that write files report failure.
#include <filesystem>

namespace dungeon {

void SetDataDir(std::filesystem::path dir);
const std::filesystem::path& DataDir();

}  // namespace dungeon
