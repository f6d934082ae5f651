#pragma once
// The page that draws a run's room: one cell view per cell under cellsRoot, prepared one per fixed
// step while the start page shows. When a room begins it zooms the board in and hands the room to
// the run once the run has settled; when the hero takes the stairs it zooms and fades out. It
// shows the picture that follows a dragged card or friend, and the aiming arrow from an aimed card to
// the finger. Screen shakes move a child of the page
// (the board), never the page itself, so that they cannot spoil the zoom.
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/routine.h"
#include "run/run_view.h"
#include "shell/sdl/page.h"
#include "shell/ui_services.h"

namespace dungeon {

class EffectArrowSpline;
class ViewCell;

class PageScene : public eng::ComponentOf<PageScene, Page>, public IScenePage, public IUiServices, public ITouchViews {
 public:
  // From the bindings: "cellsRoot" (the cell views), "shakeRoot" (what a shake moves), "door"
  // (where monsters come in). From the props: the covers, the digits and the zoom settings.
  eng::Node* cellsRoot = nullptr;
  eng::Node* shakeRoot = nullptr;
  eng::Node* door = nullptr;
  // "backdrop": shown while the page zooms, counter-scaled so that the zoom moves the board only.
  eng::Node* backdrop = nullptr;
  std::string topCanOpen, topCannotOpen;
  std::vector<std::string> numberTexture;
  float startScale = 0.6f;
  float fadeTimeLen = 0.5f;
  float slowyScaleTo = 0.85f;
  float slowyScaleTimeLen = 2;
  eng::Ease slowyScaleEase = eng::Ease::Linear;
  float fastScaleTimeLen = 1;
  eng::Ease fastScaleEase = eng::Ease::InOutSine;
  float nextRoomScaleTo = 1.5f;
  float nextRoomTime = 2;
  eng::Curve NextRoomScaleCurve = eng::Curve::FromPoints({{0, 0}, {1, 1}}, true);
  eng::Curve NextRoomFadeCurve = eng::Curve::FromPoints({{0, 0}, {1, 1}}, true);

  static PageScene* Instance() { return instance; }

  // Binds the widgets and settings and connects the page to the run; the game host does it before the
  // shell starts (the page is inactive until it first opens), Awake again for a page made otherwise.
  void Connect();
  void Awake() override { Connect(); }
  void OnDestroy() override;
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void Update(float dt) override;
  void LateUpdate(float dt) override;
  eng::Routine IPreInit() override;
  void RemapNodes(const eng::NodeMap&) override {}

  const std::vector<ViewCell*>& CellViews() const { return cellViews; }
  bool PreInitFinished() const { return preInitFinished; }
  void RemoveDragEffect();
  // The arrow shown while a card is aimed; none when not shown.
  EffectArrowSpline* AimArrow() const;
  void RemoveAimArrow();
  // The room-ready check has run for the current room (the room is playable).
  bool RoomReady() const { return roomReady_; }
  // The canvas the page draws on takes touches (App switches it off while the room is busy).
  bool TouchEnabled() const;

  // IScenePage
  void OnRoomBegin() override;
  void OnNextRoom() override;
  float NextRoomTime() const override { return nextRoomTime; }
  Vec3 DoorPos() const override;
  ICellView* GetViewCell(const Cell& cell) override;
  ViewCell* GetViewCell(const Cell* cell);

  // IUiServices
  void ShakeScene(float seconds, float strength, int vibrato, float randomness) override;
  // The shared message box.
  IMsgBox* GetMsgBox() override;

  // ITouchViews: the drag picture and what the cell and skill slot views know of the finger, for the
  // touch actions.
  bool HasDragImage() const override;
  Vec3 DragImagePos() const override;
  void FlyDragImage(const std::string& iconPath, Vec3 from, Vec3 to, float seconds) override;
  Vec3 UpPos() const override;
  Vec3 ExitPos() const override;
  bool DragEnter() const override;
  int DragEnterIdx() const override;
  Cell* CellUnderFinger() const override;

  // The special room's notice: the shared message box, or done at once without one.
  void ShowSpecialMsgBox(SimpleCallback done);

 private:
  void ReadSettings();
  void OnZoomEnd();
  void RoomReadyCheck();
  void UpdateDragImage();
  void UpdateAimArrow();

  std::vector<ViewCell*> cellViews;
  bool preInitFinished = false;
  bool roomReady_ = false;
  int readyTimer_ = 0;
  int roomSerial_ = 0;
  EffectArrowSpline* aimArrow = nullptr;
  eng::NodeRef aimArrowNode_;  // goes empty when the effect's object is gone
  static inline PageScene* instance = nullptr;
};

void RegisterPageScene();

}  // namespace dungeon
