#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/scroll.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

using eng::PointerEventKind;
using K = eng::PointerEventKind;

namespace {

// Records the events of one node as "name:kind".
struct Recorder {
  std::vector<std::string> log;
  eng::Node* Add(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                 std::initializer_list<K> kinds) {
    auto* n = parent->AddChild(eng::Node::Create(name));
    n->anchoredPosition = pos;
    n->sizeDelta = size;
    n->AddComponent<eng::Image>();
    auto* t = n->AddComponent<eng::EventTrigger>();
    static const char* names[] = {"down", "up", "click", "enter", "exit", "begin", "drag", "end", "drop"};
    for (K k : kinds) t->On(k, [this, name, k](const eng::PointerEvent&) { log.push_back(name + ":" + names[int(k)]); });
    return n;
  }
};

// Screen point of a canvas position (the 750 by 1334 frame is drawn 1:1).
eng::Vec2 At(float x, float y) { return {375 + x, 667 - y}; }

}  // namespace

class InputTest : public EngineTest {};

TEST_F(InputTest, TopMostTargetTakesThePressAndParentsHandleWhatItDoesNot) {
  Recorder r;
  auto* canvas = MakeCanvas();
  auto* back = r.Add(canvas, "back", {0, 0}, {300, 300}, {K::Down, K::Up, K::Click});
  auto* front = r.Add(canvas, "front", {50, 0}, {100, 100}, {K::Down});
  // A child without handlers passes its events up to its parent.
  auto* label = front->AddChild(eng::Node::Create("label"));
  label->sizeDelta = {20, 20};
  label->AddComponent<eng::Image>();
  // A picture that is not a raycast target lets the pointer through.
  auto* glass = canvas->AddChild(eng::Node::Create("glass"));
  glass->sizeDelta = {1000, 1000};
  glass->AddComponent<eng::Image>()->raycastTarget = false;
  (void)back;

  eng::Input().FeedDown(At(50, 0));
  eng::Input().FeedUp(At(50, 0));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"front:down"}));  // front has no up or click handler

  r.log.clear();
  eng::Input().FeedDown(At(-100, 0));
  eng::Input().FeedUp(At(-100, 0));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));

  // Releasing somewhere else is no click; the up still goes to the pressed node.
  r.log.clear();
  eng::Input().FeedDown(At(-100, 0));
  eng::Input().FeedMove(At(-100, 400));
  eng::Input().FeedUp(At(-100, 400));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"back:down", "back:up"}));
}

TEST_F(InputTest, HigherCanvasWinsAndASwitchedOffRaycasterOnlyStopsWidgetEvents) {
  Recorder r;
  auto* scene = MakeCanvas("scene", 0);
  auto* ui = MakeCanvas("ui", 5);
  // Made in the opposite order of their sort orders.
  r.Add(ui, "ui", {0, 0}, {100, 100}, {K::Down});
  r.Add(scene, "cell", {0, 0}, {100, 100}, {K::Down});
  // The scene canvas is made later but sorts below.
  eng::Input().FeedDown(At(0, 0));
  eng::Input().FeedUp(At(0, 0));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"ui:down"}));

  r.log.clear();
  ui->GetComponent<eng::GraphicRaycaster>()->SetEnabled(false);
  scene->GetComponent<eng::GraphicRaycaster>()->SetEnabled(false);
  eng::Input().FeedDown(At(0, 0));
  Step();
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(eng::Input().PressedThisFrame());
  EXPECT_TRUE(eng::Input().PointerHeld());
  Step();
  EXPECT_FALSE(eng::Input().PressedThisFrame());
  EXPECT_TRUE(eng::Input().PointerHeld());
}

TEST_F(InputTest, DragBeginsPastTheThresholdAndEnterExitFollowThePointer) {
  Recorder r;
  auto* canvas = MakeCanvas();
  r.Add(canvas, "slot", {-200, 0}, {100, 100}, {K::Down, K::Up, K::Click, K::BeginDrag, K::Drag, K::EndDrag, K::Enter, K::Exit});
  r.Add(canvas, "target", {200, 0}, {100, 100}, {K::Enter, K::Exit, K::Drop});

  eng::Input().FeedMove(At(-200, 0));  // the mouse hovers in
  eng::Input().FeedDown(At(-200, 0));
  eng::Input().FeedMove(At(-195, 0));  // under the threshold: no drag yet
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"slot:enter", "slot:down"}));

  r.log.clear();
  eng::Input().FeedMove(At(0, 0));
  eng::Input().FeedMove(At(200, 0));
  eng::Input().FeedUp(At(200, 0));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"slot:exit", "slot:begin", "slot:drag", "target:enter", "slot:drag",
                                             "target:drop", "slot:end", "slot:up"}));
  // A drag handled by the pressed node itself still counts as no click.
  for (auto& e : r.log) EXPECT_NE(e, "slot:click");
}

TEST_F(InputTest, OneTouchAtATimeAndALiftedFingerHoversNothing) {
  Recorder r;
  auto* canvas = MakeCanvas();
  r.Add(canvas, "a", {-200, 0}, {100, 100}, {K::Down, K::Up, K::Exit});
  r.Add(canvas, "b", {200, 0}, {100, 100}, {K::Down, K::Up});
  eng::Input().FeedDown(At(-200, 0), 7);
  eng::Input().FeedDown(At(200, 0), 8);  // second finger: ignored
  eng::Input().FeedUp(At(200, 0), 8);
  eng::Input().FeedUp(At(-200, 0), 7);
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"a:down", "a:up", "a:exit"}));
}

TEST_F(InputTest, OtherButtonsReachOnlyHandlersThatTakeThemWithoutClickOrDrag) {
  Recorder r;
  auto* canvas = MakeCanvas();
  r.Add(canvas, "left", {-200, 0}, {100, 100}, {K::Down, K::Up, K::Click, K::Enter, K::BeginDrag});
  auto* any = r.Add(canvas, "any", {200, 0}, {100, 100}, {K::Down, K::Up, K::Click, K::Enter, K::BeginDrag});
  std::vector<eng::PointerButton> buttons;
  auto* trigger = any->GetComponent<eng::EventTrigger>();
  trigger->anyButton = true;
  trigger->On(K::Down, [&](const eng::PointerEvent& e) { buttons.push_back(e.button); });
  using B = eng::PointerButton;

  // A right press on a left-only node: hovering still reaches it, the press does not.
  eng::Input().FeedDown(At(-200, 0), 0, B::Right);
  eng::Input().FeedUp(At(-200, 0), 0, B::Right);
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"left:enter"}));

  // On a node that takes every button: down and up, no click, no drag.
  r.log.clear();
  eng::Input().FeedDown(At(200, 0), 0, B::Right);
  eng::Input().FeedMove(At(200, 40));
  eng::Input().FeedUp(At(200, 40), 0, B::Right);
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"any:enter", "any:up"}));
  EXPECT_EQ(buttons, (std::vector<B>{B::Right}));

  // Letting go of another button than the one held releases nothing.
  r.log.clear();
  eng::Input().FeedDown(At(200, 0));
  eng::Input().FeedUp(At(200, 0), 0, B::Right);
  Step();
  EXPECT_TRUE(eng::Input().PointerHeld());
  eng::Input().FeedUp(At(200, 0));
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"any:up", "any:click"}));
  EXPECT_EQ(buttons, (std::vector<B>{B::Right, B::Left}));
}

TEST_F(InputTest, AFieldTakesTheKeyboardWhenClickedAndKeepsWholeCharacters) {
  auto* canvas = MakeCanvas();
  auto make = [&](const char* name, float x) {
    auto* n = canvas->AddChild(eng::Node::Create(name));
    n->anchoredPosition = {x, 0};
    n->sizeDelta = {200, 60};
    n->AddComponent<eng::Image>();
    auto* f = n->AddComponent<eng::InputField>();
    n->AddChild(eng::Node::Create("text"))->AddComponent<eng::Text>();
    return f;
  };
  eng::InputField* a = make("a", -200);
  eng::InputField* b = make("b", 200);
  a->characterLimit = 4;
  std::vector<std::string> ended;
  a->onEndEdit = [&](const std::string& t) { ended.push_back(t); };

  eng::Input().FeedText("12");  // nobody has the keyboard yet
  Step();
  EXPECT_EQ(a->GetText(), "");

  eng::Input().FeedDown(At(-200, 0));
  eng::Input().FeedUp(At(-200, 0));
  Step();
  ASSERT_TRUE(a->Focused());
  eng::Input().FeedText("7\xC3\xA9z");  // 7, e acute, z
  Step();
  EXPECT_EQ(a->GetText(), "7\xC3\xA9z");
  EXPECT_EQ(a->GetNode().Child(0)->GetComponent<eng::Text>()->text, "7\xC3\xA9z|");
  eng::Input().FeedText("\xC3\xA9\xC3\xA9");  // one more fits
  eng::Input().FeedKey(SDLK_BACKSPACE);
  eng::Input().FeedKey(SDLK_BACKSPACE);
  Step();
  EXPECT_EQ(a->GetText(), "7\xC3\xA9");

  // Clicking the other field hands it the keyboard; the first reports its text once.
  eng::Input().FeedDown(At(200, 0));
  eng::Input().FeedUp(At(200, 0));
  Step();
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
  eng::Input().FeedKey(SDLK_RETURN);
  Step();
  EXPECT_FALSE(b->Focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"7\xC3\xA9"}));
}

TEST_F(InputTest, ScreenAndCanvasConversionsMatchForDrags) {
  engine.reset();
  eng::EngineOptions o;
  o.headless = true;
  o.width = 1500;  // wide: the canvas sits in the middle at scale 1
  o.height = 1334;
  engine = std::make_unique<eng::Engine>(o);
  auto* canvas = MakeCanvas();
  auto* n = canvas->AddChild(eng::Node::Create("n"));
  n->anchoredPosition = {100, -50};
  n->scale = {2, 2};
  eng::Vec2 screen = eng::LocalToScreen(*n, {10, 10});
  EXPECT_NEAR(screen.x, 750 + 100 + 20, 1e-3);
  EXPECT_NEAR(screen.y, 667 + 50 - 20, 1e-3);
  eng::Vec2 back = eng::ScreenToLocal(*n, screen);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 10, 1e-3);
}

TEST_F(InputTest, ScrollViewsFollowDragsWithinTheirEdgesAndTakeTheDragFromButtons) {
  auto* canvas = MakeCanvas();
  auto* view = canvas->AddChild(eng::Node::Create("view"));
  view->sizeDelta = {300, 500};
  view->AddComponent<eng::Image>();
  view->AddComponent<eng::RectMask>();
  auto* content = view->AddChild(eng::Node::Create("content"));
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {300, 1000};
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->content = content->Ref();
  int changes = 0, clicks = 0;
  scroll->onValueChanged.AddListener([&](eng::Vec2) { ++changes; });
  auto* row = content->AddChild(eng::Node::Create("row"));
  row->anchorMin = row->anchorMax = {0.5f, 1};
  row->anchoredPosition = {0, -50};
  row->sizeDelta = {300, 100};
  row->AddComponent<eng::Image>();
  row->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });

  // A tap on the row clicks it; a drag from it scrolls instead.
  eng::Input().FeedDown(At(0, 200));
  eng::Input().FeedUp(At(0, 200));
  Step();
  EXPECT_EQ(clicks, 1);
  eng::Input().FeedDown(At(0, 200));
  eng::Input().FeedMove(At(0, 300));
  eng::Input().FeedMove(At(0, 400));
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3);
  EXPECT_GT(changes, 0);
  // Past the end it stops at the last page (1000 - 500).
  eng::Input().FeedMove(At(0, 1200));
  eng::Input().FeedUp(At(0, 1200));
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content->anchoredPosition.y, 500, 1e-3);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-3);
  // A fling glides on after the finger lifts.
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  eng::Input().FeedDown(At(0, 0));
  Step();
  eng::Input().FeedMove(At(0, 20));
  Step();
  eng::Input().FeedMove(At(0, 60));
  Step();
  eng::Input().FeedUp(At(0, 60));
  Step();
  float lifted = content->anchoredPosition.y;
  Step(10);
  EXPECT_GT(content->anchoredPosition.y, lifted + 10);
  // Content shorter than the view stays at the top.
  content->sizeDelta = {300, 200};
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  // The mouse wheel scrolls the view under the pointer.
  content->sizeDelta = {300, 1000};
  eng::Input().FeedMove(At(0, 0));
  eng::Input().FeedWheel({0, -2});
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->wheelStep, 1e-3);
}
