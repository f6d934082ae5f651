#pragma once
// Pictures as pixels. An SVG picture is rasterised once per content and scale and kept in a cache
// folder (the user's cache by default), so that later starts read its pixels instead of drawing the
// vectors again. An entry is named by the picture's path and content and checked against both when
// read: a changed SVG never shows an old picture, and a missing, short or damaged entry is drawn
// again and rewritten without a word. Entries are written to a temporary file and renamed into place.
#include <SDL2/SDL.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math.h"

namespace eng {

// The folder of the raster cache; empty: pictures are rasterised every time.
void SetPictureCacheFolder(std::filesystem::path folder);
const std::filesystem::path& PictureCacheFolder();
// "DUNGEON_PICTURE_CACHE" when set (empty: no cache), else "dungeon/pictures" in the user's cache
// folder ($XDG_CACHE_HOME, or .cache in the home folder); empty when neither is known.
std::filesystem::path DefaultPictureCacheFolder();

// No picture is rasterised wider or taller than this, whatever size it declares.
constexpr float kMaxPictureSide = 4096;

// The picture in 32-bit ARGB. SVG pictures are drawn at `scale` times their natural size (at least 1),
// but no larger than the reference canvas at that scale (what a node can show) nor kMaxPictureSide;
// their natural size stays the one they declare. Other pictures keep theirs. naturalSize is the size in canvas units. Nothing when it cannot be read.
SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, float scale, Vec2& naturalSize);

// True when every pixel is fully opaque (the surface must be 32-bit ARGB).
bool IsOpaque(SDL_Surface* surface);
// The width of a border such that the picture inset by it on every side is fully opaque (a frame with
// rounded corners). 0 when that rectangle would be under half the picture (or the surface is not ARGB).
int OpaqueInset(SDL_Surface* surface);

// Rasterises pictures into the cache on a worker thread (those already there are only checked),
// so that a scene that shows them later reads them at once. The destructor waits for the worker.
class PicturePreparer {
 public:
  PicturePreparer() = default;
  ~PicturePreparer();
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;
  // Starts on the files that `files` answers, asked on the worker (nothing happens without a cache
  // folder); a running preparation is stopped first.
  void Start(std::function<std::vector<std::filesystem::path>()> files, float scale);
  bool Done() const { return done_; }
  // Waits for the work to end; Stop ends it after the picture in hand.
  void Wait();
  void Stop();

 private:
  std::thread worker_;
  std::atomic<bool> done_{true};
  std::atomic<bool> stop_{false};
};

// The picture files a scene or prefab template names ("sprite" and "texture" of its nodes, and of the
// prefabs it places), each once, in the order met. Missing or broken templates give nothing.
std::vector<std::filesystem::path> TemplatePictures(std::string_view templatePath);

}  // namespace eng
