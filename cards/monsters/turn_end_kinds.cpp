/*
 * Carries out monster abilities that fire when a player action ends, when their monster dies, when
 * another monster lands, or when the room is set up. Turn ends arrive in OnTurnOver; Countdown and
 * Periodic keep a counter there and hand over to OnCountdownOver or OnPeriod when it runs out.
 * Numbers come from the ability's row through Value, and the same entry means different things to
 * different kinds. Work that waits for an animation holds the run with Lock or BeginWait, and its
 * callback has to release it with the matching Unlock or EndWait.
 */
#include "cards/monsters/turn_end_kinds.h"

#include <algorithm>
#include <cmath>

#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "cards/props/resource_props.h"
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

// Opens a closed cell with its dust; answers whether it was closed.
bool OpenWithDust(Cell* cell) {
  if (cell->IsOpen()) return false;
  RunManager::GetRoom().RevealCell(cell, true, false);
  UiTools::PlayDustEffect(cell->GetWorldPos(), true);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- turn ends

void Coverer::OnTurnOver(bool) {
  RunManager* run = RunManager::current();
  Cell* home = Home();
  if (!run || !home || !Awake() || !home->IsOpen()) return;
  Cell* target = nullptr;
  // The first opened neighbour in list order is taken, so the choice is not random.
  for (Cell* around : home->GetRoundNeighbours())
    if (!target && around->IsOpen()) target = around;
  if (!target) {
    target = home;
    home->SetReachable(false);
  }
  // The lock is held until the end callback, which unlocks before it closes the cell.
  // PlayEffectThen runs that callback at once when the row has no effect, so the lock is released
  // then too.
  run->Lock();
  UiTools::ShakeScene(ShakeLevel::min);
  PlayEffectThen(0, target->GetWorldPos(), run->Guard([run, target] {
    run->Unlock();
    RunManager::GetRoom().CloseCell(target);
  }));
}

void Collector::Init() {
  MonsterKind::Init();
  hoard = 0;
}

void Collector::OnTurnOver(bool) {
  Cell* home = Home();
  if (!Alive() || !home) return;
  const std::vector<Cell*>& around = home->GetRoundNeighbours();
  // Goes from the last neighbour to the first and returns after one match, hence one card per turn
  // end. Collectible ids start at entry 1, because entry 0 is the card that Die drops.
  for (auto it = around.rbegin(); it != around.rend(); ++it) {
    Cell* cell = *it;
    Card* card = cell->HeldCard();
    if (!cell->IsOpen() || !card || !ListedFrom(1, card->ConfigId())) continue;
    // Every card counts its row's worth: a pile lying unused has not drawn its own amount yet.
    hoard += ValueAt(card->Row(), 0);
    EffectPool::FlyImage(card->Row().icon, cell->GetWorldPos(), home->GetWorldPos(), 0.5f, nullptr);
    RunManager::GetRoom().PutCard(cell, nullptr);
    CardFactory::Recycle(card);
    return;
  }
}

// Drops card Value(0) in the nearest opened empty cell, or in the monster's own cell when there is
// none. A gold pile carries the whole hoard: two cards worth 5 and 8 give 13.
void Collector::Die(Actor* killer) {
  MonsterKind::Die(killer);
  Cell* home = Home();
  if (!home) return;
  Cell* cell = RunManager::GetRoom().NearestOpenCell(home, CellFilter::eNone, TargetSide::enemy);
  Card* card = CardFactory::Get(Value(0));
  if (auto* pile = dynamic_cast<DroppedGoldPile*>(card)) pile->SetAmount(hoard);
  hoard = 0;
  if (card) RunManager::GetRoom().PlaceCard(cell ? cell : home, card);
}

void Countdown::Init() {
  MonsterKind::Init();
  countdown = Value(0);
}

void Countdown::OnTurnOver(bool ownTurn) {
  // CountDown also answers true for counts below 1, so the test for at least 1 keeps a spent count
  // from firing again on later turns. With Value(0) = 3 the third own action triggers it.
  if (ownTurn && countdown >= 1 && CountDown(countdown)) OnCountdownOver();
}

void CountdownHeal::OnCountdownOver() {
  if (Hero* hero = RunHero()) hero->AddHp(Value(1), Home());
  PlayEffectAt(0, HomePos());
}

void Bomb::OnCountdownOver() {
  Cell* home = Home();
  Monster* m = GetMonster();
  Hero* hero = RunHero();
  if (!home || !m) return;
  PlayEffectAt(0, HomePos());
  int damage = Value(1);
  for (Cell* cell : home->GetRoundNeighbours()) {
    // Read before the cell is opened. A closed, unmarked cell is hit after 0.5 s; a marked one, or
    // one that was already open, with no delay.
    bool marked = cell->IsPeeked();
    // A monster the blast uncovers is shown before it is hurt.
    float delay = OpenWithDust(cell) && !marked ? 0.5f : 0;
    skills::DelayedHit(cell, delay, [hero, damage, this](Monster* struck) {
      if (hero) hero->DealMagicDamage(struck, damage, false, this);
    });
  }
  UiTools::ShakeScene(ShakeLevel::max);
  m->Die(m);
}

void Turret::Init() {
  MonsterKind::Init();
  charges = Value(1);
}

void Turret::OnTurnOver(bool ownTurn) {
  Cell* home = Home();
  Monster* m = GetMonster();
  if (!ownTurn || !home || !m) return;
  Room& room = RunManager::GetRoom();
  // It never aims at itself.
  std::vector<Cell*> opened = room.FindOpenCells(CellFilter::eMonstor, TargetSide::enemy);
  std::erase(opened, home);
  // Opened cells come first, then marked ones, then closed ones of whatever content, so the last
  // resort may hit a cell without a monster.
  Cell* target = Room::PickRandom(opened);
  if (!target) target = room.RandomPeekedCell(CellFilter::eMonstor, TargetSide::enemy);
  if (!target) target = room.RandomClosedCell(CellFilter::eAny, TargetSide::enemy);
  // Leaving here spends no charge, as the count is taken at the end of the method.
  if (!target) return;
  // The shot is turned to point at its target.
  Vec3 from = HomePos(), to = target->GetWorldPos();
  if (EffectBase* shot = PlayEffectAt(0, from)) shot->TurnToward(from, to);
  PlayEffectAt(1, to);
  OpenWithDust(target);
  if (Monster* struck = target->GetMonster(); struck && GetOwner()) GetOwner()->DealMagicDamage(struck, Value(0), false, this);
  // A shot that struck nothing costs a charge too. Value(1) = 2 allows two shots, and the monster
  // dies after the second unless it is already dead or back in the pool.
  if (CountDown(charges) && !Monster::IsPooled(m) && !m->IsDead()) m->Die(m);
}

void Periodic::Init() {
  MonsterKind::Init();
  countdown = Value(0);
}

void Periodic::OnTurnOver(bool) {
  // The tests stop at the first failure, so the count rests while the cell is closed. With
  // Value(0) = 3 and the cell open, OnPeriod runs at turn ends 3, 6 and 9.
  if (!Home() || !Home()->IsOpen() || !CountDown(countdown)) return;
  countdown = Value(0);
  OnPeriod();
}

void Shooter::OnPeriod() {
  RunManager* run = RunManager::current();
  Monster* m = GetMonster();
  Hero* hero = RunHero();
  if (!run || !m || !hero) return;
  AudioManager::PlayEffect(UiTools::UI_MonsterAttack);
  run->BeginWait();
  int damage = Value(1);
  // By the time the animation calls this, the monster may be back in the pool, and then no damage
  // is dealt. EndWait stands outside that test so that the wait ends either way.
  SimpleCallback shot = run->Guard([run, m, hero, damage] {
    if (!Monster::IsPooled(m)) m->DealPhysicalDamage(hero, damage, false);
    run->EndWait();
  });
  ICellView* view = RunView::CellView(Home());
  // No view means no animation to call the shot; returning without calling it would leave the wait
  // open.
  if (!view) return shot();
  view->PlayMonstorAttack(shot);
  view->PlayMonstorAttackDamage(damage, false);
}

void PropSnatcher::OnPeriod() {
  std::vector<Cell*> cells = EdibleProps();
  EatProp(TakeRandom(cells));
}

// ---------------------------------------------------------------- deaths

void DeathAbility::Die(Actor* killer) {
  MonsterKind::Die(killer);
  RunManager* run = RunManager::current();
  Monster* m = GetMonster();
  // The private helpers rely on this test: they use the run, the monster and its cell without
  // checking again.
  if (!run || !m || !Home()) return;
  switch (ConfigId()) {
    case 10001: return Respawn();
    case 10015: return OpenAround();
    case 10018:
      // The kind of the fatal damage is read from the monster, so whoever kills it must set
      // damageKind before calling Die.
      if (killer && m->damageKind == DamageKind::eRegular) {
        GiveRowBuff(killer, GetOwner());
        PlayEffectAt(0, HomePos());
      }
      return;
    case 10024: return DropCard();
    case 10027:
    case 12005:
      run->AddSteps(Value(0));
      RunView::Game().OnStepAdd(Home());
      return;
    case 10034: return Summon(Value(0), Value(1));
    case 10038: return OpenHiddenCells();
    case 12006:
      for (Monster* enemy : Enemies()) GiveRowBuff(enemy, m);
      return;
    case 12007:
      // Spending reports the loss; it also flies to the cell.
      run->SpendSteps(Value(0));
      RunView::Game().OnStepSub(Home());
      return;
    case 12008:
      if (Hero* hero = RunHero()) hero->AddBuff(Value(0), m);
      return;
    case 12009:
      for (Monster* enemy : Enemies()) enemy->SetTempDefence(enemy->GetBaseTempDefence() + Value(0));
      return;
    default: return;
  }
}

std::vector<Monster*> DeathAbility::Enemies() {
  std::vector<Monster*> out;
  for (Cell* c : RunManager::GetRoom().FindCells(CellFilter::eMonstor, TargetSide::enemy)) out.push_back(c->GetMonster());
  return out;
}

void DeathAbility::Respawn() {
  // The chance is in thousandths: a Value(0) of 250 succeeds one time in four.
  if (!UiTools::RollPerMille(Value(0))) return;
  Cell* cell = RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  if (!cell) return;
  RunManager::GetRoom().PutMonster(cell, Monster::Get(GetMonster()->id));
  PlayEffectAt(0, cell->GetWorldPos());
}

void DeathAbility::OpenAround() {
  for (Cell* cell : Home()->GetRoundNeighbours()) {
    if (cell->IsOpen()) continue;
    // A hidden monster is only marked and its cell stays closed, whereas Bomb opens such cells.
    if (cell->GetMonster())
      cell->SetPeeked(true);
    else
      OpenWithDust(cell);
  }
  PlayEffectAt(0, HomePos());
}

void DeathAbility::DropCard() const {
  Cell* home = Home();
  if (!home->HeldCard()) {
    Card* card = CardFactory::Get(Value(0));
    if (!card) return;
    RunManager::GetRoom().PutCard(home, card);
    if (ICellView* view = RunView::CellView(home)) view->PlayDrop(card);
    return;
  }
  // The place is looked up before the card is fetched, so no card is created that has nowhere to
  // go.
  Cell* cell = RunManager::GetRoom().NearestOpenCell(home, CellFilter::eNone, TargetSide::enemy);
  if (!cell) return;
  if (Card* card = CardFactory::Get(Value(0))) GetMonster()->FlyCardTo(card, cell, true);
}

void DeathAbility::OpenHiddenCells() const {
  RunManager* run = RunManager::current();
  std::vector<Cell*> cells = RunManager::GetRoom().FindClosedCells(CellFilter::eNone, TargetSide::enemy);
  // TakeRandom removes the cell it picks, so none is chosen twice. Value(0) = 4 with two cells
  // left opens two.
  for (int i = 0; i < Value(0) && !cells.empty(); ++i) {
    Cell* cell = TakeRandom(cells);
    SimpleCallback open = [cell] { OpenWithDust(cell); };
    EffectBase* spark = EffectPool::Get("Effect/ExpEffect.prefab");
    if (!spark) {
      open();
      continue;
    }
    spark->position = HomePos();
    spark->Play(true);
    // One lock per spark, released when that spark arrives: three sparks in flight hold three
    // locks.
    run->Lock();
    spark->MoveTo(cell->GetWorldPos(), 0.5f, run->Guard([run, spark, open] {
      run->Unlock();
      spark->Back();
      open();
    }));
  }
}

// ---------------------------------------------------------------- other occasions

void LandingTrap::OnMonsterMoved(Monster* mover, Cell* to) {
  MonsterKind::OnMonsterMoved(mover, to);
  if (!mover || !GetOwner() || mover->IsDead() || Monster::IsPooled(mover)) return;
  GetOwner()->DealMagicDamage(mover, Value(0), false, this);
  PlayEffectAt(0, HomePos());
  PlayEffectAt(1, to ? to->GetWorldPos() : Vec3{});
}

void RoomSeeder::OnRoomChange(bool started) {
  MonsterKind::OnRoomChange(started);
  if (started) return;
  Room& room = RunManager::GetRoom();
  // The opening area stays empty: the room keeps it in reserve for the hero's way in. Leaving its cells
  // out of the choice is all the reserve asks; every other empty cell may be seeded.
  std::vector<Cell*> cells = room.FindCells(CellFilter::eNone, TargetSide::enemy);
  std::erase_if(cells, [&room](Cell* c) {
    return std::find(room.entryPositions.begin(), room.entryPositions.end(), c->pos) != room.entryPositions.end();
  });
  // Picked cells leave the list, so two cards cannot share one. Value(1) = 5 with three free cells
  // lays three.
  for (int i = 0; i < Value(1) && !cells.empty(); ++i) {
    Card* card = CardFactory::Get(Value(0));
    if (!card) return;
    room.PutCard(TakeRandom(cells), card);
    room.AddRoomCard(card);
    // A room still to be dealt deals its cards with the rest.
    card->isActive = !room.IsDealPending();
  }
}

}  // namespace dungeon
