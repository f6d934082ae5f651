/*
 * Fits a fixed canvas into the window and walks the node tree, either to draw its graphics or to
 * find the one under a point. Both uses share one walk: CollectDrawRoots sorts the canvases,
 * InheritedContext rebuilds what a nested one takes from its ancestors, and Walker descends,
 * handing each visited graphic a context with transform, alpha and clip. DrawCanvases paints in
 * that order, and RaycastTop searches the same order backwards, so what is painted last is hit
 * first. Everything reads the screen size from the shared CurrentView.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

// ------------------------------------------------------------------ view

float View::Scale() const {
  if (screenW_ <= 0 || screenH_ <= 0) return 1;
  // The smaller ratio lets the whole canvas fit. A 1500 by 1334 window gives min(2, 1) = 1, so
  // Viewport is 750 wide and starts at x = 375.
  return std::min(static_cast<float>(screenW_) / kReferenceWidth, static_cast<float>(screenH_) / kReferenceHeight);
}

Rect View::Viewport() const {
  float s = Scale();
  float w = kReferenceWidth * s, h = kReferenceHeight * s;
  return {(static_cast<float>(screenW_) - w) / 2, (static_cast<float>(screenH_) - h) / 2, w, h};
}

Affine View::WorldToScreenMatrix() const {
  float s = Scale() * kUnitsPerWorld;
  Rect vp = Viewport();
  // World y points up and screen y down, hence -s. At scale 1 the world point (1, 1) lands 100
  // pixels right of the viewport's centre and 100 above it.
  return {s, 0, 0, -s, vp.x + vp.w / 2, vp.y + vp.h / 2};
}

View& CurrentView() {
  static View view;
  return view;
}

Vec2 WindowSizeInCanvas() {
  const View& view = CurrentView();
  float s = view.Scale();
  if (s <= 0) return {kReferenceWidth, kReferenceHeight};
  // Along the axis that fits exactly, the division can round to just under the reference size; max
  // keeps the full size.
  return {std::max(kReferenceWidth, static_cast<float>(view.ScreenWidth()) / s),
          std::max(kReferenceHeight, static_cast<float>(view.ScreenHeight()) / s)};
}

void CoverWindow(Node& node) {
  node.anchoredPosition = {};
  node.SetRectSize(WindowSizeInCanvas());
}

Vec2 LocalToScreen(const Node& node, Vec2 local) {
  return CurrentView().WorldToScreen(node.LocalToWorld(local));
}

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
  return node.WorldToLocal(CurrentView().ScreenToWorld(screen));
}

// ------------------------------------------------------------------ canvas

bool Canvas::IsRootCanvas() const {
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!IsRootCanvas()) return;
  Node& n = GetNode();
  n.SetWorldRoot(true);
  n.anchorMin = n.anchorMax = n.pivot = {0.5f, 0.5f};
  n.anchoredPosition = {};
  n.sizeDelta = {kReferenceWidth, kReferenceHeight};
  // Children are laid out in canvas units and this scale takes them to world units, which
  // WorldToScreenMatrix multiplies back: 750 units are 7.5 in the world and 750 * Scale() pixels
  // on screen.
  n.scale = {1 / kUnitsPerWorld, 1 / kUnitsPerWorld};
  n.rotation = 0;
}

// ------------------------------------------------------------------ drawing context

float DrawContext::PixelScale() const {
  // Length of a unit vector along x and y, averaged.
  Vec2 ex = toScreen.ApplyVector({1, 0}), ey = toScreen.ApplyVector({0, 1});
  return (ex.Length() + ey.Length()) / 2;
}

void DrawContext::DrawRect(Rect r, Rect uv, Color c, SDL_Texture* texture) const {
  // RaycastTop walks without a renderer, so a context may have none.
  if (!renderer) return;
  Vec2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.w, r.y}),
                     toScreen.Apply({r.x + r.w, r.y + r.h}), toScreen.Apply({r.x, r.y + r.h})};
  c.a *= alpha;
  renderer->DrawQuad(corners, uv, c, texture);
}

namespace {

std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out{};
  // No overlap must give a clip of zero size, because an empty optional means unclipped and would
  // show everything.
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{a->x, a->y, 0, 0};
  return out;
}

// The box around all four corners, so a rotated rectangle clips to its upright bounds. Edges round
// outwards: x from 10.4 to 20.2 gives x = 10 and width 21 - 10 = 11.
SDL_Rect ScreenBounds(const Affine& m, Rect r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
               m.Apply({r.x, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

template <class T>
T* Live(const Node& n) {
  for (auto& c : n.Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

// Applies what a node passes down to its own drawing (transform, group) ...
void Enter(const Node& n, DrawContext& ctx, const Affine& parentToScreen) {
  // A world root starts again from the view and ignores the parent's matrix, yet alpha, flags and
  // clip still come down from the ancestors.
  ctx.toScreen = n.IsWorldRoot() ? CurrentView().WorldToScreenMatrix() * n.LocalMatrix()
                                 : parentToScreen * n.LocalMatrix();
  if (auto* g = Live<CanvasGroup>(n)) {
    ctx.alpha *= g->alpha;
    ctx.interactable = ctx.interactable && g->interactable;
    ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
  }
}
// ... and what it passes to its children only (the clip).
void EnterChildren(const Node& n, DrawContext& ctx) {
  if (Live<RectMask>(n)) ctx.clip = Intersect(ctx.clip, ScreenBounds(ctx.toScreen, n.GetRect()));
}

bool ClipEmpty(const DrawContext& ctx) { return ctx.clip && (ctx.clip->w <= 0 || ctx.clip->h <= 0); }

// The context is passed by value, so what one child changes never reaches its siblings.
struct Walker {
  const std::function<void(Graphic&, const DrawContext&)>& visit;
  const Node* root;

  void Walk(const Node& n, DrawContext ctx, const Affine& parentToScreen) const {
    if (!n.ActiveSelf()) return;
    if (&n != root) {
      // Such a canvas is a draw root of its own in CollectDrawRoots; entering it here too would
      // visit its graphics twice. The root is exempt, or a self-sorting canvas would skip itself.
      if (auto* c = Live<Canvas>(n); c && c->overrideSorting) return;
    }
    Enter(n, ctx, parentToScreen);
    if (!ClipEmpty(ctx))
      for (size_t i = 0; i < n.Components().size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(n.Components()[i].get()); g && g->IsActiveAndEnabled()) visit(*g, ctx);
    // After the node's own graphics, so that a mask does not cut the picture on its own node.
    EnterChildren(n, ctx);
    Affine m = ctx.toScreen;
    for (size_t i = 0; i < n.ChildCount(); ++i) Walk(*n.Child(i), ctx, m);
  }
};

struct DrawRoot {
  Node* node;
  int sortOrder;
  bool hittable;
};

std::vector<DrawRoot> CollectDrawRoots() {
  std::vector<DrawRoot> roots;
  for (auto& n : CurrentScene().ActiveNodes()) {
    auto* c = Live<Canvas>(*n);
    if (!c || !c->IsDrawRoot()) continue;
    // A nested root takes its raycaster from the outermost live canvas above it, so that one
    // component decides for the whole tree.
    Node* top = n.get();
    for (Node* p = n->Parent(); p; p = p->Parent())
      if (Live<Canvas>(*p)) top = p;
    roots.push_back({n.get(), c->sortOrder, Live<GraphicRaycaster>(*top) != nullptr});
  }
  // The sort must be stable: canvases with equal sortOrder keep the order in which the scene lists
  // them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const DrawRoot& a, const DrawRoot& b) { return a.sortOrder < b.sortOrder; });
  return roots;
}

// The context a nested draw root inherits from its ancestors.
DrawContext InheritedContext(const Node& n, Renderer* renderer, Affine& parentToScreen) {
  DrawContext ctx;
  ctx.renderer = renderer;
  // Collected from the parent upwards and applied in reverse, since each matrix builds on the one
  // above it. Two groups of alpha 0.5 on the way down leave 0.25.
  std::vector<const Node*> chain;
  for (const Node* p = n.Parent(); p; p = p->Parent()) chain.push_back(p);
  parentToScreen = CurrentView().WorldToScreenMatrix();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Enter(**it, ctx, parentToScreen);
    EnterChildren(**it, ctx);
    parentToScreen = ctx.toScreen;
  }
  return ctx;
}

}  // namespace

void WalkGraphics(Renderer* renderer, const std::function<void(Graphic&, const DrawContext&)>& visit,
                  bool onlyRaycastCanvases) {
  for (auto& r : CollectDrawRoots()) {
    if (onlyRaycastCanvases && !r.hittable) continue;
    Affine parentToScreen;
    DrawContext ctx = InheritedContext(*r.node, renderer, parentToScreen);
    Walker{visit, r.node}.Walk(*r.node, ctx, parentToScreen);
  }
}

void DrawCanvases(Renderer& renderer) {
  WalkGraphics(&renderer, [&](Graphic& g, const DrawContext& ctx) {
    renderer.SetClip(ctx.clip);
    g.Draw(ctx);
  });
  renderer.SetClip(std::nullopt);
}

Graphic* RaycastTop(Vec2 screen) {
  struct Hit {
    Graphic* g;
    DrawContext ctx;
  };
  std::vector<Hit> candidates;
  WalkGraphics(
      nullptr,
      [&](Graphic& g, const DrawContext& ctx) {
        // Only blocksRaycasts is asked here. A graphic in a group that is not interactable still
        // takes the hit and hides what lies under it.
        if (g.raycastTarget && ctx.blocksRaycasts) candidates.push_back({&g, ctx});
      },
      true);
  // A candidate that fails its clip or its own hit test lets the search go on to the one painted
  // before it.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    if (it->ctx.clip) {
      SDL_Point p{static_cast<int>(screen.x), static_cast<int>(screen.y)};
      if (!SDL_PointInRect(&p, &*it->ctx.clip)) continue;
    }
    Vec2 local = it->ctx.toScreen.Inverse().Apply(screen);
    if (it->g->HitLocal(local)) return it->g;
  }
  return nullptr;
}

}  // namespace eng
