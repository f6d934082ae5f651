/*
 * Turns slash-separated resource names into files under one process-wide root and reads them
 * whole. A lookup first checks the text of the path, then tries the exact file, then the name
 * without its extension plus each given extension in order. Failures come back as an empty
 * optional, and changing the root affects later lookups only.
 */
#include "engine/core/resources.h"

#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

namespace {
fs::path& Root() {
  static fs::path root = DUNGEON_RESOURCE_DIR;
  return root;
}
}  // namespace

void SetResourceRoot(const fs::path& root) { Root() = root; }
const fs::path& ResourceRoot() { return Root(); }

std::string ResourceName(std::string_view path) {
  std::string p(path);
  auto slash = p.find_last_of('/');
  std::string dir = slash == std::string::npos ? "" : p.substr(0, slash);
  std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
  auto dot = file.find_last_of('.');
  // A leading dot is part of the name: ".cfg" stays whole, while "a.b/c.xml" becomes "a.b/c"
  // because only the last part is cut.
  if (dot != std::string::npos && dot > 0) file = file.substr(0, dot);
  return dir.empty() ? file : dir + "/" + file;
}

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The test is <= so that a trailing slash is seen: for "a/" the second pass starts at 2, finds
  // an empty part and refuses the path.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> FindResource(std::string_view path, std::initializer_list<std::string_view> extensions) {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  // The error_code overloads report a failed file query as false instead of throwing.
  std::error_code ec;
  fs::path direct = Root() / fs::path(std::string(path));
  if (fs::is_regular_file(direct, ec)) return direct;
  std::string name = ResourceName(path);
  for (auto ext : extensions) {
    fs::path candidate = Root() / fs::path(name + std::string(ext));
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file inserts nothing and still yields an empty string, which callers can tell from
  // the empty optional of a file that did not open.
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::string> ReadTextResource(std::string_view path) {
  auto file = FindResource(path, {".xml", ".json", ".txt"});
  if (!file) return std::nullopt;
  return ReadWholeFile(*file);
}

}  // namespace eng
