#pragma once
// The forced tutorial of a new player's first room. A dark mask lies over the screen with up to two
// holes over the views the step is about; a finger shows the expected touch (a tap, a long press
// or a drag) and the step's explanation is typed into a panel. Touches reach the game only through
// the holes. A step that asks for a touch ends when the run's touch handling sees that touch on the
// step's target and calls ShowNext; a step that only explains ends with a tap on the mask. The
// steps are the rows of "Config/NewPlayer"; after the last one the page closes.
#include <optional>

#include "data/progress_tables.h"
#include "engine/input.h"
#include "engine/shapes.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "run/run_view.h"
#include "shell/sdl/page.h"
#include "ui/run/common_panel.h"

namespace dungeon {

class PageForceGuid : public eng::ComponentOf<PageForceGuid, Page>,
                      public IForceGuide,
                      public MaskHoles,
                      public eng::PointerHandler {
 public:
  static constexpr int kShopCard = 30025;
  // The hole over the step counter is a circle of this radius.
  static constexpr float kRoundLeftRadius = 30;
  // The closing-in of a hole: the margin it starts with and how long it takes to reach 0.
  static constexpr float kHoleStartMargin = 500;
  static constexpr float kHoleCloseSeconds = 0.22f;
  static constexpr float kDragFingerSeconds = 1;
  static constexpr float kTextTail = 0.1f;

  // Widgets from the page's bindings (names as here).
  eng::Node *fingerClick = nullptr, *fingerDrag = nullptr, *fingerLongTouch = nullptr;
  eng::Node* descRoot = nullptr;
  eng::Text* desc = nullptr;
  eng::Node* next = nullptr;
  MaskImage* maskImage = nullptr;
  eng::Node* finger = nullptr;
  // What the mask draws: its tint and the two holes as they are drawn.
  eng::MaskOverlay* shader = nullptr;

  // The views the current step waits on.
  const eng::Node *clickTransform = nullptr, *longTouchTransform = nullptr, *dragFromTransform = nullptr,
                  *dragToTransform = nullptr;
  NewPlayerRow currentStep;
  int stepNumber = 0;
  float holeEdge = 20;
  static constexpr float kSecondsPerLetter = 0.02f;
  // Twice as long in Chinese, whose letters say more.
  static inline float secondsPerLetter = kSecondsPerLetter;
  double openedAt = 0;
  bool busy = false;

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void Update(float dt) override;
  // A tap on the mask: the next step, when the step waits for one.
  void OnClick();
  void ShowNext() override;
  void SetCount(int count);

  // IForceGuide: the step's target views.
  bool HasTarget(GuideTouch touch) const override;
  bool IsCellTarget(GuideTouch touch, const Cell& cell) const override;
  bool IsSlotTarget(GuideTouch touch, int slot) const override;

  bool HandlesPointer(eng::PointerEventKind kind) const override { return kind == eng::PointerEventKind::Click; }
  void OnPointer(eng::PointerEventKind, const eng::PointerEvent&) override { OnClick(); }
  void OnDestroy() override;
  void RemapNodes(const eng::NodeMap&) override {}

  // The views of a cell and of a skill slot, none when the scene shows none.
  static const eng::Node* CellView(int x, int y);
  static const eng::Node* SlotView(int slot);

 private:
  const eng::Node* Target(GuideTouch touch) const;
  // A rectangle hole i over the view, and a circle hole at the node's place; both close in.
  void RectHole(int i, const eng::Node& view);
  void CircleHole(int i, const eng::Node& at, float radius);
  void CloseIn(int i);
  void DrawHole(int i, float margin);
  void HoleClosed();
  eng::Vec2 MaskPoint(eng::Vec2 world) const;

  void TapFinger(const eng::Node* at, bool animated);
  void LongTouchFinger(const eng::Node* at);
  void DragFinger(const eng::Node* from, const eng::Node* to);
  void NoFinger();
  void StopFingers();
  void Explain(int textId);
  // The panel keeps clear of what the step points at: its own place, or the same place mirrored
  // across the middle of the screen when that is where the step points.
  eng::Vec2 PanelPlace() const;
  void TextTyped();
  // When both the hole and the text are done: which touches pass, and the next mark.
  void Settle();
  void StopStepWork();

  int holesClosing_ = 0;
  bool typing_ = false;
  int textTimer_ = 0;
  int stepSerial_ = 0;
  eng::Vec2 descHome_;
  std::optional<eng::Vec2> focus_;  // where the step points, in the mask's space
};

}  // namespace dungeon
