#pragma once
// One cell of the room's grid on the scene page: draws what the cell holds (a cover while it is
// closed, the monster with its hit points and defence, a card with its cooldown, or the number of
// dangers around it) whenever the cell is marked dirty, plays the hit, miss, use and drop
// animations the run asks for, and turns the finger's movements over it into queued run actions.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "run/run_view.h"

namespace dungeon {

class Card;
class Cell;
class FlyImage;

class ViewCell : public eng::ComponentOf<ViewCell>, public eng::PointerHandler, public ICellView {
 public:
  // Widgets, from the node's bindings (names as here).
  eng::Animator* animator = nullptr;  // "select_skill": the pulse of a ready card
  eng::Node* tagImg = nullptr;
  eng::RawImage* topImg = nullptr;
  eng::RawImage* contentImg = nullptr;
  eng::Canvas* contentCanvas = nullptr;
  eng::RawImage* monstorNum = nullptr;
  eng::Node* skillRoot = nullptr;
  eng::Node* activeSkillTag = nullptr;
  eng::RawImage* cd = nullptr;
  eng::Text* cdText = nullptr;
  eng::Text* leftCnt = nullptr;
  eng::Node* monstorRoot = nullptr;
  eng::RawImage* monstorCarrySkill = nullptr;
  eng::Text* monstorBloodText = nullptr;
  eng::Text* monstorDefenceText = nullptr;
  eng::Node* hightLight = nullptr;
  eng::Node* disable = nullptr;

  // Shared by every cell view: the covers and digits (handed over by the scene page), the picture
  // that follows a dragged card or monster, and the finger's state.
  static inline std::shared_ptr<eng::Texture> topCanOpen, topCannotOpen;
  // [0] the hidden number, [n] the digit n, then the shaken mark and, last, the blocked mark.
  static inline std::vector<std::shared_ptr<eng::Texture>> numberTexture;
  static inline FlyImage* dragingImg = nullptr;
  static inline eng::Vec2 UpPos;
  static inline bool pressed = false;
  static inline bool pointerInside = false;
  static inline bool dragging = false;
  // Seconds before a rest of the finger becomes a long press.
  static constexpr float kLongPressReady = 0.5f, kLongPressOther = 0.3f;

  // Once, from the scene page's preparation: the grid position from the sibling index, the widgets.
  void Init();
  // At each room begin: the content back in place, drawn in its place, no pulse.
  void Reset();
  GridPos Idx() const { return idx; }
  Cell* cell();
  // Redraws when the cell (or its monster or card) is dirty.
  void LateUpdate(float dt) override;
  void Redraw();

  // A pooled picture of the icon, half transparent and three times as big.
  static FlyImage* CreateDragImage(const std::string& iconPath);
  static void ResetShared();

  // ICellView
  Vec3 WorldPos() const override;
  void PlayMonstorAttack(SimpleCallback done) override;
  void PlayMonstorAttackDamage(int damage, bool crit) override;
  void PlayMonstorAttackMiss() override;
  void PlayAttackMonstorMiss() override;
  void PlayMonstorBlood(int damage, bool crit) override;
  void PlayDrop(Card* card) override;
  void PlayUseAnim(Card* card) override;
  void SetContentRed(bool red) override;

  // Pointer events.
  bool HandlesPointer(eng::PointerEventKind kind) const override;
  void OnPointer(eng::PointerEventKind kind, const eng::PointerEvent& e) override;
  void OnPointerDown(const eng::PointerEvent& e);
  void OnDrag(const eng::PointerEvent& e);
  void OnPointerEnter(const eng::PointerEvent& e);
  void OnPointerExit(const eng::PointerEvent& e);
  void OnPointerUp(const eng::PointerEvent& e);

  void RemapNodes(const eng::NodeMap&) override {}

 private:
  void BindWidgets();
  // The content picture's tweens (the layer's own are killed too).
  void KillContentTweens();
  void StopPulse();
  void ShowDigit(const std::shared_ptr<eng::Texture>& texture);
  void DrawMonster(Monster* m);
  void DrawCard(Card* c);
  void StopLongPress();
  // Plays a number effect at the cell.
  void PlayNumber(const char* path, int value, bool red);

  GridPos idx;
  Cell* cell_ = nullptr;
  eng::Vec2 contentSize{80, 80};
  std::shared_ptr<eng::Texture> cdTexture;
  int longPressTimer_ = 0;
};

void RegisterViewCell();

}  // namespace dungeon
