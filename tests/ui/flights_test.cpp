// What flies over the real game page: the revive charm to the revive icon, and the arrows, each turned to
// point the way it flies. Mid-flight frames are written as pictures.
#include <cmath>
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

const std::string kArrow = "Effect/prefabe/FX_Skill_Arrow.prefab";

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
  // Where the effect's picture points on the board: the tip of the art (drawn pointing right) as a
  // direction of unit length.
  static eng::Vec2 Pointing(const EffectComponent& fx) {
    const eng::Node* picture = fx.GetNode().Child(0);
    while (picture && !picture->GetComponent<eng::Image>()) picture = picture->Child(0);
    if (!picture) return {};
    eng::Vec2 tip = picture->WorldMatrix().ApplyVector({1, 0});
    return tip / tip.Length();
  }
  static eng::Vec2 Way(Vec3 from, Vec3 to) {
    eng::Vec2 d{to.x - from.x, to.y - from.y};
    return d / d.Length();
  }
  // Frames until an arrow flies and is a good part of its way; there its picture is checked against its
  // way and shot.
  void CheckArrowInFlight(Vec3 from, Vec3 to, const std::string& picture) {
    eng::Vec2 way = Way(from, to);
    float length = std::hypot(to.x - from.x, to.y - from.y);
    auto flown = [&] {
      EffectComponent* arrow = Playing(kArrow);
      if (!arrow) return 0.0f;
      eng::Vec2 at = arrow->GetNode().WorldPosition();
      return ((at.x - from.x) * way.x + (at.y - from.y) * way.y) / length;
    };
    ASSERT_TRUE(StepUntil([&] { return flown() > 0.4f; }, 2)) << "no arrow on its way";
    EffectComponent* arrow = Playing(kArrow);
    eng::Vec2 pointing = Pointing(*arrow);
    EXPECT_GT(pointing.x * way.x + pointing.y * way.y, 0.999f)
        << "points (" << pointing.x << ", " << pointing.y << "), flies (" << way.x << ", " << way.y << ")";
    Screenshot(picture);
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

// The master knife thrown down a column and along a row.
TEST_F(FlightTest, TheMasterKnifePointsTheWayItFlies) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  struct Case {
    GridPos from, to;
    const char* picture;
  };
  const Case cases[] = {{{3, 0}, {3, 7}, "master_knife_column.png"}, {{0, 4}, {6, 4}, "master_knife_row.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    Card* knife = CardFactory::Get(30075);
    ASSERT_TRUE(RunManager::GetRoom().PutCard(&Opened(c.from.x, c.from.y), knife));
    RunManager::GetRoom().PutMonster(c.to, Monster::Get(1062));
    Step();
    Vec3 from = At(c.from.x, c.from.y).GetWorldPos(), to = At(c.to.x, c.to.y).GetWorldPos();
    knife->SetTargetCell(&At(c.to.x, c.to.y));
    ASSERT_TRUE(knife->Use());
    ASSERT_NO_FATAL_FAILURE(CheckArrowInFlight(from, to, c.picture));
    ASSERT_TRUE(StepUntil([&] { return !Run()->IsBusy(); }, 3));
  }
}

// An arrow skill shot from its slot up the column above it and across the board to its far side.
TEST_F(FlightTest, AnArrowSkillPointsTheWayItFlies) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  auto* skill = dynamic_cast<Skill*>(CardFactory::Get(20509));
  ASSERT_NE(skill, nullptr);
  Run()->hero->SetSlot(0, skill);
  Step();
  Vec3 slot = Game().GetSkillSlotPos(0);
  // The cell of the top row nearest above the slot, and the cell of a middle row farthest aside.
  Room& room = RunManager::GetRoom();
  Cell *above = nullptr, *aside = nullptr;
  auto off = [&](const Cell* cell) { return std::fabs(cell->GetWorldPos().x - slot.x); };
  for (Cell* cell : room.AllCells(true)) {
    if (!above || off(cell) < off(above) || (off(cell) == off(above) && cell->GetWorldPos().y > above->GetWorldPos().y))
      above = cell;
    if (cell->pos.y == 4 && (!aside || off(cell) > off(aside))) aside = cell;
  }
  ASSERT_TRUE(above && aside);
  struct Case {
    Cell* target;
    const char* picture;
  };
  for (const Case& c : {Case{above, "arrow_skill_column.png"}, Case{aside, "arrow_skill_aside.png"}}) {
    SCOPED_TRACE(c.picture);
    room.PutMonster(c.target->pos, Monster::Get(1062));
    Opened(c.target->pos.x, c.target->pos.y);
    skill->SetCdLeft(0);
    Step();
    skill->SetTargetCell(c.target);
    ASSERT_TRUE(skill->Use());
    ASSERT_NO_FATAL_FAILURE(CheckArrowInFlight(slot, c.target->GetWorldPos(), c.picture));
    ASSERT_TRUE(StepUntil([&] { return !Run()->IsBusy(); }, 5));
  }
}

}  // namespace
}  // namespace dungeon
