/*
 * Loads pictures as ARGB surfaces, draws SVGs at a requested scale, and keeps the drawn pixels in
 * a disk cache so that later loads can skip the drawing. LoadPictureSurface sends SVGs to LoadSvg,
 * which hashes the file's content, tries the matching entry, and otherwise draws the picture and
 * writes one. An entry that fails a check counts as absent, so a damaged cache costs time but not
 * correctness. PicturePreparer runs the same path on a worker thread to fill the cache ahead of
 * use, typically with a list such as TemplatePictures gathers from a template and the templates it
 * names. The folder setting is shared between threads, so loads work on a copy taken under a
 * mutex.
 */
#include "engine/pictures.h"

#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <unistd.h>

#include "engine/canvas.h"
#include "engine/core/resources.h"
#include "engine/prefab.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::mutex& FolderMutex() {
  static std::mutex m;
  return m;
}

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

fs::path CurrentFolder() {
  std::lock_guard<std::mutex> lock(FolderMutex());
  return Folder();
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The h parameter lets a hash be continued from an earlier one, as HashPixels does for its tail.
// Cache file names are built from this result, so changing the function orphans existing entries.
std::uint64_t HashBytes(const void* data, size_t size, std::uint64_t h = 1469598103934665603ull) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A quick check of a raster's pixels, eight bytes at a time.
std::uint64_t HashPixels(const void* data, size_t size) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
  auto* p = static_cast<const unsigned char*>(data);
  size_t words = size / 8;
  for (size_t i = 0; i < words; ++i) {
    // Copied out with memcpy, since the data need not be aligned for a 64-bit read. For 20 bytes
    // the loop takes two words and HashBytes the last four bytes.
    std::uint64_t w;
    std::memcpy(&w, p + i * 8, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  return HashBytes(p + words * 8, size - words * 8, h);
}

std::string Hex(std::uint64_t v) {
  // Sixteen digits and the terminator. The zero-padded fixed width matters to WriteEntry, which
  // recognises older entries by the length of their names.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

constexpr char kMagic[4] = {'D', 'P', 'X', '1'};

// Written to disk as it lies in memory, followed directly by the pixels, so entries are in the
// byte order and layout of the machine. A change to the fields needs a new kMagic, or old files
// would be read with the wrong layout.
struct EntryHeader {
  char magic[4];
  std::uint32_t scaleMilli;
  std::uint64_t contentHash;
  std::uint64_t contentSize;
  float naturalW, naturalH;
  std::uint32_t width, height;
  std::uint64_t pixelHash;
};

// Takes ownership of its argument: the result is either the same surface or a new one with the old
// one freed, and null if the conversion fails.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return argb;
}

// One length of the SVG's root element in pixels at 96 dpi (as the rasteriser reads it); 0 when
// absent, not a number or in a unit that depends on the drawing.
float SvgLength(std::string_view tag, std::string_view attribute) {
  size_t at = 0;
  while ((at = tag.find(attribute, at)) != std::string_view::npos) {
    // Whitespace must come before the name, so the "width" inside "stroke-width" is passed over
    // and the search goes on behind it.
    bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    at += attribute.size();
    size_t eq = at;
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (!starts || eq >= tag.size() || tag[eq] != '=') continue;
    size_t quote = eq + 1;
    while (quote < tag.size() && std::isspace(static_cast<unsigned char>(tag[quote]))) ++quote;
    if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return 0;
    size_t end = tag.find(tag[quote], quote + 1);
    if (end == std::string_view::npos) return 0;
    std::string value(tag.substr(quote + 1, end - quote - 1));
    char* unit = nullptr;
    float v = std::strtof(value.c_str(), &unit);
    std::string_view u(unit);
    while (!u.empty() && std::isspace(static_cast<unsigned char>(u.back()))) u.remove_suffix(1);
    // "72pt" and "25.4mm" both come to 96 pixels, while "50%" or "2em" get factor 0 and so count
    // as no length.
    float perUnit = u.empty() || u == "px" ? 1 : u == "pt" ? 96.0f / 72 : u == "pc" ? 16 : u == "mm" ? 96 / 25.4f
                  : u == "cm" ? 96 / 2.54f : u == "in" ? 96 : 0;
    v *= perUnit;
    // Also turns away infinities and NaN, which strtof accepts as numbers.
    return std::isfinite(v) && v > 0 ? v : 0;
  }
  return 0;
}

// The size the SVG declares on its root element (width and height, each else from the viewBox);
// nothing when it declares none.
std::optional<Vec2> DeclaredSvgSize(std::string_view svg) {
  size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  // A root element that is not closed reads as no size (SDL_image would keep what it parsed of it).
  size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = svg.substr(open, close - open);
  Vec2 size{SvgLength(tag, "width"), SvgLength(tag, "height")};
  // Each side falls back on its own: width="100" with viewBox="0 0 24 48" and no height gives 100
  // by 48.
  if (size.x <= 0 || size.y <= 0) {
    size_t at = tag.find("viewBox");
    size_t quote = at == std::string_view::npos ? at : tag.find_first_of("\"'", at);
    if (quote != std::string_view::npos) {
      std::string box(tag.substr(quote + 1, tag.find(tag[quote], quote + 1) - quote - 1));
      for (char& c : box)
        if (c == ',') c = ' ';
      float x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4) {
        if (size.x <= 0 && std::isfinite(w) && w > 0) size.x = w;
        if (size.y <= 0 && std::isfinite(h) && h > 0) size.y = h;
      }
    }
  }
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  return size;
}

// The SVG drawn at its natural size times scale, but never larger than a node can show (the
// reference canvas at that scale) nor than kMaxPictureSide: its pixels are asked for at the capped
// size, so a picture that declares a huge size costs no more memory than a full-screen one.
SDL_Surface* RasteriseSvg(const std::string& content, float scale, Vec2& naturalSize) {
  auto declared = DeclaredSvgSize(content);
  if (!declared) return nullptr;
  Vec2 natural{std::ceil(declared->x), std::ceil(declared->y)};
  float cap = std::min(kMaxPictureSide, std::ceil(std::max(kReferenceWidth, kReferenceHeight) * scale));
  // One factor for both sides keeps the proportions. If cap were 2000, a 4000 by 1000 picture at
  // scale 1 would get 0.5 and be drawn at 2000 by 500.
  float fit = std::min({scale, cap / natural.x, cap / natural.y});
  // The lower bound keeps a very thin picture at one pixel instead of rounding it to nothing.
  int w = static_cast<int>(std::clamp(std::lround(natural.x * fit), 1L, static_cast<long>(cap)));
  int h = static_cast<int>(std::clamp(std::lround(natural.y * fit), 1L, static_cast<long>(cap)));
  // SDL reads straight from this buffer without copying it, so content has to outlive the load.
  // The loader does not close the stream, hence the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) return nullptr;
  // The caller gets the uncapped, unscaled size, so layout does not depend on how many pixels were
  // drawn. It stays untouched on failure.
  naturalSize = natural;
  return ToArgb(s);
}

// Where the entries of one picture at one scale live: "<path>-<content>-<scale>.px".
struct EntryName {
  std::string prefix, suffix;
  std::string Full(std::uint64_t contentHash) const { return prefix + Hex(contentHash) + suffix; }
};

EntryName NameOf(const fs::path& file, std::uint32_t scaleMilli) {
  // Relative to the resource root, so the names stay the same when the whole resource folder
  // moves. The full path serves when no relative one can be formed.
  fs::path rel = file.lexically_relative(ResourceRoot());
  std::string key = (rel.empty() ? file : rel).generic_string();
  return {Hex(HashBytes(key.data(), key.size())) + "-", "-" + std::to_string(scaleMilli) + ".px"};
}

SDL_Surface* ReadEntry(const fs::path& entry, std::uint64_t contentHash, size_t contentSize, std::uint32_t scaleMilli,
                       Vec2& naturalSize) {
  std::FILE* f = std::fopen(entry.string().c_str(), "rb");
  if (!f) return nullptr;
  EntryHeader h{};
  SDL_Surface* s = nullptr;
  // The dimensions are bounded before anything is allocated, so a damaged header cannot ask for
  // more than 16384 * 16384 * 4 bytes, which is 1 GiB.
  bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 4) == 0 &&
            h.contentHash == contentHash && h.contentSize == contentSize && h.scaleMilli == scaleMilli &&
            h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384;
  if (ok) s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
  // The pixels are read in one block, which fits just when the surface has no padding at the end
  // of its rows.
  if (s && static_cast<size_t>(s->pitch) != static_cast<size_t>(h.width) * 4) ok = false;
  if (s && ok) {
    size_t bytes = static_cast<size_t>(s->pitch) * h.height;
    // Exactly the pixels and nothing after them, and the same pixels as were written.
    ok = std::fread(s->pixels, bytes, 1, f) == 1 && std::fgetc(f) == EOF && HashPixels(s->pixels, bytes) == h.pixelHash;
  }
  std::fclose(f);
  if (!ok) {
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  naturalSize = {h.naturalW, h.naturalH};
  return s;
}

void WriteEntry(const fs::path& folder, const EntryName& name, std::uint64_t contentHash, size_t contentSize,
                std::uint32_t scaleMilli, Vec2 naturalSize, SDL_Surface* s) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  size_t row = static_cast<size_t>(s->w) * 4;
  EntryHeader h{};
  std::memcpy(h.magic, kMagic, 4);
  h.scaleMilli = scaleMilli;
  h.contentHash = contentHash;
  h.contentSize = contentSize;
  h.naturalW = naturalSize.x;
  h.naturalH = naturalSize.y;
  h.width = static_cast<std::uint32_t>(s->w);
  h.height = static_cast<std::uint32_t>(s->h);
  // The entry holds the rows back to back.
  SDL_Surface* packed = static_cast<size_t>(s->pitch) == row ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!packed || static_cast<size_t>(packed->pitch) != row) {
    if (packed && packed != s) SDL_FreeSurface(packed);
    return;
  }
  size_t bytes = row * static_cast<size_t>(s->h);
  h.pixelHash = HashPixels(packed->pixels, bytes);
  static std::atomic<unsigned> counter{0};
  std::string full = name.Full(contentHash);
  fs::path target = folder / full;
  // Process id and counter keep writers in other processes and threads off the same temporary
  // file. The finished file is then renamed into place, so a reader does not meet a half-written
  // entry under the final name.
  fs::path temp = folder / (full + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(packed->pixels, bytes, 1, f) == 1;
  if (packed != s) SDL_FreeSurface(packed);
  if (!f) return;
  // Buffered data may fail to reach the disk only here, for example when it is full. The calls
  // stand before "&& ok" so that the file is closed even after an earlier failure.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return;
  }
  // Older rasters of the same picture at this scale are of no further use.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string n = it->path().filename().string();
    // Equal length, prefix and suffix leave just the content hash to differ. Other scales have
    // another suffix, and temporary files have longer names that do not end in it.
    if (n != full && n.size() == full.size() && n.rfind(name.prefix, 0) == 0 && EndsWith(n, name.suffix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// Scales below 1 count as 1, and 1.25 becomes 1250. LoadSvg draws at this rounded value divided by
// 1000, so scales that share an entry also share the same pixels.
std::uint32_t ScaleMilli(float scale) {
  return static_cast<std::uint32_t>(std::lround(std::max(1.0f, scale) * 1000.0f));
}

// An entry of the right picture and size (its pixels are checked when it is read).
bool EntryPresent(const fs::path& entry, std::uint64_t contentHash, size_t contentSize, std::uint32_t scaleMilli) {
  std::FILE* f = std::fopen(entry.string().c_str(), "rb");
  if (!f) return false;
  EntryHeader h{};
  bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 4) == 0 &&
            h.contentHash == contentHash && h.contentSize == contentSize && h.scaleMilli == scaleMilli;
  std::fclose(f);
  std::error_code ec;
  // The length shows up a truncated file without reading its pixels: a 10 by 10 picture must be
  // the header plus 400 bytes.
  return ok && fs::file_size(entry, ec) == sizeof h + static_cast<std::uintmax_t>(h.width) * h.height * 4 && !ec;
}

// The picture's pixels; with onlyPrepare, nothing, once its entry is known to be there.
SDL_Surface* LoadSvg(const fs::path& file, float scale, Vec2& naturalSize, const fs::path& folder,
                     bool onlyPrepare = false) {
  // The source is read even when an entry exists, because its hash is part of the entry's name; an
  // edited picture therefore misses its old raster.
  auto content = ReadWholeFile(file);
  if (!content) return nullptr;
  std::uint32_t milli = ScaleMilli(scale);
  // An empty folder means no cache, and the picture is drawn on each call.
  if (folder.empty()) return RasteriseSvg(*content, static_cast<float>(milli) / 1000.0f, naturalSize);
  std::uint64_t hash = HashBytes(content->data(), content->size());
  EntryName name = NameOf(file, milli);
  // A null result here means there is nothing left to do, not a failure. If the entry is missing,
  // the normal path below draws and stores it, and the caller still has to free the surface.
  if (onlyPrepare && EntryPresent(folder / name.Full(hash), hash, content->size(), milli)) return nullptr;
  if (SDL_Surface* s = ReadEntry(folder / name.Full(hash), hash, content->size(), milli, naturalSize)) return s;
  SDL_Surface* s = RasteriseSvg(*content, static_cast<float>(milli) / 1000.0f, naturalSize);
  if (s) WriteEntry(folder, name, hash, content->size(), milli, naturalSize, s);
  return s;
}

// The match is case-sensitive, so a name ending in ".SVG" is not collected.
bool IsPicturePath(std::string_view s) { return EndsWith(s, ".svg") || EndsWith(s, ".png") || EndsWith(s, ".jpg"); }

void CollectPictures(const std::string& templatePath, std::set<std::string>& seenTemplates, std::set<fs::path>& seen,
                     std::vector<fs::path>& out) {
  // Marked before its content is walked, so templates that name each other, or themselves, do not
  // recurse without end.
  if (!seenTemplates.insert(templatePath).second) return;
  auto file = FindResource(templatePath, {".prefab", ".scene", ".json"});
  if (!file) return;
  auto text = ReadWholeFile(*file);
  if (!text) return;
  auto j = ParseTemplateJson(*text);
  if (j.is_discarded()) return;
  // A std::function because the lambda has to call itself by name. For objects the loop visits the
  // values, so a path used as a key is not seen.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      if (IsPicturePath(s)) {
        if (auto f = FindResource(s); f && seen.insert(*f).second) out.push_back(*f);
      } else if (EndsWith(s, ".prefab") || EndsWith(s, ".scene")) {
        CollectPictures(s, seenTemplates, seen, out);
      }
    } else if (v.is_structured()) {
      for (auto& child : v) walk(child);
    }
  };
  walk(j);
}

}  // namespace

void SetPictureCacheFolder(fs::path folder) {
  std::lock_guard<std::mutex> lock(FolderMutex());
  Folder() = std::move(folder);
}

const fs::path& PictureCacheFolder() { return Folder(); }

fs::path DefaultPictureCacheFolder() {
  // This variable counts even when it is set but empty; the empty folder then turns the cache off.
  // The two fallbacks below must be non-empty to be used.
  if (const char* own = std::getenv("DUNGEON_PICTURE_CACHE")) return own;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "dungeon" / "pictures";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "dungeon" / "pictures";
  return {};
}

// The caller owns the returned surface. PNG and JPG files ignore the scale and the cache, and
// their natural size is their pixel count.
SDL_Surface* LoadPictureSurface(const fs::path& file, float scale, Vec2& naturalSize) {
  if (EndsWith(file.string(), ".svg")) return LoadSvg(file, scale, naturalSize, CurrentFolder());
  SDL_Surface* s = ToArgb(IMG_Load(file.string().c_str()));
  if (s) naturalSize = {static_cast<float>(s->w), static_cast<float>(s->h)};
  return s;
}

bool IsOpaque(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, which may be larger than the width in bytes. In this format alpha
    // is the top byte of each 32-bit pixel.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// Finds how wide a border must be cut off for the rest to be fully opaque. The result is 0 both
// for a picture that is opaque throughout and for one where the cut does not pay, so use IsOpaque
// to tell them apart.
int OpaqueInset(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < 8 || s->h < 8) return 0;
  int inset = 0;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int dy = std::min(y, s->h - 1 - y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) inset = std::max(inset, std::min({x, s->w - 1 - x, dy}) + 1);
  }
  int w = s->w - 2 * inset, h = s->h - 2 * inset;
  // The inner part must keep at least half the area. For 100 by 100, an inset of 14 leaves 72 by
  // 72 and passes, while 15 leaves 70 by 70, or 4900 pixels, and gives 0. A hole in the centre
  // uses up the whole picture and gives 0 too.
  return w > 0 && h > 0 && 2 * w * h >= s->w * s->h ? inset : 0;
}

std::vector<fs::path> TemplatePictures(std::string_view templatePath) {
  std::set<std::string> templates;
  std::set<fs::path> seen;
  std::vector<fs::path> out;
  CollectPictures(std::string(templatePath), templates, seen, out);
  return out;
}

// ------------------------------------------------------------------ preparation

PicturePreparer::~PicturePreparer() { Stop(); }

// Blocks until the worker has gone through its whole list, unless stop_ was set. Without a worker
// it returns at once.
void PicturePreparer::Wait() {
  if (worker_.joinable()) worker_.join();
  done_ = true;
}

// The flag is looked at between pictures, so this still waits for the one being drawn, and for the
// file list if that is being built.
void PicturePreparer::Stop() {
  stop_ = true;
  Wait();
}

void PicturePreparer::Start(std::function<std::vector<fs::path>()> files, float scale) {
  // A previous run must be joined before worker_ is assigned again, and its flags must not be
  // reset while it still reads them.
  Stop();
  fs::path folder = CurrentFolder();
  if (folder.empty() || !files) return;
  done_ = false;
  stop_ = false;
  // The files function is moved in and called on the worker, so whatever it captures must stay
  // valid and usable from that thread. The folder is a copy, so a later SetPictureCacheFolder does
  // not affect this run.
  worker_ = std::thread([this, files = std::move(files), scale, folder] {
    for (const auto& f : files()) {
      if (stop_) break;
      // Other formats have no cache entries, so there is nothing to prepare for them.
      if (!EndsWith(f.string(), ".svg")) continue;
      Vec2 natural;
      if (SDL_Surface* s = LoadSvg(f, scale, natural, folder, true)) SDL_FreeSurface(s);
    }
    // A picture that did not read leaves SDL's error text in this thread's storage, which only
    // SDL's own threads free when they end.
    SDL_TLSCleanup();
    done_ = true;
  });
}

}  // namespace eng
