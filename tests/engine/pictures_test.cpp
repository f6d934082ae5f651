// Pictures: the raster cache of SVG pictures, textures shared while shown and let go of when not,
// pictures of templates loaded when first drawn, the grey look made on demand and opaque drawing.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <tuple>

#include "engine/assets.h"
#include "engine/core/log.h"
#include "engine/pictures.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The SVG is one rect that fills the whole picture, so each pixel is opaque and has the given
// colour. That is why the tests can judge a raster by its centre pixel alone.
std::string Square(const char* colour, int size = 8) {
  std::string s = std::to_string(size);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + s + R"(" height=")" + s + R"("><rect width=")" + s +
         R"(" height=")" + s + R"(" fill=")" + colour + R"("/></svg>)";
}

// Reads the pixel as one 32-bit value, so the surface must have four bytes per pixel, and x and y
// must lie inside it. A row is pitch / 4 pixels long, which may be more than the width. In
// ARGB8888 the value reads 0xAARRGGBB.
Uint32 PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

// With the error code, a folder that does not exist gives an empty list instead of an exception.
// The order of the entries is unspecified, so an index means something only when there is a single
// entry.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
  return out;
}

// Gives each test its own resource folder with the raster cache inside it, so counting the files
// in the cache counts just the rasters that test made.
class PicturesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTempResources();
    cache = tempRoot / "cache";
    eng::SetPictureCacheFolder(cache);
  }
  // The cache folder is set for the whole program, not per fixture, so it is put back here.
  // Otherwise later tests would go on using this test's folder.
  void TearDown() override {
    eng::SetPictureCacheFolder(eng::DefaultPictureCacheFolder());
    EngineTest::TearDown();
  }
  // Loads the picture at the scale and returns its middle pixel, for example (4, 4) of an 8 by 8
  // raster. A picture that does not load gives 0, which no opaque colour equals, since those have
  // 0xff in the top byte. The caller of LoadPictureSurface owns the surface and frees it.
  Uint32 Centre(const std::string& path, float scale = 1) {
    eng::Vec2 natural;
    SDL_Surface* s = eng::LoadPictureSurface(tempRoot / path, scale, natural);
    if (!s) return 0;
    Uint32 p = PixelAt(s, s->w / 2, s->h / 2);
    SDL_FreeSurface(s);
    return p;
  }
  fs::path cache;
};

}  // namespace

TEST_F(PicturesTest, AChangedSvgIsRasterisedAgainAndItsOldRasterGoes) {
  WriteResource("UI/a.svg", Square("#ff0000"));
  EXPECT_EQ(Centre("UI/a.svg"), 0xffff0000u);
  ASSERT_EQ(Entries(cache).size(), 1u) << "the raster is kept";
  EXPECT_EQ(Centre("UI/a.svg"), 0xffff0000u) << "and read back";
  // Path and size stay the same and just the fill changes, so the stale raster can be told only by
  // the content or state of the file, not by its name.
  WriteResource("UI/a.svg", Square("#0000ff"));
  EXPECT_EQ(Centre("UI/a.svg"), 0xff0000ffu) << "a changed picture never shows its old raster";
  EXPECT_EQ(Entries(cache).size(), 1u) << "the old raster is gone";
  // Each scale has its own raster, at its own size.
  eng::Vec2 natural;
  SDL_Surface* big = eng::LoadPictureSurface(tempRoot / "UI/a.svg", 2, natural);
  ASSERT_NE(big, nullptr);
  // Scale 2 makes the raster 8 * 2 = 16 pixels wide, while the natural size stays the declared 8.
  EXPECT_EQ(big->w, 16);
  EXPECT_EQ(natural.x, 8);
  SDL_FreeSurface(big);
  // One raster for scale 1 and one for scale 2: a new scale adds an entry and does not replace the
  // other.
  EXPECT_EQ(Entries(cache).size(), 2u);
}

TEST_F(PicturesTest, AMissingShortOrDamagedRasterIsDrawnAgainSilently) {
  WriteResource("UI/a.svg", Square("#00ff00"));
  ASSERT_EQ(Centre("UI/a.svg"), 0xff00ff00u);
  ASSERT_EQ(Entries(cache).size(), 1u);
  fs::path entry = Entries(cache)[0];
  auto whole = *eng::ReadWholeFile(entry);
  // One way to spoil the cache file: the bytes to write over it and a label that names the case
  // when a check fails.
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = whole;
  // XOR with a nonzero value is sure to change the byte, and the file keeps its length. Checking
  // the size alone would therefore not notice this case, nor the garbage one.
  flipped[flipped.size() - 5] ^= 0x5a;
  const Damage cases[] = {
      {"empty", ""}, {"short", whole.substr(0, whole.size() - 3)}, {"a changed pixel", flipped},
      {"garbage", std::string(whole.size(), 'x')}, {"longer", whole + "more"}};
  eng::LogCapture log;
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the damaged bytes are in
    // the file before Centre reads it.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Centre("UI/a.svg"), 0xff00ff00u) << c.what;
    // The rewritten file must match the first one byte for byte. This also means that the next
    // case starts from an intact entry.
    EXPECT_EQ(*eng::ReadWholeFile(entry), whole) << c.what << ": the raster is written again";
  }
  fs::remove(entry);
  EXPECT_EQ(Centre("UI/a.svg"), 0xff00ff00u) << "missing";
  EXPECT_TRUE(log.Entries().empty());
  // Nothing is left half-written.
  EXPECT_EQ(Entries(cache).size(), 1u);
}

TEST_F(PicturesTest, CachedPixelsAreThePixelsOfTheSvg) {
  // The gradient fades to half opacity and the circle has curved edges, so the raster holds many
  // partly transparent pixels, where a loss in storing or reading would show. The last piece uses
  // the svg delimiter because the text contains a bracket followed by a quote, which would end a
  // plain raw string.
  WriteResource("UI/g.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><defs><linearGradient id="g">)"
                R"(<stop offset="0" stop-color="#102030"/><stop offset="1" stop-color="#f0e0d0" stop-opacity="0.5"/>)"
                R"svg(</linearGradient></defs><circle cx="20" cy="15" r="14" fill="url(#g)"/></svg>)svg");
  eng::Vec2 n1, n2, n3;
  // The reference surface is made while the cache folder is unset. The single entry counted below
  // therefore comes from the two later loads: the first stores it and the second finds it.
  eng::SetPictureCacheFolder({});
  SDL_Surface* fresh = eng::LoadPictureSurface(tempRoot / "UI/g.svg", 1.5f, n1);
  eng::SetPictureCacheFolder(cache);
  SDL_Surface* first = eng::LoadPictureSurface(tempRoot / "UI/g.svg", 1.5f, n2);
  SDL_Surface* kept = eng::LoadPictureSurface(tempRoot / "UI/g.svg", 1.5f, n3);
  ASSERT_TRUE(fresh && first && kept);
  EXPECT_EQ(Entries(cache).size(), 1u);
  for (SDL_Surface* s : {first, kept}) {
    ASSERT_EQ(s->w, fresh->w);
    ASSERT_EQ(s->h, fresh->h);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    // The comparison covers pitch * h bytes of both surfaces, so the sizes are asserted first. At
    // scale 1.5 the 40 by 30 picture is 60 by 45 pixels.
    EXPECT_EQ(std::memcmp(s->pixels, fresh->pixels, static_cast<size_t>(s->pitch) * s->h), 0);
  }
  // The natural size must survive the cache too: n3 comes from the load that found the stored
  // raster, and is the declared 40 by 30, not the 60 by 45 of the raster.
  EXPECT_EQ(n3.x, 40);
  EXPECT_EQ(n3.y, 30);
  for (SDL_Surface* s : {fresh, first, kept}) SDL_FreeSurface(s);
}

TEST_F(PicturesTest, APreparedSceneHasItsPicturesInTheCache) {
  WriteResource("UI/a.svg", Square("#ff0000"));
  WriteResource("UI/b.svg", Square("#00ff00"));
  WriteResource("Scenes/Page.prefab", R"({"name":"Page","components":[{"type":"Image","sprite":"UI/b.svg"}]})");
  WriteResource("Scenes/Main.scene",
                R"({"name":"Main","children":[{"prefab":"Scenes/Page.prefab"},)"
                R"({"name":"x","components":[{"type":"RawImage","texture":"UI/a.svg"}]},{"prefab":"Scenes/Page.prefab"}]})");
  auto pictures = eng::TemplatePictures("Scenes/Main.scene");
  // The page is used twice but its picture is listed once: b.svg from the page and a.svg from the
  // scene make two. b.svg comes first because the page is the first child.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].filename(), "b.svg");
  EXPECT_EQ(eng::TemplatePrefabs("Scenes/Main.scene"), std::vector<std::string>{"Scenes/Page.prefab"});
  eng::PreparePicturesOf("Scenes/Main.scene");
  eng::StopPreparingPictures();  // waits for the picture in hand; the worker may not have started
  // A second preparer is run to its end, so the count below does not depend on how far the
  // background one got. Pictures that were already rasterised add no further entry. The callback
  // refers to the local list, which outlives the preparer.
  eng::PicturePreparer preparer;
  preparer.Start([&] { return pictures; }, 1);
  preparer.Wait();
  EXPECT_EQ(Entries(cache).size(), 2u);
  EXPECT_TRUE(eng::PrepareTemplate("Scenes/Main.scene"));
  EXPECT_FALSE(eng::PrepareTemplate("Scenes/None.scene"));
}

TEST_F(PicturesTest, AHugeDeclaredSizeIsRasterisedNoLargerThanTheCanvasCanShow) {
  auto svg = [](const std::string& attributes) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + attributes + R"(><rect width="10" height="10"/></svg>)";
  };
  // The size an SVG declares, and the raster expected from it at the given scale.
  struct Case {
    const char* what;
    std::string attributes;
    float scale;
    eng::Vec2 natural;
    int width, height;  // of the raster
  };
  // The longer side is held to 1334 pixels, the canvas height, times the scale, and never above
  // 4096. At scale 8 that would be 10672, so 4096 applies and the 2:1 shape gives 2048. The 200000
  // by 20 picture would shrink to 0.13 pixels in height and gets 1. An inch counts as 96 units, so
  // 3000in is 288000. The ordinary picture is below the limits and is just scaled: 30 * 1.5 = 45.
  const Case cases[] = {
      {"huge", R"(width="200000" height="200000")", 1, {200000, 200000}, 1334, 1334},
      {"huge at scale 2", R"(width="200000" height="200000")", 2, {200000, 200000}, 2668, 2668},
      {"long", R"(width="200000" height="20")", 1, {200000, 20}, 1334, 1},
      {"in a unit", R"(width="3000in" height="1in")", 1, {288000, 96}, 1334, 1},
      {"by its viewBox", R"(viewBox="0 0 40000 40000")", 1, {40000, 40000}, 1334, 1334},
      {"beyond the fixed limit", R"(width="200000" height="100000")", 8, {200000, 100000}, 4096, 2048},
      {"ordinary", R"(width="30" height="20" viewBox="0 0 3 2")", 1.5f, {30, 20}, 45, 30},
  };
  eng::SetPictureCacheFolder({});
  for (const auto& c : cases) {
    WriteResource("UI/big.svg", svg(c.attributes));
    eng::Vec2 natural;
    SDL_Surface* s = eng::LoadPictureSurface(tempRoot / "UI/big.svg", c.scale, natural);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(s->w, c.width) << c.what;
    EXPECT_EQ(s->h, c.height) << c.what;
    EXPECT_EQ(natural.x, c.natural.x) << c.what << ": the picture keeps the size it declares";
    EXPECT_EQ(natural.y, c.natural.y) << c.what;
    SDL_FreeSurface(s);
  }
}

TEST_F(PicturesTest, PicturesThatDoNotReadLeaveNothingBehindOnTheWorker) {
  // Pictures that do not read (under the leak checker, SDL's error text of the worker thread, or
  // what SDL_image parsed of a root element that is not closed, would be left behind).
  WriteResource("UI/cut.svg", R"(<svg width="10" height="10")");
  WriteResource("UI/garbage.svg", std::string("<svg width=\"8\" height=\"8\">\x01\xff\x7f<<>>&&", 27));
  WriteResource("UI/empty.svg", "");
  WriteResource("UI/ok.svg", Square("#ff0000"));
  // The good picture is last, so the worker has to get past the three broken ones to reach it.
  std::vector<fs::path> files;
  for (const char* f : {"UI/cut.svg", "UI/garbage.svg", "UI/empty.svg", "UI/ok.svg"}) files.push_back(tempRoot / f);
  eng::PicturePreparer preparer;
  preparer.Start([&] { return files; }, 1);
  preparer.Wait();
  EXPECT_TRUE(preparer.Done());
  EXPECT_EQ(Centre("UI/ok.svg"), 0xffff0000u);
}

TEST_F(PicturesTest, TemplatePicturesLoadWhenFirstDrawnAndAClosedPageLetsThemGo) {
  WriteResource("UI/a.svg", Square("#ff0000", 64));
  WriteResource("Scenes/Page.prefab",
                R"({"name":"Page","components":[{"type":"Canvas"}],"children":[{"name":"pic","rect":{"size":[64,64]},)"
                R"("components":[{"type":"Image","sprite":"UI/a.svg"}]}]})");
  eng::Node* page = eng::CreateObject("Scenes/Page.prefab");
  ASSERT_NE(page, nullptr);
  auto* image = page->Find("pic")->GetComponent<eng::Image>();
  EXPECT_FALSE(image->sprite.Loaded()) << "nothing is loaded before the page draws";
  EXPECT_EQ(image->spritePath, "UI/a.svg");
  Step();
  ASSERT_TRUE(image->sprite.Loaded());
  // A weak pointer watches the texture without keeping it alive. A shared one here would itself
  // stop the release that is checked below.
  std::weak_ptr<eng::Texture> shown = image->sprite.Get();
  ASSERT_FALSE(shown.expired());
  // One texture per picture: another image of the same picture shares it.
  auto* other = page->AddChild(eng::Node::Create("other"))->AddComponent<eng::Image>();
  other->SetSprite("UI/a.svg");
  EXPECT_EQ(other->sprite.Get(), shown.lock());
  // The second image holds the same texture, so it has to go before the release. The step gives
  // the destruction a frame to take effect.
  other->GetNode().Destroy();
  Step();
  eng::ReleasePictures(*page);
  EXPECT_TRUE(shown.expired()) << "nobody shows it: the texture is gone";
  EXPECT_FALSE(image->sprite.Loaded());
  EXPECT_EQ(image->spritePath, "UI/a.svg");
  EXPECT_NE(image->sprite.Get(), nullptr) << "asked for again, it loads again";
  // A texture set directly stays.
  auto direct = eng::LoadTexture("UI/a.svg");
  // This texture is assigned as an object, not by a path, so ReleasePictures must leave it in
  // place.
  image->sprite = direct;
  eng::ReleasePictures(*page);
  EXPECT_EQ(image->sprite.Get(), direct);
  // Clearing must also end the loading by path: neither Get nor the next drawn frame may bring the
  // picture back.
  image->sprite = nullptr;
  EXPECT_EQ(image->sprite.Get(), nullptr);
  Step();
  EXPECT_EQ(image->sprite.Get(), nullptr) << "cleared stays cleared";
}

TEST_F(PicturesTest, AMissingTemplatePictureIsLoggedOnceWhenFirstDrawn) {
  WriteResource("Scenes/Page.prefab",
                R"({"name":"Page","components":[{"type":"Canvas"}],"children":[{"name":"pic","rect":{"size":[64,64]},)"
                R"("components":[{"type":"Image","sprite":"UI/none.svg"}]}]})");
  // Capturing starts before the page is made, so a message logged during creation would be caught
  // by the empty check.
  eng::LogCapture log;
  ASSERT_NE(eng::CreateObject("Scenes/Page.prefab"), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  // Three frames try to draw the missing picture, yet one entry is expected, so the failure has to
  // be remembered.
  Step(3);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("Path not found:[UI/none]"), std::string::npos);
}

TEST_F(PicturesTest, TheGreyLookIsMadeOnDemandAndAnOpaquePictureStillFades) {
  WriteResource("UI/a.svg", Square("#ff0000", 64));
  auto tex = eng::LoadTexture("UI/a.svg");
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->Opaque());
  auto grey = tex->Grey();
  ASSERT_NE(grey, nullptr) << "made from the picture read again";
  // The same pointer comes back, so the grey copy is kept after the first call and not built
  // again.
  EXPECT_EQ(tex->Grey(), grey) << "once";
  WriteResource("UI/half.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fff" fill-opacity="0.5"/></svg>)");
  EXPECT_FALSE(eng::LoadTexture("UI/half.svg")->Opaque());

  // Opaque on black, drawn whole and faded to half.
  engine->SetClearColor(eng::Color::Black());
  auto* canvas = MakeCanvas();
  auto* whole = canvas->AddChild(eng::Node::Create("whole"));
  whole->anchoredPosition = {-200, 0};
  whole->sizeDelta = {64, 64};
  whole->AddComponent<eng::Image>()->sprite = tex;
  auto* faded = canvas->AddChild(eng::Node::Create("faded"));
  faded->anchoredPosition = {200, 0};
  faded->sizeDelta = {64, 64};
  auto* fadedImage = faded->AddComponent<eng::Image>();
  fadedImage->sprite = tex;
  // The texture is opaque but the tint is not, so it has to be blended all the same. Drawn as a
  // plain copy, it would show full red.
  fadedImage->color.a = 0.5f;
  auto* fill = canvas->AddChild(eng::Node::Create("fill"));
  fill->anchoredPosition = {0, 300};
  fill->sizeDelta = {64, 64};
  fill->AddComponent<eng::Image>()->color = {0, 1, 0, 1};
  auto* halfFill = canvas->AddChild(eng::Node::Create("halfFill"));
  halfFill->anchoredPosition = {0, -300};
  halfFill->sizeDelta = {64, 64};
  halfFill->AddComponent<eng::Image>()->color = {0, 1, 0, 0.5f};
  Step();
  fs::path shot = tempRoot / "shot.png";
  ASSERT_TRUE(engine->SaveScreenshot(shot.string()));
  SDL_Surface* raw = IMG_Load(shot.string().c_str());
  ASSERT_NE(raw, nullptr);
  // The PNG may load in another pixel format, and PixelAt needs 32-bit ARGB.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  auto red = [&](int x, int y) { return (PixelAt(s, x, y) >> 16) & 0xff; };
  auto green = [&](int x, int y) { return (PixelAt(s, x, y) >> 8) & 0xff; };
  // The canvas centre is at pixel (375, 667). Canvas y grows upwards and screen y downwards, so
  // the fill at y 300 is read at 667 - 300 = 367.
  EXPECT_EQ(red(375 - 200, 667), 255u);
  // Half of 255 over black is 127.5; the tolerance allows for rounding.
  EXPECT_NEAR(static_cast<int>(red(375 + 200, 667)), 128, 2);
  EXPECT_EQ(green(375, 667 - 300), 255u);
  EXPECT_NEAR(static_cast<int>(green(375, 667 + 300)), 128, 2);
  SDL_FreeSurface(s);
}

TEST_F(PicturesTest, AFrameDrawnAtItsOwnSizeLooksTheSameWithItsOpaqueMiddleCopied) {
  // The rounded corners leave some pixels transparent, so the frame as a whole is not opaque,
  // though its middle is.
  const char* frame = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect x="1" y="1" width="38" height="38" rx="6" fill="#a07040" stroke="#201008" stroke-width="2"/></svg>)";
  WriteResource("UI/f1.svg", frame);
  // The same drawing under a second path gives a second texture, so the inset of one can be
  // changed without touching the other.
  WriteResource("UI/f2.svg", frame);
  auto copied = eng::LoadTexture("UI/f1.svg");
  auto blended = eng::LoadTexture("UI/f2.svg");
  ASSERT_TRUE(copied && blended);
  EXPECT_FALSE(copied->Opaque());
  EXPECT_GT(eng::OpaqueInsetOf(copied->Sdl()), 0);
  EXPECT_LT(eng::OpaqueInsetOf(copied->Sdl()), 10);
  // With an inset of 0 this texture has no opaque middle to copy, which makes it the reference for
  // the other.
  eng::SetOpaqueInset(blended->Sdl(), 0);
  // A coloured background, unlike black, would show up wrong blending at the corners and edges.
  engine->SetClearColor({0.2f, 0.6f, 0.9f, 1});
  auto* canvas = MakeCanvas();
  for (auto [name, x, tex] : {std::tuple{"copied", -100.0f, copied}, std::tuple{"blended", 100.0f, blended}}) {
    auto* n = canvas->AddChild(eng::Node::Create(name));
    n->anchoredPosition = {x, 0};
    n->sizeDelta = {40, 40};
    n->AddComponent<eng::Image>()->sprite = tex;
  }
  Step();
  fs::path shot = tempRoot / "frames.png";
  ASSERT_TRUE(engine->SaveScreenshot(shot.string()));
  SDL_Surface* raw = IMG_Load(shot.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  int differ = 0;
  // Compares the 40 by 40 boxes around x 275 and x 475 pixel by pixel, which is where canvas x
  // -100 and 100 land.
  for (int y = 667 - 20; y < 667 + 20; ++y)
    for (int x = -20; x < 20; ++x) differ += PixelAt(s, 275 + x, y) != PixelAt(s, 475 + x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(PixelAt(s, 275, 667), PixelAt(s, 475, 667));
  // Two frames that were both missing would also be equal, so the middle of one is compared with
  // the bare background between them.
  EXPECT_NE(PixelAt(s, 275, 667), PixelAt(s, 375, 667)) << "the frames are drawn";
  SDL_FreeSurface(s);
}
