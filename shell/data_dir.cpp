/*
 * Holds the folder path in a function-local static, which is built when either function first asks
 * for it.
 */
#include "shell/data_dir.h"

#include <utility>

namespace dungeon {
namespace {
std::filesystem::path& Slot() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

void SetDataDir(std::filesystem::path dir) { Slot() = std::move(dir); }
const std::filesystem::path& DataDir() { return Slot(); }

}  // namespace dungeon
