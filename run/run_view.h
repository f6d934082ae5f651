#pragma once
// Everything the run calls in the pages and the cell views. The interface implements
// these; a run without them (tests, tools) talks to silent stand-ins.
#include <string>

#include "run/run_types.h"
#include "shell/run_services.h"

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

// The in-run shop page.
class IGameShopPage {
 public:
  virtual ~IGameShopPage() = default;
  // The shop builds a fresh list of wares when it next opens.
  virtual void ClearList() = 0;
};

// The run's connections to its presentation. Unset connections answer with silent stand-ins.
class RunView {
 public:
  static IGamePage& Game();
  static IScenePage& Scene();
  static IGameShopPage& GameShop();
  // Analytics and the leaderboards.
  static IRunServices& Services();
  // The view of a cell, or none when the scene shows none.
  static ICellView* CellView(const Cell* cell);

  static void SetGamePage(IGamePage* page);
  static void SetScenePage(IScenePage* page);
  static void SetGameShopPage(IGameShopPage* page);
  static void SetServices(IRunServices* services);
  static void ResetForTests();
};

}  // namespace dungeon
