/*
 * Implements the buff kinds and maps each buff id to the class that serves it. BuffFactory calls
 * MakeBuffKind for a new object; the host then drives it through Init, attribute queries, round
 * calls and hit reactions. Objects are pooled and used again, so Init has to reset the fields a
 * kind adds. A kind that runs out removes itself through the host, which recycles the object, so
 * its fields should not be used after that call.
 */
#include "run/buff_kinds.h"

#include <algorithm>
#include <map>

#include "run/card_factory.h"
#include "engine/core/random.h"
#include "run/actor.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"

namespace dungeon {
namespace {

Monster* AsMonster(Actor* actor) { return dynamic_cast<Monster*>(actor); }

Vec3 CellPos(Monster* m) { return m && m->GetCell() ? m->GetCell()->GetWorldPos() : Vec3{}; }

bool Carries(Actor* actor, Buff* buff) {
  return std::find(actor->buffs.begin(), actor->buffs.end(), buff) != actor->buffs.end();
}

// 1002, 1003, 1010: the monster sleeps until it survives a hit.
class DisableUntilHitBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    if (Monster* m = AsMonster(host)) m->Deactivate();
  }
  // AfterHitTaken skips a dead host, so this runs only for a survived hit. Removal then wakes the
  // monster through OnRemove; death does not, as Die drops the buffs without calling OnRemove.
  void OnAfterHitTaken(Actor*) override { host->RemoveBuff(this); }
  void OnRemove() override {
    Buff::OnRemove();
    if (Monster* m = AsMonster(host)) m->Activate();
  }
};

// 1004: the dying monster leaves a card of id d0.
class DropCardOnDeathBuff : public Buff {
 public:
  using Buff::Buff;
  void Die(Actor* killer) override {
    Buff::Die(killer);
    Monster* m = AsMonster(host);
    Cell* cell = m ? m->GetCell() : nullptr;
    if (!cell) return;
    if (!cell->HeldCard()) {
      Card* card = CardFactory::Get(D(0));
      if (!card) return;
      cell->SetHeldCard(card);
      if (ICellView* view = RunView::CellView(cell)) view->PlayDrop(card);
      return;
    }
    Cell* target = RunManager::GetRoom().NearestOpenCell(cell, CellFilter::eNone, TargetSide::enemy);
    // The cell is settled before a card is taken from the factory, so no card is drawn without a
    // place for it.
    if (!target) return;
    if (Card* card = CardFactory::Get(D(0))) m->FlyCardTo(card, target, true);
  }
};

// 1005: the host dies at the end of the d0-th round.
class DoomCountdownBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    counter = D(0);
  }
  void SetValues(const std::vector<int>& v) override {
    if (!v.empty()) counter = v[0];
  }
  void EndRound() override {
    // Init clears inRound, so a buff added after the round began ignores that round's end. With d0
    // = 3 the counter goes 3, 2, 1 and the host dies at the third counted end.
    if (!inRound) return;
    Buff::EndRound();
    bool last = counter <= 1;
    --counter;
    if (last) host->Die(source);
  }

 private:
  int counter = 0;
};

// 1008: monsters looking for the hero cannot find it for d0 rounds.
class HiddenBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    remaining = D(0);
    armed = false;
  }
  void SetValues(const std::vector<int>& v) override {
    if (!v.empty()) remaining = v[0];
  }
  void BeginRound() override {
    Buff::BeginRound();
    armed = true;
  }
  void EndRound() override {
    Buff::EndRound();
    // The first BeginRound after Init sets armed. With d0 = 2, a buff added in mid-round skips
    // that round's end, drops to 1 at the next and is removed at the one after.
    if (armed) CountDown(remaining);
  }

 private:
  int remaining = 0;
  bool armed = false;
};

// 1009: the host strikes back only after every d0-th hit it survives.
class CounterEveryNthBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    hitsUntilCounter = D(0);
  }
  void SetValues(const std::vector<int>& v) override {
    if (!v.empty()) hitsUntilCounter = v[0];
  }
  void OnAfterHitTaken(Actor*) override {
    // With d0 = 3 the first two survived hits lower the counter to 2 and 1 and clear wasHit; the
    // third reaches 0, restarts the count at 3 and leaves wasHit as TakeHit set it.
    if (--hitsUntilCounter < 1)
      hitsUntilCounter = D(0);
    else
      host->wasHit = false;
  }

 private:
  int hitsUntilCounter = 0;
};

// 1011: one extra attack per round after a regular attack, d0 times; the ally granting it dies after.
class ExtraAttackBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    ready = false;
    counter = D(0);
  }
  void SetValues(const std::vector<int>& v) override {
    if (!v.empty()) counter = v[0];
  }
  void BeginRound() override {
    Buff::BeginRound();
    ready = true;
  }
  void OnAttackFinished(Actor* target) override {
    Buff::OnAttackFinished(target);
    // Physical and magic damage also end in EndAttack, hence the check of the kind copied to the
    // target. The first regular attack of the round spends ready, so the extra attack does not
    // earn another.
    if (target->damageKind != DamageKind::eRegular || !ready) return;
    ready = false;
    host->attackAgain = true;
    --counter;
  }
  void EndRound() override {
    Buff::EndRound();
    // Kept in a local because RemoveBuff gives this object to the pool before the granter dies.
    // With d0 = 2 the second counted attack brings counter to 0, and that round's end removes the
    // buff and kills the granter, with no killer to notify.
    Actor* granter = source;
    if (counter < 1) {
      host->RemoveBuff(this);
      if (granter) granter->Die(nullptr);
    } else if (granter && granter->IsDead()) {
      host->RemoveBuff(this);
    }
  }

 private:
  bool ready = false;
  int counter = 0;
};

// 1012: d0 hit points at every round end, for d1 rounds.
class HpOverTimeBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    hpPerRound = D(0);
    remaining = D(1);
  }
  void SetValues(const std::vector<int>& v) override {
    if (v.size() < 2) return;
    hpPerRound = v[0];
    remaining = v[1];
  }
  void EndRound() override {
    Buff::EndRound();
    // There is no armed check, so the end of the round in which the buff came counts too. The
    // points are given before CountDown, so the last round pays as well: d1 = 3 gives d0 three
    // times.
    host->AddHp(hpPerRound, nullptr);
    CountDown(remaining);
  }

 private:
  int hpPerRound = 0;
  int remaining = 0;
};

// 1013: the monster sleeps for d0 rounds and does not strike back meanwhile.
class DisableForRoundsBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    remaining = D(0);
    armed = false;
    if (Monster* m = AsMonster(host)) m->Deactivate();
  }
  void SetValues(const std::vector<int>& v) override {
    if (!v.empty()) remaining = v[0];
  }
  bool AcceptReplace(const BuffRow& newRow) override {
    // Asked when the row's stack mode is custom. With 3 rounds remaining, a new row of 2 is
    // refused and one of 3 or more replaces this buff; a row without numbers counts as 0.
    return (newRow.values.empty() ? 0 : newRow.values[0]) >= remaining;
  }
  void BeginRound() override {
    inRound = true;
    armed = true;
  }
  void EndRound() override {
    inRound = false;
    if (armed) CountDown(remaining);
  }
  void OnAfterHitTaken(Actor*) override { host->wasHit = false; }
  void OnRemove() override {
    ReleaseEffect();
    if (Monster* m = AsMonster(host)) m->Activate();
  }

 private:
  int remaining = 0;
  bool armed = false;
};

// 1014: the monster gains ability d0 and loses ability d1 while it lasts.
class AbilitySwapBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    Monster* m = AsMonster(host);
    hadAbility = removedAbility = false;
    if (!m) return;
    // Remembered so that OnRemove takes away only what this buff gave and restores only what it
    // took: a monster that had d0 from the start keeps it.
    hadAbility = m->GetCard(D(0)) != nullptr;
    if (!hadAbility) m->AddAbility(D(0));
    removedAbility = m->GetCard(D(1)) != nullptr;
    if (removedAbility) m->RemoveCard(D(1));
  }
  void OnRemove() override {
    Buff::OnRemove();
    Monster* m = AsMonster(host);
    if (!m) return;
    if (!hadAbility) m->RemoveCard(D(0));
    if (removedAbility) m->AddAbility(D(1));
  }

 private:
  bool hadAbility = false;
  bool removedAbility = false;
};

// 1015: the attack span shrinks by d0 and d1.
class AttackReductionBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    minBonus = D(0);
    maxBonus = D(1);
  }
  void SetValues(const std::vector<int>& v) override {
    if (v.size() < 2) return;
    minBonus = v[0];
    maxBonus = v[1];
  }
  int GetAttribute(AttributeKind kind, Actor*) override {
    // The numbers are negated here, and GetAttackRange keeps both ends at 1 or more: a span of 4
    // to 6 reduced by 2 and 2 is 2 to 4; reduced by 5 and 5 it is 1 to 1.
    if (kind == AttributeKind::eAttackMax) return -maxBonus;
    if (kind == AttributeKind::eAttackMin) return -minBonus;
    return 0;
  }

 private:
  int minBonus = 0;
  int maxBonus = 0;
};

// 1016: every hit on the host, physical or magic, does d0 more.
class ExtraDamageTakenBuff : public Buff {
 public:
  using Buff::Buff;
  int GetAttribute(AttributeKind kind, Actor*) override {
    // Attack and DealPhysicalDamage read the first kind, DealMagicDamage the second. The bonus is
    // added before a critical hit doubles the damage, so d0 = 2 then counts as 4.
    return kind == AttributeKind::eBeAttackAppend || kind == AttributeKind::eBeMagicAttackAppend ? D(0) : 0;
  }
};

// 1017 and 1019: a per-mille change of a rate for some rounds.
class RateBuff : public Buff {
 public:
  RateBuff(int id, AttributeKind kind, int defaultRounds) : Buff(id), kind_(kind), defaultRounds_(defaultRounds) {}
  void Init(Actor* newHost, Actor* newSource) override {
    Buff::Init(newHost, newSource);
    amount = D(0);
    // A row with fewer than two numbers uses the kind's default: for 1017 that is 0, which ends at
    // the first counted round end; for 1019 it is 9999.
    counter = Row().values.size() >= 2 ? D(1) : defaultRounds_;
  }
  void SetValues(const std::vector<int>& v) override {
    if (v.size() < 2) return;
    amount = v[0];
    counter = v[1];
  }
  int GetAttribute(AttributeKind kind, Actor*) override { return kind == kind_ ? amount : 0; }
  void EndRound() override {
    if (!inRound) return;
    Buff::EndRound();
    CountDown(counter);
  }

 private:
  AttributeKind kind_;
  int defaultRounds_;
  int amount = 0;
  int counter = 0;
};

// 1018: magic attack d0 for d1 rounds; its effect shows on the hero's head too.
class MagicAttackBoostBuff : public Buff {
 public:
  using Buff::Buff;
  void Init(Actor* newHost, Actor* newSource) override {
    power = D(0);
    remaining = D(1);
    armed = false;
    Buff::Init(newHost, newSource);
  }
  void SetValues(const std::vector<int>& v) override {
    if (v.size() < 2) return;
    power = v[0];
    remaining = v[1];
  }
  int GetAttribute(AttributeKind kind, Actor*) override { return kind == AttributeKind::eMagicAttack ? power : 0; }
  void ShowEffect() override {
    Monster* m = AsMonster(host);
    effect = PlayEffect(0, m ? CellPos(m) : RunView::Game().HeadPos());
  }
  void BeginRound() override {
    Buff::BeginRound();
    armed = true;
  }
  void EndRound() override {
    Buff::EndRound();
    if (armed) CountDown(remaining);
  }

 private:
  int power = 0;
  int remaining = 0;
  bool armed = false;
};

// 1021: the next magic damage does d0 more; gone after the next hit of any kind.
class ExtraMagicDamageOnceBuff : public Buff {
 public:
  using Buff::Buff;
  int GetAttribute(AttributeKind kind, Actor*) override {
    return kind == AttributeKind::eBeMagicAttackAppend ? D(0) : 0;
  }
  void OnHitTaken(Actor* attacker) override {
    Buff::OnHitTaken(attacker);
    // DealMagicDamage asks for the bonus before TakeHit, so the hit that removes this buff has
    // already received it. A missed attack removes it too.
    host->RemoveBuff(this);
  }
};

// 1006: shows its effect as soon as it is added, which DamageOverTimeBuff::Init leaves out.
class VisibleDamageOverTimeBuff : public DamageOverTimeBuff {
 public:
  using DamageOverTimeBuff::DamageOverTimeBuff;
  void Init(Actor* newHost, Actor* newSource) override {
    DamageOverTimeBuff::Init(newHost, newSource);
    ShowEffect();
  }
};

}  // namespace

namespace {

using BuffMaker = std::unique_ptr<Buff> (*)(int id);

template <class Kind>
std::unique_ptr<Buff> Make(int id) {
  return std::make_unique<Kind>(id);
}

// Which kind serves each id (ids sharing a kind read their own rows).
const std::map<int, BuffMaker>& Kinds() {
  // An id added here must also pass BuffFactory::IsBuffId, which turns others away before this
  // table is asked. 1017 and 1019 use lambdas because RateBuff takes more than the id.
  static const std::map<int, BuffMaker> kinds{
      {1001, &Make<DamageOverTimeBuff>},
      {1002, &Make<DisableUntilHitBuff>},
      {1003, &Make<DisableUntilHitBuff>},
      {1004, &Make<DropCardOnDeathBuff>},
      {1005, &Make<DoomCountdownBuff>},
      {1006, &Make<VisibleDamageOverTimeBuff>},
      {1007, &Make<AttackBoostBuff>},
      {1008, &Make<HiddenBuff>},
      {1009, &Make<CounterEveryNthBuff>},
      {1010, &Make<DisableUntilHitBuff>},
      {1011, &Make<ExtraAttackBuff>},
      {1012, &Make<HpOverTimeBuff>},
      {1013, &Make<DisableForRoundsBuff>},
      {1014, &Make<AbilitySwapBuff>},
      {1015, &Make<AttackReductionBuff>},
      {1016, &Make<ExtraDamageTakenBuff>},
      {1017,
       [](int id) -> std::unique_ptr<Buff> { return std::make_unique<RateBuff>(id, AttributeKind::eHitRate, 0); }},
      {1018, &Make<MagicAttackBoostBuff>},
      {1019,
       [](int id) -> std::unique_ptr<Buff> { return std::make_unique<RateBuff>(id, AttributeKind::eAvoidRate, 9999); }},
      {1020, &Make<Buff>},
      {1021, &Make<ExtraMagicDamageOnceBuff>},
      {1022, &Make<Buff>},
  };
  return kinds;
}

}  // namespace

std::unique_ptr<Buff> MakeBuffKind(int id) {
  auto kind = Kinds().find(id);
  return kind != Kinds().end() ? kind->second(id) : nullptr;
}

std::vector<int> BuffKindIds() {
  std::vector<int> ids;
  for (const auto& [id, maker] : Kinds()) ids.push_back(id);
  return ids;
}

// ---------------------------------------------------------------- damage over time

void DamageOverTimeBuff::Init(Actor* newHost, Actor* newSource) {
  // Sets the base fields itself, because Buff::Init would also call ShowEffect.
  inRound = false;
  source = newSource;
  host = newHost;
  power = D(0);
  remaining = D(1);
  armed = false;
  spreads = false;
}

void DamageOverTimeBuff::SetValues(const std::vector<int>& v) {
  if (v.size() < 2) return;
  power = v[0];
  remaining = v[1];
}

void DamageOverTimeBuff::BeginRound() {
  Buff::BeginRound();
  armed = true;
}

void DamageOverTimeBuff::EndRound() {
  Buff::EndRound();
  if (!armed) return;
  Actor* carrier = host;
  // Set before SetHp so that OnHpLost can see the kind. The loss goes straight to the hit points:
  // no defence, no TakeHit reactions, and wasHit is not set here.
  carrier->damageKind = DamageKind::eMagic;
  carrier->SetHp(carrier->GetHp() - power);
  if (AsMonster(carrier) && carrier->IsDead()) carrier->Die(source);
  // Ends itself; after its host's death it is no longer carried and this changes nothing.
  CountDown(remaining);
}

void DamageOverTimeBuff::Die(Actor* killer) {
  Buff::Die(killer);
  Monster* dying = AsMonster(host);
  if (!dying || !spreads) return;
  Vec3 from = CellPos(dying);
  // Any enemy's cell may be drawn, the dying host's own among them: a dead pick refuses the buff and it
  // spreads nowhere.
  Cell* target = Room::PickRandom(RunManager::GetRoom().FindCells(CellFilter::eMonstor, TargetSide::enemy));
  if (!target) return;
  Monster* next = target->GetMonster();
  // The new buff starts with its row's numbers, not with the rounds left here, and Init leaves
  // spreads off, so it does not spread further unless told to.
  Buff* spread = next->AddBuff(ConfigId(), killer);
  if (!spread) return;
  auto showOnNext = [next, spread] {
    // This may run only after the flight, when the monster may have been pooled or the buff
    // removed, so both are checked first.
    if (!Monster::IsPooled(next) && Carries(next, spread)) spread->ShowEffect();
  };
  EffectBase* flying = PlayEffect(0, from);
  RunManager* run = RunManager::current();
  // Without an effect or a run there is no flight to wait for, so the effect is shown at once and
  // no lock is taken; the Lock below is undone in the flight's callback.
  if (!flying || !run) return showOnNext();
  run->Lock();
  flying->MoveTo(target->GetWorldPos(), 2.0f, run->Guard([run, flying, showOnNext] {
    run->Unlock();
    flying->Back();
    showOnNext();
  }));
}

void DamageOverTimeBuff::SetSpreading(bool on) {
  spreads = on;
  if (on) ShowEffect();
}

// ---------------------------------------------------------------- attack boost

void AttackBoostBuff::Init(Actor* newHost, Actor* newSource) {
  Buff::Init(newHost, newSource);
  minBonus = D(0);
  maxBonus = D(1);
  remaining = D(2);
  armed = false;
  // Rounds are counted by default; countAttacks has to be set after Init, which clears it.
  countAttacks = false;
}

void AttackBoostBuff::SetValues(const std::vector<int>& v) {
  if (v.size() < 3) return;
  minBonus = v[0];
  maxBonus = v[1];
  remaining = v[2];
}

int AttackBoostBuff::GetAttribute(AttributeKind kind, Actor*) {
  if (kind == AttributeKind::eAttackMin) return minBonus;
  if (kind == AttributeKind::eAttackMax) return maxBonus;
  return 0;
}

void AttackBoostBuff::BeginRound() {
  Buff::BeginRound();
  if (!countAttacks) armed = true;
}

void AttackBoostBuff::EndRound() {
  Buff::EndRound();
  if (countAttacks || !armed) return;
  armed = false;
  CountDown(remaining);
}

void AttackBoostBuff::OnHitDealt(Actor*) {
  // When attacks are counted, a hit arms the count and the end of the attack spends it, so several
  // hits before one end count once. Damage is rolled before either call, so the last counted
  // attack still has the bonus: remaining 2 boosts two attacks.
  if (countAttacks) armed = true;
}

void AttackBoostBuff::OnAttackFinished(Actor*) {
  if (!countAttacks || !armed) return;
  armed = false;
  CountDown(remaining);
}

}  // namespace dungeon
