#pragma once
// Interface widgets: images, raw images, texts, buttons, sliders, toggles and event triggers.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/text_layout.h"

namespace eng {

// A picture (or a plain colour when it has none), drawn simple, nine-sliced or partly filled.
class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  TextureRef sprite;
  std::string spritePath;  // what the sprite was loaded from (kept for copies and tools)
  Type type = Type::Simple;
  // Sliced: the unscaled border widths, in the picture's natural units (left, bottom, right, top).
  std::array<float, 4> border{0, 0, 0, 0};
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool fillFromEnd = false;  // fill from the right (or top) instead
  bool preserveAspect = false;
  // Drawn from the desaturated copy of the picture.
  bool grey = false;

  // Loads the picture by path; an empty path clears it.
  void SetSprite(std::string_view path);
  // The same, loaded when first drawn or sized.
  void SetSpriteLater(std::string_view path);
  void SetNativeSize();
  void Draw(const DrawContext& ctx) override;
};

// A texture with a settable part of it (uvRect, 0..1).
class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  TextureRef texture;
  std::string texturePath;
  Rect uvRect{0, 0, 1, 1};
  bool grey = false;

  void SetTexture(std::string_view path);
  // The same, loaded when first drawn or sized.
  void SetTextureLater(std::string_view path);
  void SetNativeSize();
  void Draw(const DrawContext& ctx) override;
};

// Lets go of the pictures that the images and raw images under root loaded from their paths; each
// loads again when next drawn (a closed page keeps no pictures).
void ReleasePictures(Node& root);

enum class VAlign { Top, Middle, Bottom };

// The smallest font size best fit shrinks a text to, in canvas units (the reference canvas of 750 by
// 1334): 20 units are 20 pixels on that canvas and about 11 on the smallest window we support
// (405 by 720), the least a player reads on a phone. Below it a text wraps instead of shrinking.
constexpr int kMinReadableTextSize = 20;

// A text in a TrueType font, rasterised at the size it shows on screen. A character its font lacks
// comes from the fallback fonts.
class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string fontPath = kDefaultFont;
  int fontSize = 28;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;
  // An outline around the glyphs (0: none), in canvas units.
  int outlineWidth = 0;
  Color outlineColor = Color::Black();
  // Shrinks the font until the text fits its rectangle: its height, the width of every line, and
  // no word cut between its characters. Never below minFontSize nor below kMinReadableTextSize
  // (a text already smaller keeps its own size); a text that does not fit at the smallest size
  // wraps onto more lines inside its rectangle, even when it is not set to wrap.
  bool bestFit = false;
  int minFontSize = 10;

  void SetText(std::string t) { text = std::move(t); }
  // Switches the font (a missing font keeps the current one).
  bool SetFont(std::string_view path);
  // Switches to a font already loaded from `path`.
  void SetFont(std::shared_ptr<Font> font, std::string path);
  const std::shared_ptr<Font>& LoadedFont() const { return font_; }
  // Width of the text on one line at its font size, in canvas units.
  float PreferredWidth() const;
  float PreferredHeight() const;
  // The lines as drawn in the node's rectangle at that many pixels per canvas unit (after best fit).
  TextLayout Fit(float pixelScale = 1) const;
  void Draw(const DrawContext& ctx) override;
  // A hidden text keeps no raster: it is drawn again when it next shows (pooled effects, closed pages
  // and hidden panels would otherwise hold the last text they showed).
  void OnDisable() override { cache_.reset(); }

 private:
  struct Cache {
    std::string key;
    std::shared_ptr<Texture> fill, outline;
    float pixelScale = 1;
    int pad = 0;  // the outline's margin around the text, in pixels
  };
  std::shared_ptr<Cache> cache_;
  std::shared_ptr<Font> font_;
  Font* GetFont() const;
};

// Click target with a pressed look: tints its target graphic while pressed and when not interactable.
class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // defaults to the graphic on the same node
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  void Awake() override;
  // Keeps the target's tint in line with the state.
  void Update(float dt) override;
  void OnDisable() override;
  void RemapNodes(const NodeMap& map) override { Remap(targetGraphic, map); }
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, const PointerEvent& e) override;
  bool IsPressed() const { return pressed_; }

 private:
  void ApplyTint();
  bool pressed_ = false;
};

// A value from 0 to 1 shown by a fill rectangle and a handle; draggable when interactable.
class Slider : public ComponentOf<Slider>, public PointerHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  NodeRef fillRect, handleRect;
  Direction direction = Direction::LeftToRight;
  bool interactable = false;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to 0..1; moves the fill and the handle; tells listeners when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void Awake() override { Apply(); }
  void RemapNodes(const NodeMap& map) override {
    Remap(fillRect, map);
    Remap(handleRect, map);
  }
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, const PointerEvent& e) override;

 private:
  void Apply();
  float value_ = 0;
};

// An on/off switch; shows its graphic while on.
class Toggle : public ComponentOf<Toggle>, public PointerHandler {
 public:
  NodeRef graphic;
  bool interactable = true;
  Event<bool> onValueChanged;

  bool IsOn() const { return on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Awake() override { Apply(); }
  void RemapNodes(const NodeMap& map) override { Remap(graphic, map); }
  bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
  void OnPointer(PointerEventKind kind, const PointerEvent& e) override;

 private:
  void Apply();
  bool on_ = false;
};

// Calls a function per pointer event kind (finger down and up on a cell, drags on a slot).
class EventTrigger : public ComponentOf<EventTrigger>, public PointerHandler {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  void On(PointerEventKind kind, Handler fn) { handlers_[static_cast<size_t>(kind)] = std::move(fn); }
  bool HandlesPointer(PointerEventKind kind) const override { return bool(handlers_[static_cast<size_t>(kind)]); }
  void OnPointer(PointerEventKind kind, const PointerEvent& e) override {
    if (auto& fn = handlers_[static_cast<size_t>(kind)]) fn(e);
  }
  bool TakesButton(PointerButton button) const override { return anyButton || button == PointerButton::Left; }
  // Takes presses of every mouse button (the event says which), not only the left.
  bool anyButton = false;

 private:
  std::array<Handler, 10> handlers_;
};

}  // namespace eng
