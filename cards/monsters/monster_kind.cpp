/*
 * Shared groundwork for the monster abilities: null-tolerant questions about the monster and its
 * cell, access to the row's values and effects, and the moves that several abilities need.
 * EndRound feeds the OnTurnOver hook that abilities override. Animated steps either hold the run
 * until they finish or check again on arrival, since the monster or the target cell may have
 * changed on the way.
 */
#include "cards/monsters/monster_kind.h"

#include <algorithm>
#include <memory>

#include "cards/actions/attack_actions.h"
#include "engine/core/random.h"
#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {

void MonsterKind::EndRound() {
  // Read before the base ends the round, so the hook learns whether the monster was in its round
  // when the call came.
  bool ownTurn = inRound;
  MonsterAbility::EndRound();
  OnTurnOver(ownTurn);
}

Cell* MonsterKind::Home() const { return GetMonster() ? GetMonster()->GetCell() : nullptr; }

Vec3 MonsterKind::HomePos() const {
  Cell* home = Home();
  return home ? home->GetWorldPos() : Vec3{};
}

bool MonsterKind::Alive() const { return GetMonster() && !GetMonster()->IsDead(); }
bool MonsterKind::Awake() const { return GetMonster() && GetMonster()->isActive; }
bool MonsterKind::AfterUnannouncedAttack() const { return Alive() && Awake() && !GetMonster()->isAmbush; }

// Lets a row keep other numbers in front of its id list; first is the index where the list begins.
bool MonsterKind::ListedFrom(std::size_t first, int id) const {
  for (std::size_t i = first; i < ValueCount(); ++i)
    if (Value(i) == id) return true;
  return false;
}

Buff* MonsterKind::GiveRowBuff(Actor* target, Actor* source) const {
  return skills::AddBuffWithArgs(target, Value(0), Args(0), source);
}

void MonsterKind::PlayEffectThen(int index, Vec3 at, SimpleCallback done) const {
  // A missing effect still calls done, immediately, so a caller that holds the run for it is
  // released.
  if (index < 0 || static_cast<std::size_t>(index) >= Row().effects.size()) return done();
  EffectPool::PlayThen(Row().effects[static_cast<std::size_t>(index)], at, true, std::move(done));
}

void MonsterKind::EnqueueAttack() const {
  if (RunManager* run = RunManager::current(); run && GetMonster())
    run->EnqueueAction(std::make_shared<MonsterAttackAction>(GetMonster(), false, false));
}

// Only opened cells next to the given one hear of the move. A prop is told first; a monster is
// told only where the cell holds no prop card.
void MonsterKind::NotifyAround(Monster* mover, Cell* at) {
  if (!at) return;
  for (Cell* around : at->GetRoundNeighbours()) {
    if (!around->IsOpen()) continue;
    if (auto* prop = dynamic_cast<PropCard*>(around->HeldCard()))
      prop->OnMonsterMoved(mover, at);
    else if (Monster* m = around->GetMonster())
      m->OnMonsterMoved(mover, at);
  }
}

void MonsterKind::FlyInNew(Monster* newbie, Vec3 from, Cell* to) {
  if (!newbie || !to) return;
  // On its way the monster belongs to the room, which recycles it when it is cleared meanwhile.
  RunManager::GetRoom().movingMonsters.push_back(newbie);
  newbie->MoveTo(from, to->GetWorldPos(), 0.5f, [newbie, to] {
    auto& moving = RunManager::GetRoom().movingMonsters;
    auto it = std::find(moving.begin(), moving.end(), newbie);
    // No longer listed means the room has already taken the monster back, so it must not be
    // touched or placed here.
    if (it == moving.end()) return;
    moving.erase(it);
    // A cell taken meanwhile keeps its monster; the newcomer goes back to its pool.
    if (to->GetMonster() || to->IsWall())
      newbie->Recycle();
    else
      RunManager::GetRoom().PutMonster(to, newbie);
  });
}

std::vector<Cell*> MonsterKind::EdibleProps() {
  std::vector<Cell*> cells = RunManager::GetRoom().FindOpenCells(CellFilter::eSkill, TargetSide::enemy);
  // Drops whatever is not a friendly prop, and also the shop and key cards, which therefore cannot
  // be eaten.
  std::erase_if(cells, [](Cell* c) {
    auto* prop = dynamic_cast<PropCard*>(c->HeldCard());
    int id = c->HeldCard() ? c->HeldCard()->ConfigId() : 0;
    return !prop || !prop->IsFriend() || id == UiTools::kShopCard || id == UiTools::kKeyCard;
  });
  return cells;
}

void MonsterKind::EatProp(Cell* cell) const {
  Card* card = cell ? cell->HeldCard() : nullptr;
  if (!card) return;
  EffectPool::FlyImage(card->Row().icon, cell->GetWorldPos(), HomePos(), 0.5f, nullptr);
  // The cell lets go of the card before it is recycled, so the board does not keep a card that is
  // back in its pool.
  RunManager::GetRoom().PutCard(cell, nullptr);
  CardFactory::Recycle(card);
}

void MonsterKind::DrainToMonster(int amount, bool holdQueue) {
  RunManager* run = RunManager::current();
  Monster* m = GetMonster();
  if (!run || !m) return;
  // Both calls must use the same pair, Lock with Unlock or BeginWait with EndWait, so the choice
  // is fixed here once for start and landing.
  auto hold = [run, holdQueue](bool on) {
    if (holdQueue)
      on ? run->Lock() : run->Unlock();
    else
      on ? run->BeginWait() : run->EndWait();
  };
  // Runs when the blood lands, by which time the monster may have died or returned to its pool.
  // Maximum and current health rise by the same amount, so a drain of 4 turns 6 of 10 into 10 of
  // 14.
  auto gain = [m, amount] {
    if (Monster::IsPooled(m) || m->IsDead()) return;
    m->SetMaxHp(m->GetMaxHp() + amount);
    m->SetHp(m->GetHp() + amount);
  };
  EffectBase* blood = PlayEffectAt(0, RunView::Game().BloodIconPos());
  // Without an effect there is nothing to wait for, so the health is gained at once and no hold is
  // taken.
  if (!blood) return gain();
  hold(true);
  blood->MoveTo(HomePos(), 0.4f, run->Guard([blood, gain, hold] {
    gain();
    blood->Back();
    hold(false);
  }));
}

// Compares the value before the decrement: a counter of 3 answers false, false, true. It stays
// true on later calls until the caller sets the counter again.
bool MonsterKind::CountDown(int& counter) { return counter-- <= 1; }

// The count must be at least 1, as an empty list has no valid index.
std::size_t MonsterKind::RandomIndex(std::size_t count) {
  return static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(count)));
}

// Rounds up: 5 at 300 thousandths is 1500, plus 999 makes 2499, which gives 2. The 64-bit product
// avoids overflow before the division.
int MonsterKind::ShareUp(int value, int perMille) {
  long long share = static_cast<long long>(value) * perMille;
  return static_cast<int>((share + UiTools::kPerMille - 1) / UiTools::kPerMille);
}

void MonsterKind::Summon(int monsterId, int count) const {
  std::vector<Cell*> cells = RunManager::GetRoom().FindOpenCells(CellFilter::eNone, TargetSide::enemy);
  // Each newcomer starts from this monster's cell. The loop also ends when no open cell is left,
  // so fewer than count may come.
  for (int i = 0; i < count && !cells.empty(); ++i) FlyInNew(Monster::Get(monsterId), HomePos(), TakeRandom(cells));
}

}  // namespace dungeon
