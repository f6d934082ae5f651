#pragma once
// The player's character in a run, built from its hero row and the run's difficulty. Keeps the skill
// slots, experience and level, the growth values of every next room, the talent skill and the revive
// point, and relays fight events and attribute questions to the board.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/hero_tables.h"
#include "data/progress_tables.h"
#include "run/actor.h"
#include "run/id_pool.h"

namespace dungeon {

class Skill;

enum class GrowthKind { eAttack = 1, eHpTop = 2, eHpRestore = 3, eDefenceRestore = 4, eStepRestore = 5, eSkillSlot = 6, eDefence = 7 };

class Hero : public Actor {
 public:
  static constexpr int MaxSlotCount = 8;

  // A pooled or new hero, initialised for the id.
  static Hero* Get(int heroId);
  void Init(int heroId);
  // Gives everything back and waits in the pool.
  void Recycle();
  const HeroRow& Row() const { return cfg; }

  virtual void OnNextRoom();
  // Talents, then the starting temporary defence; a restored run skips this.
  virtual void PrepareRun();
  virtual void OnRoomChange(bool started);
  void ApplyTalents();
  void ApplyTalent(const TalentRow& talent);
  void ApplyGrowth(GrowthKind kind);

  void AddExp(int amount, Cell* from);
  void SetExp(int value);
  const BarValue& GetExp() const { return exp; }
  void SendLevelUp();

  void AddHp(int amount, Cell* from) override;
  void OnHpLost(int amount) override;
  void RaiseMaxHp(int amount, Cell* from);
  void LowerMaxHp(int amount, Cell* from);

  // Skill slots. A card already held elsewhere by the hero moves into the slot.
  void SetSlot(int index, Card* card);
  Card* GetSlot(int index) const;
  int SlotOf(const Card* card) const;
  bool IsSlotIndex(int index) const { return index >= 0 && index < slotCount; }
  // The lowest empty open slot; 0 when all are occupied, -1 without open slots.
  int FindFreeSlot() const;
  void RemoveCard(Card* card) override;
  // Takes the card out of the hero's cards and slots without giving it back to the card factory (it
  // goes on elsewhere).
  void TakeCardAway(Card* card);
  void ClearCards();
  std::vector<Card*> CopyCards() const;
  bool IsSkillUnavailable(int skillId) const;
  void SetSelectedCard(Card* card);
  Card* GetSelectedCard() const { return selectedCard; }
  Skill* GetTalentSkill() const { return heroTalent; }

  void EndRound() override;
  void Die(Actor* killer) override;
  void Revive();
  void OnDamageBlocked(Actor* attacker, int amount) override;

  // The board relay: the opened, unguarded cards and friendly monsters take part in the hero's fights.
  Card* GetCard(int configId) override;
  bool IsBuffRefused(int buffId) override;
  int QueryAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other) override;
  void AdvanceCooldowns(int steps) override;
  void NotifyHitDealt(Actor* target) override;
  void NotifyAttackFinished(Actor* target) override;
  void TakeHit(Actor* attacker) override;
  void AfterHitTaken(Actor* attacker) override;
  void AbsorbAmount(AttributeKind kind, int& amount, Actor* other) override;
  void OnKill(Actor* victim) override;
  int QueryRoomAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other);
  int AdjustCooldown(int cooldown);
  bool RefusesAmbush();

  // The run state as one text for the saved run, and back.
  std::string SaveState() const;
  // False when the text breaks off or holds a field that is not a number; what was read stays.
  bool LoadState(const std::string& text);

  static bool IsPooled(const Hero* object) { return pool().IsPooled(object); }
  static std::size_t PooledCount(int heroId);
  static void ResetForTests();

  int slotCount = 0;
  int slotsBought = 0;
  int hpRestore = 0;
  int stepRestore = 0;
  int defenceRestore = 0;
  int level = 0;
  std::string name = "HeroName";
  bool hasRevivePoint = false;
  bool isDead = false;

 private:
  Hero() = default;
  // The board relay: every open cell in grid order offers its card (when not guarded, and active when
  // asked) to onCard, or else its monster to onMonster. A visitor answering false stops the walk.
  template <class C, class M>
  bool WalkBoard(bool activeOnly, C&& onCard, M&& onMonster);
  template <class C>
  void ForEachBoardCard(C&& onCard);
  // Clears what a pooled hero must not carry into its next run.
  void ForgetRun();

  std::array<Card*, MaxSlotCount> slots{};
  HeroRow cfg;
  BarValue exp;
  Card* selectedCard = nullptr;
  Skill* heroTalent = nullptr;

  static IdPool<Hero>& pool();
};

}  // namespace dungeon
