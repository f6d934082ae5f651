/*
 * Fills in the extra gains of charged experience props, the attribute bonuses, the shield and a
 * few fixed objects. The gains hook into ChargedExpProp before or after a charge is spent, and
 * each depends on a per mille roll. Bonus props answer attribute queries and pass other kinds to
 * their base class. The shield zeroes a hit through a reference, then stays idle until
 * ReduceCooldown brings its counter back to 0.
 */
#include "cards/props/passive_props.h"

#include <vector>

#include "run/card_factory.h"
#include "engine/core/random.h"
#include "run/buff_kinds.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {

// ---------------------------------------------------------------- charged experience with a bonus

void ChargedExpOpener::GainBeforeCharge() {
  if (!UiTools::RollPerMille(ValueAt(Row(), 2))) return;
  Room& room = RunManager::GetRoom();
  // With no hidden empty cell left, the won roll has no effect.
  Cell* cell = room.RandomClosedCell(CellFilter::eNone, TargetSide::enemy);
  if (!cell) return;
  room.OpenCellDirect(cell, true, false);
  UiTools::PlayDustEffect(cell->GetWorldPos(), true);
  PlayEffectAt(0, cell->GetWorldPos());
}

void ChargedExpHealer::GainBeforeCharge() {
  if (!UiTools::RollPerMille(ValueAt(Row(), 2))) return;
  if (Hero* hero = RunHero()) hero->AddHp(ValueAt(Row(), 3), GetCell());
}

// The start point is passed in because spending the last charge may already have taken this card
// out of its cell.
void ChargedExpGifter::GainAfterCharge(Vec3 from) {
  Hero* hero = RunHero();
  if (!hero || !UiTools::RollPerMille(ValueAt(Row(), 2))) return;
  Cell* to = RunManager::GetRoom().RandomOpenCell(CellFilter::eNone, TargetSide::enemy);
  if (!to) return;
  std::vector<int> missing;
  for (int id : hero->Row().skillPool)
    if (!hero->GetCard(id)) missing.push_back(id);
  // A hero who has the whole pool gets nothing, even on a won roll.
  if (missing.empty()) return;
  int id = missing[eng::GameRandom().Range(0, static_cast<int>(missing.size()))];
  RunManager::GetRoom().PutCard(to, CardFactory::Get(id));
  // The card is in the cell at once, so the place is taken during the flight; only its picture
  // waits for the landing.
  to->SetContentHidden(true);
  // The flight raises the dust where it lands.
  UiTools::FlySkillIcon(id, from, to->GetWorldPos(), [to] { to->SetContentHidden(false); });
}

// ---------------------------------------------------------------- passive bonuses

int AttackRangeProp::GetAttribute(AttributeKind kind, Actor* other) {
  switch (kind) {
    case AttributeKind::eAttackMin: return ValueAt(Row(), 0);
    case AttributeKind::eAttackMax: return ValueAt(Row(), 1);
    default: return PropCard::GetAttribute(kind, other);
  }
}

int AttackBonusProp::GetAttribute(AttributeKind kind, Actor* other) {
  // The range bonuses still come from the base class; this adds a flat 1 for one more kind.
  return kind == AttributeKind::eRealDamage ? 1 : AttackRangeProp::GetAttribute(kind, other);
}

// ---------------------------------------------------------------- the shield and the shop

void ShieldProp::AbsorbAmount(AttributeKind kind, int& amount, Actor* source) {
  // The shield acts at the temporary defence step only; other kinds get the base treatment.
  if (kind != AttributeKind::eTempDefence) return PropCard::AbsorbAmount(kind, amount, source);
  if (GetCdLeft() > 0 || amount < 1) return;
  Cell* at = GetCell();
  // A won roll breaks the shield and returns with the amount untouched, so this hit is not
  // absorbed.
  if (UiTools::RollPerMille(ValueAt(Row(), 0))) {
    PlayEffectAt(0, GetPosition());
    LeavePlay();
    return;
  }
  // The whole amount is taken, whatever its size: a hit of 1 costs the same cooldown as a hit of
  // 50.
  amount = 0;
  SetCdLeft(FullCooldown());
  PlayCoverAnimation(false, nullptr);
  DoUse();
  Actor* owner = GetOwner();
  Card* companion = owner ? owner->GetCard(ValueAt(Row(), 2)) : nullptr;
  if (!companion || !at) return;
  if (Buff* buff = owner->AddBuff(ValueAt(companion->Row(), 0), owner))
    if (auto* range = dynamic_cast<AttackBoostBuff*>(buff)) {
      range->SetValues(ArgsAt(companion->Row(), 0));
      range->SetCountAttacks(true);
    }
}

void ShieldProp::ReduceCooldown(int steps) {
  // A ready shield stops here, so the opening animation is not played again on later steps.
  if (GetCdLeft() < 1) return;
  Actor* owner = GetOwner();
  // The booster adds to each advance: 1 step with a booster value of 2 becomes 3.
  if (Card* booster = owner ? owner->GetCard(ValueAt(Row(), 1)) : nullptr) steps += ValueAt(booster->Row(), 0);
  PropCard::ReduceCooldown(steps);
  if (GetCdLeft() == 0) PlayCoverAnimation(true, [this] { PlayReadyEffect(); });
}

void ShieldProp::PlayCoverAnimation(bool reverse, SimpleCallback onDone) {
  Cell* at = GetCell();
  EffectBase* cover = EffectPool::Get("Effect/DunpaiCdAnim.prefab");
  // Without the effect the callback still runs at once, and the cell's content is never hidden.
  if (!cover) {
    if (onDone) onDone();
    return;
  }
  cover->position = GetPosition();
  if (at) at->SetContentHidden(true);
  cover->SetOnComplete([cover, at, onDone] {
    cover->Back();
    if (at) at->SetContentHidden(false);
    if (onDone) onDone();
  });
  cover->Play(true);
  cover->StartSpriteAnimation(reverse);
}

ShopProp::ShopProp(int configId) : PropCard(configId) {
  isUsable = true;
  usableOnBoard = false;
}

// ---------------------------------------------------------------- the content chest and the fixed prop

void ContentChest::Open() {
  Cell* at = GetCell();
  if (!at || at->HeldCard() != this) return;
  // Unlike the base class, a row without values still uses up the chest and leaves the cell empty.
  int content = Row().values.empty() ? 0 : Row().values[0];
  RunManager::GetRoom().PutCard(at, nullptr);
  CardFactory::Recycle(this);
  if (content != 0) RunManager::GetRoom().PutCard(at, CardFactory::Get(content));
}

void FixedProp::Init() {
  PropCard::Init();
  // Set after the base Init, so this value is the one that holds each time the card is
  // initialised.
  isFriend = false;
}

}  // namespace dungeon
