/*
 * Breaks UTF-8 text into lines of single-font runs, then paints them white on a surface.
 * LayOutText splits at line feeds, has Builder decode each paragraph into glyphs with a font each,
 * packs these greedily into lines, and asks for the metrics last, because they depend on the fonts
 * that decoding used. RenderTextLayout works from the finished layout and asks the runs' fonts for
 * the same pixel size. Glyphs refer to the text by byte offsets, while the runs hold strings of
 * their own.
 */
#include "engine/text_layout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/log.h"

namespace eng {

namespace {

struct Glyph {
  char32_t code;
  size_t begin, end;  // bytes of the text
  Font* font;
};

// One character at `i` (a broken sequence reads as U+FFFD, one byte long).
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // Too few bytes left for the sequence, or a byte that cannot start one, uses up a single byte,
  // so decoding always moves on.
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  // E4 B8 AD has two extra bytes: the mask 0x0F leaves 4, and six bits from each of the others
  // give U+4E2D.
  char32_t code = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    // A line feed fails this test, so a broken sequence never swallows the end of its paragraph.
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return code;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line may break before or after, as in Chinese text.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that stays with the character before it, or after it.
bool NoBreakBefore(char32_t c) {
  static const std::u32string kClosers = U"，。、；：！？）》」』】〕％,.;:!?)]}%";
  return kClosers.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
  static const std::u32string kOpeners = U"（《「『【〔([{";
  return kOpeners.find(c) != std::u32string::npos;
}

void LogMissingGlyph(char32_t code) {
  static std::set<char32_t> logged;
  if (!logged.insert(code).second) return;
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  LogError(std::string("Missing glyph ") + name);
}

// Keeps the font chain and the set of fonts in use for one text. It holds plain pointers and a
// view, so the fonts and the text must outlive it.
class Builder {
 public:
  Builder(std::string_view text, Font& font, int pixels) : text_(text), pixels_(pixels) {
    chain_.push_back(&font);
    for (auto& f : FallbackFonts())
      if (f.get() != &font) chain_.push_back(f.get());
    // The text's own font counts even if no glyph uses it, which gives an empty text the height of
    // one line.
    used_.insert(&font);
  }

  // The glyphs of one paragraph, each with the first font of the chain that has it.
  std::vector<Glyph> Decode(size_t begin, size_t end) {
    std::vector<Glyph> out;
    for (size_t i = begin; i < end;) {
      size_t at = i;
      char32_t c = DecodeUtf8(text_, i);
      if (c == '\r') continue;
      if (c == '\t') c = ' ';
      Font* font = nullptr;
      // A space stays in the font of the run it is in.
      if (IsSpace(c) && !out.empty() && Has(out.back().font, c)) font = out.back().font;
      for (size_t k = 0; !font && k < chain_.size(); ++k)
        if (Has(chain_[k], c)) font = chain_[k];
      if (!font) {
        LogMissingGlyph(c);
        continue;
      }
      used_.insert(font);
      out.push_back({c, at, i, font});
    }
    return out;
  }

  // Width of glyphs [a, b) on one line.
  int Width(const std::vector<Glyph>& g, size_t a, size_t b) {
    // Measured by run, not by glyph, so kerning inside a run is counted and the sum agrees with
    // the width Line stores.
    int w = 0;
    ForRuns(g, a, b, [&](Font* f, const std::string& s) { w += Size(f, s); });
    return w;
  }

  TextLine Line(const std::vector<Glyph>& g, size_t a, size_t b) {
    while (b > a && IsSpace(g[b - 1].code)) --b;
    TextLine line;
    ForRuns(g, a, b, [&](Font* f, const std::string& s) {
      line.runs.push_back({f, s, line.width});
      line.width += Size(f, s);
    });
    return line;
  }

  void Metrics(TextLayout& out) const {
    int descent = 0;
    for (Font* f : used_) {
      TTF_Font* tf = f->AtSize(pixels_);
      if (!tf) continue;
      out.ascent = std::max(out.ascent, TTF_FontAscent(tf));
      descent = std::max(descent, -TTF_FontDescent(tf));
      out.lineSkip = std::max(out.lineSkip, TTF_FontLineSkip(tf));
    }
    int n = static_cast<int>(out.lines.size());
    // Three lines with skip 20, ascent 15 and descent 5 are 2 * 20 + 15 + 5 = 60 high.
    out.height = n > 0 ? (n - 1) * out.lineSkip + out.ascent + descent : 0;
  }

 private:
  bool Has(Font* f, char32_t c) {
    TTF_Font* tf = f->AtSize(pixels_);
    return tf && TTF_GlyphIsProvided32(tf, static_cast<Uint32>(c));
  }
  int Size(Font* f, const std::string& s) {
    TTF_Font* tf = f->AtSize(pixels_);
    int w = 0, h = 0;
    if (tf && !s.empty()) TTF_SizeUTF8(tf, s.c_str(), &w, &h);
    return w;
  }
  template <class Fn>
  void ForRuns(const std::vector<Glyph>& g, size_t a, size_t b, Fn&& fn) {
    for (size_t i = a; i < b;) {
      size_t j = i;
      std::string s;
      while (j < b && g[j].font == g[i].font) {
        s.append(text_.substr(g[j].begin, g[j].end - g[j].begin));
        ++j;
      }
      fn(g[i].font, s);
      i = j;
    }
  }

  std::string_view text_;
  int pixels_;
  std::vector<Font*> chain_;
  std::set<Font*> used_;
};

// May a line break between glyphs i - 1 and i?
bool CanBreakBefore(const std::vector<Glyph>& g, size_t i) {
  // Needs i of at least 1. The space rules come first because U+3000 is both a space and in the
  // wide range.
  char32_t prev = g[i - 1].code, next = g[i].code;
  if (IsSpace(next)) return false;  // spaces stay at the end of the line before
  if (IsSpace(prev)) return true;
  return (IsWide(prev) || IsWide(next)) && !NoBreakBefore(next) && !NoBreakAfter(prev);
}

}  // namespace

TextLayout LayOutText(std::string_view text, Font& font, int pixels, int wrapPixels) {
  TextLayout out;
  out.pixels = pixels;
  Builder b(text, font, pixels);
  // Paragraphs by line feed; a final line feed opens no empty line.
  std::vector<std::pair<size_t, size_t>> paragraphs;
  // A text of a, line feed, b, line feed gives the ranges (0, 1) and (2, 3).
  for (size_t start = 0; start < text.size();) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    paragraphs.emplace_back(start, end);
    start = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  if (paragraphs.empty()) paragraphs.emplace_back(0, 0);

  for (auto [pb, pe] : paragraphs) {
    auto g = b.Decode(pb, pe);
    if (wrapPixels <= 0 || g.empty()) {
      out.lines.push_back(b.Line(g, 0, g.size()));
      continue;
    }
    // Greedy: as many break units on each line as fit; a unit wider than a line is cut.
    size_t start = 0;
    while (start < g.size()) {
      // The last break accepted for this line is end, and i is where the next unit starts; next
      // looks ahead to that unit's end.
      size_t end = start, i = start;
      while (i < g.size()) {
        size_t next = i + 1;
        while (next < g.size() && !CanBreakBefore(g, next)) ++next;
        size_t visible = next;
        while (visible > start && IsSpace(g[visible - 1].code)) --visible;
        // Too wide with something already on the line: the unit moves to the next one. The first
        // unit is taken even if it is too wide, so each line takes at least one glyph and the
        // outer loop ends.
        if (b.Width(g, start, visible) > wrapPixels && end > start) break;
        end = next;
        i = next;
        if (b.Width(g, start, visible) > wrapPixels) break;  // a single unit too wide: cut below
      }
      size_t visible = end;
      while (visible > start && IsSpace(g[visible - 1].code)) --visible;
      if (visible > start + 1 && b.Width(g, start, visible) > wrapPixels) {
        out.cutWords = true;
        // With a wrap width of 50 and glyphs 20 wide, two fit (40) and three do not (60), so the
        // cut comes after two. One glyph stays however wide it is.
        size_t cut = start + 1;
        while (cut + 1 <= visible && b.Width(g, start, cut + 1) <= wrapPixels) ++cut;
        end = cut;
      }
      out.lines.push_back(b.Line(g, start, end));
      start = end;
      while (start < g.size() && IsSpace(g[start].code)) ++start;  // no line begins with the break's space
    }
  }
  for (auto& line : out.lines) out.width = std::max(out.width, line.width);
  b.Metrics(out);
  return out;
}

SDL_Surface* RenderTextLayout(const TextLayout& layout, HAlign align, int pad, int outline) {
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width + 2 * pad, layout.height + 2 * pad, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0x00FFFFFF);
  auto* dst = static_cast<Uint32*>(out->pixels);
  int dstPitch = out->pitch / 4;
  int top = pad;
  for (auto& line : layout.lines) {
    int left = pad + (align == HAlign::Left     ? 0
                      : align == HAlign::Center ? (layout.width - line.width) / 2
                                                : layout.width - line.width);
    for (auto& run : line.runs) {
      TTF_Font* tf = run.font->AtSize(layout.pixels);
      if (!tf || run.utf8.empty()) continue;
      // The outline is a state of the font, so it is set back to 0 straight after the render,
      // before the font measures or draws anything else.
      TTF_SetFontOutline(tf, outline);
      SDL_Surface* s = TTF_RenderUTF8_Blended(tf, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      TTF_SetFontOutline(tf, 0);
      if (!s) continue;
      SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s
                                                                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      // The runs of a line share a baseline: with a layout ascent of 20, a font with ascent 16
      // starts 4 pixels lower. The outline widens the picture on each side, so its origin moves
      // back by that much.
      if (argb) {
        // Glyphs of neighbouring runs may touch: keep the stronger coverage of the two.
        int x0 = left + run.x - outline, y0 = top + layout.ascent - TTF_FontAscent(tf) - outline;
        auto* src = static_cast<const Uint32*>(argb->pixels);
        int srcPitch = argb->pitch / 4;
        for (int y = std::max(0, -y0); y < argb->h && y0 + y < out->h; ++y)
          for (int x = std::max(0, -x0); x < argb->w && x0 + x < out->w; ++x) {
            Uint32 a = src[y * srcPitch + x] >> 24;
            Uint32& d = dst[(y0 + y) * dstPitch + x0 + x];
            if (a > (d >> 24)) d = (a << 24) | 0x00FFFFFF;
          }
        // Only a converted copy is freed here; s itself is freed below in both cases.
        if (argb != s) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
    top += layout.lineSkip;
  }
  return out;
}

}  // namespace eng
