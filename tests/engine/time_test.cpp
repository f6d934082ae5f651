// The frame clock, routines and tweens, driven by a fake clock (Engine::Step).
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace {

// Pins down when the frame clock calls components and moves routines, tweens, sequences and
// animators on. The tests put objects on scene nodes, run a chosen number of frames of a chosen
// length with Step, and compare the result with times worked out by hand. The helpers here record
// what happened: Counter counts update calls, Script logs its start and its resumption, and Ticker
// counts frames. Time adds up within a test, so an extra Step shifts the numbers expected after
// it.
struct Counter : eng::ComponentOf<Counter> {
  int updates = 0, fixed = 0;
  void Update(float) override { ++updates; }
  void FixedUpdate(float) override { ++fixed; }
};

// The wait and the name are taken by value because the coroutine outlives the call that made it;
// references to temporaries would dangle after the first pause. The log is only pointed to and
// must outlive the routine.
eng::Routine Script(std::vector<std::string>* log, eng::Wait wait, std::string name) {
  log->push_back(name + ":start");
  co_yield std::move(wait);
  log->push_back(name + ":resumed");
}

// Counts once when started and once per frame after that. It has no end of its own, so its owner's
// destruction or a reset has to finish it.
eng::Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_yield eng::NextFrame();
  }
}

}  // namespace

class TimeTest : public EngineTest {};

TEST_F(TimeTest, ClockScalesCapsAndRunsFiftyFixedStepsPerSecond) {
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  auto* c = n->AddComponent<Counter>();
  Step(60, 1.0f / 60.0f);
  EXPECT_EQ(c->updates, 60);
  // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s.
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(eng::Clock().GameTime(), 1.0, 1e-4);

  // A stall is capped; the time scale slows game time but not real time.
  eng::Clock().SetTimeScale(0.5f);
  // The expected delta is the cap times the scale, so the cap applies to the raw frame length
  // first. Real time takes the whole stall: 1 + 5 = 6.
  engine->Step(5.0f);
  EXPECT_NEAR(eng::Clock().DeltaTime(), eng::Clock().MaxDeltaTime() * 0.5f, 1e-5);
  EXPECT_NEAR(eng::Clock().RealTime(), 6.0, 1e-4);
  // Inactive nodes get no calls.
  n->SetActive(false);
  Step(3);
  // 60 frames plus the stalled one; the three frames while inactive add nothing.
  EXPECT_EQ(c->updates, 61);
}

TEST_F(TimeTest, RoutinesRunToTheirFirstPauseAndResumeOnTheirWait) {
  std::vector<std::string> log;
  auto* owner = eng::CurrentScene().Add(eng::Node::Create("owner"));
  bool ready = false;
  // Start runs the body up to its first pause before it returns, so the start entries appear in
  // the order of these calls without any frame.
  eng::Routines().Start(owner, Script(&log, eng::NextFrame(), "frame"));
  eng::Routines().Start(owner, Script(&log, eng::WaitSeconds(0.5f), "half"));
  eng::Routines().Start(owner, Script(&log, eng::WaitUntil([&] { return ready; }), "until"));
  eng::Routines().Start(owner, Script(&log, eng::WaitEndOfFrame(), "end"));
  eng::Routines().Start(owner, Script(&log, eng::WaitFixedStep(), "fixed"));
  EXPECT_EQ(log, (std::vector<std::string>{"frame:start", "half:start", "until:start", "end:start", "fixed:start"}));

  log.clear();
  Step(1, 0.01f);  // no fixed step is due yet (0.02 s each)
  // The order matters too: a next-frame wait resumes earlier in the frame than an end-of-frame
  // wait.
  EXPECT_EQ(log, (std::vector<std::string>{"frame:resumed", "end:resumed"}));
  log.clear();
  // 0.01 + 0.01 reaches the 0.02 s of one fixed step.
  Step(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed:resumed"}));
  log.clear();
  ready = true;
  Step(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"until:resumed"}));
  // Half a second of game time: 0.03 has passed, 0.47 to go; slowed time takes longer.
  log.clear();
  eng::Clock().SetTimeScale(0.5f);
  // With the 0.03 from before this makes 0.495 s, just short of 0.5; the next frame adds 0.005 and
  // completes the wait.
  Step(93, 0.01f);  // 0.465 game seconds
  EXPECT_TRUE(log.empty());
  Step(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"half:resumed"}));
  // Finished routines are dropped from the manager.
  EXPECT_EQ(eng::Routines().Count(), 0u);
}

TEST_F(TimeTest, RoutinesEndWithTheirOwnerAndCanBeStopped) {
  int a = 0, b = 0;
  auto* owner = eng::CurrentScene().Add(eng::Node::Create("owner"));
  auto id = eng::Routines().Start(owner, Ticker(&a));
  eng::Routines().Start(nullptr, Ticker(&b));
  Step(2);
  // One count at the start and one for each of the two frames.
  EXPECT_EQ(a, 3);
  owner->Destroy();
  Step(2);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(eng::Routines().IsRunning(id));
  // A routine without an owner is not tied to any node and goes on: 1 + 2 + 2 = 5.
  EXPECT_EQ(b, 5);
  // The ownerless routine still points at the local b, so it must be stopped before the test
  // returns.
  eng::Routines().Reset();
}

TEST_F(TimeTest, TweensCompleteOnGameTimeAndKillingStopsWithoutCompleting) {
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  int done = 0;
  // A linear ease makes the halfway value predictable: 0.5 s of 1 s gives 50 of 100.
  eng::DoLocalMove(n, {100, 0}, 1.0f)->SetEase(eng::Ease::Linear).OnComplete([&] { ++done; });
  Step(5, 0.1f);
  EXPECT_NEAR(n->LocalPosition().x, 50, 1e-3);
  Step(5, 0.1f);
  EXPECT_NEAR(n->LocalPosition().x, 100, 1e-3);
  EXPECT_EQ(done, 1);
  Step(3, 0.1f);
  EXPECT_EQ(done, 1);

  // Kill by target: stays where it is, no callback; with complete: jumps to the end and calls.
  int killed = 0, completed = 0;
  eng::DoScale(n, 3.0f, 1.0f)->OnComplete([&] { ++killed; });
  auto fade = eng::DoLocalMoveY(n, 40, 1.0f);
  fade->OnComplete([&] { ++completed; });
  Step(3, 0.1f);
  float mid = n->scale.x;
  EXPECT_GT(mid, 1);
  // The count covers the scale and the move; the first move has already finished and is not
  // included.
  EXPECT_EQ(eng::Tweens().Kill(n), 2);
  EXPECT_EQ(n->scale.x, mid);
  Step(20, 0.1f);
  EXPECT_EQ(n->scale.x, mid);
  EXPECT_EQ(killed + completed, 0);
  auto last = eng::DoLocalMoveX(n, 7, 1.0f);
  last->OnComplete([&] { ++completed; });
  // Passing true jumps to the end value at once, with no frame in between, and runs the callback.
  last->Kill(true);
  EXPECT_EQ(n->LocalPosition().x, 7);
  EXPECT_EQ(completed, 1);

  // A tween on a destroyed node ends quietly.
  auto* gone = eng::CurrentScene().Add(eng::Node::Create("gone"));
  eng::DoScale(gone, 2.0f, 0.2f)->OnComplete([&] { ++completed; });
  gone->Destroy();
  Step(10, 0.1f);
  EXPECT_EQ(completed, 1);
  // Completed, killed and orphaned tweens must all have left the manager.
  EXPECT_EQ(eng::Tweens().ActiveCount(), 0u);
}

TEST_F(TimeTest, SequencesPlayInOrderWithCallbacksAndLoops) {
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  std::vector<std::string> log;
  auto seq = eng::NewSequence();
  seq->Append(eng::DoLocalMove(n, {-15, 15}, 0.15f));
  seq->Append(eng::DoLocalMove(n, {0, 0}, 0.3f));
  // Join starts together with the move appended just before it, so the length stays 0.15 + 0.3 =
  // 0.45 s. The callback takes no time.
  seq->Join(eng::DoScale(n, 2.0f, 0.3f));
  seq->AppendCallback([&] { log.push_back("done"); });
  seq->OnComplete([&] { log.push_back("complete"); });
  EXPECT_NEAR(seq->Duration(), 0.45f, 1e-5);
  Step(3, 0.05f);
  EXPECT_NEAR(n->LocalPosition().x, -15, 1e-3);
  Step(6, 0.05f);
  EXPECT_NEAR(n->LocalPosition().x, 0, 1e-3);
  EXPECT_NEAR(n->scale.x, 2, 1e-3);
  // The callback at the end of the sequence runs before the sequence's own completion.
  EXPECT_EQ(log, (std::vector<std::string>{"done", "complete"}));

  // A yoyo loop comes back to the start on its even rounds.
  auto* m = eng::CurrentScene().Add(eng::Node::Create("m"));
  eng::DoLocalMoveX(m, 10, 0.5f)->SetEase(eng::Ease::Linear).SetLoops(2, eng::Tween::LoopType::Yoyo);
  Step(5, 0.1f);
  EXPECT_NEAR(m->LocalPosition().x, 10, 1e-3);
  Step(5, 0.1f);
  EXPECT_NEAR(m->LocalPosition().x, 0, 1e-3);
}

TEST_F(TimeTest, PunchAndShakeReturnToTheStartAndShakeLeavesTheGameRandomAlone) {
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  n->anchoredPosition = {5, 5};
  eng::GameRandom().Seed(99);
  // A second generator with the same seed serves as the reference: if the shake drew even one
  // number from the game's generator, the two would differ at the end.
  eng::Random expected(99);
  eng::DoShakePosition(n, 0.5f, 10.0f, 10, 90, false, true);
  float farthest = 0;
  // Nine frames reach 0.45 s, still inside the 0.5 s shake; the two after the loop pass its end.
  for (int i = 0; i < 9; ++i) {
    Step(1, 0.05f);
    farthest = std::max(farthest, (n->LocalPosition() - eng::Vec2{5, 5}).Length());
  }
  EXPECT_GT(farthest, 1.0f);
  EXPECT_LE(farthest, 10.0f + 1e-3f);
  Step(2, 0.05f);
  EXPECT_NEAR(n->LocalPosition().x, 5, 1e-3);
  EXPECT_NEAR(n->LocalPosition().y, 5, 1e-3);
  EXPECT_EQ(eng::GameRandom().NextU32(), expected.NextU32());

  // The punch swings out along its direction and settles back where it began.
  eng::DoPunchPosition(n, {0, 10}, 0.3f, 3, 0.5f);
  float highest = 5;
  // Seven frames make 0.35 s, so the 0.3 s punch is over when the loop ends.
  for (int i = 0; i < 7; ++i) {
    Step(1, 0.05f);
    highest = std::max(highest, n->LocalPosition().y);
  }
  EXPECT_GT(highest, 9);
  EXPECT_NEAR(n->LocalPosition().y, 5, 1e-3);
}

TEST_F(TimeTest, TypingShowsWholeCharactersAtAnEvenPace) {
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  auto* text = n->AddComponent<eng::Text>();
  // 0.4 s over four characters is 0.1 s each. Counting bytes instead would cut a Chinese character
  // in half. The escape takes exactly four hex digits, so the b after it is a letter of its own.
  eng::DoText(text, "a\u4f60b\u597d", 0.4f);  // four characters, two of them three bytes long
  Step(1, 0.1f);
  EXPECT_EQ(text->text, "a");
  Step(1, 0.1f);
  EXPECT_EQ(text->text, "a\u4f60");
  Step(2, 0.1f);
  EXPECT_EQ(text->text, "a\u4f60b\u597d");
}

TEST_F(TimeTest, EasesMeetTheirEndsAndCurvesFollowTheirKeys) {
  // The loop runs over the enum's values up to OutBounce, so an ease declared after it would go
  // unchecked.
  for (int e = 0; e <= static_cast<int>(eng::Ease::OutBounce); ++e) {
    EXPECT_NEAR(eng::Evaluate(static_cast<eng::Ease>(e), 0), 0, 1e-5) << e;
    EXPECT_NEAR(eng::Evaluate(static_cast<eng::Ease>(e), 1), 1, 1e-5) << e;
  }
  EXPECT_GT(eng::Evaluate(eng::Ease::OutBack, 0.7f), 1.0f);  // overshoots
  // The fifth power of 0.5 is about 0.031.
  EXPECT_LT(eng::Evaluate(eng::Ease::InQuint, 0.5f), 0.05f);
  auto line = eng::Curve::FromPoints({{0, 0}, {1, 2}, {2, 0}});
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5);
  EXPECT_NEAR(line.Evaluate(1.5f), 1, 1e-5);
  // Past the last key the curve holds that key's value.
  EXPECT_EQ(line.Evaluate(9), 0);
}

TEST_F(TimeTest, AnimatorPlaysStatesFromTheStartAndReportsTheirEnd) {
  // Sits on the same node as the animator and records the events it raises.
  struct Ear : eng::ComponentOf<Ear>, eng::AnimationEventReceiver {
    std::vector<std::string> heard;
    void OnAnimationEvent(const std::string& name) override { heard.push_back(name); }
  };
  auto* n = eng::CurrentScene().Add(eng::Node::Create("n"));
  auto* ear = n->AddComponent<Ear>();
  auto* anim = n->AddComponent<eng::Animator>();
  eng::AnimClip pop{"pop", 0.5f, false, {{"", eng::AnimProperty::Scale, eng::Curve::FromPoints({{0, 0}, {0.5f, 1}})}},
                    {{0.5f, "OnAnimComplete"}}};
  eng::AnimClip spin{"spin", 1, true, {{"", eng::AnimProperty::Rotation, eng::Curve::FromPoints({{0, 0}, {1, 360}})}}, {}};
  anim->clips = {pop, spin};
  std::vector<std::string> ended;
  anim->onStateEnd.AddListener([&](const std::string& s) { ended.push_back(s); });
  anim->Play("pop");
  // Play applies the clip's first key at once, before any frame has run.
  EXPECT_EQ(n->scale.x, 0);
  Step(3, 0.1f);
  // 0.3 s of the 0.5 s clip gives a scale of 0.6.
  EXPECT_NEAR(n->scale.x, 0.6f, 1e-4);
  // This passes the end at 0.5 s: the scale holds its last value, and the end and the event are
  // each reported once.
  Step(3, 0.1f);
  EXPECT_NEAR(n->scale.x, 1, 1e-4);
  EXPECT_EQ(ended, (std::vector<std::string>{"pop"}));
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"OnAnimComplete"}));
  anim->Play("spin");
  Step(15, 0.1f);
  // 1.5 s into a looping one-second turn is halfway through the second round. A looping state does
  // not report an end, so the list keeps its single entry.
  EXPECT_NEAR(n->rotation, 180, 1e-2);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(ended.size(), 1u);
}
