// Headless frames: the same drawing as the window, written as PNG and read back.
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/assets.h"
#include "engine/shapes.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace {

std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("DUNGEON_TEST_OUTPUT");
  std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(base);
  return (base / name).string();
}

struct Picture {
  SDL_Surface* s;
  explicit Picture(const std::string& file) : s(IMG_Load(file.c_str())) {
    if (s) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = c;
    }
  }
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  SDL_Color At(int x, int y) const {
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
  }
  // Pixels in the box that differ from the colour.
  int CountDifferent(SDL_Rect box, SDL_Color c) const {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) {
        SDL_Color p = At(x, y);
        if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 30) ++n;
      }
    return n;
  }
};

eng::Node* Child(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
  auto* n = parent->AddChild(eng::Node::Create(name));
  n->anchoredPosition = pos;
  n->sizeDelta = size;
  return n;
}

}  // namespace

class RenderTest : public EngineTest {};

TEST_F(RenderTest, AHeadlessFrameDrawsEveryKindOfGraphicAndLetterboxes) {
  engine.reset();
  eng::EngineOptions o;
  o.headless = true;
  o.width = 950;  // 100 pixels of bar on each side
  o.height = 1334;
  engine = std::make_unique<eng::Engine>(o);
  UseTempResources();
  WriteResource("Font/fonts.json", *eng::ReadWholeFile(std::filesystem::path(DUNGEON_RESOURCE_DIR) / "Font/fonts.json"));
  WriteResource("UI/red.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#e02020"/></svg>)");

  auto* canvas = MakeCanvas();
  auto* bg = Child(canvas, "bg", {0, 0}, {0, 0});
  bg->StretchToParent();
  bg->AddComponent<eng::Image>()->color = {0.1f, 0.2f, 0.5f, 1};
  auto* title = Child(canvas, "title", {0, 500}, {700, 200});
  auto* text = title->AddComponent<eng::Text>();
  text->text = "Dungeon";
  text->fontSize = 120;
  text->hAlign = eng::HAlign::Center;
  text->vAlign = eng::VAlign::Middle;
  text->color = {1, 0.85f, 0.3f, 1};
  auto* red = Child(canvas, "red", {-200, 0}, {128, 128});
  red->AddComponent<eng::Image>()->SetSprite("UI/red.svg");
  auto* grey = Child(canvas, "grey", {200, 0}, {128, 128});
  auto* greyImage = grey->AddComponent<eng::Image>();
  greyImage->SetSprite("UI/red.svg");
  greyImage->grey = true;
  auto* line = Child(canvas, "line", {0, -300}, {0, 0})->AddComponent<eng::LineRenderer>();
  line->points = {{-300, 0}, {300, 0}};
  line->startWidth = line->endWidth = 10;
  line->color = {0, 1, 0, 1};
  auto* mask = Child(canvas, "mask", {0, -500}, {400, 200})->AddComponent<eng::MaskOverlay>();
  mask->color = {0, 0, 0, 0.8f};
  mask->holeCount = 1;
  mask->holes[0] = {eng::MaskOverlay::Shape::Circle, {0, 0}, {50, 0}};
  Step(2);

  std::string file = OutputPath("engine_frame.png");
  ASSERT_TRUE(engine->SaveScreenshot(file));
  Picture pic(file);
  ASSERT_NE(pic.s, nullptr);
  ASSERT_EQ(pic.s->w, 950);
  // Bars are black; the canvas is the background colour.
  EXPECT_EQ(pic.CountDifferent({0, 0, 100, 1334}, {0, 0, 0, 255}), 0);
  SDL_Color back = pic.At(475, 400);
  EXPECT_NEAR(back.b, 128, 3);
  // The title drew glyphs in its box (canvas y 500 is screen y 167).
  EXPECT_GT(pic.CountDifferent({175, 100, 600, 130}, back), 2000);
  // The picture is red; its grey copy has equal channels.
  SDL_Color r = pic.At(475 - 200, 667);
  EXPECT_GT(r.r, 200);
  EXPECT_LT(r.g, 60);
  SDL_Color g = pic.At(475 + 200, 667);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_GT(g.r, 40);
  // The line is green; the mask darkens around its hole but not inside it.
  EXPECT_GT(pic.At(475, 967).g, 200);
  SDL_Color hole = pic.At(475, 1167), dark = pic.At(475 + 180, 1167);
  EXPECT_NEAR(hole.b, back.b, 3);
  EXPECT_LT(dark.b, back.b / 3);
}

// A picture turned by any angle, mirrored or not, shows each of its parts where the node's turn puts it
// (the quarter turns too, which the software renderer would take for plain copies).
TEST_F(RenderTest, ATurnedPictureShowsItsPartsWhereItsTurnPutsThem) {
  engine.reset();
  eng::EngineOptions o;
  o.headless = true;
  o.width = 750;
  o.height = 1334;
  engine = std::make_unique<eng::Engine>(o);
  UseTempResources();
  // The right half blue, the left half red above and green below.
  WriteResource("UI/parts.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                                R"(<rect x="32" width="32" height="64" fill="#0000ff"/>)"
                                R"(<rect width="32" height="32" fill="#ff0000"/>)"
                                R"(<rect y="32" width="32" height="32" fill="#00ff00"/></svg>)");
  auto* canvas = MakeCanvas();
  auto* node = Child(canvas, "picture", {0, 0}, {128, 128});
  node->AddComponent<eng::Image>()->SetSprite("UI/parts.svg");
  struct Part {
    eng::Vec2 local;
    SDL_Color color;
  };
  const Part parts[] = {{{40, 0}, {0, 0, 255, 255}}, {{-32, 32}, {255, 0, 0, 255}}, {{-32, -32}, {0, 255, 0, 255}}};
  for (bool mirrored : {false, true})
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << degrees << (mirrored ? " mirrored" : ""));
      node->rotation = degrees;
      node->scale = {mirrored ? -1.0f : 1.0f, 1};
      Step();
      std::string file = OutputPath("engine_turned.png");
      ASSERT_TRUE(engine->SaveScreenshot(file));
      Picture pic(file);
      ASSERT_NE(pic.s, nullptr);
      eng::Affine m = eng::Affine::TRS({0, 0}, degrees, node->scale);
      for (const Part& part : parts) {
        eng::Vec2 at = m.Apply(part.local);
        SDL_Color seen = pic.At(375 + static_cast<int>(at.x), 667 - static_cast<int>(at.y));
        EXPECT_LT(std::abs(seen.r - part.color.r) + std::abs(seen.g - part.color.g) + std::abs(seen.b - part.color.b), 60)
            << "the part at (" << part.local.x << ", " << part.local.y << ") shows " << int(seen.r) << " " << int(seen.g)
            << " " << int(seen.b);
      }
    }
}
