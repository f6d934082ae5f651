// A game whose data does not load shows what failed on a plain page, and a script or headless run
// of it reports the failure.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "loop_fixture.h"
#include "support/deep_template.h"
#include "shell/sdl/start_failure_page.h"
#include "ui/run/script_player.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

// Each test mirrors the shipped resources in a temporary folder with one file edited or absent,
// points the engine's resource root there, starts a session and reads the text nodes of the page
// that results. The root must change before the session is made, since loading reads from it. The
// root and the host outlive a single test, so TearDown puts both back, and tests that start
// several sessions shut down and reset between them. The last test gets no page and reads the
// session's own error and the log instead.
class StartFailureTest : public GameSceneTest {
 protected:
  void TearDown() override {
    GameSceneTest::TearDown();
    eng::SetResourceRoot(shipped);
    GameHost::ResetForTests();
  }
  // The shipped resources, but for one file whose text is replaced (none: the file is taken away);
  // everything else is linked.
  void BreakFile(const fs::path& file, const std::function<std::optional<std::string>(std::string)>& edit) {
    // The text is read from the shipped folder, not the mirror, so a second call in the same test
    // starts from the original and edits never pile up.
    std::ifstream in(shipped / file);
    std::stringstream text;
    text << in.rdbuf();
    auto replaced = edit(text.str());
    // Removing the last mirror deletes its links, not what they point to, so the shipped files
    // stay whole.
    fs::remove_all(broken.Path());
    fs::path from = shipped, to = broken.Path();
    // Only folders on the way to the file become real ones; their other entries are links. For
    // Config/Hero.xml the first pass makes the root and links all but Config, the second makes
    // Config and links all but Hero.xml. Both paths then end at the file itself.
    for (auto part = file.begin(); part != file.end(); ++part) {
      fs::create_directories(to);
      for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != *part) fs::create_symlink(entry.path(), to / entry.path().filename());
      from /= *part;
      to /= *part;
    }
    // No link was made at this path, so the write creates a new file and cannot reach the shipped
    // one. An empty string still creates a file of zero bytes; only nullopt leaves none.
    if (replaced) std::ofstream(to, std::ios::binary) << *replaced;
    eng::SetResourceRoot(broken.Path());
  }
  // The edit returns a plain string, so a table can be changed or emptied this way but not taken
  // away.
  void BreakTable(const std::string& file, const std::function<std::string(std::string)>& edit) {
    BreakFile(fs::path("Config") / file, edit);
  }
  // The game built as the program builds it, and a few frames.
  void BootBroken() {
    ASSERT_NO_FATAL_FAILURE(MakeSession());
    Step(3);
  }
  StartFailurePage* Page() {
    for (const auto& root : eng::CurrentScene().Roots())
      if (auto* page = root->GetComponent<StartFailurePage>()) return page;
    return nullptr;
  }
  // A missing child or one without text reads as an empty string, so a test fails on its
  // comparison instead of crashing.
  static std::string Shown(const eng::Node& page, const char* child) {
    const eng::Node* n = page.FindChild(child);
    const auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "";
  }

  // Taken when the fixture is constructed, before a test moves the root, so it holds the folder to
  // return to.
  fs::path shipped = eng::ResourceRoot();
  fake::TempFolder broken{"dungeon-broken-data"};
};

TEST_F(StartFailureTest, ABrokenTableIsShownWithItsFileAndRowAndAScriptStopsWithAFailure) {
  BreakTable("Hero.xml", [](std::string xml) {
    // The lazy group keeps the attributes between Id and _Hp and $1 writes them back, so only the
    // number turns into a word. Without a match the table would stay intact.
    return std::regex_replace(xml, std::regex(R"(Id="1003"(.*?)_Hp="46")"), R"(Id="1003"$1_Hp="lots")");
  });
  eng::LogCapture logs;
  ASSERT_NO_FATAL_FAILURE(BootBroken());
  EXPECT_TRUE(GameSession::StartFailed());
  EXPECT_EQ(App::Instance(), nullptr) << "nothing after the tables ran";
  StartFailurePage* page = Page();
  ASSERT_NE(page, nullptr);
  std::string lines = Shown(page->GetNode(), "lines");
  EXPECT_NE(lines.find("Config/Hero row 3 (line 5) _Hp"), std::string::npos) << lines;
  // The capture began before the boot, so each error logged during it must also stand on the page.
  for (const auto& logged : logs.Errors()) EXPECT_NE(lines.find(logged), std::string::npos) << logged;
  EXPECT_EQ(Shown(page->GetNode(), "title"), StartFailurePage::Title(false));
  Screenshot("start_failure_en.png");

  // A script gives up at once instead of waiting for a start page that never comes, and fails.
  ScriptPlayer player;
  std::string error;
  ASSERT_TRUE(player.Load("menu 30\nstate\n", error)) << error;
  double before = eng::Clock().GameTime();
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(player.Play(*engine, out), 1);
  std::fclose(out);
  EXPECT_LT(eng::Clock().GameTime() - before, 1.0);
}

TEST_F(StartFailureTest, AMissingTableReadsInChineseAndLongListsAreCut) {
  BreakTable("Skill.xml", [](std::string) { return std::string("<root><row Id=\"1\""); });
  LanguageManager::SetOverride(Language::Chinese);
  ASSERT_NO_FATAL_FAILURE(BootBroken());
  StartFailurePage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(page->GetNode(), "title"), StartFailurePage::Title(true));
  EXPECT_NE(Shown(page->GetNode(), "lines").find("Config/Skill"), std::string::npos);
  Screenshot("start_failure_zh.png");

  // Three lines over the limit give kMaxLines lines plus a closing one that counts the 3 left out.
  std::vector<std::string> many(StartFailurePage::kMaxLines + 3, "Config/Hero row 1: bad");
  auto shown = StartFailurePage::ShownLines(many, false);
  ASSERT_EQ(shown.size(), static_cast<size_t>(StartFailurePage::kMaxLines + 1));
  EXPECT_EQ(shown.back(), "... and 3 more");
}


TEST_F(StartFailureTest, ASceneOrTemplateThatDoesNotBuildStopsTheStartAndIsListed) {
  using Edit = std::function<std::optional<std::string>(std::string)>;
  Edit cut = [](std::string text) { return text.substr(0, text.size() / 2); };
  Edit empty = [](std::string) { return std::string(); };
  Edit gone = [](std::string) { return std::nullopt; };
  // 200000 levels are far beyond the 64 named in the expected message; a reader that recursed
  // without a limit could exhaust the stack.
  Edit deep = [](std::string) { return fake::NestedTemplate(200000, false); };
  Edit deepProps = [](std::string) { return fake::NestedTemplate(200000, true); };
  // The text stays valid JSON, so the failure comes from the binding of the page and not from
  // parsing.
  Edit noPage = [](std::string text) {
    return std::regex_replace(text, std::regex(R"("type": "PageStart")"), R"("type": "CanvasGroup")");
  };
  struct Case {
    const char* file;
    Edit edit;
    const char* shown;
    bool afterTheLogo;  // as the program starts: the logo scene, then the game scene
  };
  // The route matters as well as the edit: the same missing game scene gives one message after the
  // logo and another when loaded directly. A broken ViewCell can be reported through the PageScene
  // template that places it.
  const Case cases[] = {
      {"Scenes/Game.scene", cut, "Broken template Scenes/Game.scene: it is not JSON", true},
      {"Scenes/Game.scene", empty, "Broken template Scenes/Game.scene: it is empty", true},
      {"Scenes/Game.scene", gone, "Path not found:[Scenes/Game]", true},
      {"Scenes/Game.scene", gone, "The scene Scenes/Game.scene did not load", false},
      {"Scenes/Menus/PageStart.prefab", cut, "Broken template Scenes/Menus/PageStart.prefab: it is not JSON", true},
      {"Scenes/Menus/PageHero.prefab", gone, "Path not found:[Scenes/Menus/PageHero] in Scenes/Game.scene", false},
      {"Scenes/Run/ViewCell.prefab", empty, "Broken template Scenes/Run/PageScene.prefab: it places Scenes/Run/ViewCell.prefab", false},
      {"Scenes/Menus/PageStart.prefab", deep, "Scenes/Menus/PageStart.prefab: it nests deeper than 64 levels", false},
      {"Scenes/Run/ViewCell.prefab", deepProps, "Scenes/Run/ViewCell.prefab: it nests deeper than 64 levels", false},
      {"Scenes/Menus/PageStart.prefab", noPage, "The game scene binds no page to \"pageStart\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    BreakFile(c.file, c.edit);
    if (c.afterTheLogo)
      ASSERT_NO_FATAL_FAILURE(MakeSession({"Scenes/Logo.scene", "Scenes/Game.scene"}));
    else
      ASSERT_NO_FATAL_FAILURE(MakeSession());
    StepUntil([] { return GameSession::StartFailed(); }, 5);
    EXPECT_TRUE(GameSession::StartFailed());
    EXPECT_EQ(App::Instance(), nullptr);
    StartFailurePage* page = Page();
    ASSERT_NE(page, nullptr);
    Step();
    std::string lines = Shown(page->GetNode(), "lines");
    EXPECT_NE(lines.find(c.shown), std::string::npos) << lines;
    // StartFailed and the App instance are static, so each case ends its session before the next
    // one starts.
    ShutDown();
    GameHost::ResetForTests();
  }
}

// A scene that fails before the shell starts still speaks the device's language.
TEST_F(StartFailureTest, ASceneThatDoesNotBuildIsToldInTheDevicesLanguage) {
  struct Locale {
    const char* var;
    std::optional<std::string> was;
  };
  std::vector<Locale> saved;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The value is copied because the pointer from getenv may not survive the unsetenv below. An
    // unset variable is kept as nullopt, apart from one set to an empty string.
    saved.push_back({var, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(var);
  }
  // LC_ALL and LC_MESSAGES take precedence over LANG, so LANG decides only because they were
  // cleared.
  setenv("LANG", "zh_CN.UTF-8", 1);
  BreakFile("Scenes/Game.scene", [](std::string text) { return text.substr(0, text.size() / 2); });
  ASSERT_NO_FATAL_FAILURE(MakeSession({"Scenes/Logo.scene", "Scenes/Game.scene"}));
  StepUntil([] { return GameSession::StartFailed(); }, 5);
  for (const auto& l : saved)
    if (l.was)
      setenv(l.var, l.was->c_str(), 1);
    else
      unsetenv(l.var);
  StartFailurePage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(page->GetNode(), "title"), StartFailurePage::Title(true));
}

// On a long or wide window the page's backdrop reaches the window's edges: no black bars beside it.
TEST_F(StartFailureTest, ThePageCoversLongAndWideWindows) {
  BreakFile("Scenes/Game.scene", [](std::string text) { return text.substr(0, text.size() / 2); });
  for (auto [w, h] : {std::pair{540, 1200}, std::pair{1000, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    screenWidth = w;
    screenHeight = h;
    ASSERT_NO_FATAL_FAILURE(MakeSession());
    StepUntil([] { return GameSession::StartFailed(); }, 5);
    StartFailurePage* page = Page();
    ASSERT_NE(page, nullptr);
    Step();
    const eng::Node* backdrop = page->GetNode().FindChild("bg");
    // The four corners, just inside the edges: for 540x1200 they are (1,1), (538,1), (1,1198) and
    // (538,1198). The topmost graphic at each must be the backdrop itself.
    for (eng::Vec2 at : {eng::Vec2{1, 1}, eng::Vec2{w - 2.0f, 1}, eng::Vec2{1, h - 2.0f}, eng::Vec2{w - 2.0f, h - 2.0f}}) {
      eng::Graphic* top = eng::RaycastTop(at);
      EXPECT_TRUE(top && &top->GetNode() == backdrop) << at.x << "," << at.y;
    }
    ShutDown();
    GameHost::ResetForTests();
  }
}

TEST_F(StartFailureTest, AFontThatDoesNotOpenIsListedAndTheNextFontServes) {
  BreakFile("Font/fonts.json", [this](std::string json) {
    // Two ways to fail: this font's path leads nowhere, while the bold one's leads to an existing
    // file that is XML. The first pattern cannot match the bold entry, as .ttf must follow
    // DejaVuSans directly.
    json = std::regex_replace(json, std::regex(R"("/[^"]*/DejaVuSans.ttf")"), R"("/nonexistent/DejaVuSans.ttf")");
    return std::regex_replace(json, std::regex(R"("/[^"]*/DejaVuSans-Bold.ttf")"),
                              "\"" + (shipped / "Config/Hero.xml").string() + "\"");
  });
  ASSERT_NO_FATAL_FAILURE(BootBroken());
  EXPECT_TRUE(GameSession::StartFailed());
  EXPECT_EQ(App::Instance(), nullptr);
  StartFailurePage* page = Page();
  ASSERT_NE(page, nullptr);
  std::string lines = Shown(page->GetNode(), "lines");
  EXPECT_NE(lines.find("Font Font/DejaVuSans.ttf does not open from /nonexistent/DejaVuSans.ttf"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Font Font/DejaVuSans-Bold.ttf does not open from " + (shipped / "Config/Hero.xml").string()),
            std::string::npos)
      << lines;
  // The Chinese font, the next of the list, draws the page.
  for (const char* child : {"title", "lines"}) {
    const auto* text = page->GetNode().FindChild(child)->GetComponent<eng::Text>();
    ASSERT_NE(text->LoadedFont(), nullptr) << child;
    EXPECT_NE(text->LoadedFont()->File().find("wqy"), std::string::npos) << child;
  }
  Screenshot("start_failure_font.png");
}

TEST_F(StartFailureTest, WithoutAnyFontTheGameSaysSoAndDoesNotStart) {
  BreakFile("Font/fonts.json", [](std::string) { return std::nullopt; });
  eng::LogCapture logs;
  // The session is constructed directly so that its Ok and Error can be read after the failed
  // start.
  GameSession game(SessionOptions());
  EXPECT_FALSE(game.Ok());
  EXPECT_EQ(game.Error(), "no font opens");
  EXPECT_TRUE(logs.HasError("Dungeon cannot show any text: none of its fonts opens."));
  EXPECT_TRUE(logs.HasError("Font/fonts.json is missing"));
}

}  // namespace
