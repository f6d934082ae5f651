// Texts: characters their font lacks come from the fallback fonts, lines wrap at spaces and between
// Chinese characters, and best fit shrinks a text to its rectangle's height and width.
#include <SDL2/SDL_ttf.h>

#include "engine/assets.h"
#include "engine/core/log.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace {

// The alpha of every pixel, or nothing.
std::vector<Uint8> Alphas(SDL_Surface* s) {
  std::vector<Uint8> out;
  if (!s) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) out.push_back(static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

class TextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    latin = eng::LoadFont(eng::kDefaultFont);
    bold = eng::LoadFont("Font/DejaVuSans-Bold.ttf");
    chinese = eng::LoadFont(eng::kChineseFont);
    ASSERT_TRUE(latin && bold && chinese);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    eng::CurrentScene().Clear(false);
    EngineTest::TearDown();
  }
  eng::Text* MakeText(const std::string& value, eng::Vec2 size, int fontSize, bool wrap, bool bestFit) {
    auto* n = canvas->AddChild(eng::Node::Create("text"));
    n->sizeDelta = size;
    auto* t = n->AddComponent<eng::Text>();
    t->text = value;
    t->fontPath = "Font/DejaVuSans-Bold.ttf";
    t->fontSize = fontSize;
    t->wrap = wrap;
    t->bestFit = bestFit;
    t->minFontSize = 10;
    return t;
  }

  std::shared_ptr<eng::Font> latin, bold, chinese;
  eng::Node* canvas = nullptr;
};

TEST_F(TextTest, ALatinFontTakesTheChineseCharactersFromTheChineseFontAndNeverDrawsABox) {
  eng::LogCapture log;
  // A Chinese text in the Latin font draws exactly as in the Chinese font: no box in its place.
  const std::string room = "第层房间";
  auto inLatin = eng::LayOutText(room, *bold, 30, 0);
  ASSERT_EQ(inLatin.lines.size(), 1u);
  ASSERT_EQ(inLatin.lines[0].runs.size(), 1u);
  EXPECT_EQ(inLatin.lines[0].runs[0].font, chinese.get());
  EXPECT_EQ(Alphas(eng::RenderTextLayout(inLatin, eng::HAlign::Left, 0, 0)),
            Alphas(eng::RenderTextLayout(eng::LayOutText(room, *chinese, 30, 0), eng::HAlign::Left, 0, 0)));

  // Mixed: the Latin run keeps its own font, the Chinese one falls back.
  auto mixed = eng::LayOutText("HP 生命", *bold, 30, 0);
  ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
  EXPECT_EQ(mixed.lines[0].runs[0].font, bold.get());
  EXPECT_EQ(mixed.lines[0].runs[0].utf8, "HP ");
  EXPECT_EQ(mixed.lines[0].runs[1].font, chinese.get());
  EXPECT_GT(mixed.lines[0].runs[1].x, 0);
  // The Chinese font keeps its own Latin letters.
  EXPECT_EQ(eng::LayOutText("第2层", *chinese, 30, 0).lines[0].runs.size(), 1u);
  EXPECT_FALSE(log.HasError("Missing glyph"));
}

TEST_F(TextTest, ACharacterNoFontHasIsLeftOutAndLoggedOncePerCharacter) {
  eng::LogCapture log;
  const std::string odd = "\xF4\x8F\xBF\xBD";  // U+10FFFD, in no font
  auto with = eng::LayOutText("A" + odd + "B" + odd, *latin, 30, 0);
  auto without = eng::LayOutText("AB", *latin, 30, 0);
  EXPECT_EQ(with.width, without.width);
  // Drawn by a text twice and by another: still one line in the log.
  auto* a = MakeText("x" + odd, {300, 60}, 30, false, false);
  MakeText(odd + "y", {300, 60}, 30, false, false);
  Step(2);
  a->text = odd + "z";
  Step(2);
  int lines = 0;
  for (auto& e : log.Entries()) lines += e.text == "Missing glyph U+10FFFD";
  EXPECT_EQ(lines, 1);
  // Broken UTF-8 reads as the replacement character, which the Latin font has.
  EXPECT_GT(eng::LayOutText("a\xC3", *latin, 30, 0).width, eng::LayOutText("a", *latin, 30, 0).width);
}

TEST_F(TextTest, LinesWrapAtSpacesAndBetweenChineseCharactersWithinTheWidth) {
  struct Case {
    const char* text;
    size_t lines;
    bool cut;
  } cases[] = {
      {"No video is ready yet. Please try again later.", 4, false},
      {"暂无可观看的视频，请稍后再试。暂无可观看的视频，请稍后再试。", 4, false},
      {"Supercalifragilisticexpialidocious", 3, true},
      {"Short", 1, false},
      {"one\n\ntwo", 3, false},
  };
  for (auto& c : cases) {
    auto l = eng::LayOutText(c.text, *bold, 26, 220);
    EXPECT_EQ(l.lines.size(), c.lines) << c.text;
    EXPECT_EQ(l.cutWords, c.cut) << c.text;
    for (auto& line : l.lines) {
      EXPECT_LE(line.width, 220) << c.text;
      // No line starts or ends with the space it broke at.
      if (!line.runs.empty()) {
        EXPECT_NE(line.runs.front().utf8.front(), ' ') << c.text;
        EXPECT_NE(line.runs.back().utf8.back(), ' ') << c.text;
      }
    }
    // Each line adds one line skip.
    auto unwrapped = eng::LayOutText(c.text, *bold, 26, 0);
    EXPECT_EQ(l.height - unwrapped.height, static_cast<int>(l.lines.size() - unwrapped.lines.size()) * l.lineSkip);
  }
  // Closing punctuation stays with the character before it.
  auto l = eng::LayOutText("一二三四五六七八九十。", *chinese, 30, 300);
  for (auto& line : l.lines) EXPECT_NE(line.runs.front().utf8.rfind("。", 0), 0u);
}

TEST_F(TextTest, BestFitShrinksASingleLineToItsWidthAndAWrappedTextToItsHeight) {
  // One line, no wrap: too wide at 30, so it shrinks until it fits the width.
  auto* reward = MakeText("Scroll: Piercing thrust", {200, 40}, 30, false, true);
  auto fit = reward->Fit();
  EXPECT_LT(fit.pixels, 30);
  EXPECT_GE(fit.pixels, 10);
  EXPECT_LE(fit.width, 200);
  EXPECT_GT(eng::LayOutText(reward->text, *bold, fit.pixels + 1, 0).width, 200);  // the largest that fits
  // A short text keeps its size.
  EXPECT_EQ(MakeText("Shield", {200, 40}, 30, false, true)->Fit().pixels, 30);
  // Wrapped: it shrinks until all its lines fit the height, and no word is cut while a smaller size avoids it.
  auto* tip = MakeText("No video is ready yet. Please try again later.", {260, 70}, 30, true, true);
  auto tipFit = tip->Fit();
  EXPECT_LE(tipFit.height, 70);
  EXPECT_LE(tipFit.width, 260);
  EXPECT_FALSE(tipFit.cutWords);
  // Without best fit the text keeps its size (and overflows).
  EXPECT_EQ(MakeText("Scroll: Piercing thrust", {200, 40}, 30, false, false)->Fit().pixels, 30);
  // Never below the smallest readable size, even when nothing fits: the text wraps instead.
  auto nothingFits = MakeText(std::string(200, 'W'), {50, 20}, 30, false, true)->Fit();
  EXPECT_EQ(nothingFits.pixels, eng::kMinReadableTextSize);
  EXPECT_GT(nothingFits.lines.size(), 1u);
  // At a window scale the fit is made in screen pixels.
  auto big = reward->Fit(2);
  EXPECT_LE(big.width, 400);
  EXPECT_NEAR(big.pixels, 2 * fit.pixels, 2);
}

TEST_F(TextTest, AnOutlinedTextDrawsItsOutlineAroundTheSameGlyphs) {
  auto layout = eng::LayOutText("Ag", *bold, 40, 0);
  auto fill = Alphas(eng::RenderTextLayout(layout, eng::HAlign::Left, 3, 0));
  auto outline = Alphas(eng::RenderTextLayout(layout, eng::HAlign::Left, 3, 3));
  ASSERT_EQ(fill.size(), outline.size());
  ASSERT_EQ(fill.size(), static_cast<size_t>((layout.width + 6) * (layout.height + 6)));
  // The outline sits around the glyphs (the same centre), reaching further than they do.
  int width = layout.width + 6;
  auto centre = [&](const std::vector<Uint8>& a) {
    double sx = 0, sy = 0, sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      sx += a[i] * static_cast<double>(i % width);
      sy += a[i] * static_cast<double>(i / width);
      sum += a[i];
    }
    return std::pair{sx / sum, sy / sum};
  };
  auto [fx, fy] = centre(fill);
  auto [ox, oy] = centre(outline);
  EXPECT_NEAR(fx, ox, 1.0);
  EXPECT_NEAR(fy, oy, 1.0);
  int outlineOnly = 0;
  for (size_t i = 0; i < fill.size(); ++i) outlineOnly += outline[i] > 100 && fill[i] == 0;
  EXPECT_GT(outlineOnly, 50);
}

TEST_F(TextTest, BestFitStopsAtTheReadableSizeAndWrapsALongerTextInsideItsBox) {
  struct Case {
    const char* text;
    eng::Vec2 box;
    int fontSize, minFontSize;
    bool wrap;
    int pixels;    // 0: the largest that fits, between the readable size and the font size
    size_t lines;  // 0: any
  };
  const int floor = eng::kMinReadableTextSize;
  for (const Case& c : std::vector<Case>{
           // too wide on one line even at the readable size, two lines fit the box: wrapped, not shrunk
           {"Scroll: Piercing thrust", {180, 60}, 24, 12, false, 0, 2},
           // a box for one line only: the smallest readable size, wrapped (it overflows; the layout test finds it)
           {"Scroll: Piercing thrust", {180, 28}, 24, 12, false, floor, 2},
           // fits on one line once a little smaller: stays on one line
           {"Scroll: Piercing", {200, 30}, 28, 12, false, 0, 1},
           // a text set below the readable size keeps its own size
           {"Scroll: Piercing thrust", {100, 20}, 16, 10, false, 16, 0},
           // a smallest size above the readable one is kept
           {"Scroll: Piercing thrust", {180, 28}, 30, 24, false, 24, 0},
       }) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
    auto* t = MakeText(c.text, c.box, c.fontSize, c.wrap, true);
    t->minFontSize = c.minFontSize;
    auto fit = t->Fit();
    if (c.pixels) {
      EXPECT_EQ(fit.pixels, c.pixels);
    }
    EXPECT_GE(fit.pixels, std::min(c.fontSize, floor));
    if (c.lines) {
      EXPECT_EQ(fit.lines.size(), c.lines);
    }
    EXPECT_LE(fit.width, c.box.x + 1);
    // At a smaller window the floor is the same size in canvas units.
    EXPECT_GE(t->Fit(0.54f).pixels, static_cast<int>(std::lround(std::min(c.fontSize, floor) * 0.54f)));
  }
}

TEST_F(TextTest, AHiddenTextLetsGoOfItsRasterAndDrawsItAgainWhenShown) {
  eng::Text* t = MakeText("Gold 12", {300, 60}, 28, false, false);
  t->outlineWidth = 2;
  Step();
  std::size_t shown = eng::LiveTextureCount();
  // A pooled effect or a closed page keeps its node, not the picture of its last text.
  t->GetNode().SetActive(false);
  EXPECT_EQ(eng::LiveTextureCount(), shown - 2) << "the fill and the outline go";
  Step();
  EXPECT_EQ(eng::LiveTextureCount(), shown - 2);
  t->GetNode().SetActive(true);
  Step();
  EXPECT_EQ(eng::LiveTextureCount(), shown);
  // A parent hidden hides the text too.
  canvas->SetActive(false);
  EXPECT_EQ(eng::LiveTextureCount(), shown - 2);
}
