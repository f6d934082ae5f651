// Effects handed out by the pool, frame animators, the rolling number, the common panel's fades and
// the tutorial mask's hit test.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/widgets.h"
#include "ui/run/common_panel.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/frame_animators.h"
#include "ui/run/effects/roll_number_text.h"
#include "ui_fixture.h"

using namespace dungeon;

namespace {

// The text component sits two levels down, so SetText and Label have to search below the root. The
// length of 1 is the deadline that the tests step up to and past.
const char* kTimed = R"({"name": "Timed", "components": [{"type": "EffectBase", "effectLen": 1, "audio": "music/UI_Tab.mp3"}],
  "children": [{"name": "a", "children": [{"name": "num", "components": [{"type": "Text", "text": "0"}]}]}]})";
// The only template here that names a layer. Timed names none and is expected under the gameScene
// container.
const char* kTop = R"({"name": "Top", "components": [{"type": "EffectBase", "effectLen": 0.5, "layerType": "UITop"}]})";
// A length of 0 means no end timer: once played, this effect goes on until Stop or Back.
const char* kOpen = R"({"name": "Open", "components": [{"type": "EffectBase", "effectLen": 0}]})";
// Loads properly but carries no EffectBase, so the pool has a node and still must return null.
const char* kBare = R"({"name": "Bare", "components": [{"type": "Image"}]})";

// Each test gets the four small templates in a temporary resource root, so lengths and layers are
// known exactly. The shipped-template test at the end points the root elsewhere before it loads
// anything.
class EffectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseTempResources();
    WriteResource("Effect/Timed.prefab", kTimed);
    WriteResource("Effect/Top.prefab", kTop);
    WriteResource("Effect/Open.prefab", kOpen);
    WriteResource("Effect/Bare.prefab", kBare);
    // Registers the clip that Timed names, which lets Plays() count how often the effect starts
    // its sound.
    audio.AddClip("music/UI_Tab.mp3", 0.2f);
  }
  // Null covers two cases: the pool gave nothing, or it gave an effect that is not an
  // EffectComponent.
  EffectComponent* Get(const std::string& path) { return dynamic_cast<EffectComponent*>(EffectPool::Get(path)); }
  // Sums over all sources because a sound may start on any of them. The result is a running total,
  // so a play that adds no sound leaves it unchanged.
  int Plays() const {
    int n = 0;
    for (auto* s : audio.sources) n += s->plays;
    return n;
  }
};

}  // namespace

TEST_F(EffectTest, APlayedEffectEndsItselfCallsBackWhileStillInPlaceAndReturnsToItsPool) {
  EffectComponent* fx = Get("Effect/Timed.prefab");
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(fx->GetNode().Parent(), EffectHost::Instance().Container(EffectLayer::gameScene));
  // Set before playing and read again inside the end callback. Finding 1.5, -2 there shows that
  // the callback runs before the pool can move or reset the node.
  fx->SetPosition({1.5f, -2, 0});
  fx->SetText("12");
  fx->Play(true);
  EXPECT_EQ(Plays(), 1);
  fx->Play(true);  // already playing: no second sound, no second timer
  EXPECT_EQ(Plays(), 1);
  bool calledWhilePlaying = false;
  eng::Vec2 placeInCallback;
  int calls = 0;
  // Attached after Play, so the effect must look up its callback when it ends and not when it
  // starts.
  fx->onComplete = [&] {
    ++calls;
    calledWhilePlaying = fx->IsPlaying();
    placeInCallback = fx->GetNode().WorldPosition();
  };
  EXPECT_EQ(fx->Label()->text, "12");
  // 0.9 s stays short of the length of 1; the next 0.2 s brings it to 1.1 s and past the end.
  StepSeconds(0.9f);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(calledWhilePlaying);
  EXPECT_FLOAT_EQ(placeInCallback.x, 1.5f);
  EXPECT_FLOAT_EQ(placeInCallback.y, -2);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(EffectPool::FreeCount("Effect/Timed.prefab"), 1u);
  // Handed out again: the same object, with no end callback left over.
  EXPECT_EQ(Get("Effect/Timed.prefab"), fx);
  EXPECT_FALSE(fx->onComplete);
}

TEST_F(EffectTest, AReusedEffectIsNotEndedByThePlayTimerOfItsEarlierUse) {
  EffectComponent* fx = Get("Effect/Timed.prefab");
  fx->Play(false);
  StepSeconds(0.5f);
  int firstEnds = 0;
  fx->onComplete = [&] { ++firstEnds; };
  // Halfway through the first play. Its timer must die with this call, because the next Get hands
  // out the same object.
  fx->Back();  // given back early: the pending end runs now, once
  EXPECT_EQ(firstEnds, 1);
  EffectComponent* again = Get("Effect/Timed.prefab");
  ASSERT_EQ(again, fx);
  int secondEnds = 0;
  again->Play(false);
  again->onComplete = [&] { ++secondEnds; };
  // Counted from the first play this is 0.5 + 0.7 = 1.2 s, past its end, but the second play is
  // only 0.7 s old. A surviving old timer would end the second use here.
  StepSeconds(0.7f);  // the first play's timer would have run out here
  EXPECT_TRUE(again->IsPlaying());
  EXPECT_EQ(secondEnds, 0);
  // The second play reaches 0.7 + 0.4 = 1.1 s and ends by its own timer.
  StepSeconds(0.4f);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_EQ(firstEnds, 1);
}

TEST_F(EffectTest, EffectsWithoutALengthStayUntilGivenBackAndStoppingKeepsThemOut) {
  EffectComponent* fx = Get("Effect/Open.prefab");
  fx->Play(false);
  StepSeconds(5);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_EQ(EffectPool::FreeCount("Effect/Open.prefab"), 0u);
  // Stop ends the playing but files nothing, so the holder keeps the effect and may play it again.
  // Only Back returns it.
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(EffectPool::FreeCount("Effect/Open.prefab"), 0u);
  fx->Play(false);
  EXPECT_TRUE(fx->IsPlaying());
  fx->Back();
  // Filing it twice would let the pool hand one object to two users.
  fx->Back();  // a second give-back files it once
  EXPECT_EQ(EffectPool::FreeCount("Effect/Open.prefab"), 1u);
  // Never played: back to the pool without trouble.
  EffectComponent* unplayed = Get("Effect/Timed.prefab");
  // Back has to cope with an effect that has no running timer and no callback.
  unplayed->Back();
  EXPECT_EQ(EffectPool::FreeCount("Effect/Timed.prefab"), 1u);
}

TEST_F(EffectTest, TopEffectsLandAboveTheInterfaceWhereverTheirLastUserPutThem) {
  EffectComponent* fx = Get("Effect/Top.prefab");
  eng::Node* top = EffectHost::Instance().Container(EffectLayer::UITop);
  EXPECT_EQ(fx->GetNode().Parent(), top);
  auto* elsewhere = canvas->AddChild(eng::Node::Create("elsewhere"));
  fx->SetParent(elsewhere);
  EXPECT_EQ(fx->GetNode().Parent(), elsewhere);
  fx->ReSetParent();
  EXPECT_EQ(fx->GetNode().Parent(), top);
  // Leaves a foreign parent and a changed scale behind on purpose. The next user must see neither,
  // whether the pool resets them on return or on hand-out.
  fx->SetParent(elsewhere);
  fx->GetNode().scale = {3, 3};
  fx->Back();
  EffectComponent* again = Get("Effect/Top.prefab");
  EXPECT_EQ(again->GetNode().Parent(), top);
  EXPECT_EQ(again->GetNode().scale, (eng::Vec2{1, 1}));
}

TEST_F(EffectTest, ATemplateWithoutAnEffectIsLoggedAndGivesNothing) {
  eng::LogCapture log;
  EXPECT_EQ(EffectPool::Get("Effect/Bare.prefab"), nullptr);
  EXPECT_EQ(EffectPool::Get("Effect/Missing.prefab"), nullptr);
  // Both messages are matched as text. The one for the missing file names the path without its
  // extension.
  EXPECT_TRUE(log.HasError("Effect/Bare.prefab对象没有EffectBase组件"));
  EXPECT_TRUE(log.HasError("Path not found:[Effect/Missing]"));
  // Whoever waits for a missing effect is released at once.
  int done = 0;
  // If the callback were dropped here, a caller that waits for the effect to finish would wait for
  // ever.
  EffectPool::PlayThen("Effect/Missing.prefab", {}, true, [&] { ++done; });
  EXPECT_EQ(done, 1);
}

TEST_F(EffectTest, AFlightOfAPictureThatCannotBeMadeLandsAtOnce) {
  eng::LogCapture log;
  int landed = 0;
  // The landing is reported inside this call, with no frame stepped, since no picture exists to
  // carry it.
  EffectHost::Instance().FlyImage("Icon/none.svg", {0, 0, 0}, {1, 1, 0}, 0.5f, 0, [&] { ++landed; });
  EXPECT_EQ(landed, 1);
  WriteResource("Icon/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fff"/></svg>)");
  EffectHost::Instance().FlyImage("Icon/dot.svg", {0, 0, 0}, {1, 1, 0}, 0.5f, 360, [&] { ++landed; });
  // Still 1 right after the start: a flight that can be drawn reports only after its 0.5 s, which
  // the 0.6 s step covers.
  EXPECT_EQ(landed, 1);
  StepSeconds(0.6f);
  EXPECT_EQ(landed, 2);
}

// ------------------------------------------------------------------ frame animators

namespace {

// Runs both animator kinds on one sort of node and identifies the frame on screen by comparing
// texture pointers, so no pixels are needed.
class AnimatorTest : public UiTest {
 protected:
  // n distinct frames, told apart by their pointers.
  template <class A>
  A* Make(int n) {
    auto* node = canvas->AddChild(eng::Node::Create("anim"));
    // Both graphics are added whichever animator is tested, because Shown reads the two of them
    // without a null check.
    node->AddComponent<eng::Image>();
    node->AddComponent<eng::RawImage>();
    auto* a = node->AddComponent<A>();
    // Frames are appended to the fixture's list, so call Make once per test; a second call would
    // give its animator the earlier frames too.
    for (int i = 0; i < n; ++i) frames.push_back(std::make_shared<eng::Texture>(nullptr, nullptr, 1, 1, std::to_string(i)));
    a->frames = frames;
    return a;
  }
  int Shown(const eng::Node& node) const {
    auto* image = node.GetComponent<eng::Image>();
    auto* raw = node.GetComponent<eng::RawImage>();
    // The sprite wins when set; otherwise the raw texture counts. Before an animator has drawn
    // anything neither matches, and the result is -1.
    auto t = image->sprite ? image->sprite : raw->texture;
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i] == t) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::shared_ptr<eng::Texture>> frames;
};

}  // namespace

TEST_F(AnimatorTest, AOneShotPassShowsTheFramesAfterTheFirstFinishesOnceAndStaysOnTheLast) {
  auto* a = Make<SpriteAnimator>(4);
  a->loop = false;
  a->framerate = 10;
  int finished = 0;
  a->FinishEvent = [&] { ++finished; };
  a->Reset(false);
  a->Play();
  std::vector<int> seen;
  for (int i = 0; i < 120; ++i) {
    Step();
    int f = Shown(a->GetNode());
    // Skips the time before the first drawn frame and folds repeats, leaving only the order of
    // changes. Frame 0 is absent from the expected list because the first change already shows
    // frame 1.
    if (f >= 0 && (seen.empty() || seen.back() != f)) seen.push_back(f);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a->Enabled());
  EXPECT_EQ(a->FrameIndex(), 3);
}

TEST_F(AnimatorTest, BackwardsLoopingWrapsAndRealTimeIgnoresTheTimeScale) {
  auto* a = Make<SpriteAnimator>(3);
  a->framerate = 10;
  int passes = 0;
  a->FinishEvent = [&] { ++passes; };
  // Backwards starts at the last index, 2 of 0 to 2. The first change therefore shows 1, then 0,
  // then wraps to 2.
  a->Reset(true);
  EXPECT_EQ(a->FrameIndex(), 2);
  eng::Clock().SetTimeScale(0);
  std::vector<int> seen;
  for (int i = 0; i < 50; ++i) {
    Step();
    int f = Shown(a->GetNode());
    if (f >= 0 && (seen.empty() || seen.back() != f)) seen.push_back(f);
  }
  // Restored before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the clock stopped. The size check then guards begin() + 4.
  eng::Clock().SetTimeScale(1);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 4)), (std::vector<int>{1, 0, 2, 1}));
  EXPECT_GE(passes, 1);
}

TEST_F(AnimatorTest, ACurveAtZeroHoldsTheFrameAndTexturesStepForwards) {
  auto* a = Make<TextureAnimator>(3);
  // The curve scales the pace, so a flat zero means no frame change and nothing drawn, even though
  // the animator is playing.
  a->curve = eng::Curve::FromPoints({{0, 0}, {1, 0}});
  a->Play();
  Step(30);
  EXPECT_EQ(Shown(a->GetNode()), -1);
  EXPECT_EQ(a->FrameIndex(), 0);
  a->curve = eng::Curve::FromPoints({{0, 1}, {1, 1}});
  int ends = 0;
  int h = a->AddFinishHandler([&] { ++ends; });
  // The removed handler would add 1 and this one adds 10, so a total divisible by ten shows that
  // only this one ran.
  a->AddFinishHandler([&] { ends += 10; });
  a->RemoveFinishHandler(h);
  Step(40);
  EXPECT_GT(a->FrameIndex(), 0);
  EXPECT_GE(ends, 10);
  EXPECT_EQ(ends % 10, 0);
}

// ------------------------------------------------------------------ rolling number

namespace {

struct RollCase {
  unsigned value, steps;
  bool reverse;
  std::vector<unsigned> shown;  // after the first value
  std::vector<std::pair<int, bool>> calls;
};

class RollTest : public UiTest, public ::testing::WithParamInterface<RollCase> {
 protected:
  RollNumberText* Make() {
    auto* node = canvas->AddChild(eng::Node::Create("roll"));
    node->AddComponent<eng::Text>();
    return node->AddComponent<RollNumberText>();
  }
};

// Builds the expected callbacks: running totals, with the flag true on the last alone. Calls(10,
// 10, true) runs from {-10, false} to {-100, true}.
std::vector<std::pair<int, bool>> Calls(int step, int count, bool negative) {
  std::vector<std::pair<int, bool>> out;
  for (int i = 1; i <= count; ++i) out.push_back({(negative ? -1 : 1) * step * i, i == count});
  return out;
}

}  // namespace

TEST_P(RollTest, RollsInWholeStepsAndEndsOnItsTarget) {
  const RollCase& c = GetParam();
  RollNumberText* roll = Make();
  std::vector<std::pair<int, bool>> calls;
  roll->StartRoll(c.value, 1, c.steps, c.reverse, [&](int v, bool f) { calls.push_back({v, f}); });
  EXPECT_EQ(roll->Value(), c.reverse ? c.value : 0u);
  std::vector<unsigned> shown;
  // The component disables itself when the roll is over; 200 steps is only a cap against a roll
  // that never ends.
  for (int i = 0; i < 200 && roll->Enabled(); ++i) {
    Step();
    if (shown.empty() || shown.back() != roll->Value()) shown.push_back(roll->Value());
  }
  // Frames may pass before the first change, and then the starting value is recorded too. It is
  // dropped so that the result does not depend on frame timing.
  if (!shown.empty() && shown.front() == (c.reverse ? c.value : 0u)) shown.erase(shown.begin());
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(calls, c.calls);
}

// In the second case 5 is less than the 10 steps asked for, so the roll makes five steps of 1. In
// reverse the number falls to 0 while the callback totals go negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, RollTest,
    ::testing::Values(RollCase{100, 10, false, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, Calls(10, 10, false)},
                      RollCase{5, 10, false, {1, 2, 3, 4, 5}, Calls(1, 5, false)},
                      RollCase{100, 10, true, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}, Calls(10, 10, true)}));

TEST_F(RollTest, TheLastStepIsTheTargetEvenWhereSinglePrecisionFallsShort) {
  RollNumberText* roll = Make();
  // These do not divide by 30: 63 / 30 is 2.1, and adding that up in single precision can end just
  // under 63, which would truncate to 62.
  for (unsigned value : {63u, 125u, 500u, 1000u}) {
    roll->StartRoll(value, 1, 30, false, nullptr);
    EXPECT_EQ(roll->RollSteps().back(), value);
  }
}

TEST_F(RollTest, ZeroCallsBackAtOnceAndTheFormatWrapsTheNumber) {
  RollNumberText* roll = Make();
  std::vector<std::pair<int, bool>> calls;
  roll->StartRoll(0, 1, 10, false, [&](int v, bool f) { calls.push_back({v, f}); });
  EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{0, true}}));
  auto* text = roll->GetNode().GetComponent<eng::Text>();
  EXPECT_EQ(text->text, "0");
  roll->SetFormat("x{0}");
  roll->SetValue(7);
  EXPECT_EQ(text->text, "x7");
  // Clears the text only; the stored value stays 7.
  roll->SetEmpty();
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(roll->Value(), 7u);
}

// ------------------------------------------------------------------ common panel and mask

namespace {

class PanelTest : public UiTest {
 protected:
  CommonPanel* Make() {
    auto* node = canvas->AddChild(eng::Node::Create("CommonPanel"));
    auto* fade = node->AddChild(eng::Node::Create("fade"));
    fade->AddComponent<eng::Image>();
    fade->SetActive(false);
    auto* p = node->AddComponent<CommonPanel>();
    // One frame lets the new component start up before a test uses it.
    Step();
    return p;
  }
};

}  // namespace

TEST_F(PanelTest, AFadeEndsWithTheImageOffThenCallsBackAndANewFadeCancelsTheOld) {
  CommonPanel* panel = Make();
  std::vector<std::string> log;
  // Fading in starts from the opaque image and clears it. The callback records the image's state
  // at that moment, so "off" shows that it was hidden first.
  panel->FadeIn(0.5f, [&] { log.push_back(panel->fade()->GetNode().ActiveSelf() ? "on" : "off"); });
  EXPECT_TRUE(panel->fade()->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(panel->fade()->color.a, 1);
  StepSeconds(0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"off"}));
  panel->FadeOut(1, [&] { log.push_back("first"); });
  StepSeconds(0.3f);
  EXPECT_GT(panel->fade()->color.a, 0.1f);
  panel->FadeIn(0.5f, [&] { log.push_back("second"); });
  // The cancelled fade had 0.7 s left and the new one takes 0.5 s, so 1.5 s would reveal either
  // callback.
  StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"off", "second"}));
}

TEST_F(PanelTest, TheMaskLetsTouchesThroughItsHolesOnlyWhenUnlocked) {
  auto* node = canvas->AddChild(eng::Node::Create("mask"));
  node->AddComponent<eng::Image>();
  auto* mask = node->AddComponent<MaskImage>();
  // Two holes: kind 1 is a rectangle, 100 by 50 from the origin, and kind 0 a circle of radius 40
  // around 300, 300. The mask keeps only a pointer, so this must outlive its use as target.
  MaskHoles holes{2, {1, 0}, {{{0, 0, 100, 50}}, {{300, 300, 40, 0}}}};
  mask->target = &holes;
  EXPECT_TRUE(mask->Takes({10, 10}));  // locked: everything is caught
  mask->lockRayCast = false;
  struct Case {
    eng::Vec2 at;
    bool taken;
  };
  // Near edges belong to the rectangle and far edges do not: 0, 0 passes but 100, 25 is caught. On
  // the circle, distance 39 passes and 40 is caught.
  for (Case c : {Case{{0, 0}, false}, Case{{50, 25}, false}, Case{{100, 25}, true}, Case{{50, 50}, true},
                 Case{{340, 300}, true}, Case{{339, 300}, false}, Case{{300, 300}, false}, Case{{500, 500}, true}})
    EXPECT_EQ(mask->Takes(c.at), c.taken) << c.at.x << "," << c.at.y;
  Step();
  // Through the engine's hit test: the graphic answers with the mask's choice.
  auto* g = node->GetComponent<eng::Graphic>();
  EXPECT_FALSE(g->HitLocal({1, 1}));
  // Without a target there are no holes, so even an unlocked mask catches the point it let through
  // before.
  mask->target = nullptr;
  EXPECT_TRUE(g->HitLocal({1, 1}));
}

// ------------------------------------------------------------------ the shipped templates

TEST_F(EffectTest, EveryShippedEffectTemplateLoadsPlaysAndDraws) {
  eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
  std::vector<std::string> paths;
  for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(DUNGEON_RESOURCE_DIR) / "Effect"))
    if (e.path().extension() == ".prefab")
      paths.push_back(std::filesystem::relative(e.path(), DUNGEON_RESOURCE_DIR).generic_string());
  // The message box lives under Effect/ by the name the game gives it, but it is a page.
  std::erase(paths, std::string("Effect/MsgBox.prefab"));
  // Directory order is unspecified; sorting keeps each effect at the same place on the sheet from
  // run to run.
  std::sort(paths.begin(), paths.end());
  ASSERT_GE(paths.size(), 50u);
  eng::LogCapture log;
  int i = 0;
  for (const auto& path : paths) {
    EffectComponent* fx = Get(path);
    ASSERT_NE(fx, nullptr) << path;
    // A contact sheet: 7 columns of 100 units from the top left.
    float x = -3.0f + static_cast<float>(i % 7), y = 6.0f - 1.1f * static_cast<float>(i / 7);
    // The ninth effect, i = 8, lands in column 1 of row 1, at -2, 4.9.
    fx->SetPosition({x, y, 0});
    fx->SetText("123");
    fx->Play(false);
    ++i;
  }
  StepSeconds(0.15f);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(engine->SaveScreenshot(OutputPath("effects_sheet.png")));
}
