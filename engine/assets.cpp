/*
 * Turns resource paths into shared textures and fonts, sound clips and new scene nodes, and runs
 * work posted to the main thread. The shared state sits in one AssetState: textures are held
 * weakly there, fonts strongly, and the font list and the fallback fonts are filled on first use.
 * A picture loads through LoadTexture, which TextureRef can put off until somebody asks for it.
 * The renderer must be set before the first picture loads.
 */
#include "engine/assets.h"

#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>
#include <mutex>
#include <set>
#include <vector>

#include "engine/audio.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/pictures.h"
#include "engine/prefab.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

struct AssetState {
  SDL_Renderer* renderer = nullptr;
  float svgScale = 1;
  // Every picture alive, by file and raster scale: one texture each, gone when nobody shows it.
  std::map<std::string, std::weak_ptr<Texture>> textures;
  std::map<std::string, std::shared_ptr<Font>> fonts;        // by file
  std::set<std::string> brokenFonts;                         // font paths that did not open (logged once)
  std::vector<std::string> fontProblems;                     // what was logged about fonts.json and its fonts
  std::optional<std::map<std::string, std::string>> fontAliases;
  bool fontListMissing = false;  // not yet told
  std::vector<std::string> fallbackPaths{kDefaultFont, kChineseFont};
  std::optional<std::vector<std::shared_ptr<Font>>> fallbackFonts;
  // Guards queue alone. The other members are used without a lock, so they belong to one thread.
  std::mutex queueMutex;
  std::vector<std::function<void()>> queue;
};

AssetState& State() {
  static AssetState s;
  return s;
}

void FontProblem(std::string line) {
  LogError(line);
  State().fontProblems.push_back(std::move(line));
}

const std::map<std::string, std::string>& FontAliases() {
  auto& s = State();
  if (s.fontAliases) return *s.fontAliases;
  // Filled with an empty map before reading, so a missing or broken list is not read again on each
  // call.
  s.fontAliases.emplace();
  auto text = ReadTextResource("Font/fonts.json");
  // Only noted here; FontProblems turns it into an error line, so LoadFont stays silent about it.
  s.fontListMissing = !text;
  if (!text) return *s.fontAliases;
  // Parsing without exceptions: broken text gives a discarded value, which fails the object test
  // below.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    FontProblem("Font/fonts.json is not a JSON object");
    return *s.fontAliases;
  }
  for (auto& [k, v] : j.items())
    if (v.is_string()) (*s.fontAliases)[k] = v.get<std::string>();
  return *s.fontAliases;
}

}  // namespace

// ------------------------------------------------------------------ fonts

namespace {
// Every font alive, so that all can close before the font library shuts down (a text or a
// shared font may outlive the engine).
std::set<Font*>& LiveFonts() {
  static auto* fonts = new std::set<Font*>();  // never destroyed: fonts in statics go later
  return *fonts;
}
}  // namespace

Font::Font(std::string file, long faceIndex) : file_(std::move(file)), face_(faceIndex) { LiveFonts().insert(this); }

Font::~Font() {
  Close();
  LiveFonts().erase(this);
}

void Font::Close() {
  // After the font library has shut down the handles must not be closed any more, so they are only
  // forgotten. A size that failed to open is stored as null and skipped.
  if (TTF_WasInit())
    for (auto& [size, f] : sizes_)
      if (f) TTF_CloseFont(f);
  sizes_.clear();
}

TTF_Font* Font::AtSize(int pixels) {
  if (pixels < 1) pixels = 1;
  auto it = sizes_.find(pixels);
  if (it != sizes_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(file_.c_str(), pixels, face_);
  // A failure is stored too, so the same size is not tried again until Close empties the map.
  sizes_[pixels] = f;
  return f;
}

std::shared_ptr<Font> LoadFont(std::string_view path) {
  auto& s = State();
  std::string file;
  // The font list goes before the resources: a listed path uses its system file even when a
  // resource of that name exists.
  auto& aliases = FontAliases();
  if (auto it = aliases.find(std::string(path)); it != aliases.end()) {
    file = it->second;
  } else if (auto found = FindResource(path, {".ttf", ".otf", ".ttc"})) {
    file = found->string();
  } else {
    return nullptr;
  }
  // Shared by file, not by path, so two listed paths that name the same file get one Font.
  // Failures are remembered by path instead.
  if (auto it = s.fonts.find(file); it != s.fonts.end()) return it->second;
  std::string key(path);
  if (s.brokenFonts.count(key)) return nullptr;
  std::error_code ec;
  std::string why;
  // The trial opening at 16 pixels below proves that the file is a font, and that size stays
  // cached for later use.
  auto font = std::make_shared<Font>(file, 0);
  if (!fs::is_regular_file(file, ec))
    why = "there is no such file";
  else if (!font->AtSize(16))
    why = std::string("it is not a font (") + TTF_GetError() + ")";
  if (!why.empty()) {
    // A listed font that does not open is a damaged install: said once, then the next font serves.
    s.brokenFonts.insert(key);
    FontProblem("Font " + key + " does not open from " + file + ": " + why);
    return nullptr;
  }
  s.fonts[file] = font;
  return font;
}

const std::vector<std::string>& FontProblems() {
  auto& s = State();
  // Loading each listed font adds its error line when it fails. Fonts that are already loaded or
  // known as broken add nothing, so calling this again does not repeat lines.
  for (const auto& [path, file] : FontAliases()) LoadFont(path);
  if (s.fontListMissing) {
    s.fontListMissing = false;
    FontProblem("Font/fonts.json is missing: it names the fonts texts are drawn with");
  }
  return s.fontProblems;
}

void SetFallbackFonts(std::vector<std::string> paths) {
  State().fallbackPaths = std::move(paths);
  // Only dropped here; the next FallbackFonts call loads the new list. References that call gave
  // out earlier end with this.
  State().fallbackFonts.reset();
}

const std::vector<std::shared_ptr<Font>>& FallbackFonts() {
  auto& s = State();
  if (!s.fallbackFonts) {
    s.fallbackFonts.emplace();
    // A font that does not load is left out, so the answer can be shorter than the list of paths,
    // but the order stays.
    for (auto& path : s.fallbackPaths)
      if (auto f = LoadFont(path)) s.fallbackFonts->push_back(std::move(f));
  }
  return *s.fallbackFonts;
}

// ------------------------------------------------------------------ textures

void SetAssetRenderer(SDL_Renderer* renderer) { State().renderer = renderer; }
SDL_Renderer* AssetRenderer() { return State().renderer; }
void SetSvgRasterScale(float scale) { State().svgScale = scale; }
float SvgRasterScale() { return State().svgScale; }

namespace {
PicturePreparer& Preparer() {
  static PicturePreparer preparer;
  return preparer;
}
}  // namespace

void PreparePicturesOf(std::string_view templatePath) {
  // The path is copied into the function, since the caller's view need not last until it runs.
  Preparer().Start([path = std::string(templatePath)] { return TemplatePictures(path); }, State().svgScale);
}

void StopPreparingPictures() { Preparer().Stop(); }

void ClearAssetCaches() {
  // Fonts may still be held by texts, so dropping the shared pointers would not close them. Their
  // handles are closed first, while the Font objects live on and can open again.
  for (Font* f : LiveFonts()) f->Close();
  auto& s = State();
  // Drops only the weak entries; a picture that somebody still holds stays alive.
  s.textures.clear();
  s.fonts.clear();
  s.fontAliases.reset();
  s.brokenFonts.clear();
  s.fontProblems.clear();
  s.fallbackFonts.reset();
  ClearPrefabCache();
}

void LogPathNotFound(std::string_view path) { LogError("Path not found:[" + ResourceName(path) + "]"); }

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
  if (path.empty()) return nullptr;
  auto& s = State();
  auto file = FindResource(path, {".png", ".svg", ".jpg"});
  if (!file) {
    LogPathNotFound(path);
    return nullptr;
  }
  std::string key = file->string();
  std::string slot = key + "@" + std::to_string(s.svgScale);
  if (auto it = s.textures.find(slot); it != s.textures.end())
    if (auto alive = it->second.lock()) return alive;
  Vec2 natural;
  SDL_Surface* surface = LoadPictureSurface(*file, s.svgScale, natural);
  std::shared_ptr<Texture> tex = Texture::FromSurface(s.renderer, surface, key, false);
  // The inset is read from the surface's pixels, so this must come before the surface is freed.
  if (tex && !tex->Opaque()) SetOpaqueInset(tex->Sdl(), OpaqueInset(surface));
  if (surface) SDL_FreeSurface(surface);
  if (!tex) {
    LogError("Cannot load picture " + key + ": " + SDL_GetError());
    return nullptr;
  }
  tex->SetNaturalSize(natural);
  // No second copy of the pixels: the grey look reads the picture again when first asked for.
  tex->SetPixelSource([f = *file, scale = s.svgScale] {
    Vec2 ignored;
    return LoadPictureSurface(f, scale, ignored);
  });
  // tex still holds the new picture, so the sweep below, run when the map's size is a multiple of
  // 64, cannot remove its slot.
  s.textures[slot] = tex;
  // Forget the slots of pictures nobody holds any more.
  if (s.textures.size() % 64 == 0)
    for (auto it = s.textures.begin(); it != s.textures.end();) it = it->second.expired() ? s.textures.erase(it) : ++it;
  return tex;
}

// ------------------------------------------------------------------ pictures loaded when first shown

void TextureRef::Load(std::string_view path) {
  path_ = std::string(path);
  texture_ = LoadTexture(path);
  asked_ = true;
}

void TextureRef::Later(std::string_view path) {
  path_ = std::string(path);
  texture_.reset();
  // An empty path counts as already asked for, so Get answers null without trying to load.
  asked_ = path_.empty();
}

const std::shared_ptr<Texture>& TextureRef::Get() const {
  if (!asked_) {
    // Set whatever the loading gives, so a missing picture is logged once and not on each drawing.
    asked_ = true;
    texture_ = LoadTexture(path_);
  }
  return texture_;
}

void TextureRef::Release() {
  // A texture set directly has an empty path and could not be loaded again, so it is kept.
  if (path_.empty() || !asked_) return;
  texture_.reset();
  asked_ = false;
}

// ------------------------------------------------------------------ audio clips and templates

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) {
  auto clip = OpenAudioClip(path);
  if (!clip) LogPathNotFound(path);
  return clip;
}

void LoadAudioClipAsync(std::string_view path, std::function<void(std::shared_ptr<AudioClip>)> done) {
  // The file is opened inside the posted work, so done runs from RunMainThreadQueue and not within
  // this call.
  PostToMainThread([p = std::string(path), done = std::move(done)] {
    if (done) done(OpenAudioClip(p));
  });
}

Node* CreateObject(std::string_view path) {
  auto file = FindResource(path, {".prefab", ".scene", ".json"});
  if (!file) {
    LogPathNotFound(path);
    return nullptr;
  }
  NodePtr n = InstantiatePrefabFile(*file);
  // The scene takes over the node; the caller gets a plain pointer and does not own it.
  return n ? CurrentScene().Add(std::move(n)) : nullptr;
}

// ------------------------------------------------------------------ main-thread queue

void PostToMainThread(std::function<void()> fn) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.queueMutex);
  s.queue.push_back(std::move(fn));
}

void RunMainThreadQueue() {
  auto& s = State();
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    // The work is taken out under the lock and run after it is released. A function may therefore
    // post more work without a deadlock, and that work waits for the next run.
    work.swap(s.queue);
  }
  for (auto& fn : work) fn();
}

}  // namespace eng
