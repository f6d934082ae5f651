#pragma once
// A run on the shipped tables for the run actions: the hero strikes for a fixed amount and always hits
// unless a test says otherwise, the info pages, the views' drag state and the tutorial are faked, and
// touches go through the run's queue as the cell views send them.
#include <memory>
#include <string>
#include <vector>

#include "cards/actions/attack_actions.h"
#include "cards/actions/tap_actions.h"
#include "cards/actions/touch_actions.h"
#include "support/probes.h"
#include "support/run_fixture.h"

namespace dungeon {

namespace fake {

class InfoPages : public IInfoPages {
 public:
  void ShowMonstorInfo(Monster* monster) override { monsters.push_back(monster); }
  void ShowSkillInfo(Card* card) override { cards.push_back(card); }
  void CloseSkillInfo() override { ++closes; }
  std::vector<Monster*> monsters;
  std::vector<Card*> cards;
  int closes = 0;
};

class TouchViews : public ITouchViews {
 public:
  bool HasDragImage() const override { return dragImage; }
  Vec3 DragImagePos() const override { return {9, 9, 0}; }
  void FlyDragImage(const std::string& icon, Vec3, Vec3 to, float) override { flights.push_back({icon, to}); }
  Vec3 UpPos() const override { return up; }
  Vec3 ExitPos() const override { return exit; }
  bool DragEnter() const override { return dragEnter; }
  int DragEnterIdx() const override { return dragEnterIdx; }
  Cell* CellUnderFinger() const override { return under; }

  struct Flight {
    std::string icon;
    Vec3 to;
  };
  bool dragImage = true;
  Vec3 up{100, 100, 0};
  Vec3 exit{-100, -100, 0};
  bool dragEnter = false;
  int dragEnterIdx = -1;
  Cell* under = nullptr;
  std::vector<Flight> flights;
};

class ForceGuide : public IForceGuide {
 public:
  bool HasTarget(GuideTouch touch) const override { return touch == this->touch && hasCell; }
  bool IsCellTarget(GuideTouch t, const Cell& c) const override { return HasTarget(t) && c.pos == cell; }
  bool IsSlotTarget(GuideTouch, int) const override { return false; }
  void ShowNext() override { ++steps; }
  GuideTouch touch = GuideTouch::click;
  bool hasCell = false;
  GridPos cell;
  int steps = 0;
};

}  // namespace fake

// A prop that may be dragged, and one that is aimed at a cell; both note their use.
class DraggableProp : public probe::ProbeProp {
 public:
  explicit DraggableProp(int id) : ProbeProp(id) { isFriend = true; }
};

// A prop that enemy monsters around it go for.
class LureProp : public probe::ProbeProp {
 public:
  explicit LureProp(int id) : ProbeProp(id) { usableByMonster = true; }
};

class AimedProp : public probe::ProbeProp {
 public:
  explicit AimedProp(int id) : ProbeProp(id) { isUsable = needTarget = true; }
  void DoUse() override { Note("use"); }
};

class ActionTest : public RunTest {
 protected:
  static constexpr int kEnemy = 1060;
  static constexpr int kFriend = 1063;
  static constexpr int kGuard = 1027;      // keeps the closed cells around it from being opened
  static constexpr int kBodyguard = 1036;  // takes the hero's blows meant for its neighbours

  void SetUp() override {
    RunTest::SetUp();
    StartRun();
    RunView::SetInfoPages(&info);
    RunView::SetTouchViews(&touch);
    RunView::SetForceGuide(&guide);
    TouchFlags::ResetForTests();
    Hero& hero = TheHero();
    hero.ClearCards();
    hero.SetAttackMin(3);
    hero.SetAttackMax(3);
    hero.SetTempDefence(0);
    hero.hitRate = 1000;
    hero.avoidRate = 0;
    hero.critRate = 0;
    kinds.Card<probe::ProbeProp>(30001);
    kinds.Card<DraggableProp>(30002);
    kinds.Card<AimedProp>(30003);
    kinds.Card<LureProp>(30004);
    kinds.Card<probe::ProbeSkill>(20001);
    // The cell the hero stands next to: its closed neighbours can be opened.
    TheRoom().OpenCell(&At(3, 3), false, false);
  }

  // A monster of the id that always hits, for 2, with 10 hit points.
  Monster* Place(int id, int x, int y, bool open = true) {
    Monster* m = PlaceMonster(id, x, y, open);
    m->SetAttackMin(2);
    m->SetAttackMax(2);
    m->SetMaxHp(10);
    m->SetHp(10);
    m->hitRate = 1000;
    m->avoidRate = 0;
    m->critRate = 0;
    m->SetTempDefence(0);
    return m;
  }

  // A card on the actor that answers the attributes (the hero's own cards, a monster's abilities).
  probe::ProbeProp* Give(Actor& actor, probe::Answers answers) { return probe::Attach(actor, std::move(answers), 30001); }

  void Enqueue(RunActionPtr action) { Run().EnqueueAction(std::move(action)); }
  // A finger down and up on the cell without moving, as the cell view sends it.
  void Click(int x, int y) {
    Enqueue(std::make_shared<PressAction>(GridPos{x, y}));
    Enqueue(std::make_shared<ReleaseAction>(GridPos{x, y}, true));
  }
  // Frames until the run is idle and its queue empty (at most the given seconds).
  void Settle(float seconds = 5) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      Frame();
      if (!Run().IsBusy() && Run().QueuedActions() == 0) return;
    }
  }
  int Steps() { return Run().steps.GetValue(); }
  int Made(const char* path) { return effects.Made(path); }
  // A card in a closed cell that notes the room's round ends.
  void WatchRounds() { static_cast<probe::ProbeProp*>(PlaceCard(30001, 0, 0, false))->tag = "board"; }
  int RoundEnds() {
    int n = 0;
    for (const std::string& line : probe::Log()) n += line == "board end" ? 1 : 0;
    return n;
  }
  fake::CellView& View(int x, int y) { return scene.View(GridPos{x, y}); }

  fake::InfoPages info;
  fake::TouchViews touch;
  fake::ForceGuide guide;
  probe::Kinds kinds;
};

}  // namespace dungeon
