#pragma once
// Laying a text out in lines of glyph runs, each run in the first font of the chain that has its
// glyphs: the text's own font, then the fallback fonts (Latin, then Chinese). A character that no
// font has is left out and logged once ("Missing glyph U+XXXX"), so no text ever shows a box.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"

namespace eng {

struct TextRun {
  Font* font = nullptr;
  std::string utf8;
  int x = 0;  // from the start of the line, in pixels
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int pixels = 0;    // the font's pixel size
  int width = 0;     // the widest line
  int height = 0;    // every line, top of the first to the bottom of the last
  int ascent = 0;    // from a line's top to its baseline
  int lineSkip = 0;  // from one baseline to the next
  // A word wider than the wrap width had to be cut between its characters.
  bool cutWords = false;
};

// `wrapPixels` 0: lines break only at line feeds. Otherwise lines break at spaces and between
// Chinese characters so that none is wider than that (a longer word is cut between characters).
TextLayout LayOutText(std::string_view text, Font& font, int pixels, int wrapPixels);

enum class HAlign { Left, Center, Right };

// White glyphs on a clear surface of the layout's size plus `pad` pixels on each side, each line
// aligned in the layout's width; with `outline`, the glyphs' outline of that many pixels.
// Nothing for an empty layout. The caller frees the surface.
SDL_Surface* RenderTextLayout(const TextLayout& layout, HAlign align, int pad, int outline);

}  // namespace eng
