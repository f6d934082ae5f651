#pragma once
// One of the hero's skill slots in the game page's row: draws the skill it holds (its icon, the cooldown
// cover with the actions left, the pulse of a ready skill, the mark of the picked one, or a lock past the
// hero's slot count) and turns touches on it into the run's actions: a tap uses or picks the skill, a drag
// out of the slot aims it at a cell, a long press opens its information, and a skill dragged from the
// board can be dropped onto it.
#include <string>

#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace dungeon {

class Card;
class Cell;

class ViewSkill : public eng::ComponentOf<ViewSkill>, public eng::PointerHandler {
 public:
  // Widgets, from the node's bindings (names as here); the pulse is the animator on the node.
  eng::RawImage* content = nullptr;
  eng::Node* hightLight = nullptr;
  eng::Node* actived = nullptr;
  eng::Node* cd = nullptr;
  eng::Text* cdText = nullptr;
  eng::Animator* animator = nullptr;
  eng::Canvas* canvas = nullptr;

  // The hero's slot this view shows: its sibling index when it first became active.
  int slotIndex = -1;

  // Shared by every slot view. The lock picture (handed over by the game page); the finger went down on
  // a slot and was not lifted; it stays on the slot it went down on; during the drag of a skill from the
  // board it is over a slot, the last slot it entered, and where it last left one (screen pixels).
  static inline std::string lockTex;
  static inline bool pressed = false;
  static inline bool pointerInside = false;
  static inline bool DragEnter = false;
  static inline int DragEnterIdx = -1;
  static inline eng::Vec2 ExitPos;
  static constexpr float kLongPressSeconds = 0.5f;
  // The half size of a cell view's square that catches an aiming finger, in its own units.
  static constexpr float kCellReach = 44;

  void Awake() override;
  void OnDestroy() override { StopLongPress(); }
  void Update(float dt) override;
  void RemapNodes(const eng::NodeMap& map) override;
  // Redraws from the hero's slot.
  void Draw();

  // The card in the hero's slot, or none (also for a locked slot).
  Card* SlotCard() const;
  bool IsLocked() const;

  // The cell whose view lies under the screen point: the first, over every cell of the room in grid
  // order (walls too), whose view holds the point within kCellReach of its centre on both axes.
  static Cell* CellAtScreen(eng::Vec2 screen);
  static void ResetShared();

  bool HandlesPointer(eng::PointerEventKind kind) const override;
  void OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) override;
  void OnPointerDown();
  void OnPointerExit(const eng::PointerEvent& e);
  void OnPointerEnter();
  void OnDrag(const eng::PointerEvent& e);
  void OnPointerUp();
  void OnPointerClick();

 private:
  bool dragSounded_ = false;  // this press made its drag sound
  void BindWidgets();
  void ShowPicture(const std::string& path);
  // The pulse of a ready skill: the animator plays and the slot's layer draws above its neighbours.
  void SetPulse(bool on);
  void ShowActivated(bool shown);
  void OnLongPress();
  void StopLongPress();

  int longPress_ = 0;
};

void RegisterViewSkill();

}  // namespace dungeon
