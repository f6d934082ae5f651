// Pages laid over a run, on every screen shape the game is played on: each one hides and holds the
// whole window while it is open, the bars of a long or wide screen included, so that no press
// reaches the status bar, the board or the skill row under it.
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "run/hero.h"
#include "ui/run/common_panel.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_force_guide.h"
#include "ui/run/pages/page_game_shop.h"
#include "ui/run/pages/page_info.h"
#include "ui/run/pages/page_replace_skill.h"
#include "ui/run/pages/page_reward_list.h"
#include "loop_fixture.h"

namespace dungeon {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

const Shape kShapes[] = {
    {"Reference", 750, 1334},
    {"Long", 540, 1200},
    {"Small", 405, 720},
    {"Wide", 1000, 900},
};

class OverlaysTest : public GameSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }
  void StartRun() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
  }
  // Points over the whole window: a grid with its outer rows and columns on the window's edge pixels.
  std::vector<eng::Vec2> WindowPoints() const {
    std::vector<eng::Vec2> points;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j)
        points.push_back({0.5f + (static_cast<float>(screenWidth) - 1) * static_cast<float>(i) / kSteps,
                          0.5f + (static_cast<float>(screenHeight) - 1) * static_cast<float>(j) / kSteps});
    return points;
  }
  // The points of the window where a press would not be taken by the node's subtree.
  std::vector<std::string> Uncovered(const eng::Node& layer) const {
    std::vector<std::string> out;
    for (eng::Vec2 p : WindowPoints()) {
      eng::Graphic* top = eng::RaycastTop(p);
      bool taken = false;
      for (const eng::Node* n = top ? &top->GetNode() : nullptr; n && !taken; n = n->Parent()) taken = n == &layer;
      if (!taken)
        out.push_back("(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ") " +
                      (top ? top->GetNode().Name() : std::string("nothing")));
    }
    return out;
  }
  // A picture of the frame, named by the screen shape and the language the game reads in.
  void Shot(const std::string& what) {
    bool chinese = LanguageManager::GetInstance().GetLanguage() == Language::Chinese;
    Screenshot(what + "_" + GetParam().name + (chinese ? "_zh" : "_en") + ".png");
  }
  static eng::Node* NodeOf(IPage* page) {
    auto* p = dynamic_cast<Page*>(page);
    return p ? &p->GetNode() : nullptr;
  }
};

TEST_P(OverlaysTest, EveryPageOverTheRunHoldsTheWholeWindow) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  App& app = TheApp();
  struct Case {
    const char* name;
    IPage* page;
  };
  const Case cases[] = {
      {"level-up", app.pageLevelUp},          {"replace skill", app.pageRewardReplaceSkill},
      {"reward list", app.pageRewardList},    {"shop", app.pageGameShop},
      {"monster info", app.pageMonstorInfo},  {"skill info", app.pageSkillInfo},
      {"dialogue", app.pageDialog},           {"tutorial", app.pageForceGuid},
      {"message box", PageMsgBox::Shared()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* node = NodeOf(c.page);
    ASSERT_NE(node, nullptr);
    c.page->Open();
    Step();
    ASSERT_TRUE(c.page->IsOpen());
    EXPECT_EQ(Uncovered(*node), std::vector<std::string>{});
    c.page->Close(true);
    Step();
  }
}

TEST_P(OverlaysTest, TheFadeAtDeathAndTheDeathPageHoldTheWholeWindow) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Kill(*Run()->hero);
  StepSeconds(1);
  auto* panel = CommonPanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->fade()->GetNode().ActiveInHierarchy()) << "the screen fades to black";
  EXPECT_EQ(Uncovered(panel->GetNode()), std::vector<std::string>{});
  ASSERT_TRUE(StepUntil([this] { return Die()->IsOpen(); }, 5));
  Step();
  EXPECT_EQ(Uncovered(Die()->GetNode()), std::vector<std::string>{});
  StepSeconds(3);
  Shot("death_page");
}

TEST_P(OverlaysTest, APressOnTheStatusBarUnderTheLevelUpPageExplainsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  auto* game = PageGame::Instance();
  ASSERT_TRUE(game && game->blood && game->desc);
  LevelUp()->Open();
  StepSeconds(0.6f);
  std::string before = game->desc->text;
  Tap(game->blood);
  StepSeconds(0.2f);
  EXPECT_EQ(game->desc->text, before);
  EXPECT_TRUE(LevelUp()->IsOpen());
  Shot("level_up");
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlaysTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dungeon
