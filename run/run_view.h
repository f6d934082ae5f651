#pragma once
// Everything the run calls in the pages and the cell views. The interface implements
// these; a run without them (tests, tools) talks to silent stand-ins.
#include <string>

#include "run/run_types.h"
#include "shell/run_services.h"

namespace dungeon {

class Card;
class Cell;
class Monster;

// The view of one cell on the scene page.
class ICellView {
 public:
  virtual ~ICellView() = default;
  virtual Vec3 WorldPos() const = 0;
  virtual void PlayMonstorAttack(SimpleCallback done) = 0;
  virtual void PlayMonstorAttackDamage(int amount, bool isCrit) = 0;
  virtual void PlayMonstorAttackMiss() = 0;
  // The hero missed the monster here.
  virtual void PlayAttackMonstorMiss() = 0;
  // The content picture is tinted red while the hero's blow lands, white otherwise.
  virtual void SetContentRed(bool red) = 0;
  virtual void PlayMonstorBlood(int amount, bool isCrit) = 0;
  virtual void PlayDrop(Card* card) = 0;
  virtual void PlayUseAnim(Card* card) = 0;
};

// The in-run game page: the hero's bars and counters.
class IGamePage {
 public:
  virtual ~IGamePage() = default;
  virtual void OnStepSub() = 0;
  // A card paid steps at the cell: the loss flies from the step counter to its view.
  virtual void OnStepSub(Cell* /*at*/) {}
  virtual void OnStepAdd(Cell* from) = 0;
  virtual void OnBloodAdd(Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnBloodSub(int amount, Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnExp(Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnRoomBegin() = 0;
  // Where the hero's head picture is on screen.
  virtual Vec3 HeadPos() const = 0;
  // One line in the description bar; icon is a picture's resource path or empty.
  virtual void ShowDesc(const std::string& text, bool animate, const std::string& icon) = 0;
  virtual void HideDesc() = 0;
  // Where the view of that skill slot is on screen.
  virtual Vec3 GetSkillSlotPos(int index) const = 0;
  // Where the gold counter's icon is on screen.
  virtual Vec3 GoldIconPos() const = 0;
  // Where the hit point counter's icon is on screen.
  virtual Vec3 BloodIconPos() const = 0;
  // Where the revive icon is on screen, and its refresh: shown while the hero holds a revive.
  virtual Vec3 ReviveIconPos() const = 0;
  virtual void UpdateRevive() {}
  // A level-up attribute of the hero changed; its effect starts at from.
  virtual void OnAttributeChange(int /*attribute*/, Vec3 /*from*/) {}
  // The lasting effect over the hit point bar of a held card: shown (the effect's path) or taken away.
  virtual void OnBloodTopEffect(bool /*show*/, const std::string& /*path*/) {}
};

// What a chapter run shows on the story map and its reward pages.
class IChapterPages {
 public:
  virtual ~IChapterPages() = default;
  // The story map's effect of rising or falling hit points.
  virtual void OnHpUp() = 0;
  virtual void OnHpDown() = 0;
  // Lets the player replace a held skill with the offered one.
  virtual void ShowReplaceSkill(int skillId) = 0;
  // A level-up still waits for the player's choice.
  virtual bool LevelUpWaiting() const = 0;
};

// The scene page that shows the grid.
class IScenePage {
 public:
  virtual ~IScenePage() = default;
  virtual void OnRoomBegin() = 0;
  virtual void OnNextRoom() = 0;
  // Seconds the move to the next room lasts.
  virtual float NextRoomTime() const = 0;
  virtual Vec3 DoorPos() const = 0;
  // The view showing this cell, or none.
  virtual ICellView* GetViewCell(const Cell& cell) = 0;
};

// The in-run shop page.
class IGameShopPage {
 public:
  virtual ~IGameShopPage() = default;
  // The shop builds a fresh list of wares when it next opens.
  virtual void ClearList() = 0;
};

// The monster and skill information pages.
class IInfoPages {
 public:
  virtual ~IInfoPages() = default;
  virtual void ShowMonstorInfo(Monster* monster) = 0;
  virtual void ShowSkillInfo(Card* card) = 0;
  // Closes the skill information page when it is open.
  virtual void CloseSkillInfo() = 0;
  // Closes the monster information page when it is open.
  virtual void CloseMonstorInfo() {}
};

// What the cell and skill slot views remember of the finger, for the touch actions that decide on it.
class ITouchViews {
 public:
  virtual ~ITouchViews() = default;
  // The picture that follows the finger while a card or monster is dragged exists.
  virtual bool HasDragImage() const = 0;
  virtual Vec3 DragImagePos() const = 0;
  // A new drag image of the picture at iconPath moves from one place to the other, then goes back to
  // the effect pool.
  virtual void FlyDragImage(const std::string& iconPath, Vec3 from, Vec3 to, float seconds) = 0;
  // Screen points: where the finger was last lifted, and where it last left a skill slot view.
  virtual Vec3 UpPos() const = 0;
  virtual Vec3 ExitPos() const = 0;
  // The finger is over a skill slot view during the drag of a skill from the board, and that slot.
  virtual bool DragEnter() const = 0;
  virtual int DragEnterIdx() const = 0;
  // The cell whose view lies under the point where the finger was lifted, or none.
  virtual Cell* CellUnderFinger() const = 0;
};

// The forced tutorial's targets: the views on which it waits for a tap, the end of a drag or a long press.
enum class GuideTouch { click, dragTo, longTouch };

class IForceGuide {
 public:
  virtual ~IForceGuide() = default;
  virtual bool HasTarget(GuideTouch touch) const = 0;
  virtual bool IsCellTarget(GuideTouch touch, const Cell& cell) const = 0;
  virtual bool IsSlotTarget(GuideTouch touch, int slot) const = 0;
  // The tutorial goes on with its next step.
  virtual void ShowNext() = 0;
};

// The run's connections to its presentation. Unset connections answer with silent stand-ins.
class RunView {
 public:
  static IGamePage& Game();
  static IScenePage& Scene();
  static IGameShopPage& GameShop();
  // Analytics and the leaderboards.
  static IRunServices& Services();
  static IInfoPages& InfoPages();
  static ITouchViews& TouchViews();
  static IForceGuide& ForceGuide();
  static IChapterPages& Chapter();
  // The view of a cell, or none when the scene shows none.
  static ICellView* CellView(const Cell* cell);

  static void SetGamePage(IGamePage* page);
  static void SetScenePage(IScenePage* page);
  static void SetGameShopPage(IGameShopPage* page);
  static void SetServices(IRunServices* services);
  static void SetInfoPages(IInfoPages* pages);
  static void SetTouchViews(ITouchViews* views);
  static void SetForceGuide(IForceGuide* guide);
  static void SetChapterPages(IChapterPages* pages);
  static void ResetForTests();
};

}  // namespace dungeon
