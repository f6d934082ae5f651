#pragma once
// Drawing on an SDL_Renderer: textured, tinted triangles in screen pixels, and a clip rectangle.
#include <SDL2/SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

// A texture on the renderer, with its greyed copy made on first use.
// The textures alive now and the bytes of their pixels (four a pixel), for the memory figures.
std::size_t LiveTextureCount();
std::size_t LiveTextureBytes();

class Texture {
 public:
  // Takes ownership of the SDL texture. `source` names where it came from (a file, a text).
  Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, std::string source);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Sdl() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Source() const { return source_; }
  // Size in canvas units (the natural size of the picture, whatever it was rasterised at).
  Vec2 NaturalSize() const { return naturalSize_; }
  void SetNaturalSize(Vec2 size) { naturalSize_ = size; }

  // Every pixel fully opaque: drawn without blending when not faded.
  bool Opaque() const { return opaque_; }

  // A desaturated copy, made once when first asked for from the pixels read again from the
  // texture's source (or from the kept copy); nothing for a texture that has neither.
  std::shared_ptr<Texture> Grey();
  // Where the pixels can be read again (a new surface the caller frees, or nothing).
  void SetPixelSource(std::function<SDL_Surface*()> source) { pixelSource_ = std::move(source); }

  // keepPixels: keep a copy of the pixels so that Grey() can work without a pixel source.
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string source,
                                              bool keepPixels);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int width_, height_;
  std::string source_;
  Vec2 naturalSize_;
  SDL_Surface* pixels_ = nullptr;
  std::function<SDL_Surface*()> pixelSource_;
  bool opaque_ = false;
  std::shared_ptr<Texture> grey_;
};

// A texture whose rectangle inset by `inset` pixels on every side is opaque: drawn at its own size, that
// middle is copied and only the border blends.
void SetOpaqueInset(SDL_Texture* texture, int inset);
int OpaqueInsetOf(SDL_Texture* texture);

// Turns every pixel into its luminance (alpha kept). The surface must be 32-bit RGBA/ARGB.
void Desaturate(SDL_Surface* surface);

struct Vertex {
  Vec2 pos;  // screen pixels
  Color color;
  Vec2 uv;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  SDL_Renderer* Sdl() const { return renderer_; }

  void Clear(Color color);
  void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, SDL_Texture* texture);
  // Corners in screen pixels in the order bottom-left, bottom-right, top-right, top-left;
  // uv is the part of the texture (0..1, y down as in the picture).
  void DrawQuad(const Vec2 corners[4], Rect uv, Color color, SDL_Texture* texture);
  // Nothing: drawing is not clipped.
  void SetClip(const std::optional<SDL_Rect>& clip);
  int OutputWidth() const;
  int OutputHeight() const;

 private:
  SDL_Renderer* renderer_;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
