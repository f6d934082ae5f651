/*
 * Drives a run's action queue frame by frame and checks when a round opens, what it costs, when it
 * closes, and what leaving a room or ending the run does to work still in progress. Tests queue
 * small scripted actions on the run manager and then call Frame or Advance; the assertions rely on
 * queued work running there and not at the moment it is queued. The current run, hero and room are
 * shared through global accessors, while the fixture's fake scene, game, audio and effects keep
 * counters that the assertions read. StartRound opens a round, waits hold it open, and
 * SetRoundEnding(true) lets a later idle tick close it.
 */
#include <functional>

#include "cards/actions/attack_actions.h"
#include "support/run_fixture.h"
#include "shell/message_bus.h"

namespace dungeon {
namespace {

// An action written by the test.
class Scripted : public RunAction {
 public:
  // The body is kept and called at each Execute, so whatever a lambda captures by reference must
  // outlive the frames that run the action.
  explicit Scripted(std::function<ActionResult()> body) : body_(std::move(body)) {}
  ActionResult Execute() override { return body_(); }

 private:
  std::function<ActionResult()> body_;
};

RunActionPtr Act(std::function<ActionResult()> body) { return std::make_shared<Scripted>(std::move(body)); }

// The player's action on a cell: one round that ends once the run is idle.
RunActionPtr Touch(int* count = nullptr) {
  // The pointer is captured by value, but the int behind it must still exist when the queue runs
  // the action. With null nothing is counted.
  return Act([count] {
    RunManager::current()->StartRound();
    if (count) ++*count;
    // This marks the round as ending and does not close it; an open wait can still hold it open
    // after the action is done.
    RunManager::current()->SetRoundEnding(true);
    return ActionResult::Done;
  });
}

class RoundTest : public RunTest {};

TEST_F(RoundTest, NewRunTakesTheHeroRowsTheDifficultyAndTheTalents) {
  const HeroRow& row = HeroTable::GetById(1001);
  int coinTalent = 0, coins = 0;
  // The talent is found by its kind, not by a fixed id. If a row had several coin talents, the
  // last one would be used for both the id and the amount.
  for (int id : row.talents)
    if (TalentTable::GetById(id).kind == TalentKind::coin) {
      coinTalent = id;
      coins = TalentTable::GetById(id).values.at(0);
    }
  ASSERT_NE(coinTalent, 0);
  // The talent has to be in the profile before the run starts, because the starting gold below is
  // expected to include its coins.
  PlayerProfile::GetInstance().AddTalent(1001, coinTalent);
  RunManager& run = StartRun(1001, 0);
  const DifficultyRow& level = DifficultyTable::GetById(0);
  Hero& hero = TheHero();

  EXPECT_EQ(hero.GetHp(), row.hp + level.heroHp);
  EXPECT_EQ(hero.GetMaxHp(), row.hp + level.heroHp);
  EXPECT_EQ(hero.GetAttackMin(), row.damage.start + level.heroAttack.start);
  EXPECT_EQ(hero.GetAttackMax(), row.damage.end() + level.heroAttack.end());
  EXPECT_EQ(hero.GetBaseTempDefence(), row.armor);
  EXPECT_EQ(hero.stepRestore, row.roundSteps + level.heroRoundRestore);
  EXPECT_EQ(run.steps.GetValue(), row.basisRound + level.heroRound);
  EXPECT_TRUE(run.steps.IsFull());
  EXPECT_EQ(run.GetGold(), level.initGold + coins);
  EXPECT_EQ(run.depth, 1);
  EXPECT_EQ(hero.level, 1);
  EXPECT_EQ(hero.GetExp().GetMax(), UplvTable::GetById(1).exp);
  // The default skills fill the first slots in their order; the talent's skill stays apart.
  std::size_t placed = 0;
  for (int id : row.defaultSkills) {
    // Zero entries take no slot, so the slot number is counted apart from the list position: a
    // list of A, 0, B must give A in slot 0 and B in slot 1.
    if (id == 0) continue;
    ASSERT_NE(hero.GetSlot(static_cast<int>(placed)), nullptr);
    EXPECT_EQ(hero.GetSlot(static_cast<int>(placed))->ConfigId(), id);
    ++placed;
  }
  // Without this, a row holding only zeros would pass the loop above with nothing compared.
  ASSERT_GT(placed, 0u);
  EXPECT_EQ(hero.cards.size(), placed);
  EXPECT_EQ(hero.GetSlot(static_cast<int>(placed)), nullptr);
  ASSERT_NE(hero.GetTalentSkill(), nullptr);
  EXPECT_EQ(hero.GetTalentSkill()->ConfigId(), TalentTable::GetById(row.heroTalent).values.at(0));
  EXPECT_EQ(hero.SlotOf(hero.GetTalentSkill()), -1);
  EXPECT_TRUE(platform.sceneTouch);
  EXPECT_EQ(shop.clears, 1);
}

TEST_F(RoundTest, StepsOfTheLastResultAreSpentAndCooldownsAdvanceOnce) {
  RunManager& run = StartRun();
  Card* skill = TheHero().GetSlot(0);
  skill->SetCdLeft(3);
  int full = run.steps.GetValue();
  std::vector<std::string> order;

  // Each action is declared before the one that returns it. A returned action runs ahead of what
  // is already queued, which is why the order is a, b, c and then d.
  auto last = Act([&] {
    order.push_back("c");
    return ActionResult(3, true);
  });
  auto middle = Act([&] {
    order.push_back("b");
    return ActionResult(last);
  });
  run.EnqueueAction(Act([&] {
    order.push_back("a");
    return ActionResult(middle);
  }));
  run.EnqueueAction(Act([&] {
    order.push_back("d");
    return ActionResult(5, true);  // the chain's first result has steps that are never spent
  }));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  // The chain costs the 3 steps of its last action and "d" costs 5, so 8 are gone in total.
  EXPECT_EQ(run.steps.GetValue(), full - 8);
  EXPECT_EQ(skill->GetCdLeft(), 1);  // one advance per costly action, whatever its steps
  EXPECT_EQ(game.stepSubs, 2);
}

TEST_F(RoundTest, AHaltedActionIsDroppedAndTheRestWaitsForTheNextFrame) {
  RunManager& run = StartRun();
  int later = 0;
  run.EnqueueAction(Act([] { return ActionResult::Halt; }));
  run.EnqueueAction(Act([&] {
    ++later;
    return ActionResult::Done;
  }));
  Frame();
  EXPECT_EQ(later, 0);
  // One action is left, not two: the halted one was taken off the queue and is not tried again,
  // while the one behind it was not reached.
  EXPECT_EQ(run.QueuedActions(), 1u);
  Frame();
  EXPECT_EQ(later, 1);
}

TEST_F(RoundTest, TheQueueHoldStopsTheTickUntilReleased) {
  RunManager& run = StartRun();
  int ran = 0;
  run.Lock();
  run.EnqueueAction(Act([&] {
    ++ran;
    return ActionResult::Done;
  }));
  Frame();
  Frame();
  EXPECT_EQ(ran, 0);
  // An action in the queue does not by itself make the run busy, as the fight test below shows, so
  // it is the hold that is seen here.
  EXPECT_TRUE(run.IsBusy());
  run.Unlock();
  Frame();
  EXPECT_EQ(ran, 1);
}

TEST_F(RoundTest, ARoundEndsInTheFirstTickAfterEveryWaitEnded) {
  RunManager& run = StartRun();
  Monster* m = PlaceMonster(1062, 2, 2);
  int hpBefore = m->GetHp();
  run.EnqueueAction(Act([&] {
    run.StartRound();
    // Waits are counted, so two begins need two ends. After the first EndWait one is still open
    // and the round must survive the next frame.
    run.BeginWait();
    run.BeginWait();
    run.SetRoundEnding(true);
    return ActionResult::Done;
  }));
  Frame();
  EXPECT_TRUE(run.IsRoundEnding());
  run.EndWait();
  Frame();
  EXPECT_TRUE(run.IsRoundEnding());
  EXPECT_TRUE(run.IsBusy());
  run.EndWait();
  Frame();
  EXPECT_FALSE(run.IsRoundEnding());
  EXPECT_FALSE(run.IsBusy());
  EXPECT_EQ(m->GetHp(), hpBefore);
}

TEST_F(RoundTest, AnActionThatEndsNoRoundLeavesNoRoundPending) {
  RunManager& run = StartRun();
  run.EnqueueAction(Act([&] {
    run.StartRound();
    EXPECT_TRUE(run.IsBusy());
    // Passing false closes the round that was opened without running a round end, so neither the
    // starting nor the ending state may remain.
    run.SetRoundEnding(false);
    return ActionResult::Done;
  }));
  Frame();
  EXPECT_FALSE(run.IsBusy());
  EXPECT_FALSE(run.IsRoundStarting());
}

TEST_F(RoundTest, AFightQueuedAtTheRoundEndKeepsTheNextRoundOpenUntilItsBlowLands) {
  RunManager& run = StartRun();
  PlaceMonster(1062, 3, 3);                       // an awake enemy
  Monster* friendly = PlaceMonster(1063, 3, 4);  // a friend of the hero next to it
  // The blow takes half a second, far longer than one frame, so its wait is still open when the
  // next touch asks for the round to end.
  scene.View({3, 3}).attackSeconds = 0.5f;

  run.EnqueueAction(Touch());
  Frame();  // the round ends; the enemy queues its fight against the friend
  ASSERT_EQ(run.QueuedActions(), 1u);
  ASSERT_FALSE(run.IsBusy());
  int friendHp = friendly->GetHp();

  int touches = 0;
  // The fight is ahead of this touch in the queue. One frame starts the fight and then runs the
  // touch, so the round is asked to end while the blow is under way.
  run.EnqueueAction(Touch(&touches));  // the player touches before the fight ran
  Frame();
  EXPECT_EQ(touches, 1);
  EXPECT_TRUE(run.IsRoundEnding()) << "the round ended while the fight's blow was still in the air";
  EXPECT_GE(run.WaitCount(), 1);
  Advance(0.6f);  // the blow has landed; the friend strikes back
  EXPECT_TRUE(run.IsRoundEnding());
  EXPECT_LE(friendly->GetHp(), friendHp);
  Advance(0.5f);
  EXPECT_FALSE(run.IsRoundEnding());
  EXPECT_GE(run.WaitCount(), 0);
}

TEST_F(RoundTest, GoldIsNeverNegativeAndEveryChangeIsSent) {
  RunManager& run = StartRun();
  std::vector<int> sent;
  // A message without an argument is recorded as -1, a value the expected list does not contain,
  // so it would fail the comparison.
  MessageHandler<int> handler(this, 1, [&](const void*, const MessageArg<int>* arg) {
    sent.push_back(arg ? arg->GetPayload() : -1);
  });
  MessageBus<int>::AddListener(MessageType::Gold, handler);
  // Setting the present amount sends nothing. Then -5 is held at 0 and sent, the second 0 is no
  // change, and 12 is sent, giving {0, 12}. This needs a run that starts with some gold.
  run.SetGold(run.GetGold());
  run.SetGold(-5);
  run.SetGold(0);
  run.SetGold(12);
  Frame();
  EXPECT_EQ(run.GetGold(), 12);
  EXPECT_EQ(sent, (std::vector<int>{0, 12}));
}

TEST_F(RoundTest, StepsAreAddedUpToTheMaximumWithTheirSound) {
  RunManager& run = StartRun();
  audio.AddClip("music/UI_TurnBack.mp3", 1);
  int full = run.steps.GetMax();
  // The run starts with full steps, so adding 3 changes nothing and must stay silent, as must
  // adding 0.
  run.AddSteps(3);
  run.AddSteps(0);
  EXPECT_EQ(run.steps.GetValue(), full);
  EXPECT_TRUE(audio.PlayingEffects().empty());
  run.SpendSteps(5);
  run.SpendSteps(0);
  EXPECT_EQ(run.steps.GetValue(), full - 5);
  EXPECT_EQ(game.stepSubs, 1);
  // Five steps are missing and nine are offered: the value stops at the maximum, and the sound
  // plays because steps were really gained.
  run.AddSteps(9);
  EXPECT_EQ(run.steps.GetValue(), full);
  EXPECT_EQ(audio.PlayingEffects(), (std::vector<std::string>{"UI_TurnBack"}));
}

TEST_F(RoundTest, EndingTheRunStopsItsTimersFlightsAndWaitingEffects) {
  RunManager& run = StartRun();
  Monster* m = PlaceMonster(1062, 1, 1);
  int effectEnds = 0;
  EffectPool::PlayThen("Effect/prefabe/FX_Com_BossIN.prefab", {}, true, [&] { ++effectEnds; });
  // The half-second move is still under way when the run ends. Its callback fails the test if it
  // is ever called.
  m->MoveTo(&At(1, 1), &At(5, 5), 0.5f, [&] { ADD_FAILURE() << "a move of an ended run landed"; });
  run.LeaveRoom();
  Frame();
  RunManager::EndRun();
  EXPECT_EQ(RunManager::current(), nullptr);
  // Four seconds outlast the move, so a callback that survived the end of the run would have fired
  // by now.
  Advance(4);
  EXPECT_EQ(effectEnds, 0);
  EXPECT_EQ(scene.nextRooms, 0);
  EXPECT_TRUE(Monster::IsPooled(m));
  EXPECT_EQ(TheRoom().MonsterAt({5, 5}), nullptr);
}

TEST_F(RoundTest, EveryEffectCompletionRunsExactlyOnce) {
  StartRun();
  effects.missing = {"Effect/Missing.prefab"};
  int missing = 0, endless = 0, timed = 0;
  // A prefab that cannot be loaded gives null, but its completion still runs at once; otherwise
  // whatever waits on the effect would hang.
  EXPECT_EQ(EffectPool::PlayThen("Effect/Missing.prefab", {}, true, [&] { ++missing; }), nullptr);
  effects.effectSeconds = 0;
  EffectPool::PlayThen("Effect/NeverEnds.prefab", {}, true, [&] { ++endless; });
  effects.effectSeconds = 0.3f;
  EffectBase* e = EffectPool::PlayThen("Effect/Timed.prefab", {}, true, [&] { ++timed; });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(endless, 1);
  EXPECT_EQ(timed, 0);
  Advance(0.5f);
  EXPECT_EQ(timed, 1);
  // The effect is back in its pool by now, so the pointer can still be used. Completing it again
  // by hand must not run the callback a second time.
  e->onComplete ? e->onComplete() : void();
  EXPECT_EQ(timed, 1);
  EXPECT_EQ(EffectPool::FreeCount("Effect/Timed.prefab"), 1u);
}

TEST_F(RoundTest, LeavingTheRoomBuildsTheNextOneWithTheHerosRestoration) {
  RunManager& run = StartRun();
  Hero& hero = TheHero();
  run.SpendSteps(10);
  // Steps and hit points are lowered so that the restoration has something to add; both sums are
  // capped at their maximum.
  hero.SetHp(hero.GetMaxHp() - 5);
  int steps = run.steps.GetValue();
  int defence = hero.GetBaseTempDefence();
  Monster* old = PlaceMonster(1062, 0, 0);

  run.StartRound();  // the exit is used inside a round: the room waits until the run is idle
  run.LeaveRoom();
  EXPECT_FALSE(platform.sceneTouch);
  Advance(0.5f);
  EXPECT_EQ(scene.nextRooms, 0);
  // The round is closed without a round end, which makes the run idle and lets the waiting room
  // change go ahead.
  run.SetRoundEnding(false);
  Advance(0.2f);
  EXPECT_EQ(scene.nextRooms, 1);
  Advance(scene.nextRoomTime + 1.2f);
  EXPECT_EQ(run.depth, 2);
  EXPECT_EQ(run.normalRoomLevelIdx, 2);
  EXPECT_EQ(run.steps.GetValue(), std::min(steps + hero.stepRestore, run.steps.GetMax()));
  EXPECT_EQ(hero.GetHp(), std::min(hero.GetMaxHp(), hero.GetMaxHp() - 5 + hero.hpRestore));
  EXPECT_EQ(hero.GetBaseTempDefence(), defence + hero.defenceRestore);
  // The pool may hand the same object out again for the new room, so it need not be pooled now,
  // but then it must not still stand on its old cell.
  EXPECT_TRUE(Monster::IsPooled(old) || TheRoom().MonsterAt({0, 0}) != old);
  EXPECT_TRUE(TheRoom().IsDealPending()) << "the next room is generated and waits for its deal";
  EXPECT_EQ(scene.roomBegins, 1);
  EXPECT_EQ(game.roomBegins, 1);
  EXPECT_EQ(game.stepAdds, 1);
}

TEST_F(RoundTest, TheFirstRoomAfterTheTutorialHasDepthOneAndFullSteps) {
  // The flag must be set before StartRun. Leaving that first room then starts over at depth 1,
  // with cards and experience cleared, instead of going on to depth 2.
  PlayerProfile::GetInstance().SetNewPlayer(true);
  RunManager& run = StartRun();
  run.SpendSteps(7);
  TheHero().AddExp(3, nullptr);
  run.LeaveRoom();
  Advance(scene.nextRoomTime + 1.5f);
  EXPECT_EQ(run.depth, 1);
  EXPECT_TRUE(run.steps.IsFull());
  EXPECT_TRUE(TheHero().cards.empty());
  EXPECT_EQ(TheHero().GetExp().GetValue(), 0);
  EXPECT_FALSE(PlayerProfile::GetInstance().IsNewPlayer());
}

}  // namespace
}  // namespace dungeon
