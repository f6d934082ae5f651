/*
 * Gives monsters their behaviour around a blow: they jump, split, steal, drain, walk or strike
 * again. The room's events call the hooks, which first test whether the blow was the announced one
 * (isAmbush) or an ordinary one, and whether the monster is alive and awake. Effects that take
 * time hold the run with BeginWait and must release it with one EndWait. The walking monster is
 * the most involved: it searches the board, picks a goal, plans a path and then moves cell by cell
 * through callbacks, keeping a single hold until the walk ends or is cut short.
 */
#include "cards/monsters/attack_kinds.h"

#include <cmath>
#include <deque>
#include <limits>

#include "cards/skills/skill_support.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// Straight-line distance in cells, not the length of a way: offsets of 3 and 4 give 5.
float GridDistance(const Cell* a, const Cell* b) {
  return std::hypot(static_cast<float>(a->pos.x - b->pos.x), static_cast<float>(a->pos.y - b->pos.y));
}

bool IsWalkable(const Cell* c) { return c->IsOpen() && c->IsEmpty() && !c->IsWall(); }

// The room's exit and the locked chests draw a walking monster before anything else.
bool IsWalkGoal(int cardId) {
  return cardId == UiTools::kExitCard || cardId == UiTools::kDoorCard30024 || cardId == UiTools::kDoorCard30053 ||
         cardId == UiTools::kDoorCard30054;
}

}  // namespace

void Jumper::OnAttackFinished(Actor*) {
  Monster* m = GetMonster();
  // Only an ordinary blow within the round makes it jump: the announced attack and damage of
  // another kind do not.
  if (!Alive() || !Awake() || !inRound || m->isAmbush || m->damageKind != DamageKind::eRegular || !Home()) return;
  Cell* target = RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  if (!target) return;
  // The cell is read again on landing, so the notice goes out around the place where the monster
  // then stands.
  m->MoveTo(Home(), target, 0.5f, [m] { NotifyAround(m, m->GetCell()); });
}

void Relentless::BeginRound() {
  MonsterKind::BeginRound();
  // Cleared each round. Together with the inRound test in OnHitDealt, this means a blow dealt
  // outside the round does not spare the hero the attack at the turn's end.
  attackedThisTurn = false;
}

void Relentless::OnHitDealt(Actor* target) {
  MonsterKind::OnHitDealt(target);
  if (inRound) attackedThisTurn = true;
}

void Relentless::OnTurnOver(bool) {
  if (Home() && Home()->IsOpen() && Alive() && !attackedThisTurn && Awake()) EnqueueAttack();
}

void Vanisher::OnAttackFinished(Actor*) {
  if (!AfterAnnouncedAttack() || !Home()) return;
  Cell* target = RunManager::GetRoom().RandomClosedCell(CellFilter::eNone, TargetSide::enemy);
  if (!target) return;
  Monster* m = GetMonster();
  // The picture fades out on its way (the round waits for the whole move). As it flies, the numbers
  // around the hidden cell tell where it went; the landing, or its death on the way, counts them afresh.
  m->MoveTo(Home(), target, 0.5f, nullptr, [target](IFlyImage* image) {
    if (image) image->FadeTo(0, 0.2f, nullptr);
    for (Cell* around : target->GetRoundNeighbours())
      if (around->IsOpen()) around->SetShownValue(around->GetShownValue() + 1);
  });
}

void Splitter::OnAttackFinished(Actor*) {
  RunManager* run = RunManager::current();
  Monster* m = GetMonster();
  if (!AfterAnnouncedAttack() || !Home() || !run) return;
  std::vector<Cell*> cells = RunManager::GetRoom().FindOpenCells(CellFilter::eNone, TargetSide::enemy);
  // With nowhere to put a copy the monster does not split and stays as it is.
  if (cells.empty()) return;
  for (int i = 0; i < Value(0) && !cells.empty(); ++i) {
    Monster* copy = Monster::Get(m->id);
    // Only the first copy inherits the carried card. The original lets go of it below, so that one
    // card does not have two carriers.
    if (i == 0) copy->SetCarriedCard(m->GetCarriedCard());
    FlyInNew(copy, HomePos(), TakeRandom(cells));
  }
  m->SetCarriedCard(nullptr);
  // The monster leaves once the room has heard of the attack that split it.
  run->BeginWait();
  run->SetTimeOut(0, [run, m](float) {
    run->EndWait();
    // It may have been recycled by something else in the meantime, and returning it to the pool
    // twice must be avoided.
    if (!Monster::IsPooled(m)) m->Recycle();
  });
}

void SkillThief::OnAttackFinished(Actor*) {
  RunManager* run = RunManager::current();
  Hero* hero = RunHero();
  if (!AfterAnnouncedAttack() || !run || !hero) return;
  Room& room = RunManager::GetRoom();
  std::vector<Cell*> cells = room.FindClosedCells(CellFilter::eNone, TargetSide::enemy);
  // Closed cells are preferred as hiding places; open ones join the choice only when at most one
  // closed cell is left.
  if (cells.size() <= 1)
    for (Cell* c : room.FindOpenCells(CellFilter::eNone, TargetSide::enemy)) cells.push_back(c);
  std::vector<Card*> skills = hero->CopyCards();
  for (int i = 0; i < Value(0) && !cells.empty() && !skills.empty(); ++i) {
    Cell* cell = TakeRandom(cells);
    Card* card = TakeRandom(skills);
    // The slot must be looked up before the card is taken from the hero, because afterwards it has
    // none. A card without a valid slot flies from the hero's head position instead.
    int slot = hero->SlotOf(card);
    Vec3 from = hero->IsSlotIndex(slot) ? RunView::Game().GetSkillSlotPos(slot) : RunView::Game().HeadPos();
    hero->TakeCardAway(card);
    // Each stolen skill opens its own wait and closes it on landing, so the run goes on only after
    // the last one has arrived.
    run->BeginWait();
    EffectPool::FlyPicture(card->Row().icon, from, cell->GetWorldPos(), 0.7f, 0, run->Guard([run, cell, card] {
      RunManager::GetRoom().PlaceCard(cell, card);
      run->EndWait();
    }));
  }
}

void StepThief::OnAttackFinished(Actor*) {
  if (RunManager* run = RunManager::current(); run && AfterAnnouncedAttack()) run->SpendSteps(Value(0));
}

void HpDrain::OnAttackFinished(Actor* target) {
  if (!AfterAnnouncedAttack() || !target) return;
  // The amount is worked out from the hit points before the loss, and the same amount goes to the
  // monster afterwards.
  int amount = ShareUp(target->GetHp(), Value(0));
  target->SetHp(target->GetHp() - amount);
  // A monster drained of its last hit point dies of it.
  if (auto* victim = dynamic_cast<Monster*>(target); victim && victim->IsDead() && !Monster::IsPooled(victim))
    victim->Die(GetMonster());
  DrainToMonster(amount, true);
}

// ---------------------------------------------------------------- the walk

void Wanderer::OnAttackFinished(Actor*) {
  Cell* home = Home();
  // A nonzero holdSerial means a walk is still under way; starting another would lose track of the
  // hold.
  if (!AfterUnannouncedAttack() || !home || holdSerial != 0) return;
  walkPath.clear();
  cameFrom.clear();
  Search(home);
  walkGoal = ChooseGoal(home);
  if (!walkGoal || !Reachable(home, walkGoal)) {
    PlanRandomWalk(home);
  } else {
    // Follows the links back from the goal, putting each predecessor in front. For the way home,
    // B, C, goal this gives B, C: the goal itself is left out, so the monster stops beside it.
    // With a speed of 1 only B remains. If the goal is already adjacent, the path is empty and no
    // walk starts.
    for (auto at = cameFrom.find(walkGoal); at != cameFrom.end(); at = cameFrom.find(at->second))
      if (at->second != home) walkPath.insert(walkPath.begin(), at->second);
    auto range = static_cast<std::size_t>(std::max(GetMonster()->speed, 0));
    if (walkPath.size() > range) walkPath.resize(range);
  }
  RunManager* run = RunManager::current();
  if (walkPath.empty() || !run) return;
  run->BeginWait();
  // Remembers which run is being held, so that a late EndHold cannot release a wait of a different
  // run.
  holdSerial = run->Serial();
  Step();
}

// Breadth first over the opened empty cells from the monster's cell, across the sides of cells.
void Wanderer::Search(Cell* home) {
  // The visited marks live on the cells and are left over from earlier searches, so they must be
  // cleared first.
  for (Cell* c : RunManager::GetRoom().AllCells(false)) c->visited = false;
  std::deque<Cell*> queue{home};
  home->visited = true;
  while (!queue.empty()) {
    Cell* at = queue.front();
    queue.pop_front();
    for (Cell* next : at->GetCrossNeighbours()) {
      // Cells holding a card are not walkable, so the search does not enter them; Reachable links
      // such a goal to the path afterwards.
      if (next->visited || !IsWalkable(next)) continue;
      cameFrom[next] = at;
      next->visited = true;
      queue.push_back(next);
    }
  }
}

Cell* Wanderer::ChooseGoal(Cell* home) {
  Room& room = RunManager::GetRoom();
  std::vector<Cell*> candidates = room.FindOpenCells(CellFilter::eSkill, TargetSide::enemy);
  for (Cell* c : room.FindPeekedCells(CellFilter::eSkill, TargetSide::enemy)) candidates.push_back(c);
  Cell* goal = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Cell* c : candidates) {
    if (IsWalkGoal(c->HeldCard()->ConfigId())) {
      // The first reachable exit or locked chest wins at once, even over a closer lure. An
      // unreachable one is skipped.
      if (Reachable(home, c)) return c;
      continue;
    }
    auto* prop = dynamic_cast<PropCard*>(c->HeldCard());
    if (!prop || !prop->IsUsableByMonster() || !Reachable(home, c)) continue;
    float d = GridDistance(c, home);
    // The strict comparison keeps the earlier candidate on a tie. A lure one cell away diagonally,
    // at about 1.41, beats one two cells away in a straight line, at 2.
    if (!goal || d < best) {
      goal = c;
      best = d;
    }
  }
  if (goal) return goal;
  goal = room.NearestOpenCell(home, CellFilter::eSkill, TargetSide::enemy);
  // These fallbacks are not tested for reachability here and may be null; the caller checks both
  // and walks at random if either test fails.
  return goal ? goal : room.NearestPeekedCell(home, CellFilter::eSkill, TargetSide::enemy);
}

// A cell is reachable when the search reached it or it lies next to the monster or to a cell the search
// reached; the way to it is remembered.
bool Wanderer::Reachable(Cell* home, Cell* cell) {
  if (cameFrom.count(cell)) return true;
  // Home has no entry in cameFrom, so its neighbours need this separate test; the loop below would
  // miss them.
  for (Cell* around : home->GetRoundNeighbours())
    if (around == cell) {
      cameFrom[cell] = home;
      return true;
    }
  // Takes the first neighbour that the search reached, which need not give the shortest way.
  for (Cell* around : cell->GetRoundNeighbours())
    if (around->visited && cameFrom.count(around)) {
      cameFrom[cell] = around;
      return true;
    }
  return false;
}

void Wanderer::PlanRandomWalk(Cell* home) {
  Cell* last = home;
  for (int i = 0; i < GetMonster()->speed; ++i) {
    std::vector<Cell*> options;
    for (Cell* next : last->GetCrossNeighbours())
      if (IsWalkable(next) && std::find(walkPath.begin(), walkPath.end(), next) == walkPath.end())
        options.push_back(next);
    // A dead end just shortens the walk; the steps planned so far are kept.
    if (options.empty()) return;
    last = options[RandomIndex(options.size())];
    walkPath.push_back(last);
  }
}

void Wanderer::Step() {
  Monster* m = GetMonster();
  Cell* at = Home();
  // Also the regular end of the walk. The hold is released before the neighbours are told of the
  // arrival.
  if (!m || !at || walkPath.empty()) {
    EndHold();
    if (m && at) NotifyAround(m, at);
    return;
  }
  Cell* next = walkPath.front();
  // Removed before the move starts, so that the callback finds only the steps still to go.
  walkPath.erase(walkPath.begin());
  m->MoveTo(at, next, 0.2f, [this] { Step(); });
}

void Wanderer::EndHold() {
  RunManager* run = RunManager::current();
  // Releases the wait once at most: the serial is reset right after, which makes further calls
  // harmless.
  if (holdSerial != 0 && run && run->Serial() == holdSerial) run->EndWait();
  holdSerial = 0;
}

// A walk cut short (the room cleared, the monster gone) gives the turn end back.
void Wanderer::Release() {
  // Comes first, while the monster still belongs to this ability, and before the base class clears
  // its state.
  EndHold();
  walkPath.clear();
  cameFrom.clear();
  walkGoal = nullptr;
  MonsterKind::Release();
}

// ---------------------------------------------------------------- other blows

void Revealer::OnHitTaken(Actor* attacker) {
  MonsterKind::OnHitTaken(attacker);
  Cell* cell = RunManager::GetRoom().RandomClosedCell(CellFilter::eMonstor, TargetSide::enemy);
  if (!cell) return;
  cell->SetPeeked(true);
  PlayEffectAt(0, cell->GetWorldPos());
}

void Quake::OnAttackFinished(Actor*) {
  Cell* home = Home();
  if (!AfterAnnouncedAttack() || !home) return;
  std::vector<Cell*> cells = home->GetRoundNeighbours();
  cells.push_back(home);
  for (Cell* c : cells)
    skills::AfterQueueHold(0.2f * GridDistance(c, home), [c] {
      c->SetSpecialMark(true);
      if (c->IsOpen()) UiTools::PlayDustEffect(c->GetWorldPos(), false);
    });
  UiTools::ShakeScene(ShakeLevel::max);
}

void AttackSummoner::OnAttackFinished(Actor*) {
  if (AfterAnnouncedAttack()) Summon(Value(0), Value(1));
}

void PropEater::OnAttackFinished(Actor*) {
  if (!AfterAnnouncedAttack()) return;
  std::vector<Cell*> cells = EdibleProps();
  // The list of props is drawn up once, and eating stops at Value(0) props or when the list runs
  // out.
  for (int i = 0; i < Value(0) && !cells.empty(); ++i) EatProp(TakeRandom(cells));
}

void AttackBuff::OnAttackFinished(Actor* target) {
  if (AfterAnnouncedAttack()) GiveRowBuff(target, GetMonster());
}

void HiddenLeech::OnMonsterAttack(Monster* attacker) {
  MonsterKind::OnMonsterAttack(attacker);
  RunManager* run = RunManager::current();
  Hero* hero = RunHero();
  Cell* home = Home();
  // Works only from hiding: once the cell is open or merely peeked at, other monsters' attacks no
  // longer trigger it.
  if (!run || !hero || !home || home->IsOpen() || home->IsPeeked() || !Awake()) return;
  if (ConfigId() == 12000) {
    // Spending reports the loss; it also flies to the attacker's cell.
    run->SpendSteps(Value(0));
    RunView::Game().OnStepSub(attacker ? attacker->GetCell() : nullptr);
    return;
  }
  hero->SetHp(hero->GetHp() - Value(0));
  DrainToMonster(Value(0), false);
}

void SeriesAttacker::Init() {
  MonsterKind::Init();
  // Drops a count left over from an earlier life of the card.
  extraAttacks = 0;
}

void SeriesAttacker::OnAttackFinished(Actor*) {
  if (!Alive() || !Awake()) return;
  // With Value(0) at 3 the announced blow sets 2 and queues one attack, leaving 1; that attack
  // queues another, leaving 0; the third blow stops here. This relies on the queued attacks not
  // being announced ones, which would refill the count.
  if (GetMonster()->isAmbush) extraAttacks = Value(0) - 1;
  if (extraAttacks < 1) return;
  --extraAttacks;
  EnqueueAttack();
}

}  // namespace dungeon
