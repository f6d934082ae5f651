/*
 * Holds the content and display flags of one board square and answers whether it can be opened and
 * whether its value is hidden. It takes at most one monster and one card, and tells them when they
 * are placed or removed. Opening and peeking are reported to the monster, or to the card when
 * there is no monster. Changes set a dirty flag, which IsDirty joins with the flags of the
 * content.
 */
#include "run/cell.h"

#include <string>

#include "run/card.h"
#include "engine/core/log.h"
#include "run/effect_base.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {


// An awake enemy that holds the ability.
bool IsActiveHolder(Monster* m, int abilityId) { return m && m->isActive && m->GetCard(abilityId); }

}  // namespace

// A separate flag marks the list as collected, so an empty result is kept too and the room is not
// asked again.
const std::vector<Cell*>& Cell::GetCrossNeighbours() {
  if (!crossCached_) {
    crossNeighbours_ = room_->CollectCrossCells(this);
    crossCached_ = true;
  }
  return crossNeighbours_;
}

const std::vector<Cell*>& Cell::GetRoundNeighbours() {
  if (!roundCached_) {
    roundNeighbours_ = room_->CollectRoundCells(this);
    roundCached_ = true;
  }
  return roundNeighbours_;
}

Vec3 Cell::GetWorldPos() const {
  ICellView* view = RunView::CellView(this);
  return view ? view->WorldPos() : Vec3{};
}

std::string Cell::Place() const { return " at (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")"; }

bool Cell::SetMonster(Monster* m) {
  if (m == monster_) return true;
  // Replacing a monster takes two calls, first with null and then with the new one.
  if (m && monster_) {
    eng::LogError("Cell holds a monster already, refused monster id = " + std::to_string(m->id) + Place());
    return false;
  }
  if (m) {
    m->SetCell(this);
    if (EffectBase* e = m->GetEffect()) e->position = GetWorldPos();
  } else if (monster_) {
    monster_->OnLeaveCell(this);
  }
  monster_ = m;
  SetDirty(true);
  return true;
}

bool Cell::SetHeldCard(Card* c) {
  if (c == card_) return true;
  if (c && card_) {
    eng::LogError("Cell holds a card already, refused card id = " + std::to_string(c->ConfigId()) + Place());
    return false;
  }
  if (c) {
    // The cell is set before the owner, so OnEnterCell runs ahead of OnOwnerSet, and while card_
    // here is still null.
    c->SetCell(this);
    RunManager* run = RunManager::current();
    c->SetOwner(run ? run->hero : nullptr);
  } else if (card_) {
    // The card forgets this cell as it leaves, so a later move does not report the leave again.
    if (card_->GetCell() == this)
      card_->SetCell(nullptr);
    else
      card_->OnLeaveCell(this);
  }
  card_ = c;
  SetDirty(true);
  return true;
}

// Unlike SetHeldCard with null, this runs no leave hook, and the card keeps its cell and owner.
void Cell::TakeCard() {
  if (!card_) return;
  card_ = nullptr;
  SetDirty(true);
}

void Cell::SetOpen(bool open) {
  // There is no early return on an unchanged value, so opening an open cell calls OnCellOpened
  // again.
  isOpen_ = open;
  SetDirty(true);
  if (!open) return;
  if (monster_)
    monster_->OnCellOpened(this);
  else if (card_)
    card_->OnCellOpened(this);
}

void Cell::SetPeeked(bool peeked) {
  if (peeked == isPeeked_) return;
  isPeeked_ = peeked;
  if (peeked) {
    if (isFlagged_) {
      isFlagged_ = false;
      SetDirty(true);
    }
    if (monster_)
      monster_->OnPeeked(this);
    else if (card_)
      card_->OnPeeked(this);
  }
  SetDirty(true);
}

namespace {
template <class T>
bool Store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void Cell::SetReachable(bool reachable) {
  if (Store(isReachable_, reachable)) SetDirty(true);
}
void Cell::SetHighlighted(bool highlighted) {
  if (Store(isHighlighted_, highlighted)) SetDirty(true);
}
void Cell::SetFlagged(bool flagged) {
  if (Store(isFlagged_, flagged)) SetDirty(true);
}
void Cell::SetShownValue(int value) {
  if (Store(value_, value)) SetDirty(true);
}
void Cell::SetSpecialMark(bool mark) {
  if (Store(hasSpecialMark_, mark)) changed_ = true;
}
void Cell::SetContentHidden(bool hidden) {
  if (Store(isContentHidden_, hidden)) changed_ = true;
}
void Cell::SetWall(bool wall) {
  isWall_ = wall;
  changed_ = true;
}

void Cell::SetDirty(bool dirty) {
  changed_ = dirty;
  if (dirty) {
    if (card_ && card_->ConfigId() == UiTools::kCard30039) MarkAllDirty();
    return;
  }
  // The content's flags are cleared too, since IsDirty would otherwise stay true.
  if (monster_) monster_->SetDirty(false);
  if (card_) card_->SetDirty(false);
}

bool Cell::IsDirty() const {
  return changed_ || (monster_ && monster_->IsDirty()) || (card_ && card_->IsDirty());
}

void Cell::MarkAllDirty() {
  // Writes changed_ directly: going through SetDirty would call this method again without end from
  // the cell that holds card 30039.
  RunManager::GetRoom().ForEachCell([](Cell* c) { c->changed_ = true; });
}

bool Cell::IsGuarded() const {
  // An open cell can be guarded just when it holds a card without ignoreGuard and no monster; a
  // closed cell goes straight to the neighbour scan.
  if (isOpen_ && (!card_ || monster_ || card_->ignoreGuard)) return false;
  for (Cell* around : room_->CollectRoundCells(this)) {
    Monster* m = around->GetMonster();
    if (around->IsOpen() && m && m->IsGuarding()) return true;
  }
  return false;
}

bool Cell::CanOpen() const {
  if (IsGuarded()) {
    RunManager* run = RunManager::current();
    // Being reachable is not enough for a guarded cell: it takes both a selected hero card and the
    // room's open-anywhere state.
    return run && run->hero && run->hero->GetSelectedCard() && room_->IsOpenAnywhereActive();
  }
  return isReachable_ || room_->IsOpenAnywhereActive();
}

bool Cell::IsValueHidden() const {
  if (value_ < 1) return false;
  bool roomFog = false;
  room_->ForEachCell([&](Cell* c) {
    Monster* m = c->GetMonster();
    // An active enemy with 10029 hides values across the whole room, even from a closed cell.
    // Ability 10030 below reaches just the surrounding cells and stops counting once its holder's
    // cell is open or peeked.
    roomFog = roomFog || (m && m->IsEnemy() && IsActiveHolder(m, UiTools::kAbility10029));
  });
  if (roomFog) return true;
  for (Cell* around : room_->CollectRoundCells(this)) {
    Monster* m = around->GetMonster();
    if (!around->IsOpen() && m && !around->IsPeeked() && IsActiveHolder(m, UiTools::kAbility10030)) return true;
  }
  return false;
}

// Content is dropped without leave hooks, and the cached neighbour lists are kept.
void Cell::Clear(bool clearWall) {
  if (clearWall) isWall_ = false;
  monster_ = nullptr;
  card_ = nullptr;
  isReachable_ = isOpen_ = hasSpecialMark_ = isFlagged_ = isPeeked_ = isHighlighted_ = isContentHidden_ = false;
  value_ = 0;
  changed_ = true;
}

}  // namespace dungeon
