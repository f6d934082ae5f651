// The shell's components on the engine: overlays, localized fonts, the logo scene, pages and
// the game scene's start.
#include <string>

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/assets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/language_manager.h"
#include "shell/sdl/debug_overlays.h"
#include "shell/sdl/game_host.h"
#include "shell/sdl/localized_font.h"
#include "shell/sdl/logo_scene.h"
#include "shell/sdl/page.h"
#include "shell/sdl/shell_components.h"
#include "shell/timer_util.h"

using namespace dungeon;

// Builds nodes that carry the shell's components, advances the engine frame by frame and reads
// back their state. Set-up registers those components, so scene files can name them by type, and
// installs a fresh preference store. Tear-down undoes this in order: the scene is emptied while
// the managers its components may use still exist, then the shared static state is reset, and the
// engine goes last. The DebugOverlays tests stand outside the fixture and work on plain objects
// and functions.
class ShellSdlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterShellComponents();
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
  }
  void TearDown() override {
    eng::CurrentScene().Clear(false);
    App::ResetForTests();
    AudioManager::ResetForTests();
    TimerUtil::ResetForTests();
    LanguageManager::ResetForTests();
    LanguageManager::SetOverride(std::nullopt);
    LanguageTable::Reset();
    PlayerProfile::ResetForTests();
    LocalizedFont::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST(DebugOverlays, LogKeepsTheNewestLinesWithinItsLength) {
  std::string text;
  // Every call offers a letter and a newline, 40000 characters in all. The last letter is 'f',
  // since 19999 % 26 = 5, and it must survive at the end.
  for (int i = 0; i < 20000; ++i) AppendLogLine(text, std::string(1, char('a' + i % 26)), DebugLog::MaxLogLength);
  EXPECT_LE(text.size(), DebugLog::MaxLogLength);
  EXPECT_EQ(text.substr(text.size() - 2), std::string(1, char('a' + 19999 % 26)) + "\n");
  // One line longer than the panel holds leaves it empty.
  std::string big;
  AppendLogLine(big, std::string(DebugLog::MaxLogLength + 1, 'x'), DebugLog::MaxLogLength);
  EXPECT_TRUE(big.empty());

  DebugLog log;
  eng::LogCapture capture;
  // With the panel off a message goes nowhere: neither into the panel's text nor into the engine's
  // log.
  log.UIEnabled = false;
  log.Log("quiet");
  EXPECT_TRUE(log.logText.empty());
  EXPECT_EQ(capture.Entries().size(), 0u);
  log.UIEnabled = true;
  log.Log("loud");
  EXPECT_EQ(log.logText, "loud\n");
  EXPECT_TRUE(capture.Has(eng::LogLevel::Info, "loud"));
  // The value is 2^31, which a float holds exactly, so comparing for equality is sound here.
  EXPECT_EQ(log.scrollPos.y, 2147483648.0f);
}

TEST(DebugOverlays, PanelAreaAndFrameRateColours) {
  // The longer side is halved and the panel takes the second half: 1334 / 2 = 667 is both its
  // offset and its size along that side.
  EXPECT_EQ(DebugLogArea(1334, 750), (eng::Rect{667, 0, 667, 750}));
  EXPECT_EQ(DebugLogArea(750, 1334), (eng::Rect{0, 667, 750, 667}));
  struct Case {
    float fps;
    int target;
    eng::Color c;
  };
  const eng::Color green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
  // For a target of 60 the bounds are 48 (80%) and 36 (60%). A rate exactly on a bound takes the
  // worse colour, and a target of 0 makes even 5 green.
  for (const Case& c : {Case{48.01f, 60, green}, Case{48, 60, yellow}, Case{36.01f, 60, yellow}, Case{36, 60, red},
                        Case{0, 60, red}, Case{5, 0, green}})
    EXPECT_EQ(FpsColor(c.fps, c.target), c.c) << c.fps << " of " << c.target;
  // Nothing is measured before the first half second.
  FpsSampler s;
  // The 30th tick falls at exactly 0.5 s and still shows no rate; the 31st yields the first one.
  for (int i = 1; i <= 30; ++i) s.Tick(i / 60.0);
  EXPECT_EQ(FpsText(s.fps), "FPS:0.00");
  s.Tick(31 / 60.0);
  EXPECT_EQ(FpsText(s.fps), "FPS:60.00");
}

TEST_F(ShellSdlTest, LocalizedFontsSwitchToChineseOnceAndFillTheirText) {
  ASSERT_TRUE(LanguageTable::LoadText(R"(<root><row Id="71000" _Chinese="地下城" _English="Dungeon"/></root>)"));
  auto make = [](const char* name, int id, bool withText = true) {
    auto n = eng::Node::Create(name);
    if (withText) n->AddComponent<eng::Text>()->text = "scene text";
    // The id is set before the node joins the scene, so the component never runs with a default
    // one.
    n->AddComponent<LocalizedFont>()->languageId = id;
    return eng::CurrentScene().Add(n);
  };
  LanguageManager::SetOverride(Language::English);
  // An id of 0 means there is no table entry to fetch, so the scene's own text stays.
  auto* kept = make("kept", 0);
  auto* english = make("english", 71000);
  eng::LogCapture log;
  make("bare", 71000, false);
  Step();
  EXPECT_EQ(kept->GetComponent<eng::Text>()->text, "scene text");
  EXPECT_EQ(kept->GetComponent<eng::Text>()->fontPath, eng::kDefaultFont);
  EXPECT_EQ(english->GetComponent<eng::Text>()->text, "Dungeon");
  EXPECT_TRUE(log.HasError("Text not fond in gameObject bare"));

  // The manager is reset along with the override so that the English choice does not carry over
  // into the Chinese half.
  LanguageManager::ResetForTests();
  LanguageManager::SetOverride(Language::Chinese);
  auto* a = make("a", 71000);
  auto* b = make("b", 0);
  Step();
  ASSERT_NE(LocalizedFont::ChineseFont(), nullptr);
  EXPECT_EQ(a->GetComponent<eng::Text>()->text, "地下城");
  EXPECT_EQ(a->GetComponent<eng::Text>()->LoadedFont(), LocalizedFont::ChineseFont());
  // The node with id 0 changes font as well. Both texts hold the very same font object, so it is
  // shared and not loaded for each text.
  EXPECT_EQ(b->GetComponent<eng::Text>()->LoadedFont(), LocalizedFont::ChineseFont());
}

TEST_F(ShellSdlTest, LogoSceneLoadsTheFirstGameSceneTwoSecondsAfterItsAnimation) {
  UseTempResources();
  // The clip raises its event at 0.5 s on the node that also carries logoAnim, while LogoScene
  // sits on the root above it.
  WriteResource("Scenes/Logo.scene", R"({"name": "Logo", "components": [{"type": "LogoScene"}],
    "children": [{"name": "logo", "components": [
      {"type": "Animator", "default": "show", "states": {"show": {"length": 0.5, "events": [{"time": 0.5, "call": "OnAnimComplete"}]}}},
      {"type": "logoAnim"}]}]})");
  WriteResource("Scenes/Game.scene", R"({"name": "Game"})");
  // The position in this list is the scene index: Logo is 0 and Game is 1.
  engine->SetBuildScenes({"Scenes/Logo.scene", "Scenes/Game.scene"});
  ASSERT_TRUE(engine->LoadSceneNow(0));
  Step(30, 0.5f / 30);  // the animation ends on the 30th frame
  // 119 frames make about 1.98 s, one frame short of the two seconds, so the logo must still be
  // showing.
  Step(119, 1.0f / 60);
  EXPECT_EQ(engine->CurrentSceneIndex(), 0);
  Step(1, 1.0f / 60);  // two seconds later
  EXPECT_EQ(engine->CurrentSceneIndex(), 1);
  ASSERT_EQ(eng::CurrentScene().Roots().size(), 1u);
  EXPECT_EQ(eng::CurrentScene().Roots()[0]->Name(), "Game");
}

namespace {

// Counts the calls a page receives. OnInit also runs the base version, so the page's own set-up
// still happens.
struct TestPage : eng::ComponentOf<TestPage, Page> {
  int inits = 0, opens = 0, closes = 0, preInitSteps = 0;
  void OnInit() override {
    Page::OnInit();
    ++inits;
  }
  void OnOpen() override { ++opens; }
  void OnClose() override { ++closes; }
  eng::Routine IPreInit() override { return Prepare(this); }
  // The coroutine keeps only the pointer, so the page has to outlive the routine.
  static eng::Routine Prepare(TestPage* page) {
    for (int i = 0; i < 3; ++i) {
      ++page->preInitSteps;
      co_yield eng::NextFrame();
    }
  }
};

}  // namespace

TEST_F(ShellSdlTest, PagesKeepTheirMinimumDisplayTimeAndPrepareOverFrames) {
  auto node = eng::Node::Create("page");
  // An inactive node makes the page start out closed, and closing a closed page must not call
  // OnClose.
  node->SetActive(false);
  auto* page = node->AddComponent<TestPage>();
  page->minShowTimeLen = 0.5f;
  eng::CurrentScene().Add(node);
  EXPECT_FALSE(page->IsOpen());
  page->Close();
  EXPECT_EQ(page->closes, 0);

  page->Open();
  // Opening again while open calls OnOpen a second time, but the initialisation runs only once.
  page->Open();
  EXPECT_EQ(page->inits, 1);
  EXPECT_EQ(page->opens, 2);
  Step(10, 0.04f);  // 0.4 s: too early for a plain close
  page->Close();
  EXPECT_TRUE(page->IsOpen());
  // Now 0.4 + 0.12 = 0.52 s have passed, more than the minimum of 0.5.
  Step(3, 0.04f);
  page->Close();
  EXPECT_FALSE(page->IsOpen());
  EXPECT_EQ(page->closes, 1);
  // With no minimum the clock must still move past the opening; force always closes.
  page->minShowTimeLen = 0;
  page->Open();
  page->Close();
  EXPECT_TRUE(page->IsOpen());
  page->Close(true);
  EXPECT_FALSE(page->IsOpen());

  // The first of the three steps runs inside this call and the next two in the following two
  // frames. The third frame only leaves the loop, and that is when the preparation counts as
  // finished.
  page->StartPreInit();
  EXPECT_FALSE(page->IsPreInitFinished());
  Step(2);
  EXPECT_FALSE(page->IsPreInitFinished());
  Step(1);
  EXPECT_TRUE(page->IsPreInitFinished());
  EXPECT_EQ(page->preInitSteps, 3);
}
