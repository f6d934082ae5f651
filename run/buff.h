#pragma once
// An effect an actor carries for a while: adds to or takes from its attributes, reacts to the run's
// events and may show a visual effect on its host. Added only through the host's AddBuff.
#include <vector>

#include "data/board_tables.h"
#include "run/run_types.h"

namespace dungeon {

class Actor;
class Cell;
class EffectBase;
class Monster;

class Buff {
 public:
  explicit Buff(int configId);
  virtual ~Buff() = default;
  Buff(const Buff&) = delete;
  Buff& operator=(const Buff&) = delete;

  int ConfigId() const { return cfgId_; }
  const BuffRow& Row() const { return row_; }
  Actor* GetHost() const { return host; }
  Actor* GetSource() const { return source; }
  EffectBase* GetEffect() const { return effect; }

  // Reactions, called by the host's passes.
  virtual bool AcceptReplace(const BuffRow&) { return true; }
  virtual int GetAttribute(AttributeKind, Actor*) { return 0; }
  virtual void SetValues(const std::vector<int>&) {}
  virtual void OnAfterHitTaken(Actor*) {}
  virtual void Init(Actor* newHost, Actor* newSource);
  virtual void OnAttackFinished(Actor*) {}
  virtual void ShowEffect();
  virtual void OnHitTaken(Actor*) {}
  virtual void OnRemove() { ReleaseEffect(); }
  virtual void OnCellOpened(Cell*) {}
  virtual void EndRound() { inRound = false; }
  virtual void AbsorbAmount(AttributeKind, int&, Actor*) {}
  virtual void OnHitDealt(Actor*) {}
  virtual void OnKill(Actor*) {}
  virtual void BeginRound() { inRound = true; }
  virtual void OnCellClosed() {}
  virtual void OnMonsterAttack(Monster*) {}
  virtual void ReleaseEffect();
  virtual void Die(Actor*) { ReleaseEffect(); }

  // Plays the row's effect of that index at the position; none when the row lists no such effect.
  EffectBase* PlayEffect(int index, Vec3 position);
  void MoveEffect(Vec3 position);
  void StopEffect();
  void ReplayEffect();

 protected:
  // The row's numbers ("_Discrete"); 0 past the end.
  int D(std::size_t i) const { return i < row_.values.size() ? row_.values[i] : 0; }
  // Lowers the counter; when it was 1 or less the buff ends itself. True when it ended.
  bool CountDown(int& counter);

  bool inRound = false;
  Actor* source = nullptr;
  Actor* host = nullptr;
  EffectBase* effect = nullptr;

 private:
  BuffRow row_;
  int cfgId_;
};

}  // namespace dungeon
