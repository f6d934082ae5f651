#pragma once
// Card and buff kinds for tests: they record the reactions they receive in a shared log and answer
// attribute and absorption questions with the numbers a test gives them.
#include <map>
#include <string>
#include <vector>

#include "run/card_factory.h"
#include "cards/families.h"
#include "run/actor.h"
#include "run/buff.h"
#include "run/buff_factory.h"

namespace dungeon::probe {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// What a probe contributes: per attribute kind, and how much of an incoming amount it takes.
struct Answers {
  std::map<AttributeKind, int> attributes;
  std::map<AttributeKind, int> absorbs;
  int refusedBuff = 0;
};

template <class Base>
class Probe : public Base {
 public:
  explicit Probe(int id) : Base(id) {}
  int GetAttribute(AttributeKind kind, Actor*) override {
    auto it = answers.attributes.find(kind);
    return it == answers.attributes.end() ? 0 : it->second;
  }
  void AbsorbAmount(AttributeKind kind, int& amount, Actor*) override {
    auto it = answers.absorbs.find(kind);
    if (it == answers.absorbs.end()) return;
    int taken = std::min(amount, it->second);
    amount -= taken;
    Note("absorb " + std::to_string(taken));
  }
  void BeginRound() override {
    Base::BeginRound();
    Note("begin");
  }
  void EndRound() override {
    Base::EndRound();
    Note("end");
  }
  void OnHitTaken(Actor*) override { Note("hitTaken"); }
  void OnHitDealt(Actor*) override { Note("hitDealt"); }
  void OnKill(Actor*) override { Note("kill"); }
  void Die(Actor*) override { Note("die"); }
  void OnRemove() override { Note("remove"); }
  void OnAfterHitTaken(Actor*) override { Note("afterHit"); }
  void OnRoomChange(bool started) override { Note(started ? "roomStarted" : "roomBuilt"); }

  Answers answers;
  std::string tag = "card";

 protected:
  void Note(const std::string& what) { Log().push_back(tag + " " + what); }
};

// A prop that stays where it lies and answers use and aim as the plain Card base: a refusal keeps the
// player's selection, and it keeps whatever target it is given.
class ProbeProp : public Probe<PropCard> {
 public:
  explicit ProbeProp(int id) : Probe(id) { isFriend = false; }
  bool CanUse(Cell* target, bool commit) override { return Card::CanUse(target, commit); }
  void OnTargetCellChanged(Cell* oldCell, Cell* newCell) override { Card::OnTargetCellChanged(oldCell, newCell); }
  bool IsBuffRefused(int buffId) override { return answers.refusedBuff == buffId; }
  void OnCellOpened(Cell*) override { Note("opened"); }
  void OnPeeked(Cell*) override { Note("peeked"); }
  void OnEnterCell(Cell*) override { Note("enter"); }
  void OnLeaveCell(Cell*) override { Note("leave"); }
};

class ProbeSkill : public Probe<Skill> {
 public:
  explicit ProbeSkill(int id) : Probe(id) { isUsable = true; }
  void DoUse() override { Note("use"); }
};

class ProbeBuff : public Buff {
 public:
  explicit ProbeBuff(int id) : Buff(id) {}
  int GetAttribute(AttributeKind kind, Actor*) override {
    auto it = answers.attributes.find(kind);
    return it == answers.attributes.end() ? 0 : it->second;
  }
  void AbsorbAmount(AttributeKind kind, int& amount, Actor*) override {
    auto it = answers.absorbs.find(kind);
    if (it != answers.absorbs.end()) amount -= std::min(amount, it->second);
  }
  bool AcceptReplace(const BuffRow&) override { return acceptReplace; }
  void EndRound() override {
    Buff::EndRound();
    Log().push_back("buff end");
    if (onEndRound) onEndRound(this);
  }
  void OnRemove() override {
    Buff::OnRemove();
    Log().push_back("buff remove");
  }

  Answers answers;
  bool acceptReplace = true;
  std::function<void(ProbeBuff*)> onEndRound;
};

// A probe prop of the id (its kind registered) carried by the actor, answering the given attributes.
inline ProbeProp* Attach(Actor& actor, Answers answers, int id) {
  auto* card = static_cast<ProbeProp*>(CardFactory::Get(id));
  card->answers = std::move(answers);
  card->SetOwner(&actor);
  actor.cards.push_back(card);
  return card;
}

// Registers the probe kinds for the ids while it lives.
class Kinds {
 public:
  template <class Kind>
  void Card(int id) {
    CardFactory::RegisterKind(id, [](int cfg) { return std::make_unique<Kind>(cfg); });
    cards_.push_back(id);
  }
  void Buff(int id) {
    BuffFactory::RegisterKind(id, [](int cfg) { return std::make_unique<ProbeBuff>(cfg); });
    buffs_.push_back(id);
  }
  ~Kinds() {
    for (int id : cards_) CardFactory::RegisterKind(id, nullptr);
    for (int id : buffs_) BuffFactory::RegisterKind(id, nullptr);
    Log().clear();
  }

 private:
  std::vector<int> cards_;
  std::vector<int> buffs_;
};

}  // namespace dungeon::probe
