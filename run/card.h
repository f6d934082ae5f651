#pragma once
// The base of everything a cell or an actor holds apart from monsters and buffs: the hero's skills, the
// props and room objects on the board and the monsters' abilities. Every reaction has a neutral default;
// the kinds override the few they need.
#include "data/board_tables.h"
#include "run/run_types.h"

namespace dungeon {

class Actor;
class Cell;
class EffectBase;
class Monster;

enum class CardHolderKind { eNone = 0, eMonstor = 1, eHero = 2, eProps = 3 };

class Card {
 public:
  explicit Card(int configId);
  virtual ~Card() = default;
  Card(const Card&) = delete;
  Card& operator=(const Card&) = delete;

  const SkillRow& Row() const { return row_; }
  const SkillRow& GetRow() const { return row_; }
  int ConfigId() const { return cfgId_; }
  int GetStep() const { return step; }
  int GetCdLeft() const { return cdLeft_; }
  Actor* GetOwner() const { return owner_; }
  Cell* GetCell() const { return cell_; }
  Cell* GetTargetCell() const { return targetCell_; }
  Cell* GetLastTargetCell() const { return lastTargetCell_; }
  bool IsUsable() const { return isUsable; }
  bool IsUsableOnBoard() const { return usableOnBoard; }
  bool IsContentHidden() const { return isContentHidden_; }
  bool IsDirty() const { return dirty_; }
  bool IsSelected() const { return isSelected_; }

  void SetCdLeft(int cd);
  // The turns a use leaves the card cooling down: its row's cooldown.
  virtual int FullCooldown() { return row_.cd; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  void SetSelected(bool selected);
  void SetContentHidden(bool hidden);
  // Leave and enter reactions follow a change of cell (cells are compared by position).
  void SetCell(Cell* c);
  void SetOwner(Actor* a);
  void SetTargetCell(Cell* c);

  // Reactions and queries, called by the holders, the Room and the run.
  virtual void BeginRound() { inRound = true; }
  virtual void OnCellClosed(Cell*) {}
  virtual void OnHitTaken(Actor*) {}
  virtual void OnHitDealt(Actor*) {}
  virtual void Init();
  virtual void ReduceCooldown(int steps);
  virtual void OnLeaveCell(Cell*) {}
  virtual bool IsBuffRefused(int) { return false; }
  virtual void OnRemove() {}
  virtual void OnOwnerSet() {}
  virtual bool CanUse(Cell* target, bool commit);
  virtual void OnAfterHitTaken(Actor*) {}
  virtual void EndRound() { inRound = false; }
  virtual void OnTargetCellChanged(Cell* oldCell, Cell* newCell);
  virtual void AbsorbAmount(AttributeKind, int&, Actor*) {}
  virtual int GetAttribute(AttributeKind, Actor*) { return 0; }
  virtual void DoUse() {}
  virtual void OnAttackFinished(Actor*) {}
  virtual void OnEnterCell(Cell*) {}
  virtual void OnRoomChange(bool) {}
  // Starts a round, does the card's work and lets the round end once the run is idle.
  virtual bool Use();
  virtual void OnKill(Actor*) {}
  virtual void OnCellOpened(Cell*) {}
  virtual void Die(Actor*) {}
  virtual void Release() { owner_ = nullptr; }
  virtual void OnPeeked(Cell*) {}
  // Plays the row's effect of that index at the position; none when the row has no such effect.
  virtual EffectBase* PlayEffectAt(int index, Vec3 position);
  virtual void OnMonsterAttack(Monster*) {}
  // The hero leaves the room while the card lies on an open, unguarded cell.
  virtual void OnNextRoom() {}

  bool isActive = true;
  bool needTarget = false;
  // A cell holding this card is never guarded.
  bool ignoreGuard = false;
  bool inRound = false;
  bool isDisabled = false;
  bool usableOnBoard = false;
  CardHolderKind holderKind = CardHolderKind::eNone;
  int step = 0;
  bool isUsable = false;

 protected:
  // Forgets the target without a change reaction and without marking the card (a refused aim).
  void DropTargetCell() { targetCell_ = nullptr; }

 private:
  Cell* cell_ = nullptr;
  Cell* lastTargetCell_ = nullptr;
  Cell* targetCell_ = nullptr;
  Actor* owner_ = nullptr;
  bool isSelected_ = false;
  int cfgId_;
  int cdLeft_ = 0;
  bool dirty_ = false;
  SkillRow row_;
  bool isContentHidden_ = false;
};

}  // namespace dungeon
