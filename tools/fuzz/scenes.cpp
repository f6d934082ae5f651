// Fuzzes scene and prefab loading: the input is a template's text. It is read with the nesting
// limit, built with the engine's component types (the game's own are logged as unknown and left
// out; shipped templates are placed by path where it names them) and copied; then the walks that gather the prefabs and pictures a template names run
// over it as a file among the shipped resources ("Scenes/Fuzz/Input.prefab", which it may place).
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/pictures.h"
#include "engine/prefab.h"

namespace fs = std::filesystem;

namespace {

// The shipped resources, linked into a folder of the fuzzer's own with a Scenes/Fuzz folder beside
// the shipped scenes.
fs::path MakeRoot() {
  fs::path shipped = DUNGEON_RESOURCE_DIR;
  fs::path root = fs::temp_directory_path() / ("dungeon-fuzz-scenes-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Scenes" / "Fuzz");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Scenes"))
    fs::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
  eng::SetResourceRoot(root);
  static const fs::path made = root;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(made, ec);
  });
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    eng::SetStderrLogging(false);
    return MakeRoot();
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const fs::path input = root / "Scenes" / "Fuzz" / "Input.prefab";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));

  nlohmann::json j = eng::ParseTemplateJson(text);
  if (j.is_object())
    if (eng::NodePtr node = eng::BuildNode(j, "fuzz input")) eng::NodePtr copy = node->Clone();
  eng::TemplatePrefabs("Scenes/Fuzz/Input.prefab");
  eng::TemplatePictures("Scenes/Fuzz/Input.prefab");
  // The shipped templates stay parsed from run to run; the input, when it placed itself, must not.
  if (text.find("Input") != std::string_view::npos) eng::ClearPrefabCache();
  return 0;
}
