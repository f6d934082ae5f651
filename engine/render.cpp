#include "engine/render.h"

#include <algorithm>

namespace eng {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, std::string source)
    : renderer_(renderer), texture_(texture), width_(width), height_(height), source_(std::move(source)),
      naturalSize_{static_cast<float>(width), static_cast<float>(height)} {}

Texture::~Texture() {
  if (pixels_) SDL_FreeSurface(pixels_);
  if (texture_) SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string source,
                                              bool keepPixels) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto tex = std::make_shared<Texture>(renderer, t, surface->w, surface->h, std::move(source));
  if (keepPixels) tex->pixels_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  return tex;
}

std::shared_ptr<Texture> Texture::Grey() {
  if (grey_ || !pixels_) return grey_;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return nullptr;
  Desaturate(copy);
  grey_ = FromSurface(renderer_, copy, source_ + "#grey", false);
  if (grey_) grey_->naturalSize_ = naturalSize_;
  SDL_FreeSurface(copy);
  return grey_;
}

void Desaturate(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_PixelFormat* fmt = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], fmt, &r, &g, &b, &a);
      auto l = static_cast<Uint8>(std::min(255.0f, 0.299f * r + 0.587f * g + 0.114f * b));
      row[x] = SDL_MapRGBA(fmt, l, l, l, a);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// ------------------------------------------------------------------ renderer

void Renderer::Clear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);
}

void Renderer::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                             SDL_Texture* texture) {
  if (vertices.empty()) return;
  scratch_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    scratch_[i].position = {v.pos.x, v.pos.y};
    scratch_[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    scratch_[i].tex_coord = {v.uv.x, v.uv.y};
  }
  SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void Renderer::DrawQuad(const Vec2 corners[4], Rect uv, Color color, SDL_Texture* texture) {
  if (color.a <= 0) return;
  // Picture v grows downwards while the quad's corners go bottom-up.
  std::vector<Vertex> v{{corners[0], color, {uv.x, uv.y + uv.h}},
                        {corners[1], color, {uv.x + uv.w, uv.y + uv.h}},
                        {corners[2], color, {uv.x + uv.w, uv.y}},
                        {corners[3], color, {uv.x, uv.y}}};
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  DrawTriangles(v, kQuad, texture);
}

void Renderer::SetClip(const std::optional<SDL_Rect>& clip) {
  bool same = clip.has_value() == clip_.has_value() &&
              (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
  if (same) return;
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

int Renderer::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

}  // namespace eng
