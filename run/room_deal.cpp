// The timed sequences of a room: the deal after the first touch, the step boss and the room start.
#include <algorithm>
#include <cmath>
#include <memory>

#include "run/card_factory.h"
#include "cards/families.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// Draws an element and removes it, so repeated calls never give the same entry twice. The list
// must not be empty.
template <class T>
T TakeRandom(std::vector<T>& list) {
  auto at = list.begin() + eng::GameRandom().Range(0, static_cast<int>(list.size()));
  T item = *at;
  list.erase(at);
  return item;
}

void SetTouch(bool on) {
  if (App* app = App::Instance()) on ? app->EnableTouch() : app->DisableTouch();
}

}  // namespace

// Binds a callback to the present contents. DealContents raises contentSerial_, after which older
// callbacks do nothing. The result holds the room's address, so the room must outlive it.
SimpleCallback Room::WhileUnchanged(SimpleCallback callback) const {
  int serial = contentSerial_;
  return [this, serial, callback = std::move(callback)] {
    if (serial == contentSerial_ && callback) callback();
  };
}

// The guard is taken when the call is scheduled, not when it fires. Without a run the callback is
// dropped.
void Room::Later(float seconds, SimpleCallback callback) {
  RunManager* run = RunManager::current();
  if (!run) return;
  SimpleCallback guarded = WhileUnchanged(std::move(callback));
  run->SetTimeOut(seconds, [guarded](float) { guarded(); });
}

// Clearing dealPending makes a second call do nothing. coverDone must be reset before the shuffle
// starts, because it is the shuffle's signal to stop; shuffle and cover then run side by side.
void Room::StartDeal() {
  if (!dealPending) return;
  coverDone = false;
  dealPending = false;
  PlayShuffle(nullptr);
  Later(0, [this] { PlayCover(nullptr); });
}

// Moves one card or monster to an empty cell every 0.05 seconds, until the cover is done or the
// sources run out. This is only for show, as DealContents places everything anew.
void Room::PlayShuffle(SimpleCallback done) {
  RunManager* run = RunManager::current();
  if (!run) return;
  SetTouch(false);
  struct Shuffle {
    std::vector<Cell*> sources, empties, landing;
  };
  auto shuffle = std::make_shared<Shuffle>();
  for (Cell* c : AllCells(false)) {
    auto* prop = dynamic_cast<PropCard*>(c->HeldCard());
    // Props that are not friends stay where they are.
    if (prop && !prop->IsFriend()) continue;
    if (Monster* m = c->GetMonster()) m->StopEffect();
    if (c->IsEmpty()) shuffle->empties.push_back(c);
    shuffle->sources.push_back(c);
  }
  // Shared because the step needs the timer's id, which is known only once SetTimeOut has
  // returned.
  auto timerId = std::make_shared<int>(0);
  SimpleCallback step = WhileUnchanged([this, shuffle, timerId, done] {
    auto finish = [&] {
      TimerUtil::RemoveTimeOut(*timerId);
      if (done) done();
    };
    if (coverDone) return finish();
    Cell* source = nullptr;
    while (!source && !shuffle->sources.empty()) {
      Cell* c = TakeRandom(shuffle->sources);
      if (!c->IsEmpty()) source = c;
    }
    if (!source) return finish();
    Cell* target = nullptr;
    while (!target && !shuffle->empties.empty()) {
      Cell* c = TakeRandom(shuffle->empties);
      // A cell that something is still moving towards may look empty, so landing keeps it from
      // being chosen twice.
      if (std::find(shuffle->landing.begin(), shuffle->landing.end(), c) == shuffle->landing.end()) target = c;
    }
    // No target now does not end the shuffle: the timer goes on and the next step tries another
    // source.
    if (!target) return;
    shuffle->landing.push_back(target);
    auto landed = [shuffle, target] {
      auto& landing = shuffle->landing;
      landing.erase(std::remove(landing.begin(), landing.end(), target), landing.end());
    };
    if (Card* card = source->HeldCard()) {
      MoveCard(card, source, target, 0.2f, landed);
    } else if (Monster* m = source->GetMonster()) {
      m->MoveTo(source, target, 0.2f, [m, landed] {
        m->StopEffect();
        landed();
      });
    }
    // The cell just left can take a later card.
    shuffle->empties.push_back(source);
  });
  *timerId = run->SetTimeOut(0.05f, [step](float) { step(); }, 0);
}

void Room::PlayCover(SimpleCallback done) {
  RunManager* run = RunManager::current();
  if (!run) return;
  // The contents were drawn in RandomFill. Later draws, including the places in DealContents,
  // follow this new seed.
  eng::GameRandom().Seed(RunManager::FreshSeed());
  SetTouch(false);
  auto remaining = std::make_shared<std::vector<Cell*>>(AllCells(true));
  // Cells are covered from the outside in, the radius shrinking by 1 each step from 4. Cell (0, 0)
  // lies about 4.6 from the centre (3, 3.5) and goes first; (3, 3) lies 0.5 away and goes in the
  // fifth step, at radius 0.
  auto radius = std::make_shared<float>(4.0f);
  auto timerId = std::make_shared<int>(0);
  SimpleCallback ring = WhileUnchanged([this, remaining, radius, timerId, done] {
    std::vector<Cell*> cells;
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (std::size_t i = remaining->size(); i > 0; --i) {
      Cell* c = (*remaining)[i - 1];
      float dx = static_cast<float>(c->pos.x) - 3.0f;
      float dy = static_cast<float>(c->pos.y) - 3.5f;
      if (std::sqrt(dx * dx + dy * dy) >= *radius) {
        cells.push_back(c);
        remaining->erase(remaining->begin() + static_cast<std::ptrdiff_t>(i - 1));
      }
    }
    *radius -= 1;
    if (remaining->empty()) {
      TimerUtil::RemoveTimeOut(*timerId);
      // Stops the shuffle at its next step, well before the deal 1.2 seconds later.
      coverDone = true;
      Later(1.2f, [this, done] {
        if (done) done();
        DealContents();
      });
    }
    for (Cell* c : cells) {
      c->SetReachable(false);
      // A cover effect that ends after the deal must not close the opening area again.
      EffectPool::PlayThen("Effect/prefabe/FX_Com_DustRe.prefab", c->GetWorldPos(), false,
                           WhileUnchanged([c] { c->SetOpen(false); }));
    }
  });
  *timerId = run->SetTimeOut(0.2f, [ring](float) { ring(); }, 0);
}

// Clears the cells and deals the lists filled by RandomFill: monsters first, then cards and walls,
// so a shortage of cells hits the later ones. The store and friendly monsters go into the opening
// area instead.
void Room::DealContents() {
  RunManager* run = RunManager::current();
  bool peekSpikes = run && run->hero && run->hero->GetCard(UiTools::kSkill20513);
  // Silences the callbacks left from the shuffle and the cover. It must come before the Later
  // calls below, whose guards take the new number.
  ++contentSerial_;
  movingMonsters.clear();  // the deal places them
  ForEachCell([](Cell* c) { c->Clear(false); });

  std::vector<Monster*> friends;
  for (std::size_t i = monsters.size(); i > 0; --i) {
    Monster* m = monsters[i - 1];
    if (m->side == TargetSide::friendly) {
      // The loop runs backwards, so inserting at the front keeps the friends in their original
      // order.
      friends.insert(friends.begin(), m);
      continue;
    }
    m->Activate();
    if (freeCells.empty()) {
      m->Recycle();
      continue;
    }
    TakeRandom(freeCells)->SetMonster(m);
  }
  for (Card* card : roomCards) {
    card->isActive = true;
    if (freeCells.empty()) {
      CardFactory::Recycle(card);
      continue;
    }
    Cell* cell = TakeRandom(freeCells);
    cell->SetHeldCard(card);
    if (peekSpikes && card->ConfigId() == UiTools::kCard30030) cell->SetPeeked(true);
  }
  roomCards.clear();
  for (Cell* old : wallCells) {
    if (freeCells.empty()) break;
    // The old place is cleared first, so a wall drawn onto its own cell stays a wall.
    old->SetWall(false);
    TakeRandom(freeCells)->SetWall(true);
  }
  wallCells.clear();

  for (GridPos pos : entryPositions) {
    Cell* cell = GetCell(pos);
    cell->Clear(false);
    // By the time the cells open, the store and friends placed below are already in them.
    Later(0.2f, [this, cell] {
      OpenCellDirect(cell, false, false);
      UiTools::PlayDustEffect(cell->GetWorldPos(), true);
    });
  }
  // A copy that shrinks with each placement, so a cell of the opening area takes one thing at
  // most.
  std::vector<GridPos> places = entryPositions;
  // On false nothing was placed, and the caller has to recycle the card or monster.
  auto placeInEntry = [&](auto put, const char* what) {
    if (places.empty()) {
      eng::LogWarning(std::string("no room left in the opening area for ") + what);
      return false;
    }
    put(TakeRandom(places));
    return true;
  };
  if (cfg.fixedStore != 0)
    if (Card* store = CardFactory::Get(cfg.fixedStore))
      if (!placeInEntry([&](GridPos p) { PutCard(p, store); }, "the store")) CardFactory::Recycle(store);
  for (Monster* m : friends) {
    m->Activate();
    if (!placeInEntry([&](GridPos p) { PutMonster(p, m); }, "a friend")) m->Recycle();
  }
  monsters.clear();
  entryPositions.clear();
  SetTouch(true);
}

// Finds a cell for the boss, empties it if needed, opens it and sends the boss there from the
// door. The cell is checked again on arrival because the room goes on changing during the
// one-second move.
void Room::SummonStepBoss() {
  RunManager* run = RunManager::current();
  if (!run) return;
  struct Query {
    bool open;
    CellFilter filter;
  };
  // The boss may take a card's place, but never the exit's or a door's: the room could not be left.
  auto wayOut = [](const Cell* c) {
    const Card* card = c->HeldCard();
    return card && (card->ConfigId() == UiTools::kExitCard || UiTools::IsRoamingCard(card->ConfigId()));
  };
  Cell* cell = nullptr;
  // Tried in order, and the first query with a cell wins: empty cells before cards or monsters,
  // and open ones before closed ones of the same kind.
  for (Query q : {Query{true, CellFilter::eNone}, Query{false, CellFilter::eNone}, Query{true, CellFilter::eSkill},
                  Query{true, CellFilter::eMonstor}, Query{false, CellFilter::eSkill},
                  Query{false, CellFilter::eMonstor}}) {
    std::vector<Cell*> cells = q.open ? FindOpenCells(q.filter, TargetSide::enemy)
                                      : FindClosedCells(q.filter, TargetSide::enemy);
    if (q.filter == CellFilter::eSkill) std::erase_if(cells, wayOut);
    cell = PickRandom(cells);
    if (!cell) continue;
    if (q.filter == CellFilter::eSkill) {
      Card* card = cell->HeldCard();
      card->OnRemove();
      cell->SetHeldCard(nullptr);
      CardFactory::Recycle(card);
    } else if (q.filter == CellFilter::eMonstor) {
      cell->GetMonster()->Recycle();
    }
    break;
  }
  if (!cell) return;
  if (!cell->IsOpen()) {
    // Must come before the opening, as the rule leaves open cells alone.
    ApplyDoorRule(cell);
    OpenCell(cell, true, false);
  }
  Monster* boss = Monster::Get(UiTools::kDoorMonster);
  // Set when the boss sets out, not when it lands, so the failed landing below has to take it
  // back.
  run->bossPresent = true;
  ++run->bossTimes;
  movingMonsters.push_back(boss);
  boss->MoveTo(RunView::Scene().DoorPos(), cell->GetWorldPos(), 1.0f, WhileUnchanged([this, run, boss, cell] {
                 // Killed on its way, it went back to its pool.
                 if (!boss->IsMoving()) return;
                 std::erase(movingMonsters, boss);
                 // Another monster came first: the boss takes the nearest free cell, and comes into
                 // sight there.
                 Cell* landing = LandingCell(cell, nullptr, false);
                 if (!landing) {
                   boss->Recycle();
                   run->bossPresent = false;
                   return;
                 }
                 if (!landing->IsOpen()) {
                   ApplyDoorRule(landing);
                   OpenCell(landing, true, false);
                 }
                 PutMonster(landing, boss);
                 // The boss now counts as a danger, so the numbers around it have to be worked out
                 // again.
                 RecountAround(landing);
                 // The wait ends when the entry effect does; each BeginWait needs its EndWait.
                 run->BeginWait();
                 EffectPool::PlayThen("Effect/prefabe/FX_Com_BossIN", landing->GetWorldPos(), true,
                                      [run] { run->EndWait(); });
               }));
}

// The second half of the room change: BuildRoom told the enemies with false, and here the hero and
// then the enemies are told with true.
void Room::StartRoom() {
  if (RunManager* run = RunManager::current(); run && run->hero) run->hero->OnRoomChange(true);
  for (Cell* c : FindCells(CellFilter::eMonstor, TargetSide::enemy)) c->GetMonster()->OnRoomChange(true);
}

}  // namespace dungeon
