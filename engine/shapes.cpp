/*
 * Draws two kinds of shape: a poly-line as a triangle mesh rebuilt at each draw, and a rectangle
 * whose alpha comes from a coverage function. Coverage decides both the mask's look and its
 * default touch test: Draw bakes it texel by texel into a texture, while HitLocal asks it
 * directly. The baked copy keeps the inputs it was made from, and Draw bakes again only when one
 * of them differs.
 */
#include "engine/shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

// ------------------------------------------------------------------ line

void LineRenderer::Draw(const DrawContext& ctx) {
  // Two points are the least that give a direction, and the loop divides by n - 1.
  if (points.size() < 2 || !ctx.renderer) return;
  const View& view = CurrentView();
  Affine toScreen = useWorldSpace ? view.WorldToScreenMatrix() : ctx.toScreen;
  float widthScale = useWorldSpace ? view.Scale() * kUnitsPerWorld : ctx.PixelScale();
  std::vector<Vec2> p;
  for (Vec2 q : points) p.push_back(toScreen.Apply(q));
  size_t n = p.size();
  std::vector<Vertex> verts;
  std::vector<int> idx;
  for (size_t i = 0; i < n; ++i) {
    // The normal at a point averages the normals of its two segments.
    Vec2 dir = i == 0 ? p[1] - p[0] : i == n - 1 ? p[n - 1] - p[n - 2] : (p[i + 1] - p[i - 1]);
    float len = dir.Length();
    // Neighbours at the same place give no direction, so the normal falls back to a fixed one
    // instead of dividing by zero.
    Vec2 normal = len > 1e-6f ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    float half = Lerp(startWidth, endWidth, t) * widthScale / 2;
    Color c = Lerp(startColor, endColor, t) * color;
    c.a *= ctx.alpha;
    verts.push_back({p[i] + normal * half, c, {t, 0}});
    verts.push_back({p[i] - normal * half, c, {t, 1}});
    if (i + 1 < n) {
      // A point owns two vertices, so point 1 has 2 and 3, and its quad is the triangles 2, 3, 4
      // and 3, 5, 4.
      int b = static_cast<int>(i * 2);
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  ctx.renderer->DrawTriangles(verts, idx, texture ? texture->Sdl() : nullptr);
}

// ------------------------------------------------------------------ mask

float MaskOverlay::Coverage(Vec2 local) const {
  float cover = 1;
  float edge = std::max(softEdge, 1e-3f);
  for (int i = 0; i < std::clamp(holeCount, 0, 2); ++i) {
    const Hole& h = holes[static_cast<size_t>(i)];
    Vec2 d = local - h.center;
    float dist;
    if (h.shape == Shape::Circle) {
      dist = d.Length() - h.size.x;
    } else {
      // Distance outside the box (0 inside).
      float dx = std::fabs(d.x) - h.size.x / 2, dy = std::fabs(d.y) - h.size.y / 2;
      // Corners measure diagonally: 3 past one side and 4 past the other is 5 away. Well inside,
      // the result is negative and the clamp below turns it into 0.
      dist = dx > 0 || dy > 0 ? Vec2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.Length() : std::max(dx, dy);
    }
    // The least cover wins, so overlapping holes merge. With softEdge 20, a point 10 outside a
    // circle gets 0.5.
    cover = std::min(cover, std::clamp(dist / edge, 0.0f, 1.0f));
  }
  return cover;
}

bool MaskOverlay::HitLocal(Vec2 local) const {
  if (hitTest) return hitTest(local);
  return GetNode().GetRect().Contains(local) && Coverage(local) > 0;
}

void MaskOverlay::Draw(const DrawContext& ctx) {
  if (!ctx.renderer) return;
  Rect r = GetNode().GetRect();
  if (r.w <= 0 || r.h <= 0) return;
  // The colour is not compared, since it is applied as a tint when the texture is drawn; fading
  // the mask needs no new bake.
  bool stale = !baked_ || baked_->count != holeCount || baked_->holes != holes || baked_->softEdge != softEdge ||
               baked_->texelSize != texelSize || !(baked_->rect == r);
  if (stale) {
    auto b = std::make_shared<Baked>();
    b->holes = holes;
    b->count = holeCount;
    b->softEdge = softEdge;
    b->texelSize = texelSize;
    b->rect = r;
    float texel = std::max(texelSize, 0.5f);
    int w = std::max(1, static_cast<int>(std::ceil(r.w / texel))), h = std::max(1, static_cast<int>(std::ceil(r.h / texel)));
    SDL_Texture* t = SDL_CreateTexture(ctx.renderer->Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
      std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Texel centre in node units; picture rows go from the top down.
          Vec2 local{r.x + (static_cast<float>(x) + 0.5f) * r.w / static_cast<float>(w),
                     r.y + r.h - (static_cast<float>(y) + 0.5f) * r.h / static_cast<float>(h)};
          auto a = static_cast<Uint32>(Coverage(local) * 255.0f + 0.5f);
          pixels[static_cast<size_t>(y * w + x)] = (a << 24) | 0x00FFFFFFu;
        }
      SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      b->texture = std::make_shared<Texture>(ctx.renderer->Sdl(), t, w, h, "mask");
    }
    baked_ = std::move(b);
  }
  if (baked_->texture) ctx.DrawRect(r, {0, 0, 1, 1}, DrawColor(), baked_->texture->Sdl());
}

}  // namespace eng
