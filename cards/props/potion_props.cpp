/*
 * Applies healers, the antidote and the thrown bottle to the hero or to monsters. CanUse screens
 * the player's use, and DoUse either acts on the hero or throws the bottle, whose effect waits for
 * OnLanded. ApplyTo takes the actor as a parameter, so the same healing code serves the hero and a
 * monster. The card's cell is read before the card leaves play, because the healing is still told
 * where it came from.
 */
#include "cards/props/potion_props.h"

#include "run/card_factory.h"
#include "data/language_table.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

constexpr int kHpFullText = 70025;
constexpr int kNotPoisonedText = 70036;

// A refusal explained to the player, only when the player asked for the use.
bool Refuse(bool commit, int textId) {
  if (commit) UiTools::ShowFlyTips(LanguageTable::GetText(textId));
  return false;
}

}  // namespace

// ---------------------------------------------------------------- healers

HealPotion::HealPotion(int configId) : PropCard(configId) { isUsable = true; }

bool HealPotion::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Hero* hero = RunHero();
  // Without a hero the check passes, and ApplyTo then spends the potion without healing.
  if (hero && hero->IsHpFull()) return Refuse(commit, kHpFullText);
  return true;
}

void HealPotion::DoUse() {
  PropCard::DoUse();
  // The virtual call lets a derived healer change what happens to the card, also when the hero
  // uses it.
  ApplyTo(RunHero());
}

void HealPotion::ApplyTo(Actor* actor) {
  Cell* at = GetCell();
  LeavePlay();
  if (actor) actor->AddHp(ValueAt(Row(), 0), at);
}

LureHealer::LureHealer(int configId) : HealPotion(configId) { usableByMonster = true; }

void LureHealerWithRemains::ApplyTo(Actor* actor) {
  Cell* at = GetCell();
  Card* remains = nullptr;
  // Remains are made only while the healer still lies in its cell; otherwise it is recycled and
  // the actor heals all the same.
  if (at && at->HeldCard() == this) {
    remains = CardFactory::Get(ValueAt(Row(), 1));
    RunManager::GetRoom().ReplaceCard(at, remains);
  }
  CardFactory::Recycle(this);
  if (actor) actor->AddHp(ValueAt(Row(), 0), at);
  if (ICellView* view = remains ? RunView::CellView(at) : nullptr) view->PlayUseAnim(remains);
}

// ---------------------------------------------------------------- antidote

Antidote::Antidote(int configId) : PropCard(configId) { isUsable = true; }

bool Antidote::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Hero* hero = RunHero();
  // A missing hero is refused with the same text as one without damage over time.
  if (hero && hero->HasDamageOverTime()) return true;
  return Refuse(commit, kNotPoisonedText);
}

void Antidote::DoUse() {
  PropCard::DoUse();
  if (Hero* hero = RunHero())
    for (int buffId : Row().values) hero->RemoveBuff(buffId);
  LeavePlay();
}

// ---------------------------------------------------------------- thrown bottle

ThrownBuffBottle::ThrownBuffBottle(int configId) : PropCard(configId) {
  isUsable = needTarget = usableByMonster = true;
}

bool ThrownBuffBottle::CanUse(Cell* target, bool commit) {
  if (!PropCard::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  if (!cell || !cell->CanOpen()) return false;
  // A closed cell is accepted without looking at its content, so the throw tells the player
  // nothing beforehand. An opened one needs a monster that does not have the buff yet.
  if (!cell->IsOpen()) return true;
  Monster* m = cell->GetMonster();
  return m && !m->GetBuff(ValueAt(Row(), 0));
}

void ThrownBuffBottle::OnLanded(Cell*, Cell* target) {
  PropCard::DoUse();
  // The cell is opened before the monster is looked up. If none is there the bottle is still
  // spent.
  if (!target->IsOpen()) {
    RunManager::GetRoom().RevealCell(target, true, false);
    UiTools::PlayDustEffect(target->GetWorldPos(), true);
  }
  if (Monster* m = target->GetMonster()) m->AddBuff(ValueAt(Row(), 0), GetOwner());
  CardFactory::Recycle(this);
}

void ThrownBuffBottle::ApplyTo(Actor* actor) {
  auto* monster = dynamic_cast<Monster*>(actor);
  // An actor that is not a monster gets nothing and the bottle stays in play.
  if (!monster) return;
  monster->AddBuff(ValueAt(Row(), 0), GetOwner());
  LeavePlay();
}

}  // namespace dungeon
