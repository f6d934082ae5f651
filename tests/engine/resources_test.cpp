// Resources by path: templates, misses logged exactly, and the sound output's state.
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/layout.h"
#include "engine/pictures.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "support/deep_template.h"

class ResourcesTest : public EngineTest {};

namespace {
const char* kPanel = R"({
  "name": "Panel",
  "rect": {"size": [400, 300]},
  "components": [{"type": "Image", "color": "#203040"}],
  "props": {"minShowTimeLen": 0.5},
  "bindings": {"title": "Header/Title", "hp": "Bar"},
  "children": [
    {"name": "Header", "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hello", "size": 40, "align": "middleCenter"}]}]},
    {"name": "Bar", "rect": {"size": [200, 20]},
     "components": [{"type": "Slider", "fill": "Fill", "value": 0.25}],
     "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
    {"name": "Hidden", "active": false}
  ]
})";
}  // namespace

TEST_F(ResourcesTest, TemplatesMakeDistinctTopLevelCopiesWithBindings) {
  UseTempResources();
  WriteResource("Effect/Panel.prefab", kPanel);
  eng::Node* a = eng::CreateObject("Effect/Panel.prefab");
  eng::Node* b = eng::CreateObject("Effect/Panel.prefab");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(eng::CurrentScene().Roots().size(), 2u);
  // Children by name and by index; the first child of the first child.
  EXPECT_EQ(a->Child(0)->Child(0), a->Find("Header/Title"));
  EXPECT_FALSE(a->FindChild("Hidden")->ActiveSelf());
  auto* title = a->GetComponent<eng::Bindings>()->Get<eng::Text>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Hello");
  EXPECT_EQ(title->hAlign, eng::HAlign::Center);
  // References inside a copy point into that copy.
  auto* slider = b->GetComponent<eng::Bindings>()->Get<eng::Slider>("hp");
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->fillRect.lock().get(), b->Find("Bar/Fill"));
  EXPECT_FLOAT_EQ(b->Find("Bar/Fill")->anchorMax.x, 0.25f);
  slider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(a->Find("Bar/Fill")->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(a->GetComponent<eng::Properties>()->GetFloat("minShowTimeLen"), 0.5f);
  // A copy of a built node keeps its bindings pointing into the copy.
  auto c = a->Clone();
  EXPECT_EQ(c->GetComponent<eng::Bindings>()->Get("title"), c->Find("Header/Title"));
}

TEST_F(ResourcesTest, MissesLogThePathWithoutExtensionAndAnswerNothing) {
  UseTempResources();
  WriteResource("Effect/Broken.prefab", "{ not json");
  WriteResource("Effect/Plain.prefab", R"({"name": "Plain"})");
  eng::LogCapture log;
  EXPECT_EQ(eng::LoadAudioClip("music/UI_Shop.mp3"), nullptr);
  EXPECT_EQ(eng::LoadTexture("UI/none.png"), nullptr);
  EXPECT_EQ(eng::CreateObject("Effect/prefabe/FX_None.prefab"), nullptr);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Path not found:[music/UI_Shop]", "Path not found:[UI/none]",
                                                    "Path not found:[Effect/prefabe/FX_None]"}));
  log.Clear();
  // Silent ones: a font, an empty texture path, the asynchronous clip load.
  EXPECT_EQ(eng::LoadFont("Font/none.ttf"), nullptr);
  EXPECT_EQ(eng::LoadTexture(""), nullptr);
  bool called = false;
  eng::LoadAudioClipAsync("music/none.ogg", [&](std::shared_ptr<eng::AudioClip> c) {
    called = true;
    EXPECT_EQ(c, nullptr);
  });
  EXPECT_FALSE(called);  // never inside the call
  Step();
  EXPECT_TRUE(called);
  // Unsafe paths are refused like missing ones.
  EXPECT_EQ(eng::LoadTexture("../etc/passwd"), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  log.Clear();
  // A broken template is an error of its own; a template without the component leaves nothing.
  EXPECT_EQ(eng::CreateObject("Effect/Broken.prefab"), nullptr);
  EXPECT_TRUE(log.HasError("Broken template"));
  EXPECT_EQ(eng::CreateComponent<eng::Button>("Effect/Plain.prefab"), nullptr);
  Step();
  EXPECT_TRUE(eng::CurrentScene().Roots().empty());
}

TEST_F(ResourcesTest, ATemplateThatPlacesABrokenOneDoesNotBuildAndSaysWhichFile) {
  UseTempResources();
  WriteResource("Scenes/Good.prefab", R"({"name": "Good"})");
  WriteResource("Scenes/Cut.prefab", R"({"name": "Cut", "children": [{"na)");
  WriteResource("Scenes/Empty.prefab", "");
  WriteResource("Scenes/Deep.prefab", dungeon::fake::NestedTemplate(200000, false));
  WriteResource("Scenes/DeepProps.prefab", dungeon::fake::NestedTemplate(200000, true));
  WriteResource("Scenes/Self.prefab", R"({"name": "Self", "children": [{"prefab": "Scenes/Self.prefab"}]})");
  struct Case {
    const char* placed;
    const char* logged;
  };
  const Case cases[] = {
      {"Scenes/Cut.prefab", "Broken template Scenes/Cut.prefab: it is not JSON"},
      {"Scenes/Empty.prefab", "Broken template Scenes/Empty.prefab: it is empty"},
      {"Scenes/None.prefab", "Path not found:[Scenes/None] in Scenes/Panel.prefab"},
      {"Scenes/Deep.prefab", "Broken template Scenes/Deep.prefab: it nests deeper than 64 levels"},
      {"Scenes/DeepProps.prefab", "Broken template Scenes/DeepProps.prefab: it nests deeper than 64 levels"},
      {"Scenes/Self.prefab", "templates placed more than 16 deep"},
  };
  for (const auto& c : cases) {
    // Two levels down: the page places a panel, which places the broken template.
    WriteResource("Scenes/Panel.prefab", std::string(R"({"name": "Panel", "children": [{"prefab": "Scenes/Good.prefab"},
      {"prefab": ")") + c.placed + R"("}]})");
    WriteResource("Scenes/Page.scene", R"({"name": "Page", "children": [{"prefab": "Scenes/Panel.prefab"}]})");
    eng::ClearPrefabCache();
    eng::LogCapture log;
    EXPECT_EQ(eng::CreateObject("Scenes/Page.scene"), nullptr) << c.placed;
    std::string all;
    for (const auto& e : log.Errors()) all += e + "\n";
    EXPECT_NE(all.find(c.logged), std::string::npos) << all;
    EXPECT_NE(all.find("Broken template Scenes/Page.scene: it places Scenes/Panel.prefab"), std::string::npos) << all;
    EXPECT_FALSE(eng::PrepareTemplate("Scenes/Page.scene"));
    // The walks that look into templates for their pictures and prefabs stop at the limit too.
    EXPECT_TRUE(eng::TemplatePictures(c.placed).empty());
    eng::TemplatePrefabs(c.placed);
  }
  EXPECT_TRUE(eng::CurrentScene().Roots().empty());
  // Within the limit a deep template builds.
  WriteResource("Scenes/Deep.prefab", dungeon::fake::NestedTemplate(31, false));  // 63 levels of JSON
  EXPECT_NE(eng::CreateObject("Scenes/Deep.prefab"), nullptr);
}

TEST_F(ResourcesTest, SoundsKeepPlayingPositionAndLengthWithoutADevice) {
  UseTempResources();
  WriteWav("music/UI_GoldPick.wav", 0.5f);
  WriteWav("music/bgm1.wav", 2.0f);
  EXPECT_TRUE(eng::Audio().IsSilent());  // the tests run on the dummy driver
  auto clip = eng::LoadAudioClip("music/UI_GoldPick.mp3");  // found by resource name
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "UI_GoldPick");
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-3);

  eng::AudioSource effect;
  effect.clip = clip;
  effect.Play();
  Step(6, 0.05f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_NEAR(effect.Time(), 0.3f, 1e-3);
  Step(4, 0.05f);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.Time(), 0);

  // A loop wraps; one music stream at a time.
  eng::AudioSource loop(effect);
  loop.loop = true;
  loop.Play();
  Step(14, 0.05f);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_NEAR(loop.Time(), 0.2f, 1e-3);
  eng::AudioSource music1, music2;
  music1.streaming = music2.streaming = true;
  music1.clip = eng::LoadAudioClip("music/bgm1.ogg");
  music2.clip = clip;
  music1.Play();
  EXPECT_TRUE(music1.IsPlaying());
  music2.Play();
  EXPECT_FALSE(music1.IsPlaying());
  EXPECT_TRUE(music2.IsPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.IsPlaying());

  // With no mixer at all the state is the same; WAV lengths still come from the file.
  eng::Audio().Close();
  auto bare = eng::OpenAudioClip("music/bgm1");
  ASSERT_NE(bare, nullptr);
  EXPECT_NEAR(bare->Length(), 2.0f, 1e-3);
  eng::AudioSource s;
  s.clip = bare;
  s.Play();
  Step(2, 0.5f / 3);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 1.0f / 3, 1e-3);
}

TEST_F(ResourcesTest, LayoutBoxesStackAndGrid) {
  auto root = eng::Node::Create("box");
  root->sizeDelta = {300, 300};
  auto* layout = root->AddComponent<eng::LayoutGroup>();
  layout->padding = {10, 10, 20, 0};
  layout->spacing = {5, 5};
  for (int i = 0; i < 5; ++i) root->AddChild(eng::Node::Create(std::to_string(i)))->sizeDelta = {50, 40};
  root->Child(4)->SetActive(false);  // inactive children take no place
  layout->ApplyLayout();
  // Vertical: from the top-left inside the padding, 40 + 5 apart (pivots at the centre).
  EXPECT_EQ(root->Child(0)->LocalPosition(), (eng::Vec2{-150 + 10 + 25, 150 - 20 - 20}));
  EXPECT_EQ(root->Child(1)->LocalPosition(), (eng::Vec2{-115, 150 - 20 - 45 - 20}));

  layout->kind = eng::LayoutGroup::Kind::Grid;
  layout->cellSize = {100, 100};
  layout->constraint = eng::LayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 2;
  layout->ApplyLayout();
  EXPECT_EQ(root->Child(1)->LocalPosition(), (eng::Vec2{-150 + 10 + 105 + 50, 150 - 20 - 50}));
  EXPECT_EQ(root->Child(2)->LocalPosition(), (eng::Vec2{-150 + 10 + 50, 150 - 20 - 105 - 50}));
  EXPECT_EQ(root->Child(3)->RectSize(), (eng::Vec2{100, 100}));
}

TEST_F(ResourcesTest, ASoundFileThatDoesNotReadIsLoggedWithOrWithoutAMixer) {
  UseTempResources();
  WriteResource("music/UI_Button.wav", "not a sound at all");
  WriteResource("music/bgm2.ogg", "RIFF and nothing else");
  for (bool mixer : {true, false}) {
    SCOPED_TRACE(mixer ? "with a mixer" : "without a mixer");
    if (!mixer) eng::Audio().Close();
    for (const char* path : {"music/UI_Button.mp3", "music/bgm2.ogg"}) {
      eng::LogCapture log;
      EXPECT_EQ(eng::OpenAudioClip(path), nullptr) << path;
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << path;
      EXPECT_TRUE(log.HasError("Cannot read sound")) << path;
    }
  }
}
