#include "engine/render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/pictures.h"

namespace eng {

namespace {
std::atomic<std::size_t> liveTextures{0}, liveTextureBytes{0};
std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
}
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, std::string source)
    : renderer_(renderer), texture_(texture), width_(width), height_(height), source_(std::move(source)),
      naturalSize_{static_cast<float>(width), static_cast<float>(height)} {
  ++liveTextures;
  liveTextureBytes += PixelBytes(width_, height_);
}

Texture::~Texture() {
  --liveTextures;
  liveTextureBytes -= PixelBytes(width_, height_);
  if (pixels_) SDL_FreeSurface(pixels_);
  if (texture_) SDL_DestroyTexture(texture_);
}

std::size_t LiveTextureCount() { return liveTextures; }
std::size_t LiveTextureBytes() { return liveTextureBytes; }

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string source,
                                              bool keepPixels) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  Uint32 format = 0;
  SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto tex = std::make_shared<Texture>(renderer, t, surface->w, surface->h, std::move(source));
  tex->opaque_ = !SDL_ISPIXELFORMAT_ALPHA(format) || (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && IsOpaque(surface));
  // An opaque picture is copied, not blended (the same pixels, much faster in software); DrawQuad
  // blends it while it is faded.
  SDL_SetTextureBlendMode(t, tex->opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (keepPixels) tex->pixels_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  return tex;
}

std::shared_ptr<Texture> Texture::Grey() {
  if (grey_ || (!pixels_ && !pixelSource_)) return grey_;
  SDL_Surface* read = pixels_ ? nullptr : pixelSource_();
  SDL_Surface* from = pixels_ ? pixels_ : read;
  SDL_Surface* copy = from ? SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (read) SDL_FreeSurface(read);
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

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Quads bigger than this (screen pixels per side) are cut into tiles before they become
// triangles: the software rasteriser overflows on large textured triangles.
constexpr float kMaxTile = 192;

// The part of the texture that uv names, in texels; tw and th get the texture's size.
SDL_Rect TexelRect(SDL_Texture* texture, Rect uv, int& tw, int& th) {
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  return {static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
          static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
          static_cast<int>(std::lround(uv.w * static_cast<float>(tw))),
          static_cast<int>(std::lround(uv.h * static_cast<float>(th)))};
}

}  // namespace

void SetOpaqueInset(SDL_Texture* texture, int inset) {
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<intptr_t>(inset)));
}

int OpaqueInsetOf(SDL_Texture* texture) {
  return static_cast<int>(reinterpret_cast<intptr_t>(SDL_GetTextureUserData(texture)));
}

namespace {

// An opaque texture (drawn without blending) blends while it is drawn faded.
class FadedOpaque {
 public:
  FadedOpaque(SDL_Texture* t, Color c) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (t && ToByte(c.a) < 255 && SDL_GetTextureBlendMode(t, &mode) == 0 && mode == SDL_BLENDMODE_NONE) {
      texture_ = t;
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
  }
  ~FadedOpaque() {
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  FadedOpaque(const FadedOpaque&) = delete;
  FadedOpaque& operator=(const FadedOpaque&) = delete;

 private:
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

void Renderer::DrawQuad(const Vec2 c[4], Rect uv, Color color, SDL_Texture* texture) {
  if (color.a <= 0) return;
  // An upright rectangle (maybe mirrored) is a plain copy: exact and fast everywhere.
  if (Near(c[0].y, c[1].y) && Near(c[1].x, c[2].x) && Near(c[2].y, c[3].y) && Near(c[3].x, c[0].x)) {
    // Edges on whole pixels: neighbouring pieces (a sliced frame) then meet without gaps.
    float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
    float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
      Uint8 a = ToByte(color.a);
      SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), a);
      // An opaque fill replaces what is below: the same pixels as blending, without the per-pixel work.
      if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &dst);
      if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    int tw = 0, th = 0;
    SDL_Rect src = TexelRect(texture, uv, tw, th);
    if (src.w <= 0 || src.h <= 0) return;
    int flip = (c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) | (c[3].y > c[0].y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    FadedOpaque faded(texture, color);
    int inset = OpaqueInsetOf(texture);
    if (inset > 0 && flip == 0 && ToByte(color.a) == 255 && src.x == 0 && src.y == 0 && src.w == tw && src.h == th &&
        dst.w == static_cast<float>(tw) && dst.h == static_cast<float>(th)) {
      // Drawn at its own size: the border blends, the opaque middle is copied.
      int k = inset;
      const SDL_Rect parts[4] = {{0, 0, tw, k}, {0, th - k, tw, k}, {0, k, k, th - 2 * k}, {tw - k, k, k, th - 2 * k}};
      for (const SDL_Rect& p : parts) {
        SDL_FRect d{dst.x + static_cast<float>(p.x), dst.y + static_cast<float>(p.y), static_cast<float>(p.w),
                    static_cast<float>(p.h)};
        SDL_RenderCopyF(renderer_, texture, &p, &d);
      }
      SDL_Rect middle{k, k, tw - 2 * k, th - 2 * k};
      SDL_FRect d{dst.x + static_cast<float>(k), dst.y + static_cast<float>(k), static_cast<float>(middle.w),
                  static_cast<float>(middle.h)};
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer_, texture, &middle, &d);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // A picture turned by a quarter (maybe mirrored) is a rotated copy: the software renderer takes two
  // triangles that make an upright rectangle for a plain copy and would draw it unturned.
  if (texture && Near(c[0].x, c[1].x) && Near(c[1].y, c[2].y) && Near(c[2].x, c[3].x) && Near(c[3].y, c[0].y)) {
    float w = std::fabs(c[1].y - c[0].y), h = std::fabs(c[3].x - c[0].x);
    if (w <= 0 || h <= 0) return;
    int tw = 0, th = 0;
    SDL_Rect src = TexelRect(texture, uv, tw, th);
    if (src.w <= 0 || src.h <= 0) return;
    // The picture's x runs from c[0] to c[1] and its y (downwards) from c[3] to c[0]. Turned clockwise on
    // the screen by 90 degrees, x runs down and y to the left; by 270, x runs up and y to the right.
    bool down = c[1].y > c[0].y;
    bool yRunsLeft = c[0].x < c[3].x;
    int flip = down == yRunsLeft ? 0 : SDL_FLIP_VERTICAL;
    float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    FadedOpaque faded(texture, color);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, down ? 90 : 270, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Anything else (rotated, skewed) as triangles, in tiles small enough for every renderer.
  float sideU = std::max((c[1] - c[0]).Length(), (c[2] - c[3]).Length());
  float sideV = std::max((c[3] - c[0]).Length(), (c[2] - c[1]).Length());
  int nu = texture ? std::max(1, static_cast<int>(std::ceil(sideU / kMaxTile))) : 1;
  int nv = texture ? std::max(1, static_cast<int>(std::ceil(sideV / kMaxTile))) : 1;
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      float s = static_cast<float>(i) / static_cast<float>(nu), t = static_cast<float>(j) / static_cast<float>(nv);
      Vec2 bottom = Lerp(c[0], c[1], s), top = Lerp(c[3], c[2], s);
      // Picture v grows downwards while the quad's corners go bottom-up.
      v.push_back({Lerp(bottom, top, t), color, {uv.x + uv.w * s, uv.y + uv.h * (1 - t)}});
    }
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      int a = j * (nu + 1) + i, b = a + 1, d = a + nu + 1, e = d + 1;
      idx.insert(idx.end(), {a, b, e, a, e, d});
    }
  FadedOpaque faded(texture, color);
  DrawTriangles(v, idx, texture);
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
