/*
 * Reacts to events of the run on the hero's behalf. A reaction with a cooldown checks its
 * conditions first and calls Skill::DoUse last, so an event that fails a check or a roll costs no
 * cooldown. The held effects keep a flag so that a repeated event does not apply their change
 * twice. At room start OnRoomChange gathers the open cells into one list and hands it to Fill,
 * which draws cells from it with Place and passes each to Show.
 */
#include "cards/skills/passive_skills.h"

#include "run/card_factory.h"
#include "cards/skills/skill_support.h"
#include "engine/core/random.h"
#include "run/buff_kinds.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

bool Regular(const Actor* actor) { return actor && actor->damageKind == DamageKind::eRegular; }
Cell* CellOf(Actor* actor) {
  auto* m = dynamic_cast<Monster*>(actor);
  return m ? m->GetCell() : nullptr;
}

// An entry taken at random out of the list.
template <class T>
T TakeRandom(std::vector<T>& list) {
  // The list must not be empty, which callers check beforehand. Erasing the drawn entry keeps a
  // later draw from returning the same one.
  auto at = list.begin() + eng::GameRandom().Range(0, static_cast<int>(list.size()));
  T taken = *at;
  list.erase(at);
  return taken;
}

}  // namespace

// ---------------------------------------------------------------- attribute bonuses

int AttributeBonusSkill::GetAttribute(AttributeKind kind, Actor*) { return kind == kind_ ? ValueAt(Row(), 0) : 0; }

int ChargedStrikeBonus::GetAttribute(AttributeKind kind, Actor*) {
  // While the cooldown runs neither end of the range is raised; otherwise value 0 goes to the
  // minimum and value 1 to the maximum.
  if (GetCdLeft() > 0) return 0;
  if (kind == AttributeKind::eAttackMin) return ValueAt(Row(), 0);
  if (kind == AttributeKind::eAttackMax) return ValueAt(Row(), 1);
  return 0;
}

void ChargedStrikeBonus::OnAttackFinished(Actor*) {
  if (Regular(GetOwner()) && GetCdLeft() == 0) Skill::DoUse();
}

// ---------------------------------------------------------------- reactions

void LifeStealSkill::OnHitDealt(Actor* target) {
  // The roll stands last, so it is made only for a regular hit while the skill is ready. A row
  // value of 250 means a chance of one in four.
  if (GetCdLeft() > 0 || !Regular(target) || !UiTools::RollPerMille(ValueAt(Row(), 0))) return;
  Cell* at = CellOf(target);
  if (Hero* hero = RunHero()) hero->AddHp(target->damage, at);
  // The picture is mere show: a target without a cell still heals the hero, only nothing flies to
  // the blood icon.
  if (EffectBase* fx = at ? PlayEffectAt(0, at->GetWorldPos()) : nullptr)
    fx->MoveTo(RunView::Game().BloodIconPos(), 0.4f, [fx] { fx->Back(); });
  Skill::DoUse();
}

void VenomStrikeSkill::OnAttackFinished(Actor* target) {
  // A dead owner leaves no buff behind, and the roll below is made only once these checks have
  // passed.
  if (GetCdLeft() > 0 || !GetOwner() || GetOwner()->IsDead() || !Regular(target)) return;
  if (!UiTools::RollPerMille(ValueAt(Row(), 0))) return;
  skills::AddBuffWithArgs(target, ValueAt(Row(), 1), ArgsAt(Row(), 1), GetOwner());
  Skill::DoUse();
}

void KillVigor::OnKill(Actor* victim) {
  if (!victim || GetCdLeft() >= 1) return;
  if (Hero* hero = RunHero()) hero->RaiseMaxHp(ValueAt(Row(), 0), CellOf(victim));
  Skill::DoUse();
}

void ExpBonusSkill::OnKill(Actor* victim) {
  auto* m = dynamic_cast<Monster*>(victim);
  Hero* hero = RunHero();
  if (m && hero && m->Row().exp > 0) hero->AddExp(m->Row().exp, m->GetCell());
}

void CounterRage::OnAfterHitTaken(Actor*) {
  Actor* owner = GetOwner();
  auto* rage = dynamic_cast<AttackBoostBuff*>(owner ? owner->AddBuff(ValueAt(Row(), 0), owner) : nullptr);
  // AddBuff may give nothing or a buff of another class; then there are no values to set and the
  // skill does not count as used.
  if (!rage) return;
  rage->SetValues(ArgsAt(Row(), 0));
  rage->SetCountAttacks(true);
  Skill::DoUse();
}

void RetaliationSkill::OnAfterHitTaken(Actor* attacker) {
  auto* m = dynamic_cast<Monster*>(attacker);
  Hero* hero = RunHero();
  // Only a monster whose isAmbush flag is set is answered; other attackers leave the cooldown
  // untouched.
  if (GetCdLeft() >= 1 || !m || !m->isAmbush || !hero) return;
  hero->DealPhysicalDamage(m, ValueAt(Row(), 0), false);
  Skill::DoUse();
}

void MagicMarkSkill::OnAttackFinished(Actor* target) {
  if (target && target->damageKind == DamageKind::eMagic) target->AddBuff(ValueAt(Row(), 0), GetOwner());
}

void AmbushGuard::AbsorbAmount(AttributeKind kind, int& amount, Actor*) {
  // The amount is changed through the reference, so setting it to 0 is the refusal. An amount
  // already at 0 does not spend the cooldown.
  if (kind != AttributeKind::eTuxiRefuse || GetCdLeft() >= 1 || amount <= 0) return;
  amount = 0;
  Skill::DoUse();
}

// ---------------------------------------------------------------- held effects

void MaxHpCharm::Init() {
  Skill::Init();
  applied = false;
}

void MaxHpCharm::OnOwnerSet() {
  Hero* hero = dynamic_cast<Hero*>(GetOwner());
  // The flag pairs each raise with one lowering of the same row value: with 20, setting the owner
  // twice adds 20 once and OnRemove takes 20 off.
  if (applied || !hero) return;
  applied = true;
  hero->RaiseMaxHp(ValueAt(Row(), 0), nullptr);
  RunView::Game().OnBloodTopEffect(true, Row().effects.empty() ? std::string() : Row().effects[0]);
}

void MaxHpCharm::OnRemove() {
  Hero* hero = RunHero();
  if (!applied || !hero) return;
  applied = false;
  hero->LowerMaxHp(ValueAt(Row(), 0), nullptr);
  RunView::Game().OnBloodTopEffect(false, Row().effects.empty() ? std::string() : Row().effects[0]);
}

void RegainAltar::Init() {
  Skill::Init();
  armed = true;
}

void RegainAltar::OnEnterCell(Cell*) {
  Hero* hero = RunHero();
  if (!armed || !hero) return;
  // Disarmed until the next Init, so moving to another cell does not switch regain on again.
  armed = false;
  hero->SetRegainEnabled(true);
  // The row counts in thousandths: 300 becomes a ratio of 0.3.
  hero->regainRatio = static_cast<float>(ValueAt(Row(), 0)) / 1000.0f;
}

void RegainAltar::Release() {
  Skill::Release();
  if (Hero* hero = RunHero()) hero->SetRegainEnabled(false);
}

void RegainAltar::OnCellOpened(Cell* cell) {
  Skill::OnCellOpened(cell);
  Cell* at = GetCell();
  Hero* hero = RunHero();
  // An altar in a cell heals only while that cell is open and unguarded; one without a cell skips
  // this check.
  if (!hero || (at && (!at->IsOpen() || at->IsGuarded()))) return;
  if (hero->GetHp() < hero->regainHp) hero->AddHp(ValueAt(Row(), 1), at);
}

// ---------------------------------------------------------------- room start

void RoomStartSkill::OnRoomChange(bool started) {
  if (!started) return;
  std::vector<Cell*> cells = RunManager::GetRoom().FindOpenCells(CellFilter::eNone, TargetSide::enemy);
  Fill(cells);
}

bool RoomStartSkill::HasRoom(const std::vector<Cell*>& cells) {
  // The list shrinks with each placing, which is what ends the loops. With 5 cells and 3 entry
  // positions two cards fit, as 3 < 5 and 3 < 4 hold but 3 < 3 does not. Passing also means that
  // the list is not empty.
  return RunManager::GetRoom().CountEntryPositions() < static_cast<int>(cells.size());
}

Cell* RoomStartSkill::Place(std::vector<Cell*>& cells, int cardId) {
  // Drawing the cell out of the shared list keeps a second card from landing in it.
  Cell* cell = TakeRandom(cells);
  Room& room = RunManager::GetRoom();
  room.PutCard(cell->pos, CardFactory::Get(cardId));
  if (Card* card = cell->HeldCard()) room.AddRoomCard(card);
  // The content stays hidden until Show runs its callback, so every cell returned here has to be
  // passed to Show.
  cell->SetContentHidden(true);
  return cell;
}

void RoomStartSkill::Show(Cell* cell, int cardId) {
  Vec3 at = cell->GetWorldPos();
  UiTools::FlySkillIcon(cardId, at, at, [cell] { cell->SetContentHidden(false); });
}

void CardScatter::Fill(std::vector<Cell*>& cells) {
  if (Row().values.empty() || !HasRoom(cells)) return;
  // A copy, because TakeRandom erases from its list and the row must keep its ids.
  std::vector<int> ids = Row().values;
  int id = TakeRandom(ids);
  Show(Place(cells, id), id);
}

void CardRain::Fill(std::vector<Cell*>& cells) {
  int id = ValueAt(Row(), 0);
  float delay = 0;
  // All cards are placed at once and only their showing is staggered: three cards appear after 0,
  // 1 and 2 seconds, each under its own queue hold.
  for (int n = ValueAt(Row(), 1); n > 0 && HasRoom(cells); --n, delay += 1) {
    Cell* cell = Place(cells, id);
    skills::AfterQueueHold(delay, [cell, id] { Show(cell, id); });
  }
}

void PropSeeder::Fill(std::vector<Cell*>& cells) {
  for (int n = ValueAt(Row(), 1); n > 0 && HasRoom(cells); --n) Show(Place(cells, UiTools::kCard30011), UiTools::kCard30011);
}

void CardDeal::Fill(std::vector<Cell*>& cells) {
  std::vector<int> pool = Row().values;
  if (pool.empty()) return;
  // The first value is the count and the rest are the ids: 2, 11, 12, 13 deals two of the last
  // three. An id listed twice can be dealt twice.
  int n = pool.front();
  pool.erase(pool.begin());
  for (; n > 0 && !pool.empty() && HasRoom(cells); --n) {
    int id = TakeRandom(pool);
    Show(Place(cells, id), id);
  }
}

}  // namespace dungeon
