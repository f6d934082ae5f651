#pragma once
// Everything the run calls in the pages, the cell views and the shell. The interface implements
// these; a run without them (tests, tools) talks to silent stand-ins.
#include <string>

#include "data/progress_tables.h"
#include "run/run_types.h"

namespace dungeon {

class Card;
class Cell;

// The view of one cell on the scene page.
class ICellView {
 public:
  virtual ~ICellView() = default;
  virtual Vec3 WorldPos() const = 0;
  virtual void PlayMonstorAttack(SimpleCallback done) = 0;
  virtual void PlayMonstorAttackDamage(int amount, bool isCrit) = 0;
  virtual void PlayMonstorAttackMiss() = 0;
  virtual void PlayMonstorBlood(int amount, bool isCrit) = 0;
  virtual void PlayDrop(Card* card) = 0;
  virtual void PlayUseAnim(Card* card) = 0;
};

// The in-run game page: the hero's bars and counters.
class IGamePage {
 public:
  virtual ~IGamePage() = default;
  virtual void OnStepSub() = 0;
  virtual void OnStepAdd(Cell* from) = 0;
  virtual void OnBloodAdd(Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnBloodSub(int amount, Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnExp(Cell* from, SimpleCallback onComplete) = 0;
  virtual void OnRoomBegin() = 0;
  // Where the hero's head picture is on screen.
  virtual Vec3 HeadPos() const = 0;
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

// What the run asks of the application shell.
class IRunShell {
 public:
  virtual ~IRunShell() = default;
  virtual void EnableTouch() = 0;
  virtual void DisableTouch() = 0;
  virtual void OnHeroDie() = 0;
  // The in-run shop builds a fresh list of wares when it next opens.
  virtual void ResetGameShopList() = 0;
  // Asks the advert service for a rewarded video when none is loaded.
  virtual void RequestRewardVideo() = 0;
};

// Achievement counters fed by the run.
class IRunStats {
 public:
  virtual ~IRunStats() = default;
  virtual void Add(StatKind kind, int key, int amount) = 0;
};

// The run's connections to its presentation. Unset connections answer with silent stand-ins.
class RunView {
 public:
  static IGamePage& Game();
  static IScenePage& Scene();
  static IRunShell& Shell();
  static IRunStats& Stats();
  // The view of a cell, or none when the scene shows none.
  static ICellView* CellView(const Cell* cell);

  static void SetGamePage(IGamePage* page);
  static void SetScenePage(IScenePage* page);
  static void SetShell(IRunShell* shell);
  static void SetStats(IRunStats* stats);
  static void ResetForTests();
};

}  // namespace dungeon
