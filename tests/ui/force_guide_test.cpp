// The forced tutorial on the real scene and tables: a new player's first tap on the start page
// starts the tutorial room, and every step of "Config/NewPlayer" is followed through the pointer,
// through the mask's holes, until the stairs end the tutorial and the player is new no more.
#include <optional>
#include <string>

#include "data/progress_tables.h"
#include "loop_fixture.h"
#include "run/cell.h"
#include "ui/run/effects/arrow_effect.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_force_guide.h"
#include "ui/run/script_player.h"

namespace dungeon {
namespace {

class ForceGuideTest : public GameSceneTest {
 protected:
  PageForceGuid* Guide() { return dynamic_cast<PageForceGuid*>(TheApp().pageForceGuid); }
  // Frames until the step is on show and takes touches (its hole closed, its text typed).
  bool WaitForStep(int step) {
    return StepUntil([&] { return Guide()->IsOpen() && Guide()->stepNumber == step && !Guide()->busy; });
  }
  void TapAt(eng::Vec2 screen) {
    eng::Input().FeedDown(screen);
    eng::Input().FeedUp(screen);
    Step(2);
    StepUntil([&] { return !Run()->IsBusy() && Run()->QueuedActions() == 0; });
  }
  static eng::Vec2 CellPoint(int x, int y) {
    auto at = ScriptPlayer::ScreenPoint({true, {}, x, y});
    EXPECT_TRUE(at) << "no view of cell " << x << " " << y;
    return at.value_or(eng::Vec2{});
  }
  static eng::Vec2 NodePoint(const eng::Node* node) {
    EXPECT_NE(node, nullptr);
    return node ? eng::CurrentView().WorldToScreen(node->WorldPosition()) : eng::Vec2{};
  }
  // A point of the mask far from the board and the bars.
  static eng::Vec2 MaskPoint() { return ScriptPlayer::ScreenPoint({false, {-300, 420}, 0, 0}).value(); }
};

TEST_F(ForceGuideTest, ANewPlayersFirstRoomIsGuidedStepByStepUntilTheStairs) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Profile().IsNewPlayer());
  Tap(Start()->btn_endless);
  ASSERT_TRUE(WaitForTheRoom());
  ASSERT_TRUE(StepUntil([&] { return Guide() && Guide()->IsOpen(); }, 2)) << "the tutorial never opened";
  EXPECT_TRUE(Profile().guideActive);
  Room& room = RunManager::GetRoom();
  const int steps = static_cast<int>(NewPlayerTable::Rows().size());
  ASSERT_EQ(steps, 13);

  for (int step = 1; step <= steps; ++step) {
    ASSERT_TRUE(WaitForStep(step)) << "step " << step << " never took touches";
    const NewPlayerRow& row = NewPlayerTable::GetById(step);
    PageForceGuid& guide = *Guide();
    EXPECT_EQ(guide.desc->text, LanguageTable::GetText(row.desc)) << "step " << step;
    std::optional<eng::Vec2> target;
    switch (row.operate) {
      case GuideOperate::clickCell:
        ASSERT_EQ(row.values.size(), 2u);
        target = CellPoint(row.values[0], row.values[1]);
        EXPECT_EQ(guide.Count, 1);
        EXPECT_TRUE(guide.IsCellTarget(GuideTouch::click, *room.GetCell(row.values[0], row.values[1])));
        break;
      case GuideOperate::clickSkillSlot:
        target = NodePoint(PageGame::Instance()->GetSkillSlot(row.values.at(0)));
        EXPECT_TRUE(guide.IsSlotTarget(GuideTouch::click, row.values[0]));
        break;
      default:
        // A step that explains goes on with a tap on the mask; its mark asks for one when it has no finger.
        EXPECT_TRUE(guide.maskImage->lockRayCast) << "step " << step;
        EXPECT_FALSE(guide.HasTarget(GuideTouch::click));
        break;
    }
    if (step == 1) Screenshot("guide_01_welcome.png");
    if (step == 2) Screenshot("guide_02_steps_left.png");
    if (step == 3) {
      Screenshot("guide_03_tap_a_cell.png");
      // Off the hole the mask takes the touch: the potion next to the hero stays where it is.
      Card* potion = room.GetCell(2, 7)->HeldCard();
      ASSERT_NE(potion, nullptr);
      TapAt(CellPoint(2, 7));
      EXPECT_EQ(guide.stepNumber, 3);
      EXPECT_EQ(room.GetCell(2, 7)->HeldCard(), potion);
    }
    if (step == 7) Screenshot("guide_07_skill_slot.png");
    if (step == 8) {
      // While the finger rests on the aimed cell, the aiming arrow runs from the slot to it.
      eng::Input().FeedDown(*target);
      Step(6);
      ASSERT_NE(PageScene::Instance()->AimArrow(), nullptr) << "no aiming arrow";
      EXPECT_TRUE(PageScene::Instance()->AimArrow()->IsPlaying());
      Screenshot("guide_08_aim.png");
      eng::Input().FeedUp(*target);
      Step(2);
      StepUntil([&] { return !Run()->IsBusy() && Run()->QueuedActions() == 0; });
    } else {
      // A tap the step asks for on a cell does what the text says: the cell opens, its card is
      // taken, used or changed, or the hero gains something. A refused use (a potion drunk at
      // full health) would leave the board as it was while the tutorial went on regardless.
      Cell* cell = row.operate == GuideOperate::clickCell ? room.GetCell(row.values[0], row.values[1]) : nullptr;
      const bool wasOpen = cell && cell->IsOpen();
      const Card* held = cell ? cell->HeldCard() : nullptr;
      const std::string before = ScriptPlayer::StateLine();
      TapAt(target.value_or(MaskPoint()));
      if (cell && step < steps) {
        EXPECT_TRUE(cell->IsOpen() != wasOpen || cell->HeldCard() != held || ScriptPlayer::StateLine() != before)
            << "step " << step << " asked for a tap on cell " << row.values[0] << " " << row.values[1]
            << " that did nothing: " << before;
      }
    }
    if (step < steps) {
      EXPECT_EQ(Guide()->stepNumber, step + 1) << "step " << step << " did not go on";
    }
  }
  // The stairs: the tutorial is over and the run goes down to its next room.
  EXPECT_FALSE(Guide()->IsOpen());
  EXPECT_FALSE(Profile().guideActive);
  EXPECT_EQ(PageScene::Instance()->AimArrow(), nullptr);
  EXPECT_TRUE(room.GetCell(3, 3)->IsOpen());
  ASSERT_TRUE(StepUntil([&] { return !Profile().IsNewPlayer(); }, 5));
  ASSERT_TRUE(StepUntil([&] { return Run()->depth == 1 && PageScene::Instance()->RoomReady(); }, 15));
  StepSeconds(0.5f);
  EXPECT_FALSE(Guide()->IsOpen());
  Screenshot("guide_14_next_room.png");
}

}  // namespace
}  // namespace dungeon
