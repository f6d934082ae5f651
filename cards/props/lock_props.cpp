/*
 * Runs the key, the locks it opens and the way out of the room. A thrown key lands, goes back into
 * its own cell, is named as the lock's target cell and is then taken from there by the lock's
 * DoUse. A lock used directly finds a free key itself and opens after the key's picture has flown
 * over. Both paths end in the virtual Open, which swaps the lock for its content. The exit lets
 * new players use it straight away; for others CanUse refuses, and the confirmed question calls
 * DoUse instead.
 */
#include "cards/props/lock_props.h"

#include "run/card_factory.h"
#include "data/language_table.h"
#include "data/place_tables.h"
#include "engine/core/random.h"
#include "run/cell.h"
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

constexpr int kNoKeyText = 70037;
constexpr int kKeysGuardedText = 70038;
constexpr int kExitWarningText = 70127;
constexpr int kExitQuestionText = 40034;

// The first opened cell, in grid order, whose key the hero may take.
Cell* FreeKeyCell(const std::vector<Cell*>& keyCells) {
  for (Cell* c : keyCells)
    if (!c->IsGuarded()) return c;
  return nullptr;
}

int PickOne(const std::vector<int>& ids) {
  // An empty list gives 0, which DrawReward's caller takes as no card. Otherwise the upper bound
  // is exclusive: three ids draw an index from 0 to 2.
  if (ids.empty()) return 0;
  return ids[static_cast<std::size_t>(eng::GameRandom().Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

// ---------------------------------------------------------------- the key

KeyProp::KeyProp(int configId) : PropCard(configId) { isUsable = needTarget = true; }

bool KeyProp::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  Card* lock = cell ? cell->HeldCard() : nullptr;
  // An empty cell gives no lock and ends the test before the cell is read. A lock in a closed or
  // guarded cell is refused too.
  return lock && cell->IsOpen() && UiTools::IsKeyTarget(lock->ConfigId()) && !cell->IsGuarded();
}

void KeyProp::OnLanded(Cell* from, Cell* chestCell) {
  // The base use runs on landing, because this class's own DoUse only throws the key.
  PropCard::DoUse();
  // The key is back in its cell for a moment: the chest takes it from there. When the chest went while
  // the key flew, the key stays where it lay (or is spent when something else lies there now).
  if (!from->HeldCard()) RunManager::GetRoom().PutCard(from, this);
  if (from->HeldCard() != this) {
    CardFactory::Recycle(this);
    return;
  }
  // The cast also fails on an empty cell, so a key that arrives too late stays in its cell
  // unspent.
  auto* chest = dynamic_cast<LockedChest*>(chestCell->HeldCard());
  if (!chest) return;
  // The target has to be set before DoUse: it makes the chest take this very key instead of
  // searching for the first free one.
  chest->SetTargetCell(from);
  chest->DoUse();
}

// ---------------------------------------------------------------- locked chests and doors

LockedChest::LockedChest(int configId) : PropCard(configId) {
  isUsable = true;
  isFriend = isRevealable = false;
}

bool LockedChest::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  // A key already delivered settles the matter, so no search is made.
  if (GetTargetCell()) return true;
  std::vector<Cell*> keys = RunManager::GetRoom().FindOpenCardCells(UiTools::kKeyCard);
  if (FreeKeyCell(keys)) return true;
  // The failure sound plays on a mere check as well, while the tip needs commit. With no key in an
  // open cell the tip says so; with two that are both guarded it gives the other text.
  AudioManager::PlayEffect(UiTools::UI_lockFailure);
  if (commit) UiTools::ShowFlyTips(LanguageTable::GetText(keys.empty() ? kNoKeyText : kKeysGuardedText));
  return false;
}

void LockedChest::DoUse() {
  PropCard::DoUse();
  isDisabled = true;
  Room& room = RunManager::GetRoom();
  if (Cell* delivered = GetTargetCell()) {
    // The delivering cell is looked at again, so a card other than a key is not removed from it.
    if (Card* key = delivered->HeldCard(); key && key->ConfigId() == UiTools::kKeyCard) {
      room.PutCard(delivered, nullptr);
      CardFactory::Recycle(key);
    }
    Open();
    SetTargetCell(nullptr);
    return;
  }
  Cell* keyCell = FreeKeyCell(room.FindOpenCardCells(UiTools::kKeyCard));
  RunManager* run = RunManager::current();
  if (!keyCell || !run) return;
  Card* key = keyCell->HeldCard();
  // The icon is copied now, since the key is recycled before its picture starts to fly.
  std::string icon = key->Row().icon;
  room.PutCard(keyCell, nullptr);
  CardFactory::Recycle(key);
  // The wait started here is ended by the flight's callback, just before the lock opens. Code
  // added between the two must not skip EndWait.
  run->BeginWait();
  EffectPool::FlyPicture(icon, keyCell->GetWorldPos(), GetPosition(), 0.5f, 0, [this, run] {
    run->EndWait();
    Open();
  });
}

void LockedChest::Open() {
  Cell* at = GetCell();
  // A row without values, or a lock that no longer lies in its cell, changes nothing.
  if (Row().values.empty() || !at || at->HeldCard() != this) return;
  RunManager::GetRoom().ReplaceCard(at, CardFactory::Get(Row().values[0]));
  CardFactory::Recycle(this);
  // The position comes from the cell, as the lock has been replaced and recycled by now.
  PlayEffectAt(0, at->GetWorldPos());
}

// ---------------------------------------------------------------- the skill chest

SkillChest::SkillChest(int configId) : LockedChest(configId) { isRevealable = true; }

void SkillChest::Open() {
  Cell* at = GetCell();
  if (!at || at->HeldCard() != this) return;
  // A draw of 0 means no reward: the chest is then replaced by nothing and its cell ends up empty.
  int rewardId = DrawReward();
  Card* reward = rewardId != 0 ? CardFactory::Get(rewardId) : nullptr;
  RunManager::GetRoom().ReplaceCard(at, reward);
  if (ICellView* view = reward ? RunView::CellView(at) : nullptr) view->PlayDrop(reward);
  CardFactory::Recycle(this);
  PlayEffectAt(0, at->GetWorldPos());
}

// Two rolls are made in turn. With row values 100 and 500, the special card comes up in 10% of
// cases, the fixed list in half of the other 90%, so 45%, and the hero's pool in the last 45%.
// Without a hero, or with an empty pool, that last share goes to the fixed list.
int SkillChest::DrawReward() const {
  Hero* hero = RunHero();
  if (UiTools::RollPerMille(ValueAt(Row(), 0))) {
    const std::vector<int>& special = ArgsAt(Row(), 0);
    return special.empty() ? 0 : special.front();
  }
  if (UiTools::RollPerMille(ValueAt(Row(), 1)) || !hero || hero->Row().skillPool.empty())
    return PickOne(ArgsAt(Row(), 1));
  // When the hero has every skill of the pool this list stays empty and the draw gives 0.
  std::vector<int> missing;
  for (int id : hero->Row().skillPool)
    if (!hero->GetCard(id)) missing.push_back(id);
  return PickOne(missing);
}

// ---------------------------------------------------------------- the exit

RoomExit::RoomExit(int configId) : PropCard(configId) {
  isUsable = true;
  isFriend = isRevealable = false;
}

bool RoomExit::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  // A new player skips both the leave condition and the question, and the exit is used at once.
  if (PlayerProfile::GetInstance().IsNewPlayer()) return true;
  if (!LeaveRefused()) AskToLeave();
  return false;
}

bool RoomExit::LeaveRefused() const {
  Room& room = RunManager::GetRoom();
  const SpecialRow* special = room.special;
  if (!special) return false;
  bool refused = false;
  switch (special->leave) {
    case LeaveCondition::findProp: {
      // A prop that is found nowhere in the room does not hold the hero back; one that is found
      // must lie in an opened, unguarded cell.
      Cell* prop = special->extraProps.empty() ? nullptr : room.FindCardCell(special->extraProps.front());
      refused = prop && (!prop->IsOpen() || prop->IsGuarded());
      break;
    }
    case LeaveCondition::findAllMonstor:
      // Only enemies in closed cells count here, while the next case counts opened ones too. With
      // three enemies all in sight, this condition lets the hero go and the next one refuses.
      refused = !room.FindClosedCells(CellFilter::eMonstor, TargetSide::enemy).empty();
      break;
    case LeaveCondition::killAllMonstor:
      refused = !room.FindCells(CellFilter::eMonstor, TargetSide::enemy).empty();
      break;
    case LeaveCondition::none:
      break;
  }
  if (refused) UiTools::ShowFlyTips(LanguageTable::GetText(special->name2));
  return refused;
}

void RoomExit::AskToLeave() {
  std::string text;
  // The first enemy whose row has tips above 0 puts its name into the warning; without one the
  // plain question is asked.
  for (Cell* c : RunManager::GetRoom().FindCells(CellFilter::eMonstor, TargetSide::enemy)) {
    const MonsterRow& row = c->GetMonster()->Row();
    if (row.tips > 0) {
      text = FormatText(LanguageTable::GetText(kExitWarningText), {LanguageTable::GetText(row.name)});
      break;
    }
  }
  if (text.empty()) text = LanguageTable::GetText(kExitQuestionText);
  IMsgBox* box = UiTools::GetMsgBox();
  RunManager* run = RunManager::current();
  if (!box || !run) return;
  // A box confirmed twice, or after the room changed, leaves only once.
  box->Show(text, run->Guard([this] {
    if (!isDisabled && !CardFactory::IsPooled(this)) DoUse();
  }));
}

void RoomExit::DoUse() {
  PropCard::DoUse();
  // Set before leaving, because the box's callback tests it to ignore a second confirmation.
  isDisabled = true;
  if (RunManager* run = RunManager::current()) run->LeaveRoom();
}

}  // namespace dungeon
