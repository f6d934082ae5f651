#include "run/run_view.h"

namespace dungeon {
namespace {

class SilentGamePage : public IGamePage {
 public:
  void OnStepSub() override {}
  void OnStepAdd(Cell*) override {}
  void OnBloodAdd(Cell*, SimpleCallback) override {}
  void OnBloodSub(int, Cell*, SimpleCallback) override {}
  void OnExp(Cell*, SimpleCallback) override {}
  void OnRoomBegin() override {}
  Vec3 HeadPos() const override { return {}; }
};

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

struct Connections {
  IGamePage* game = nullptr;
  IScenePage* scene = nullptr;
  IGameShopPage* shop = nullptr;
  IRunServices* services = nullptr;
};

Connections& Current() {
  static Connections c;
  return c;
}

template <class I, class Silent>
I& OrSilent(I* set) {
  static Silent silent;
  return set ? *set : silent;
}

}  // namespace

IGamePage& RunView::Game() { return OrSilent<IGamePage, SilentGamePage>(Current().game); }
IScenePage& RunView::Scene() { return OrSilent<IScenePage, SilentScenePage>(Current().scene); }
IGameShopPage& RunView::GameShop() { return OrSilent<IGameShopPage, SilentGameShop>(Current().shop); }
IRunServices& RunView::Services() { return OrSilent<IRunServices, SilentServices>(Current().services); }

ICellView* RunView::CellView(const Cell* cell) { return cell ? Scene().GetViewCell(*cell) : nullptr; }

void RunView::SetGamePage(IGamePage* page) { Current().game = page; }
void RunView::SetScenePage(IScenePage* page) { Current().scene = page; }
void RunView::SetGameShopPage(IGameShopPage* page) { Current().shop = page; }
void RunView::SetServices(IRunServices* services) { Current().services = services; }
void RunView::ResetForTests() { Current() = Connections{}; }

}  // namespace dungeon
