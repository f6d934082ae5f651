// What flies over the real game page: the revive charm to the revive icon. Its flight is written as
// pictures.
#include <string>
#include <vector>

#include "cards/families.h"
#include "engine/widgets.h"
#include "loop_fixture.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "ui/run/page_game.h"
#include "ui/run/view_support.h"

namespace dungeon {
namespace {

class FlightTest : public GameSceneTest {
 protected:
  // A run on an emptied room: every cell closed and reachable.
  void StartRun() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().StartNewStory(1001, 0);
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(WaitForTheRoom());
    RunManager::GetRoom().ClearCells();
    for (Cell* cell : RunManager::GetRoom().AllCells(true)) cell->SetReachable(true);
    Step();
  }
  static PageGame& Game() { return *PageGame::Instance(); }
  static Cell& At(int x, int y) { return *RunManager::GetRoom().GetCell(x, y); }
  static Cell& Opened(int x, int y) {
    At(x, y).SetOpen(true);
    return At(x, y);
  }
  // The effect of the path on screen now, or none.
  static EffectComponent* Playing(const std::string& path) {
    for (EffectComponent* fx : EffectHost::Instance().PlayingEffects())
      if (fx->path == path) return fx;
    return nullptr;
  }
};

// Every place the page tells the run is the place of its widget on screen.
TEST_F(FlightTest, ThePageAnswersThePlacesOfItsWidgets) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  PageGame& g = Game();
  struct Case {
    const char* what;
    Vec3 answered;
    const eng::Node* widget;
  };
  std::vector<Case> cases = {{"head", g.HeadPos(), view::NodeOf(g.head)},
                             {"gold icon", g.GoldIconPos(), view::NodeOf(g.goldIcon)},
                             {"blood icon", g.BloodIconPos(), view::NodeOf(g.bloodIcon)},
                             {"revive icon", g.ReviveIconPos(), view::NodeOf(g.reviveIcon)}};
  for (int slot = 0; g.GetSkillSlot(slot); ++slot) cases.push_back({"skill slot", g.GetSkillSlotPos(slot), g.GetSkillSlot(slot)});
  ASSERT_GT(cases.size(), 4u);
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.what;
    EXPECT_EQ(c.answered, EffectComponent::ToVec3(c.widget->WorldPosition())) << c.what;
  }
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (std::size_t j = i + 1; j < cases.size(); ++j)
      EXPECT_NE(cases[i].answered, cases[j].answered) << cases[i].what << " and " << cases[j].what;
}

TEST_F(FlightTest, TheReviveCharmFliesToTheReviveIconAndArrivesThere) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Card* charm = CardFactory::Get(30080);
  ASSERT_TRUE(RunManager::GetRoom().PutCard(&Opened(3, 4), charm));
  Step();
  ASSERT_TRUE(charm->Use());
  StepSeconds(0.8f);
  Screenshot("revive_flight.png");
  const std::string arrival = SkillTable::GetById(30080).effects.at(1);
  ASSERT_TRUE(StepUntil([&] { return Playing(arrival) != nullptr; }, 2));
  Step(6);
  Screenshot("revive_landed.png");
  EffectComponent* fx = Playing(arrival);
  ASSERT_NE(fx, nullptr);
  Vec3 icon = EffectComponent::ToVec3(view::NodeOf(Game().reviveIcon)->WorldPosition());
  Vec3 at = EffectComponent::ToVec3(fx->GetNode().WorldPosition());
  EXPECT_NEAR(at.x, icon.x, 0.5f);
  EXPECT_NEAR(at.y, icon.y, 0.5f);
  EXPECT_TRUE(Run()->hero->hasRevivePoint);
  EXPECT_TRUE(Game().reviveIcon->GetNode().ActiveInHierarchy());
  StepSeconds(1);
  Screenshot("revive_shown.png");
}

}  // namespace
}  // namespace dungeon
