// Random play over generated rooms on the shipped tables: taps, skills, drags, long presses, exits and
// the step boss, with every hero on every level. A room is left as the player leaves it: through the exit
// and its question box, after heading for the exit once the room has been played enough. After each
// action has settled the board must be sound: every monster and card is where it thinks it is and in
// play, nothing is lost or held twice, every open cell counts the dangers around it, the way out is on
// the board, hit points and steps lie in their ranges and the run holds nothing any more.
//
// DUNGEON_SOAK_SEEDS and DUNGEON_SOAK_ROOMS (rooms per seed) make it longer; tools/soak.sh runs it long.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards/actions/action_support.h"
#include "cards/actions/tap_actions.h"
#include "engine/core/log.h"
#include "cards/actions/touch_actions.h"
#include "cards/skills/monster_cage.h"
#include "shell/ui_tools.h"
#include "support/card_fixture.h"

namespace dungeon {
namespace {

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  int value = std::atoi(text);
  return value > 0 ? value : fallback;
}

// The finger as the skill slot views report it: the drags end over the slot the player chose.
class SoakTouch : public ITouchViews {
 public:
  bool HasDragImage() const override { return false; }
  Vec3 DragImagePos() const override { return {}; }
  void FlyDragImage(const std::string&, Vec3, Vec3, float) override {}
  Vec3 UpPos() const override { return {}; }
  Vec3 ExitPos() const override { return {100, 100, 0}; }
  bool DragEnter() const override { return overSlot; }
  int DragEnterIdx() const override { return slot; }
  Cell* CellUnderFinger() const override { return nullptr; }

  bool overSlot = false;
  int slot = -1;
};

std::string Where(const Cell* c) {
  return c ? "(" + std::to_string(c->pos.x) + "," + std::to_string(c->pos.y) + ")" : "(none)";
}

class SoakTest : public CardRunTest {
 protected:
  static constexpr float kFrame = 1.0f / 30;
  static constexpr int kActionsPerRoom = 120;
  // Actions spent heading for the exit before the soak gives up on the room and leaves it directly.
  static constexpr int kActionsToTheExit = 200;
  static constexpr int kRoomsPerRun = 4;

  void SetUp() override {
    CardRunTest::SetUp();
    RunView::SetTouchViews(&touch);
  }

  // Plays the rooms on one seed; answers the first problem found ("" when none).
  std::string Play(int seed, int rooms) {
    seed_ = seed;
    rng_.seed(static_cast<unsigned>(seed));
    RunManager::SetSeedSourceForTests([next = seed * 10000]() mutable { return next++; });
    const auto& heroes = HeroTable::GetAll();
    int levels = std::max(1, DifficultyTable::EndlessCount());
    int runs = 0;
    while (rooms_ < rooms) {
      int heroId = heroes[static_cast<std::size_t>(runs) % heroes.size()].id;
      int level = (runs + runs / static_cast<int>(heroes.size())) % levels;
      ++runs;
      RunManager::Create(heroId, level).SetRandomSeed(seed * 7919 + runs);
      TheRoom().BuildRoom();
      for (int inRun = 0; inRun < kRoomsPerRun && rooms_ < rooms; ++inRun) {
        context_ = "hero " + std::to_string(heroId) + " level " + std::to_string(level);
        std::string problem = PlayRoom();
        ++rooms_;
        // The fake effects remember every flight; a long soak must not keep them all.
        effects.flights.clear();
        effects.spins.clear();
        effects.images.clear();
        if (!problem.empty()) return problem;
        if (!RunManager::current() || Run().hero->isDead) break;
      }
      RunManager::EndRun();
    }
    return "";
  }

  std::string Fail(const std::string& what) const {
    std::ostringstream out;
    out << "seed " << seed_ << ", room " << rooms_ + 1 << " (" << context_ << "), action " << actions_ << ": "
        << what;
    return out.str();
  }

  // One room: the deal, then random actions until the hero leaves, dies or has acted enough.
  std::string PlayRoom() {
    Room& room = TheRoom();
    int depth = Run().depth;
    if (room.IsDealPending()) {
      room.StartDeal();
      if (!Settle([&] { return room.coverDone && platform.sceneTouch && !Run().IsBusy(); }, 30))
        return Fail("the deal never ended");
      Advance(0.5f);
    }
    room.StartRoom();
    if (!SettleRun()) return Fail("the room's start never settled");
    if (std::string p = Problems(); !p.empty()) return Fail(p);
    leftByExit_ = false;
    for (int i = 0; i < kActionsPerRoom + kActionsToTheExit && platform.sceneTouch; ++i) {
      ++actions_;
      if (const char* traced = std::getenv("DUNGEON_SOAK_TRACE_ROOM"); traced && std::atoi(traced) == rooms_ + 1)
        TraceBoard();
      if (i < kActionsPerRoom)
        RandomAction();
      else
        HeadForTheExit();
      if (!SettleRun()) return Fail("the action never settled" + Holds());
      if (AnswerBox(i < kActionsPerRoom && Roll(4) == 0) && !SettleRun())
        return Fail("the box's answer never settled" + Holds());
      if (std::string p = Problems(); !p.empty()) return Fail(p);
      if (Run().hero->isDead) {
        ++deaths_;
        return "";
      }
    }
    if (std::getenv("DUNGEON_SOAK_TRACE"))
      std::cout << context_ << " depth " << depth << ": " << room.CountOpenCells() << " open, hp " << Run().hero->GetHp()
                << ", steps " << Run().steps.GetValue() << ", level " << Run().hero->level << "\n";
    if (leftByExit_) {
      ++exitsTaken_;
    } else if (!platform.sceneTouch) {
      ++leftOtherwise_;
    } else {
      ++leftDirectly_;  // the way out was never reached
      Run().LeaveRoom();
    }
    if (!Settle([&] { return Run().hero->isDead || (Run().depth != depth && room.IsDealPending()); }, 30))
      return Fail("the way to the next room never ended" + Holds());
    return Run().hero->isDead ? "" : Problems().empty() ? "" : Fail(Problems());
  }

  // The board in one line per action (for finding how a fault comes about).
  void TraceBoard() {
    std::cout << "action " << actions_ << ":";
    TheRoom().ForEachCell([](Cell* c) {
      if (Monster* m = c->GetMonster())
        std::cout << " " << m->id << Where(c) << (c->IsOpen() ? "o" : "") << (m->IsFriend() ? "f" : "");
    });
    std::cout << "\n";
  }

  std::string Holds() {
    return " (queue " + std::to_string(Run().QueuedActions()) + ", locks " + std::to_string(Run().LockCount()) +
           ", waits " + std::to_string(Run().WaitCount()) + ")";
  }

  template <class Test>
  bool Settle(Test done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frame(kFrame);
    }
    return done();
  }
  // The queue is empty and nothing is held, for a few frames in a row (moves start a frame late).
  bool SettleRun() {
    int calm = 0;
    return Settle(
        [&] {
          RunManager* run = RunManager::current();
          calm = run && !run->IsBusy() && run->QueuedActions() == 0 ? calm + 1 : 0;
          return calm >= 3;
        },
        60);
  }

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <class T>
  T Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Roll(static_cast<int>(list.size())))];
  }

  void Enqueue(RunActionPtr action) { Run().EnqueueAction(std::move(action)); }
  void Tap(GridPos p) {
    if (std::getenv("DUNGEON_SOAK_TRACE_ROOM")) std::cout << "  tap (" << p.x << "," << p.y << ")\n";
    Enqueue(std::make_shared<PressAction>(p));
    Enqueue(std::make_shared<ReleaseAction>(p, true));
  }

  void RandomAction() {
    Room& room = TheRoom();
    std::vector<Cell*> closed, filled, all = room.AllCells(true);
    for (Cell* c : room.AllCells(false)) {
      if (!c->IsOpen() && c->CanOpen()) closed.push_back(c);
      if (c->IsOpen() && !c->IsEmpty()) filled.push_back(c);
    }
    int roll = Roll(100);
    Cell* exit = room.FindCardCell(UiTools::kExitCard);
    if (exit && exit->IsOpen() && roll < 4) return Tap(exit->pos);
    if (roll < 45 && !closed.empty()) return Tap(Pick(closed)->pos);
    if (roll < 62 && !filled.empty()) return Tap(Pick(filled)->pos);
    if (roll < 76) return UseSlotSkill();
    if (roll < 88) return Drag();
    if (roll < 92) return Enqueue(std::make_shared<LongPressAction>(Pick(all)->pos));
    if (roll < 94) return Run().SpendSteps(Run().steps.GetValue());  // the step boss comes
    Tap(Pick(all)->pos);
  }

  // The player heads for the exit: taps it once it is in sight, else opens closed cells and fights
  // what stands in the way.
  void HeadForTheExit() {
    Room& room = TheRoom();
    Cell* exit = room.FindCardCell(UiTools::kExitCard);
    if (exit && exit->IsOpen() && Roll(4) != 0) return Tap(exit->pos);
    std::vector<Cell*> closed;
    for (Cell* c : room.AllCells(false))
      if (!c->IsOpen() && c->CanOpen()) closed.push_back(c);
    if (!closed.empty() && Roll(3) != 0) return Tap(Pick(closed)->pos);
    RandomAction();
  }

  // Answers the message box as its buttons do: OK, or (when asked to) the close button. The exit's
  // question confirmed takes the hero out of the room. Answers whether a box was open.
  bool AnswerBox(bool close) {
    fake::MsgBox& box = ui.msgBox;
    if (!box.confirm) return false;
    bool inRoom = platform.sceneTouch;
    if (close)
      box.Close();
    else
      box.Confirm();
    if (inRoom && !platform.sceneTouch) leftByExit_ = true;
    return true;
  }

  void UseSlotSkill() {
    Hero& hero = TheHero();
    std::vector<Card*> ready;
    for (int i = 0; i < hero.slotCount; ++i)
      if (Card* s = hero.GetSlot(i); s && s->IsUsable() && s->GetCdLeft() < 1) ready.push_back(s);
    if (ready.empty()) return;
    Card* skill = Pick(ready);
    if (skill->needTarget) {
      std::vector<Cell*> targets;
      for (Cell* c : TheRoom().AllCells(true))
        if (skill->CanUse(c, false)) targets.push_back(c);
      if (targets.empty()) return;
      hero.SetSelectedCard(skill);
      skill->SetTargetCell(Pick(targets));
    }
    Enqueue(std::make_shared<UseCardAction>(skill));
  }

  void Drag() {
    Room& room = TheRoom();
    std::vector<Cell*> sources, places;
    for (Cell* c : room.AllCells(false)) {
      if (!c->IsOpen()) continue;
      Monster* m = c->GetMonster();
      auto* prop = dynamic_cast<PropCard*>(c->HeldCard());
      if ((m && m->IsFriend()) || (c->HeldCard() && (!prop || prop->IsFriend()))) sources.push_back(c);
      places.push_back(c);
    }
    if (sources.empty()) return;
    Cell* from = Pick(sources);
    Cell* to = Pick(places);
    Card* card = from->HeldCard();
    touch.overSlot = card && card->holderKind == CardHolderKind::eHero && Roll(2) == 0;
    touch.slot = Roll(Hero::MaxSlotCount);
    Enqueue(std::make_shared<PressAction>(from->pos));
    Enqueue(std::make_shared<DragAction>(from->pos));
    Enqueue(std::make_shared<HoverAction>(to->pos));
    Enqueue(std::make_shared<ReleaseAction>(from->pos, false));
  }

  // Everything that must hold while nothing moves.
  std::string Problems() {
    std::ostringstream out;
    Room& room = TheRoom();
    RunManager& run = Run();
    std::set<const Monster*> monsters;
    std::set<const Card*> cards;
    auto card = [&](const Card* c, const std::string& where) {
      if (!c) return;
      if (CardFactory::IsPooled(c)) out << "card " << c->ConfigId() << " " << where << " is in its pool; ";
      if (!cards.insert(c).second) out << "card " << c->ConfigId() << " " << where << " is held twice; ";
    };
    auto actor = [&](const Actor& a, const std::string& what) {
      if (a.GetHp() < 0 || a.GetHp() > a.GetMaxHp())
        out << what << " has " << a.GetHp() << " of " << a.GetMaxHp() << " hit points; ";
      for (Card* c : a.cards) card(c, "of " + what);
    };
    // A cage keeps its monster out of play, with everything the monster holds.
    auto caged = [&](const Card* c) {
      const auto* cage = dynamic_cast<const MonsterCage*>(c);
      Monster* m = cage ? cage->GetCagedMonster() : nullptr;
      if (!m) return;
      std::string what = "monster " + std::to_string(m->id) + " in a cage";
      if (Monster::IsPooled(m)) out << what << " is in its pool; ";
      if (!monsters.insert(m).second) out << what << " is in play twice; ";
      actor(*m, what);
      card(m->GetCarriedCard(), "carried by " + what);
    };
    room.ForEachCell([&](Cell* c) {
      if (Monster* m = c->GetMonster()) {
        std::string what = "monster " + std::to_string(m->id) + " at " + Where(c);
        if (Monster::IsPooled(m)) out << what << " stands on the board while in its pool; ";
        if (m->GetCell() != c) out << what << " thinks it stands at " << Where(m->GetCell()) << "; ";
        if (!monsters.insert(m).second) out << what << " stands in two cells; ";
        if (m->IsDead()) out << what << " is dead; ";
        actor(*m, what);
        card(m->GetCarriedCard(), "carried by " + what);
      }
      if (Card* held = c->HeldCard()) {
        card(held, "at " + Where(c));
        caged(held);
        if (held->GetCell() != c) out << "card " << held->ConfigId() << " at " << Where(c) << " thinks it lies at "
                                      << Where(held->GetCell()) << "; ";
      }
    });
    for (Monster* m : room.movingMonsters) out << "monster " << m->id << " is still on its way; ";
    Hero& hero = TheHero();
    actor(hero, "the hero");
    if (Skill* talent = hero.GetTalentSkill()) card(talent, "as the hero's talent");
    for (int i = 0; i < Hero::MaxSlotCount; ++i)
      if (Card* s = hero.GetSlot(i); s && !cards.count(s)) out << "card " << s->ConfigId() << " in slot " << i
                                                               << " is not among the hero's cards; ";
    Monster::ForEachMade([&](const Monster* m) {
      if (!Monster::IsPooled(m) && !monsters.count(m))
        out << "monster " << m->id << " is neither on the board nor in its pool; ";
    });
    CardFactory::ForEachMade([&](const Card* c) {
      if (!CardFactory::IsPooled(c) && !cards.count(c))
        out << "card " << c->ConfigId() << " is neither in play nor in its pool; ";
    });
    if (run.steps.GetValue() < 0 || run.steps.GetValue() > run.steps.GetMax())
      out << "steps " << run.steps.GetValue() << " of " << run.steps.GetMax() << "; ";
    if (run.LockCount() != 0 || run.WaitCount() != 0) out << "holds left" << Holds() << "; ";
    if (!room.IsDealPending()) {
      out << WrongNumbers();
      if (platform.sceneTouch && !room.FindCardCell(UiTools::kExitCard) && !room.FindDoorCell())
        out << "neither the exit nor a door is on the board; ";
    }
    // What the pools and cells refuse: an object given back twice was in two places at once, and a
    // monster or card put where one is already was meant to go somewhere.
    for (const std::string& error : log_.Errors())
      if (error.find("twice") != std::string::npos || error.find("refused") != std::string::npos ||
          error.find("GetSkillIdx") != std::string::npos)
        out << "logged \"" << error << "\"; ";
    log_.Clear();
    return out.str();
  }

  SoakTouch touch;
  eng::LogCapture log_{std::getenv("DUNGEON_SOAK_TRACE") != nullptr};
  std::mt19937 rng_;
  int seed_ = 0;
  int rooms_ = 0;
  int actions_ = 0;
  int exitsTaken_ = 0;
  int leftOtherwise_ = 0;  // by a card that takes the hero on
  int leftDirectly_ = 0;
  int deaths_ = 0;
  bool leftByExit_ = false;
  std::string context_;
};

TEST_F(SoakTest, RandomPlayKeepsTheBoardSound) {
  int firstSeed = EnvInt("DUNGEON_SOAK_FIRST_SEED", 5);
  int seeds = EnvInt("DUNGEON_SOAK_SEEDS", 4);
  int roomsPerSeed = EnvInt("DUNGEON_SOAK_ROOMS", 60);
  auto start = std::chrono::steady_clock::now();
  int total = 0;
  for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    rooms_ = 0;
    std::string problem = Play(seed, roomsPerSeed);
    total += rooms_;
    EXPECT_EQ(problem, "");
    // Every seed starts on empty pools: nothing a failed seed left behind is found again.
    RunManager::EndRun();
    TheRoom().ClearCells();
    Monster::ResetForTests();
    CardFactory::ResetForTests();
    BuffFactory::ResetForTests();
    Hero::ResetForTests();
    log_.Clear();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "soak: " << seeds << " seeds, " << total << " rooms, " << actions_ << " actions in " << seconds
            << " s (" << total / std::max(seconds, 1e-9) << " rooms per second); rooms left through the exit "
            << exitsTaken_ << ", otherwise " << leftOtherwise_ << ", directly " << leftDirectly_ << "; deaths "
            << deaths_ << "\n";
}

}  // namespace
}  // namespace dungeon
