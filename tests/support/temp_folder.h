#pragma once
// A folder of the running test's own under the system's temporary folder: absent at first,
// removed with everything in it when the object goes.
#include <filesystem>
#include <string>

namespace dungeon::fake {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace dungeon::fake
