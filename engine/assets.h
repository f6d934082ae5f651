#pragma once
// Loading textures, fonts, audio clips and object templates by resource path.
// A missing resource logs "Path not found:[" + resource name + "]" and answers nothing;
// LoadFont and an empty texture path stay silent. Loaded pictures and fonts are shared.
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/render.h"

namespace eng {

class AudioClip;

// A font file opened at each pixel size on first use.
class Font {
 public:
  Font(std::string file, long faceIndex);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  const std::string& File() const { return file_; }
  // Nothing when the file cannot be opened at that size.
  TTF_Font* AtSize(int pixels);
  // Closes every size (they open again on next use).
  void Close();

 private:
  std::string file_;
  long face_;
  std::map<int, TTF_Font*> sizes_;
};

// The renderer that textures are made on (set by the engine; none: textures cannot load).
void SetAssetRenderer(SDL_Renderer* renderer);
SDL_Renderer* AssetRenderer();
// SVG pictures are rasterised at their natural size times this (for sharp big windows).
void SetSvgRasterScale(float scale);
float SvgRasterScale();
// Rasterises, on a worker thread, the pictures a scene or prefab template names into the raster cache,
// so that they load at once when the scene shows; the work of an earlier call is stopped first.
void PreparePicturesOf(std::string_view templatePath);
// Stops and waits for that work (before the engine goes).
void StopPreparingPictures();
// Forgets every shared texture and font (before the renderer goes away).
void ClearAssetCaches();

// The "Path not found:[" + resource name + "]" error.
void LogPathNotFound(std::string_view path);

// The picture at path, one texture per file and raster scale while anything holds it.
std::shared_ptr<Texture> LoadTexture(std::string_view path);

// A widget's picture: set as a texture, or by path, loaded at once or when first asked for (drawn,
// sized). A picture loaded from a path can be let go of (Release) and loads again when next asked for.
class TextureRef {
 public:
  TextureRef() = default;
  TextureRef(std::shared_ptr<Texture> t) : texture_(std::move(t)) {}  // NOLINT: used like the pointer
  TextureRef(std::nullptr_t) {}                                        // NOLINT
  TextureRef& operator=(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    path_.clear();
    asked_ = true;
    return *this;
  }
  TextureRef& operator=(std::nullptr_t) { return *this = std::shared_ptr<Texture>(); }

  // Loads now (a missing picture is logged now).
  void Load(std::string_view path);
  // Loads when first asked for; an empty path is no picture.
  void Later(std::string_view path);
  // Lets go of a picture loaded from a path; nothing for a texture set directly.
  void Release();
  bool Loaded() const { return asked_; }

  const std::shared_ptr<Texture>& Get() const;
  operator const std::shared_ptr<Texture>&() const { return Get(); }  // NOLINT
  explicit operator bool() const { return Get() != nullptr; }
  Texture* operator->() const { return Get().get(); }
  Texture* get() const { return Get().get(); }
  friend bool operator==(const TextureRef& a, const TextureRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const TextureRef& a, const std::shared_ptr<Texture>& b) { return a.Get() == b; }
  friend bool operator==(const TextureRef& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  mutable std::shared_ptr<Texture> texture_;
  std::string path_;
  mutable bool asked_ = true;
};
// Fonts by path: "Font/fonts.json" maps game font paths ("Font/font_cn1.ttf") to system font
// files; other paths are font files under the resources. Silent for a path that names no file;
// a file that is named but does not open as a font is logged once, with its path.
std::shared_ptr<Font> LoadFont(std::string_view path);
// Opens every font "Font/fonts.json" names and answers the error lines about them: a missing or
// broken fonts.json, each font that does not open (each line logged once, when found).
const std::vector<std::string>& FontProblems();
// The Latin font texts use when they name none.
constexpr const char* kDefaultFont = "Font/DejaVuSans.ttf";
// The font that has the Chinese characters.
constexpr const char* kChineseFont = "Font/font_cn1.ttf";
// The fonts a text takes a character from when its own font lacks it, in order, by font path
// (by default the Latin font, then the Chinese one).
void SetFallbackFonts(std::vector<std::string> paths);
// The fallback fonts that load (opened once and shared).
const std::vector<std::shared_ptr<Font>>& FallbackFonts();
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
// Loads on a later frame and calls back on the main thread (with nothing when missing); never logs.
void LoadAudioClipAsync(std::string_view path, std::function<void(std::shared_ptr<AudioClip>)> done);
// A new copy of the template (a .prefab or .scene JSON node tree) at the scene's top level
// (the caller places it), or nothing.
Node* CreateObject(std::string_view path);
// The T on the root of a new copy; nothing (and no copy left behind) when it has none.
template <class T>
T* CreateComponent(std::string_view path) {
  Node* n = CreateObject(path);
  if (!n) return nullptr;
  T* c = n->GetComponent<T>();
  if (!c) n->Destroy();
  return c;
}

// Work handed to the main thread (async loads and service callbacks); run once per frame.
void PostToMainThread(std::function<void()> fn);
void RunMainThreadQueue();

}  // namespace eng
