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

class SilentShell : public IRunShell {
 public:
  void EnableTouch() override {}
  void DisableTouch() override {}
  void OnHeroDie() override {}
  void ResetGameShopList() override {}
  void RequestRewardVideo() override {}
};

class SilentStats : public IRunStats {
 public:
  void Add(StatKind, int, int) override {}
};

struct Connections {
  IGamePage* game = nullptr;
  IScenePage* scene = nullptr;
  IRunShell* host = nullptr;
  IRunStats* stats = nullptr;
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
IRunShell& RunView::Shell() { return OrSilent<IRunShell, SilentShell>(Current().host); }
IRunStats& RunView::Stats() { return OrSilent<IRunStats, SilentStats>(Current().stats); }

ICellView* RunView::CellView(const Cell* cell) { return cell ? Scene().GetViewCell(*cell) : nullptr; }

void RunView::SetGamePage(IGamePage* page) { Current().game = page; }
void RunView::SetScenePage(IScenePage* page) { Current().scene = page; }
void RunView::SetShell(IRunShell* host) { Current().host = host; }
void RunView::SetStats(IRunStats* stats) { Current().stats = stats; }
void RunView::ResetForTests() { Current() = Connections{}; }

}  // namespace dungeon
