/*
 * Runs a monster from pool to board and back. Get takes a pooled or new object, hands it ability
 * cards and lets Init derive its values from its row and the run's difficulty. On the board it
 * reacts to cells, hits and round ends, passing events on to its cards and buffs. Death drops loot
 * and then recycles the monster, which gives back its cards, buffs and effect. Moves finish in
 * delayed callbacks, so an incarnation counter, raised on each recycle, tells them whether the
 * monster they started with is still the same one.
 */
#include "run/monster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/card_factory.h"
#include "cards/families.h"
#include "cards/actions/action_support.h"
#include "cards/actions/attack_actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/buff.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/stat_counters.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {


// Without a current run a default row stands in, so callers need no null test.
const DifficultyRow& RunDifficulty() {
  static const DifficultyRow none{};
  RunManager* run = RunManager::current();
  return run ? run->difficulty : none;
}

}  // namespace

// perMille is a bonus on top of the base, not a factor: 250 with base 10 gives 1.25 * 10 = 12.5,
// rounded up to 13. Zero leaves the base as it is, and a negative value lowers it.
int Monster::Scaled(int perMille, int base) {
  float k = static_cast<float>(perMille) / 1000.0f + 1.0f;
  return static_cast<int>(std::ceil(k * static_cast<float>(base)));
}

// drop is a flat list of threshold and id pairs, and the first threshold above the roll wins, so
// thresholds must rise. With {300, 11, 800, 12} a roll of 299 gives 11, 300 gives 12, and 800
// gives 0, meaning no loot. An unpaired last entry is ignored.
int Monster::PickLoot(const std::vector<int>& drop, int roll) {
  for (std::size_t i = 0; i + 1 < drop.size(); i += 2)
    if (drop[i] > roll) return drop[i + 1];
  return 0;
}

IdPool<Monster>& Monster::pool() {
  static IdPool<Monster> p;
  return p;
}

std::size_t Monster::PooledCount(int id) { return pool().Count(id); }
void Monster::ResetForTests() { pool().Clear(); }

// The pool is keyed by id, so a reused object already has the right id and row. Its abilities went
// back to the factory in Recycle and are taken afresh each time.
Monster* Monster::Get(int id) {
  Monster* m = pool().Take(id);
  if (!m) {
    m = pool().Keep(std::unique_ptr<Monster>(new Monster()));
    m->id = id;
    m->cfg = MonsterTable::GetById(id);
  }
  for (int abilityId : m->cfg.skills)
    if (abilityId != 0) m->TakeAbility(abilityId);
  // The difficulty adds its own abilities, except those the row already lists, so a monster
  // doesn't carry the same one twice.
  for (int abilityId : RunDifficulty().monsterSkills) {
    bool own = false;
    for (int s : m->cfg.skills) own = own || s == abilityId;
    if (abilityId != 0 && !own) m->TakeAbility(abilityId);
  }
  // Comes after the abilities are taken, because Init initialises and activates the cards held at
  // that moment.
  m->Init();
  return m;
}

// An id for which the factory has no card adds nothing. AddAbility relies on this and compares the
// card count.
void Monster::TakeAbility(int abilityId) {
  Card* card = CardFactory::Get(abilityId);
  if (!card) return;
  if (auto* ability = dynamic_cast<MonsterAbility*>(card))
    ability->SetMonster(this);
  else
    card->SetOwner(this);
  cards.push_back(card);
}

void Monster::Init() {
  const DifficultyRow& d = RunDifficulty();
  // Every side other than friendly is treated as enemy.
  side = cfg.side == TargetSide::friendly ? TargetSide::friendly : TargetSide::enemy;
  cell = nullptr;
  // Health and attack never start below 1, however far the difficulty lowers them. Armour is a
  // flat addition instead and may be 0.
  hp.Reset(std::max(1, Scaled(d.monsterHp, cfg.hp)));
  attackMin = std::max(1, Scaled(d.monsterAttack, cfg.damage.start));
  attackMax = std::max(1, Scaled(d.monsterAttack, cfg.damage.end()));
  tempDefence = std::max(0, cfg.armor + d.monsterArmor);
  isPicked = false;
  killExp = cfg.exp;
  hitRate = 1000;
  avoidRate = 0;
  effect = nullptr;
  if (!cfg.effects.empty()) {
    effect = EffectPool::Get(cfg.effects.front());
    if (effect) effect->Play(true);
  }
  // Cards are initialised before Activate, which calls OnActivate on the abilities among them.
  for (Card* c : cards) c->Init();
  Activate();
}

// A second recycle is logged and ignored. The object enters the pool as the last step, so IsPooled
// stays false during the whole cleanup.
void Monster::Recycle() {
  if (pool().IsPooled(this)) {
    eng::LogError("Monster recycled twice with id = " + std::to_string(id));
    return;
  }
  // Runs while the cards are still held, so that the abilities get their OnDeactivate.
  Deactivate();
  if (effect) {
    EffectBase* e = effect;
    effect = nullptr;
    e->Back();
  }
  // A carried card still here was not dropped, since DropCarriedCard clears the pointer, so it
  // goes back to the factory.
  if (carriedCard) {
    Card* carried = carriedCard;
    carriedCard = nullptr;
    carried->OnRemove();
    CardFactory::Recycle(carried);
    dirty = true;
  }
  if (cell && cell->GetMonster() == this) cell->SetMonster(nullptr);
  cell = nullptr;
  // A monster on its way leaves the way too: it must not land once it is back in the pool, and the
  // numbers that counted it where it was going count it no more.
  if (std::erase(RunManager::GetRoom().movingMonsters, this) > 0 && wayTarget_)
    RunManager::GetRoom().RecountAround(wayTarget_);
  wayTarget_ = nullptr;
  // Moves still waiting or in flight remember the old number and stop when they see that it
  // changed.
  ++incarnation_;
  ClearBuffsAsleep();
  std::vector<Card*> held;
  // The list is emptied first, so whatever OnRemove triggers cannot change the list being walked.
  held.swap(cards);
  for (Card* c : held) {
    c->OnRemove();
    CardFactory::Recycle(c);
  }
  wasHit = attackAgain = isAmbush = false;
  pool().Return(id, this);
}

void Monster::SetCarriedCard(Card* card) {
  if (card == carriedCard) return;
  carriedCard = card;
  dirty = true;
}

// Guarding depends on the active state, so Deactivate suspends it without taking the ability away.
bool Monster::IsGuarding() { return side != TargetSide::friendly && isActive && GetCard(UiTools::kAbility10017); }

// Visits only the cards that are MonsterAbility; other cards held by the monster are skipped.
template <class F>
void Monster::ForEachAbility(F&& f) {
  WalkForward(cards, [&](Card* c) {
    if (auto* ability = dynamic_cast<MonsterAbility*>(c)) f(ability);
  });
}

// While asleep_ is set Activate does nothing, so a buff that wakes the monster as it ends cannot
// reactivate one being recycled.
void Monster::ClearBuffsAsleep() {
  asleep_ = true;
  ClearBuffs();
  asleep_ = false;
}

void Monster::Activate() {
  if (asleep_) return;
  isActive = true;
  speed = cfg.speed;
  dirty = true;
  ForEachAbility([](MonsterAbility* a) { a->OnActivate(); });
}

void Monster::Deactivate() {
  isActive = false;
  speed = 0;
  dirty = true;
  ForEachAbility([](MonsterAbility* a) { a->OnDeactivate(); });
}

// Answers null when the monster has the ability already or no card could be made. The new card is
// initialised here because the monster's own Init has already run.
Card* Monster::AddAbility(int abilityId) {
  if (GetCard(abilityId)) return nullptr;
  std::size_t before = cards.size();
  TakeAbility(abilityId);
  if (cards.size() == before) return nullptr;
  Card* card = cards.back();
  card->Init();
  return card;
}

void Monster::RemoveCard(int abilityId) {
  if (Card* c = GetCard(abilityId)) Actor::RemoveCard(c);
}

void Monster::SetCell(Cell* c) {
  if (Cell::Same(cell, c)) return;
  Cell* old = cell;
  // The new cell is set before either notification, so OnLeaveCell handlers already see it; the
  // old one reaches them as the argument.
  cell = c;
  if (old) OnLeaveCell(old);
  if (c) OnEnterCell(c);
}

void Monster::ShowCellContent() {
  if (cell) cell->SetContentHidden(false);
}

void Monster::OnHpLost(int amount) {
  Actor::OnHpLost(amount);
  if (isMiss) return;
  if (ICellView* view = RunView::CellView(cell)) view->PlayMonstorBlood(amount, isCrit);
}

void Monster::EndRound() {
  Actor::EndRound();
  EndRoundAction();
}

// An open, active, non-friendly monster acts at most once per round: the first cross neighbour
// offering a usable prop or a living friendly monster ends the search.
void Monster::EndRoundAction() {
  if (!cell || !cell->IsOpen() || !isActive || side == TargetSide::friendly) return;
  for (Cell* next : cell->GetCrossNeighbours()) {
    if (!next->IsOpen()) continue;
    if (auto* prop = dynamic_cast<PropCard*>(next->HeldCard())) {
      if (!prop->IsUsableByMonster()) continue;
      prop->OnUsedByMonster(this);
      // The picture stands in for the cell's content until it is back; the cell shows again whatever
      // it then holds, even when the monster died or moved meanwhile.
      Cell* home = cell;
      home->SetContentHidden(true);
      Vec3 from = home->GetWorldPos();
      Vec3 to = next->GetWorldPos();
      Vec3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2};
      // The callbacks run later and hold copies of the icon and positions rather than this
      // monster, which may be gone by then.
      const std::string icon = cfg.icon;
      EffectPool::FlyPicture(icon, from, middle, 0.2f, 0, [icon, home, next, prop, middle, from] {
        if (ICellView* view = RunView::CellView(next)) view->PlayUseAnim(prop);
        EffectPool::FlyPicture(icon, middle, from, 0.2f, 0, [home] { home->SetContentHidden(false); });
      });
      return;
    }
    Monster* other = next->GetMonster();
    if (other && other->side == TargetSide::friendly && !other->IsDead()) {
      // The fight is queued as an action, not fought inside this neighbour loop.
      if (RunManager* run = RunManager::current())
        run->EnqueueAction(std::make_shared<MonsterFightAction>(this, other, false, true));
      return;
    }
  }
}

void Monster::OnDamageBlocked(Actor*, int amount) {
  if (!cell) return;
  if (EffectBase* e = EffectPool::Get("Effect/MonstorDefence.prefab")) {
    e->position = cell->GetWorldPos();
    e->SetText("-" + std::to_string(amount));
    e->Play(true);
  }
  cell->SetDirty(true);
}

void Monster::AfterHitTaken(Actor* attacker) {
  Actor::AfterHitTaken(attacker);
  // Death is handled only after the base class has reacted to the hit, since Die ends by recycling
  // the monster.
  if (IsDead()) Die(attacker);
}

void Monster::EndAttack(Actor* target) {
  Actor::EndAttack(target);
  if (isAmbush) {
    for (Cell* c : RunManager::GetRoom().FindCells(CellFilter::eNotNone, TargetSide::enemy)) {
      if (Card* card = c->HeldCard())
        card->OnMonsterAttack(this);
      else if (Monster* m = c->GetMonster())
        m->OnMonsterAttack(this);
    }
  }
  // Cleared after the loop, so handlers of OnMonsterAttack can still see that this was an ambush.
  isAmbush = false;
}

void Monster::OnMonsterAttack(Monster* attacker) {
  WalkBackward(buffs, [&](Buff* b) { b->OnMonsterAttack(attacker); });
  WalkForward(cards, [&](Card* c) { c->OnMonsterAttack(attacker); });
}

// A monster already back in the pool is ignored, so a second call in the same chain of events
// neither counts the kill nor drops loot again.
void Monster::Die(Actor* killer) {
  if (IsPooled(this)) return;
  StatCounters::GetInstance().Add(StatKind::killMonstor, id, 1);
  Actor::Die(killer);
  Room& room = RunManager::GetRoom();
  // Kept in a local because the death effect needs the place after the drops. Without a cell
  // nothing drops, and Recycle gives a carried card back.
  Cell* at = cell;
  if (at) {
    room.RecountAround(at);
    if (at->GetMonster() == this) at->SetMonster(nullptr);
    if (side == TargetSide::enemy)
      DropLoot();
    else if (carriedCard)
      DropCarriedCard();
  }
  bool boss = id == UiTools::kDoorMonster;
  if (boss)
    if (RunManager* run = RunManager::current()) run->bossPresent = false;
  EffectPool::PlayAt(boss ? "Effect/prefabe/FX_Com_BossDead.prefab" : "Effect/prefabe/FX_Com_Dead.prefab",
                     at ? at->GetWorldPos() : Vec3{}, true);
  // Must stay last: the drops above still need the cell and the carried card, which Recycle
  // clears.
  Recycle();
}

void Monster::OnCellOpened(Cell* c) {
  StatCounters::GetInstance().Add(StatKind::findMonstor, id, 1);
  Actor::OnCellOpened(c);
  ReplayEffect();
}

void Monster::OnCellClosed(Cell* c) {
  // Covering a monster counts as meeting it again, and its abilities react as when it was found.
  StatCounters::GetInstance().Add(StatKind::findMonstor, id, 1);
  Actor::OnCellOpened(c);
  StopEffect();
}

// Counts as a find like opening does, but the base class's OnCellOpened is not called.
void Monster::OnPeeked(Cell*) {
  StatCounters::GetInstance().Add(StatKind::findMonstor, id, 1);
  ReplayEffect();
}

void Monster::OnEnterCell(Cell* c) {
  WalkForward(cards, [&](Card* card) { card->OnEnterCell(c); });
  if (c->IsOpen())
    ReplayEffect();
  else
    StopEffect();
}

void Monster::OnLeaveCell(Cell* old) {
  WalkForward(cards, [&](Card* card) { card->OnLeaveCell(old); });
  StopEffect();
}

void Monster::OnMonsterMoved(Monster* mover, Cell* to) {
  ForEachAbility([&](MonsterAbility* a) { a->OnMonsterMoved(mover, to); });
}

void Monster::OnHeroHitBy(Monster* attacker) {
  ForEachAbility([&](MonsterAbility* a) { a->OnHeroHitBy(attacker); });
}

void Monster::OnRoomChange(bool started) {
  WalkForward(cards, [&](Card* card) { card->OnRoomChange(started); });
}

void Monster::StopEffect() {
  WalkForward(buffs, [](Buff* b) { b->StopEffect(); });
}

// Without a cell the effects are shown again but not moved.
void Monster::ReplayEffect() {
  Vec3 at = cell ? cell->GetWorldPos() : Vec3{};
  if (effect) {
    effect->SetVisible(true);
    if (cell) effect->position = at;
  }
  WalkForward(buffs, [&](Buff* b) {
    b->ReplayEffect();
    if (cell) b->MoveEffect(at);
  });
}

// Flies only the picture; the board is left to the caller. The wait begun here ends when the
// picture arrives, before done is called. Without a run it answers null and done is never called.
IFlyImage* Monster::MoveTo(Vec3 from, Vec3 to, float seconds, SimpleCallback done) {
  RunManager* run = RunManager::current();
  if (!run) return nullptr;
  run->BeginWait();
  WalkForward(buffs, [](Buff* b) { b->StopEffect(); });
  AudioManager::PlayEffect(UiTools::UI_Floor);
  return EffectPool::FlyPicture(cfg.icon, from, to, seconds, 0, run->Guard([this, run, to, done] {
    run->EndWait();
    if (effect) {
      effect->position = to;
      effect->SetVisible(true);
    }
    WalkForward(buffs, [&](Buff* b) {
      b->ReplayEffect();
      b->MoveEffect(to);
    });
    if (done) done();
  }));
}

bool Monster::IsMoving() const {
  const auto& moving = RunManager::GetRoom().movingMonsters;
  return std::find(moving.begin(), moving.end(), this) != moving.end();
}

// Moves the monster itself in three stages: wait until the run is unlocked, leave the old cell and
// join movingMonsters, then land when the picture arrives. Until landing, the monster stands in no
// cell.
void Monster::MoveTo(Cell* from, Cell* to, float seconds, SimpleCallback onArrive,
                     std::function<void(IFlyImage*)> onImage) {
  RunManager* run = RunManager::current();
  if (!run || !from || !to) return;
  // The round waits for the move while it waits for the queue too, so nothing of the landing happens
  // after the round has ended.
  run->BeginWait();
  // Called on whichever path ends the move, be it a cancelled start or the arrival, so the round
  // isn't left waiting.
  SimpleCallback release = actions::Once(run->Guard([run] { run->EndWait(); }));
  int trip = incarnation_;
  // The callback must remove its own timer, but the id is known only once SetTimeOut returns,
  // hence the shared holder.
  auto timerId = std::make_shared<int>(0);
  *timerId = run->SetTimeOut(
      0,
      [this, run, from, to, seconds, onArrive, onImage, release, trip, timerId](float) {
        // The timer is still registered here, so the attempt is repeated until the run is
        // unlocked.
        if (run->IsLocked()) return;
        TimerUtil::RemoveTimeOut(*timerId);
        // The room was cleared or dealt while the move waited, or the monster left play: it is no longer
        // where it began.
        if (from->GetMonster() != this || trip != incarnation_) return release();
        Room& room = RunManager::GetRoom();
        from->SetMonster(nullptr);
        room.RecountAround(from);
        room.movingMonsters.push_back(this);
        wayTarget_ = to;
        IFlyImage* image = MoveTo(from->GetWorldPos(), to->GetWorldPos(), seconds, [this, from, to, onArrive, release, trip] {
          release();
          // A room cleared or dealt meanwhile has taken the monster over; a monster killed on the way
          // went back to its pool.
          if (trip != incarnation_ || !IsMoving()) return;
          Room& room = RunManager::GetRoom();
          std::erase(room.movingMonsters, this);
          wayTarget_ = nullptr;
          // The wanted cell may have been taken during the flight, so the room picks the landing
          // place from both ends of the move.
          Cell* landing = room.LandingCell(to, from);
          if (!landing) {
            eng::LogError("Monster found no cell to land in with id = " + std::to_string(id));
            Recycle();
            // The monster has already left movingMonsters and wayTarget_ is null, so Recycle skips
            // this recount and it is done here.
            room.RecountAround(to);
            return;
          }
          landing->SetMonster(this);
          if (onArrive) onArrive();
          // Counted from the board as the arrival left it, whatever the arrival counted itself.
          room.RecountAround(landing);
          // The numbers around the wanted cell counted the monster while it was on its way; having
          // landed elsewhere, it must be taken out of them.
          if (landing != to) room.RecountAround(to);
        });
        if (onImage) onImage(image);
      },
      0);
}

// The card lies on the board from the first line on; the flight is only a picture, with the
// target's content hidden until it ends.
void Monster::FlyCardTo(Card* card, Cell* wanted, bool withDrop) {
  // A card lying there already stays: the flying one finds the nearest other place.
  Cell* target = RunManager::GetRoom().PlaceCard(wanted, card);
  if (!target || !cell) return;
  target->SetContentHidden(true);
  const std::string& icon = card->Row().icon;
  EffectPool::FlyImage(icon, cell->GetWorldPos(), target->GetWorldPos(), 0.3f, [target, card, withDrop] {
    target->SetContentHidden(false);
    if (withDrop)
      if (ICellView* view = RunView::CellView(target)) view->PlayDrop(card);
    UiTools::PlayDustEffect(target->GetWorldPos(), true);
  });
}

// A hero skill the hero lacks drops without a roll, flying to the nearest empty open cell if this
// one holds a card. Otherwise random loot is rolled, but only when the cell is free. Each path
// finishes with the carried card, after the loot has taken its place.
void Monster::DropLoot() {
  Room& room = RunManager::GetRoom();
  RunManager* run = RunManager::current();
  Hero* hero = run ? run->hero : nullptr;
  int skill = cfg.heroSkillDrop;
  Card* dropped = nullptr;
  if (skill == 0 || (hero && hero->GetCard(skill))) {
    if (cell->HeldCard()) return DropCarriedCard();
    int lootId = PickLoot(cfg.drop, eng::GameRandom().Range(0, 1001));
    if (lootId == 0) return DropCarriedCard();
    dropped = CardFactory::Get(lootId);
    room.PutCard(cell, dropped);
  } else if (cell->HeldCard()) {
    // The card is made only once a cell is found, so none is left without a place.
    if (Cell* target = room.NearestOpenCell(cell, CellFilter::eNone, TargetSide::any))
      if (Card* card = CardFactory::Get(skill)) FlyCardTo(card, target, true);
    return DropCarriedCard();
  } else {
    dropped = CardFactory::Get(skill);
    cell->SetHeldCard(dropped);
  }
  if (dropped)
    if (ICellView* view = RunView::CellView(cell)) view->PlayDrop(dropped);
  DropCarriedCard();
}

void Monster::DropCarriedCard() {
  if (!carriedCard || !cell) return;
  Cell* target = RunManager::GetRoom().NearestOpenCell(cell, CellFilter::eNone, TargetSide::any);
  // With no empty open cell nearby, the monster's own cell is passed on and PlaceCard settles the
  // final place.
  FlyCardTo(carriedCard, target ? target : cell, false);
  // The card now belongs to the board; left set, it would be given back to the factory by the
  // Recycle that follows in Die.
  carriedCard = nullptr;
  dirty = true;
}

}  // namespace dungeon
