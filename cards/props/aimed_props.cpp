/*
 * Plays props that strike, open, mark or curse other cells of the room. For the aimed ones CanUse
 * vets the target, OnTargetCellChanged moves the highlight of the affected cells as the aim moves,
 * and DoUse or a landing callback does the work. The openers share OpenOrMark, which treats hidden
 * monsters differently from other closed cells. Flights and timed steps outlast DoUse, so a card
 * is recycled only after the last step that needs its row or effects.
 */
#include "cards/props/aimed_props.h"

#include <cmath>

#include "cards/actions/action_support.h"
#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// Flight time grows with the straight distance: a target 3 cells across and 4 down is 5 units
// away, so the projectile takes 0.2 s.
constexpr float kSecondsPerGridUnit = 0.04f;
constexpr float kUnseenHitDelay = 0.2f;
constexpr float kLineStepSeconds = 0.1f;
// The prop whose number adds to the boosted shot while it lies in sight.
constexpr int kBonusPropId = 30076;

float GridDistance(const Cell* a, const Cell* b) {
  return std::hypot(static_cast<float>(a->pos.x - b->pos.x), static_cast<float>(a->pos.y - b->pos.y));
}

void SelectCells(const std::vector<Cell*>& cells, bool selected) {
  for (Cell* cell : cells) cell->SetHighlighted(selected);
}

// An opener reaching a cell: a hidden monster's cell is marked (with the card's effect), any other closed
// cell is opened with dust.
void OpenOrMark(Card& card, Cell* cell) {
  // Comes before the early return so that cells which were already open lose their highlight as
  // well.
  cell->SetHighlighted(false);
  if (cell->IsOpen()) return;
  if (RunManager::GetRoom().MonsterAt(cell->pos)) {
    cell->SetPeeked(true);
    card.PlayEffectAt(0, cell->GetWorldPos());
    return;
  }
  RunManager::GetRoom().RevealCell(cell, true, false);
  actions::ShowDust(*cell);
}

}  // namespace

// ---------------------------------------------------------------- the thrown strike

ThrownStrike::ThrownStrike(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool ThrownStrike::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  if (!cell || !cell->CanOpen()) return false;
  // A closed cell is accepted whatever it holds, which gives nothing away about it; an opened one
  // needs a monster.
  return !cell->IsOpen() || cell->GetMonster();
}

void ThrownStrike::DoUse() {
  Cell* from = GetCell();
  Cell* target = GetTargetCell();
  RunManager* run = RunManager::current();
  if (!from || !target || !run) return;
  if (from->HeldCard() == this) from->TakeCard();
  // Shared by both kinds of flight. The base DoUse is named explicitly because this class's own
  // would throw again. The damage is worked out before Recycle, and nothing after that touches the
  // card.
  auto land = [this, run, target](EffectBase* projectile) {
    PropCard::DoUse();
    if (projectile) projectile->Back();
    int damage = ShotDamage();
    CardFactory::Recycle(this);
    // Taken before the cell is revealed, since the test depends on its state until then. Only a
    // closed, unmarked cell delays the hit.
    float wait = target->IsOpen() ? 0 : (target->IsPeeked() ? 0 : kUnseenHitDelay);
    if (!target->IsOpen()) {
      RunManager::GetRoom().RevealCell(target, true, false);
      actions::ShowDust(*target);
    }
    if (target->GetMonster())
      skills::DelayedHit(target, wait, [damage](Monster* m) {
        if (Hero* hero = RunHero()) hero->DealPhysicalDamage(m, damage, false);
      });
    run->EndWait();
  };
  run->BeginWait();
  float seconds = kSecondsPerGridUnit * GridDistance(from, target);
  if (EffectBase* projectile = PlayEffectAt(0, from->GetWorldPos())) {
    projectile->TurnToward(from->GetWorldPos(), target->GetWorldPos());
    projectile->MoveTo(target->GetWorldPos(), seconds, run->Guard([land, projectile] { land(projectile); }));
    return;
  }
  EffectPool::FlyImage(Row().icon, from->GetWorldPos(), target->GetWorldPos(), seconds,
                       run->Guard([land] { land(nullptr); }));
}

DistanceShot::DistanceShot(int configId) : ThrownStrike(configId) { isRevealable = false; }

// Has a side effect: a ready boost is used up here, so call it once per throw. With 3 in the
// card's row, 2 from the bonus prop and 4 from the boost, the hit deals 9.
int BoostedDistanceShot::ShotDamage() {
  int damage = ThrownStrike::ShotDamage();
  Cell* bonus = RunManager::GetRoom().FindCardCell(kBonusPropId);
  if (bonus && bonus->IsOpen() && !bonus->IsGuarded()) damage += ValueAt(bonus->HeldCard()->Row(), 0);
  Hero* hero = RunHero();
  Card* boost = hero ? hero->GetCard(UiTools::kSkill20501) : nullptr;
  if (boost && boost->GetCdLeft() == 0) {
    Cell* at = boost->GetCell();
    // A boost that lies in no cell counts as it is; one on the board must be opened and unguarded,
    // like the bonus prop.
    if (!at || (at->IsOpen() && !at->IsGuarded())) {
      damage += ValueAt(boost->Row(), 0);
      boost->DoUse();
    }
  }
  return damage;
}

// ---------------------------------------------------------------- the openers

CrossOpener::CrossOpener(int configId) : PropCard(configId) { isUsable = needTarget = true; }

std::vector<Cell*> CrossOpener::CrossArea(Cell* cell) {
  // An empty area for no cell lets OnTargetCellChanged pass its old and new cells without testing
  // them.
  if (!cell) return {};
  std::vector<Cell*> area = RunManager::GetRoom().CollectCrossCells(cell);
  area.push_back(cell);
  return area;
}

bool CrossOpener::CanUse(Cell* target, bool commit) {
  return PropCard::CanUse(target, commit) && AimedCell(target) != GetCell();
}

void CrossOpener::OnTargetCellChanged(Cell* oldCell, Cell* newCell) {
  // The old area is cleared before the new one is lit; the other way round, cells in both would
  // end up dark.
  SelectCells(CrossArea(oldCell), false);
  SelectCells(CrossArea(newCell), true);
}

void CrossOpener::DoUse() {
  for (Cell* cell : CrossArea(GetTargetCell())) OpenOrMark(*this, cell);
  Cell* at = GetCell();
  if (at && at->HeldCard() == this) at->TakeCard();
  PropCard::DoUse();
  CardFactory::Recycle(this);
}

LineOpener::LineOpener(int configId) : PropCard(configId) { isUsable = needTarget = true; }

std::vector<Cell*> LineOpener::Line(const Cell* cell) const {
  const Cell* own = GetCell();
  std::vector<Cell*> line;
  if (!cell || !own) return line;
  Room& room = RunManager::GetRoom();
  GridPos p = own->pos;
  GridPos c = cell->pos;
  if (c == p) {
    for (Cell* each : room.AllCells(false))
      if (each->pos.x == p.x || each->pos.y == p.y) line.push_back(each);
    return line;
  }
  // A target off the prop's row and column gives an empty line, which CanUse and
  // OnTargetCellChanged both take as no valid aim.
  if (c.x != p.x && c.y != p.y) return line;
  // One coordinate of the step is 0 and the other 1 or -1. From (2, 3) aiming at (2, 5) the step
  // is (0, 1), so the line runs (2, 4), (2, 5) and on past the target to the edge.
  GridPos step{c.x == p.x ? 0 : (c.x > p.x ? 1 : -1), c.y == p.y ? 0 : (c.y > p.y ? 1 : -1)};
  for (GridPos at{p.x + step.x, p.y + step.y}; Room::IsInside(at); at = GridPos{at.x + step.x, at.y + step.y})
    if (Cell* next = room.GetCell(at)) line.push_back(next);
  return line;
}

bool LineOpener::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  return cell != GetCell() && !Line(cell).empty();
}

void LineOpener::OnTargetCellChanged(Cell* oldCell, Cell* newCell) {
  SelectCells(Line(oldCell), false);
  std::vector<Cell*> line = Line(newCell);
  SelectCells(line, true);
  if (newCell && line.empty()) DropTargetCell();
}

void LineOpener::DoUse() {
  // Worked out once, so the timers below open the cells chosen at this moment.
  std::vector<Cell*> line = Line(GetTargetCell());
  RunManager* run = RunManager::current();
  if (!run) return;
  run->BeginWait();
  for (std::size_t i = 0; i < line.size(); ++i) {
    Cell* cell = line[i];
    run->SetTimeOut(kLineStepSeconds * static_cast<float>(i), [this, cell](float) { OpenOrMark(*this, cell); });
  }
  // Runs one step after the last cell: three cells open at 0, 0.1 and 0.2 s, and this follows at
  // 0.3 s. The card must not be recycled earlier, because the timers before it still use it.
  run->SetTimeOut(kLineStepSeconds * static_cast<float>(line.size()), [this, run](float) {
    run->EndWait();
    Cell* at = GetCell();
    if (at && at->HeldCard() == this) at->TakeCard();
    PropCard::DoUse();
    CardFactory::Recycle(this);
  });
}

// ---------------------------------------------------------------- the reveal bomb

RevealBomb::RevealBomb(int configId) : PropCard(configId) { isUsable = needTarget = true; }

void RevealBomb::OnTargetCellChanged(Cell* oldCell, Cell* newCell) { skills::MoveAreaHighlight(oldCell, newCell); }

void RevealBomb::OnLanded(Cell*, Cell* target) {
  // The base version is called by name, as this class's DoUse would throw the bomb again.
  PropCard::DoUse();
  for (Cell* cell : skills::AreaOf(target)) OpenOrMark(*this, cell);
  CardFactory::Recycle(this);
}

// ---------------------------------------------------------------- the curse

MonsterCurser::MonsterCurser(int configId) : PropCard(configId) { isUsable = true; }

void MonsterCurser::DoUse() {
  PropCard::DoUse();
  // When no enemy is found the prop is still spent, without a buff or effect.
  if (Cell* cell = skills::MarkRandomEnemy()) {
    if (Monster* m = RunManager::GetRoom().MonsterAt(cell->pos)) m->AddBuff(ValueAt(Row(), 0), GetOwner());
    PlayObjectiveEffect();
  }
  LeavePlay();
}

// ---------------------------------------------------------------- the spike trap

SpikeTrap::SpikeTrap(int configId) : PropCard(configId) { ignoreGuard = true; }

void SpikeTrap::Init() {
  PropCard::Init();
  // A victim left from an earlier use would be struck in place of the hero.
  victim = nullptr;
}

void SpikeTrap::OnMonsterMoved(Monster* monster, Cell*) {
  victim = monster;
  DoUse();
}

void SpikeTrap::DoUse() {
  Cell* at = GetCell();
  RunManager* run = RunManager::current();
  if (!at || !run) return;
  PropCard::DoUse();
  AudioManager::PlayEffect(UiTools::UI_Props);
  int damage = ValueAt(Row(), 0);
  if (EffectBase* hit = EffectPool::Get("Effect/MonstorAttack.prefab")) {
    hit->position = at->GetWorldPos();
    hit->SetText(std::to_string(damage));
    hit->Play(true);
  }
  // No recorded monster means the hero set the trap off. Victim, owner and damage are fixed here
  // and handed to the delayed strike by value.
  Actor* struck = victim ? victim : static_cast<Actor*>(RunHero());
  bool byMonster = victim != nullptr;
  Actor* owner = GetOwner();
  // The trap blinks before it strikes.
  skills::AfterTurnHold(0.2f, [this, at, struck, byMonster, owner, damage] {
    if (struck && !struck->IsDead()) {
      // Lowering the hit points directly leaves defence out: 7 less 3 is 4. The damage kind is set
      // before Die so that death reactions can read it.
      struck->SetHp(struck->GetHp() - damage);
      struck->damageKind = DamageKind::ePhysical;
      if (struck->IsDead()) struck->Die(byMonster ? owner : nullptr);
    }
    // The trap may have left or been replaced during the hold, so it is removed only if it still
    // lies there.
    if (at->HeldCard() == this) LeavePlay();
  });
}

// ---------------------------------------------------------------- the reveal charm

RevealCharm::RevealCharm(int configId) : ChargedProp(configId) { usableOnBoard = true; }

void RevealCharm::DoUse() {
  PropCard::DoUse();
  std::vector<Cell*> hidden;
  for (Cell* cell : RunManager::GetRoom().FindClosedCells(CellFilter::eSkill, TargetSide::enemy)) {
    auto* prop = dynamic_cast<PropCard*>(cell->HeldCard());
    // A card that is not a prop fails the cast and counts as a candidate; a prop can opt out
    // through its revealable flag, as DistanceShot does.
    if (!prop || prop->IsRevealable()) hidden.push_back(cell);
  }
  Cell* pick = Room::PickRandom(hidden);
  // With nothing left to mark, the charm leaves at once, whatever charges remain.
  if (!pick) return LeavePlay();
  pick->SetPeeked(true);
  PlayEffectAt(0, pick->GetWorldPos());
  SpendCharge();
}

}  // namespace dungeon
