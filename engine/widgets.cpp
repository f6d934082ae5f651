/*
 * Draws the widgets into their nodes' rectangles and turns pointer events into button, slider and
 * toggle state. Pictures go from a texture reference through an optional grey copy to DrawRect,
 * with rectangles measured upwards in y while texture v runs downwards, so vertical parts are
 * flipped on the way. A text is laid out by Fit, rasterised in pixels, and kept as textures until
 * something in its cache key changes. The interactive widgets store their state first, then push
 * it to the graphic or nodes that show it, and then notify listeners where the value changed.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace eng {

namespace {

// Null when there is no picture. When grey is asked for but no grey copy is available, the
// coloured picture is used instead.
Texture* Pick(const std::shared_ptr<Texture>& t, bool grey) {
  if (!t) return nullptr;
  if (grey)
    if (auto g = t->Grey()) return g.get();
  return t.get();
}

SDL_Texture* SdlOf(Texture* t) { return t ? t->Sdl() : nullptr; }

// The largest rectangle of the picture's aspect inside r, centred.
Rect FitAspect(Rect r, Vec2 natural) {
  // A size of zero or less on either side would make the scale meaningless, so the rectangle comes
  // back unchanged. Otherwise the tighter axis decides: a 200 by 100 picture in a 100 by 100
  // rectangle gets s = 0.5, becomes 100 by 50 and sits 25 above the bottom edge.
  if (natural.x <= 0 || natural.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  float s = std::min(r.w / natural.x, r.h / natural.y);
  Vec2 size = natural * s;
  return {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2, size.x, size.y};
}

// Cuts the rectangle and the picture at the same four lines per axis and draws up to nine parts,
// so corners keep their border size while edges and centre stretch. Needs a non-null texture.
void DrawSliced(const DrawContext& ctx, Rect r, Texture* tex, const std::array<float, 4>& border, Color c) {
  Vec2 n = tex->NaturalSize();
  float l = border[0], b = border[1], rt = border[2], t = border[3];
  // Borders wider than the rectangle shrink together.
  float sx = (l + rt) > r.w && (l + rt) > 0 ? r.w / (l + rt) : 1;
  // Each axis shrinks on its own. Borders of 30 and 10 across a width of 20 give sx = 0.5, so they
  // take 15 and 5, and the middle column has no width and is skipped below.
  float sy = (b + t) > r.h && (b + t) > 0 ? r.h / (b + t) : 1;
  float xs[4] = {r.x, r.x + l * sx, r.x + r.w - rt * sx, r.x + r.w};
  float ys[4] = {r.y, r.y + b * sy, r.y + r.h - t * sy, r.y + r.h};
  // Texture u goes right, v goes down (so the bottom border is at the end of v).
  float us[4] = {0, l / n.x, 1 - rt / n.x, 1};
  float vs[4] = {1, 1 - b / n.y, t / n.y, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (part.w <= 0 || part.h <= 0) continue;
      // ys climbs while vs falls, so the part's top edge, vs[j + 1], is the smaller v and becomes
      // the origin; this keeps the height positive.
      Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      ctx.DrawRect(part, uv, c, tex->Sdl());
    }
}

}  // namespace

// ------------------------------------------------------------------ image

void Image::SetSprite(std::string_view path) {
  spritePath = std::string(path);
  sprite.Load(path);
}

void Image::SetSpriteLater(std::string_view path) {
  spritePath = std::string(path);
  sprite.Later(path);
}

void Image::SetNativeSize() {
  if (sprite) GetNode().SetRectSize(sprite->NaturalSize());
}

void Image::Draw(const DrawContext& ctx) {
  Texture* tex = Pick(sprite, grey);
  Rect r = GetNode().GetRect();
  Color c = DrawColor();
  // The fit comes before the type is looked at, so slicing and filling work on the fitted
  // rectangle and not on the node's whole one.
  if (tex && preserveAspect) r = FitAspect(r, tex->NaturalSize());
  // A sliced image without a picture falls through and is drawn as one plain rectangle.
  if (tex && type == Type::Sliced) {
    DrawSliced(ctx, r, tex, border, c);
    return;
  }
  Rect uv{0, 0, 1, 1};
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
      // The shift uses the full width, so it must come before r.w shrinks. With f = 0.25 and a
      // width of 100, filling from the end moves x by 75, starts at u = 0.75 and leaves 25 units
      // of width, so the picture is cropped and not squeezed.
      if (fillFromEnd) r.x += r.w * (1 - f), uv.x = 1 - f;
      r.w *= f, uv.w = f;
    } else {
      // v runs downwards: filling from the bottom keeps the bottom part of the picture.
      if (fillFromEnd) r.y += r.h * (1 - f);
      else uv.y = 1 - f;
      r.h *= f, uv.h = f;
    }
    if (f <= 0) return;
  }
  ctx.DrawRect(r, uv, c, SdlOf(tex));
}

// ------------------------------------------------------------------ raw image

void RawImage::SetTexture(std::string_view path) {
  texturePath = std::string(path);
  texture.Load(path);
}

void RawImage::SetTextureLater(std::string_view path) {
  texturePath = std::string(path);
  texture.Later(path);
}

void ReleasePictures(Node& root) {
  // Only the texture references are let go; spritePath and texturePath stay as they were. The walk
  // doesn't ask whether a node is active, so hidden branches are released too.
  for (auto& c : root.Components()) {
    if (auto* image = dynamic_cast<Image*>(c.get())) image->sprite.Release();
    else if (auto* raw = dynamic_cast<RawImage*>(c.get())) raw->texture.Release();
  }
  for (size_t i = 0; i < root.ChildCount(); ++i) ReleasePictures(*root.Child(i));
}

void RawImage::SetNativeSize() {
  // Sizes the node to the shown part: a 200 by 100 texture with a uvRect 0.5 wide and 1 high gives
  // 100 by 100.
  if (texture) GetNode().SetRectSize(texture->NaturalSize().Scaled({uvRect.w, uvRect.h}));
}

void RawImage::Draw(const DrawContext& ctx) {
  Texture* tex = Pick(texture, grey);
  if (!tex) return;  // a raw image with no texture shows nothing
  // uvRect counts y from the bottom of the picture, so it is turned over here: y = 0.25 with h =
  // 0.25 starts at v = 0.5.
  ctx.DrawRect(GetNode().GetRect(), {uvRect.x, 1 - uvRect.y - uvRect.h, uvRect.w, uvRect.h}, DrawColor(), tex->Sdl());
}

// ------------------------------------------------------------------ text

bool Text::SetFont(std::string_view path) {
  auto f = LoadFont(path);
  if (!f) return false;
  font_ = std::move(f);
  fontPath = std::string(path);
  return true;
}

void Text::SetFont(std::shared_ptr<Font> font, std::string path) {
  // The path has to be the one the font reports as its File(); with any other, GetFont sees a
  // mismatch and loads from the path instead.
  if (!font) return;
  font_ = std::move(font);
  fontPath = std::move(path);
}

Font* Text::GetFont() const {
  // The held font counts only while its file matches fontPath, so assigning the public fontPath
  // field is enough to switch fonts at the next call.
  if (font_ && font_->File() == fontPath) return font_.get();
  auto* self = const_cast<Text*>(this);
  self->font_ = LoadFont(fontPath);
  // A font that does not open leaves the text to the first fallback font that does.
  if (!font_ && !FallbackFonts().empty()) self->font_ = FallbackFonts().front();
  return font_.get();
}

float Text::PreferredWidth() const {
  Font* f = GetFont();
  return f ? static_cast<float>(LayOutText(text, *f, fontSize, 0).width) : 0;
}

float Text::PreferredHeight() const {
  Font* f = GetFont();
  if (!f) return 0;
  // Wrap width 0 means no wrapping, so lines that the node's width would add aren't counted here,
  // even when wrap is set.
  auto layout = LayOutText(text, *f, fontSize, 0);
  return static_cast<float>(layout.lineSkip * static_cast<int>(layout.lines.size()));
}

TextLayout Text::Fit(float pixelScale) const {
  Font* font = GetFont();
  if (!font) return {};
  Rect r = GetNode().GetRect();
  float scale = std::max(pixelScale, 0.01f);
  int wrapWidth = r.w > 0 ? static_cast<int>(r.w * scale) : 0;
  // Sizes are in canvas units and are turned into whole pixels here, at least 1, so the layout is
  // measured at the size it will be rasterised.
  auto layOut = [&](int size, bool wrapped) {
    return LayOutText(text, *font, std::max(1, static_cast<int>(std::lround(size * scale))), wrapped ? wrapWidth : 0);
  };
  // Half a pixel of slack absorbs rounding. A rectangle without width puts no limit on the width,
  // but its height still counts.
  auto fits = [&](const TextLayout& l) {
    return l.height <= r.h * scale + 0.5f && (r.w <= 0 || l.width <= r.w * scale + 0.5f) && !l.cutWords;
  };
  TextLayout best = layOut(fontSize, wrap);
  // With fontSize 28 and minFontSize 10 this is 20; with fontSize 16 it is 16, so the search range
  // never turns upside down.
  int smallest = std::min(fontSize, std::max(minFontSize, kMinReadableTextSize));
  if (!bestFit || fits(best)) return best;
  // The largest size from the smallest readable one up that fits, on one line when the text does
  // not wrap, else on as many lines as it takes; the smallest size wrapped when none does.
  auto largestFitting = [&](bool wrapped, TextLayout& out) {
    // Binary search between a size known to fit and the full size; `out` is written only with
    // layouts that fit, so a failed call leaves it alone. It relies on smaller sizes fitting
    // whenever a larger one does.
    int lo = smallest, hi = fontSize;
    TextLayout l = layOut(lo, wrapped);
    if (!fits(l)) return false;
    out = std::move(l);
    while (lo < hi) {
      // Rounds up so that each step makes progress: with lo = 20 and hi = 21, rounding down would
      // test 20 again and loop for ever.
      int mid = (lo + hi + 1) / 2;
      l = layOut(mid, wrapped);
      if (fits(l)) {
        lo = mid;
        out = std::move(l);
      } else {
        hi = mid - 1;
      }
    }
    return true;
  };
  if (largestFitting(wrap, best) || (!wrap && largestFitting(true, best))) return best;
  return layOut(smallest, true);
}

void Text::Draw(const DrawContext& ctx) {
  if (text.empty() || !ctx.renderer) return;
  Font* font = GetFont();
  if (!font) return;
  Rect r = GetNode().GetRect();
  float scale = std::max(ctx.PixelScale(), 0.01f);
  int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;

  std::ostringstream key;
  // Holds what the raster depends on. Colours and vAlign are left out because they are applied
  // when the textures are drawn, so fading a text doesn't rasterise it again. A new field that
  // changes the glyphs or the layout must be added here.
  key << font->File() << '|' << fontSize << '|' << scale << '|' << wrap << '|' << static_cast<int>(hAlign) << '|'
      << outlinePx << '|' << bestFit << '|' << minFontSize << '|' << r.w << '|' << r.h << '|' << text;
  if (!cache_ || cache_->key != key.str()) {
    auto fresh = std::make_shared<Cache>();
    fresh->key = key.str();
    fresh->pixelScale = scale;
    fresh->pad = outlinePx;
    TextLayout layout = Fit(scale);
    // Fill and outline get the same margin, so the two textures line up when placed. Each surface
    // belongs to this function and is freed once its texture is made.
    SDL_Surface* fill = RenderTextLayout(layout, hAlign, outlinePx, 0);
    fresh->fill = Texture::FromSurface(ctx.renderer->Sdl(), fill, "text", false);
    if (fill) SDL_FreeSurface(fill);
    if (outlinePx > 0) {
      SDL_Surface* o = RenderTextLayout(layout, hAlign, outlinePx, outlinePx);
      fresh->outline = Texture::FromSurface(ctx.renderer->Sdl(), o, "text outline", false);
      if (o) SDL_FreeSurface(o);
    }
    cache_ = std::move(fresh);
  }
  // The cache entry stays even when no texture came out, so a failed raster isn't tried again
  // until the key changes.
  if (!cache_->fill) return;

  // Both pictures carry the outline's margin on every side; the text inside them is aligned.
  auto place = [&](const Texture& t) {
    // Back from pixels to canvas units. At scale 2 a 3 unit outline is 6 pixels; a texture 112
    // pixels wide gives 112 / 2 - 2 * 3 = 50 units of text to align, and the margin is then added
    // back around it.
    float pad = static_cast<float>(cache_->pad) / cache_->pixelScale;
    Vec2 size{static_cast<float>(t.Width()) / cache_->pixelScale - 2 * pad,
              static_cast<float>(t.Height()) / cache_->pixelScale - 2 * pad};
    float x = hAlign == HAlign::Left ? r.x : hAlign == HAlign::Center ? r.x + (r.w - size.x) / 2 : r.x + r.w - size.x;
    float y = vAlign == VAlign::Top ? r.y + r.h - size.y : vAlign == VAlign::Middle ? r.y + (r.h - size.y) / 2 : r.y;
    return Rect{x - pad, y - pad, size.x + 2 * pad, size.y + 2 * pad};
  };
  Color c = DrawColor();
  if (cache_->outline) {
    Color oc = outlineColor;
    // The outline fades along with the text. It is drawn first so that the fill covers its inner
    // part.
    oc.a *= c.a;
    ctx.DrawRect(place(*cache_->outline), {0, 0, 1, 1}, oc, cache_->outline->Sdl());
  }
  ctx.DrawRect(place(*cache_->fill), {0, 0, 1, 1}, c, cache_->fill->Sdl());
}

// ------------------------------------------------------------------ button

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
  ApplyTint();
}

// interactable and the colours are public fields that change without a call, so the tint is worked
// out again on each update.
void Button::Update(float) { ApplyTint(); }

void Button::OnDisable() {
  // A button hidden while held would otherwise come back looking pressed.
  pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  // Not being interactable wins over being pressed, so a button switched off under the finger
  // shows disabledColor at once.
  if (targetGraphic) targetGraphic->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

bool Button::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click ||
         kind == PointerEventKind::Exit;
}

void Button::OnPointer(PointerEventKind kind, const PointerEvent&) {
  switch (kind) {
    case PointerEventKind::Down: pressed_ = interactable; break;
    case PointerEventKind::Up:
    case PointerEventKind::Exit: pressed_ = false; break;
    case PointerEventKind::Click:
      if (interactable) onClick.Invoke();
      break;
    default: break;
  }
  ApplyTint();
}

// ------------------------------------------------------------------ slider

void Slider::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // An unchanged value ends here, so a listener that sets the same value again doesn't start a
  // loop. The comparison follows the clamp: setting 1.5 on a slider already at 1 tells nobody.
  if (v == value_) return;
  value_ = v;
  Apply();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  // Runs even for an equal value, so this call also refreshes the nodes after direction or the
  // rects were reassigned.
  Apply();
}

void Slider::Apply() {
  bool horizontal = direction == Direction::LeftToRight;
  if (auto fill = fillRect.lock()) {
    fill->anchorMin = {0, 0};
    // The fill is sized through its anchors: 0.25 makes them span the first quarter of the parent
    // along the direction and all of it across. The handle has both anchors on one point and keeps
    // its other axis.
    fill->anchorMax = horizontal ? Vec2{value_, 1} : Vec2{1, value_};
  }
  if (auto handle = handleRect.lock()) {
    if (horizontal)
      handle->anchorMin.x = handle->anchorMax.x = value_;
    else
      handle->anchorMin.y = handle->anchorMax.y = value_;
  }
}

bool Slider::HandlesPointer(PointerEventKind kind) const {
  // The interactable check lives here; OnPointer doesn't repeat it.
  return interactable && (kind == PointerEventKind::Down || kind == PointerEventKind::Drag ||
                          kind == PointerEventKind::BeginDrag);
}

void Slider::OnPointer(PointerEventKind, const PointerEvent& e) {
  // The value follows the pointer across the area the fill and handle move in.
  Node* area = &GetNode();
  // The handle's parent is preferred, then the fill's, and the slider's own node serves when
  // neither is there.
  if (auto h = handleRect.lock(); h && h->Parent()) area = h->Parent();
  else if (auto f = fillRect.lock(); f && f->Parent()) area = f->Parent();
  Vec2 local = ScreenToLocal(*area, e.position);
  Rect r = area->GetRect();
  bool horizontal = direction == Direction::LeftToRight;
  float span = horizontal ? r.w : r.h;
  if (span <= 0) return;
  // The rectangle's origin need not be 0: with r.x = -100 and a width of 200, a local x of 50
  // gives 0.75. Positions beyond the ends are clamped by SetValue.
  SetValue(horizontal ? (local.x - r.x) / span : (local.y - r.y) / span);
}

// ------------------------------------------------------------------ toggle

void Toggle::SetIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  Apply();
  // Listeners run last, when on_ and the graphic already agree.
  onValueChanged.Invoke(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  on_ = on;
  Apply();
}

void Toggle::Apply() {
  if (auto g = graphic.lock()) g->SetActive(on_);
}

void Toggle::OnPointer(PointerEventKind, const PointerEvent&) {
  // The kind isn't checked because HandlesPointer accepts just Click; accepting more kinds there
  // would flip the switch several times per press.
  if (interactable) SetIsOn(!on_);
}

}  // namespace eng
