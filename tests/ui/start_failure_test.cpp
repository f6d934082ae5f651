// A game whose data does not load shows what failed on a plain page, and a script or headless run
// of it reports the failure.
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "loop_fixture.h"
#include "shell/sdl/start_failure_page.h"
#include "ui/run/script_player.h"

using namespace dungeon;
namespace fs = std::filesystem;

namespace {

class StartFailureTest : public GameSceneTest {
 protected:
  void TearDown() override {
    GameSceneTest::TearDown();
    eng::SetResourceRoot(shipped);
    GameHost::ResetForTests();
  }
  // The shipped resources, but for one table whose text is replaced (everything else is linked).
  void BreakTable(const std::string& file, const std::function<std::string(std::string)>& edit) {
    fs::path root = broken.Path();
    fs::create_directories(root / "Config");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Config") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Config"))
      if (entry.path().filename() != file) fs::create_symlink(entry.path(), root / "Config" / entry.path().filename());
    std::ifstream in(shipped / "Config" / file);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream(root / "Config" / file) << edit(text.str());
    eng::SetResourceRoot(root);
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
  static std::string Shown(const eng::Node& page, const char* child) {
    const eng::Node* n = page.FindChild(child);
    const auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "";
  }

  fs::path shipped = eng::ResourceRoot();
  fake::TempFolder broken{"dungeon-broken-data"};
};

TEST_F(StartFailureTest, ABrokenTableIsShownWithItsFileAndRowAndAScriptStopsWithAFailure) {
  BreakTable("Hero.xml", [](std::string xml) {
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

  std::vector<std::string> many(StartFailurePage::kMaxLines + 3, "Config/Hero row 1: bad");
  auto shown = StartFailurePage::ShownLines(many, false);
  ASSERT_EQ(shown.size(), static_cast<size_t>(StartFailurePage::kMaxLines + 1));
  EXPECT_EQ(shown.back(), "... and 3 more");
}

}  // namespace
