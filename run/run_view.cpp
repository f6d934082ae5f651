/*
 * Gives the run a fixed way to reach its pages and services, whether or not they are connected.
 * The setters store plain pointers in one shared Connections record, and each getter passes its
 * pointer through OrSilent, which returns either the connected object or a do-nothing one. Callers
 * therefore get a usable reference without testing for null; CellView is the exception and can
 * return null.
 */
#include "run/run_view.h"

namespace dungeon {
namespace {

// Completion callbacks handed to this page are dropped without being called, so work placed in
// them does not happen in a run without a page. Positions come back as a default Vec3.
class SilentGamePage : public IGamePage {
 public:
  void OnStepSub() override {}
  void OnStepSub(Cell*) override {}
  void OnStepAdd(Cell*) override {}
  void OnBloodAdd(Cell*, SimpleCallback) override {}
  void OnBloodSub(int, Cell*, SimpleCallback) override {}
  void OnExp(Cell*, SimpleCallback) override {}
  void OnRoomBegin() override {}
  Vec3 HeadPos() const override { return {}; }
  void ShowDesc(const std::string&, bool, const std::string&) override {}
  void HideDesc() override {}
  Vec3 GetSkillSlotPos(int) const override { return {}; }
  Vec3 GoldIconPos() const override { return {}; }
  Vec3 BloodIconPos() const override { return {}; }
  Vec3 ReviveIconPos() const override { return {}; }
};

// A move to the next room takes 0 seconds here, and no cell has a view, so RunView::CellView gives
// null for every cell.
class SilentScenePage : public IScenePage {
 public:
  void OnRoomBegin() override {}
  void OnNextRoom() override {}
  float NextRoomTime() const override { return 0; }
  Vec3 DoorPos() const override { return {}; }
  ICellView* GetViewCell(const Cell&) override { return nullptr; }
};

class SilentGameShop : public IGameShopPage {
 public:
  void ClearList() override {}
};

class SilentServices : public IRunServices {
 public:
  void LogEnterRoom(int, int, int) override {}
  void ReportScore(int, int) override {}
};

class SilentInfoPages : public IInfoPages {
 public:
  void ShowMonstorInfo(Monster*) override {}
  void ShowSkillInfo(Card*) override {}
  void CloseSkillInfo() override {}
};

// Reports a finger that touches nothing. The slot index is -1 rather than 0, because 0 could be
// taken for a real slot.
class SilentTouchViews : public ITouchViews {
 public:
  bool HasDragImage() const override { return false; }
  Vec3 DragImagePos() const override { return {}; }
  void FlyDragImage(const std::string&, Vec3, Vec3, float) override {}
  Vec3 UpPos() const override { return {}; }
  Vec3 ExitPos() const override { return {}; }
  bool DragEnter() const override { return false; }
  int DragEnterIdx() const override { return -1; }
  Cell* CellUnderFinger() const override { return nullptr; }
};

// With no targets reported, a caller asking about any touch, cell or slot is told that the
// tutorial is not waiting for it.
class SilentForceGuide : public IForceGuide {
 public:
  bool HasTarget(GuideTouch) const override { return false; }
  bool IsCellTarget(GuideTouch, const Cell&) const override { return false; }
  bool IsSlotTarget(GuideTouch, int) const override { return false; }
  void ShowNext() override {}
};

// No level-up is ever reported as waiting, so code that polls for the player's choice is not held
// up.
class SilentChapterPages : public IChapterPages {
 public:
  void OnHpUp() override {}
  void OnHpDown() override {}
  void ShowReplaceSkill(int) override {}
  bool LevelUpWaiting() const override { return false; }
};

// The pointers do not own their objects. A page has to be disconnected by passing null to its
// setter before it is destroyed, or the getters would return a dangling reference.
struct Connections {
  IGamePage* game = nullptr;
  IScenePage* scene = nullptr;
  IGameShopPage* shop = nullptr;
  IRunServices* services = nullptr;
  IInfoPages* info = nullptr;
  ITouchViews* touch = nullptr;
  IForceGuide* guide = nullptr;
  IChapterPages* chapter = nullptr;
};

Connections& Current() {
  static Connections c;
  return c;
}

// Each pair of interface and silent class gets its own static object, made on the first call and
// kept for the process. Silent cannot be deduced from the argument, so callers name both types.
// The reference reflects the connection at the time of the call; one that is kept does not follow
// a later setter.
template <class I, class Silent>
I& OrSilent(I* set) {
  static Silent silent;
  return set ? *set : silent;
}

}  // namespace

IGamePage& RunView::Game() { return OrSilent<IGamePage, SilentGamePage>(Current().game); }
IScenePage& RunView::Scene() { return OrSilent<IScenePage, SilentScenePage>(Current().scene); }
IGameShopPage& RunView::GameShop() { return OrSilent<IGameShopPage, SilentGameShop>(Current().shop); }
IChapterPages& RunView::Chapter() { return OrSilent<IChapterPages, SilentChapterPages>(Current().chapter); }
IRunServices& RunView::Services() { return OrSilent<IRunServices, SilentServices>(Current().services); }
IInfoPages& RunView::InfoPages() { return OrSilent<IInfoPages, SilentInfoPages>(Current().info); }
ITouchViews& RunView::TouchViews() { return OrSilent<ITouchViews, SilentTouchViews>(Current().touch); }
IForceGuide& RunView::ForceGuide() { return OrSilent<IForceGuide, SilentForceGuide>(Current().guide); }

// A null cell is answered here without asking the scene.
ICellView* RunView::CellView(const Cell* cell) { return cell ? Scene().GetViewCell(*cell) : nullptr; }

void RunView::SetGamePage(IGamePage* page) { Current().game = page; }
void RunView::SetScenePage(IScenePage* page) { Current().scene = page; }
void RunView::SetGameShopPage(IGameShopPage* page) { Current().shop = page; }
void RunView::SetServices(IRunServices* services) { Current().services = services; }
void RunView::SetInfoPages(IInfoPages* pages) { Current().info = pages; }
void RunView::SetTouchViews(ITouchViews* views) { Current().touch = views; }
void RunView::SetForceGuide(IForceGuide* guide) { Current().guide = guide; }
void RunView::SetChapterPages(IChapterPages* pages) { Current().chapter = pages; }
// Assigning a fresh record sets every pointer to null, so all getters fall back to the silent
// objects.
void RunView::ResetForTests() { Current() = Connections{}; }

}  // namespace dungeon
