#pragma once
// Canvases: the interface is laid out on the reference resolution (750 by 1334, portrait) and
// scaled to the window with letterboxing. World units: one world unit is 100 canvas units.
#include <functional>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "engine/render.h"

namespace eng {

constexpr float kReferenceWidth = 750;
constexpr float kReferenceHeight = 1334;
constexpr float kUnitsPerWorld = 100;

// How the reference canvas sits in the window: uniform scale, centred, bars on the long side.
class View {
 public:
  void SetScreenSize(int width, int height) { screenW_ = width; screenH_ = height; }
  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }
  // Screen pixels per canvas unit.
  float Scale() const;
  // The letterboxed area of the canvas in screen pixels (x, y from the top-left, w, h).
  Rect Viewport() const;
  Vec2 WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }
  // Canvas units, centre origin, y up.
  Vec2 ScreenToCanvas(Vec2 screen) const { return ScreenToWorld(screen) * kUnitsPerWorld; }
  Affine WorldToScreenMatrix() const;

 private:
  int screenW_ = static_cast<int>(kReferenceWidth);
  int screenH_ = static_cast<int>(kReferenceHeight);
};

View& CurrentView();

// The whole window in canvas units: the reference area and the bars beside it.
Vec2 WindowSizeInCanvas();
// Lays a node out over the whole window, bars included (a page's backdrop that must hide and block
// everything under it on a long or wide screen). The node sits under a root canvas, centred on it.
void CoverWindow(Node& node);

// A screen position in the node's own space (for drags and hit tests).
Vec2 ScreenToLocal(const Node& node, Vec2 screen);
Vec2 LocalToScreen(const Node& node, Vec2 local);

// Marks the root of an interface; a top-level canvas covers the reference resolution.
// A nested canvas with overrideSorting draws (and is hit) above or below by its own sortOrder.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sortOrder = 0;
  bool overrideSorting = false;
  void Awake() override;
  bool IsRootCanvas() const;
  // A root canvas, or a nested one that sorts itself.
  bool IsDrawRoot() const { return IsRootCanvas() || overrideSorting; }
};

// Holds the reference resolution that the long-screen test reads.
class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
};

// Delivers pointer events to the canvas' widgets while enabled.
class GraphicRaycaster : public ComponentOf<GraphicRaycaster> {};

// Fades and blocks a whole subtree.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing and hit tests of the node's children to its rectangle (its screen bounds).
class RectMask : public ComponentOf<RectMask> {};

class Graphic;

// What a graphic draws with: the node-to-screen transform, the inherited alpha and the clip.
struct DrawContext {
  Renderer* renderer = nullptr;
  Affine toScreen;
  float alpha = 1;
  std::optional<SDL_Rect> clip;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Screen pixels per canvas unit of this node (for rasterising text sharply).
  float PixelScale() const;
  // Draws a local rectangle of the node as a quad.
  void DrawRect(Rect local, Rect uv, Color color, SDL_Texture* texture) const;
};

// Anything drawn on a canvas: images, texts, lines, masks. Hit by pointers when raycastTarget.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // A multiplier set by the widget's state (a pressed button), kept apart from color for tweens.
  Color tint = Color::White();
  bool raycastTarget = true;
  // A custom hit test in local coordinates; replaces the rectangle test when set.
  std::function<bool(Vec2 local)> hitTest;

  virtual void Draw(const DrawContext& /*ctx*/) {}
  virtual bool HitLocal(Vec2 local) const { return hitTest ? hitTest(local) : GetNode().GetRect().Contains(local); }
  Color DrawColor() const { return color * tint; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

// Walks every active canvas in drawing order (canvases by sortOrder, then hierarchy order)
// and calls visit for each live graphic with its context.
void WalkGraphics(Renderer* renderer, const std::function<void(Graphic&, const DrawContext&)>& visit,
                  bool onlyRaycastCanvases = false);
// Draws every canvas of the current scene.
void DrawCanvases(Renderer& renderer);
// The top-most raycast target under a screen point (canvases with an enabled raycaster only).
Graphic* RaycastTop(Vec2 screen);

}  // namespace eng
