/*
 * Sets up the run's hero, keeps his cards and passes the events of play on to them. Get takes a
 * hero from the pool and Init fills him from the tables; then either PrepareRun adds the talents
 * or LoadState puts saved values over the start values. The cards he holds lie in cards, and slots
 * points at the same cards by position; open cards on the board also work for him, reached through
 * WalkBoard. Event methods mostly call Actor first and then relay to the board. Recycle empties
 * the hero before the pool may lend him again.
 */
#include "run/hero.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/card.h"
#include "run/card_factory.h"
#include "cards/families.h"
#include "data/player_profile.h"
#include "data/table_parse.h"
#include "engine/core/safe_math.h"
#include "engine/core/log.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/message_bus.h"

namespace dungeon {
namespace {

// Without a run an empty row stands in, so callers can read the difficulty without a test.
const DifficultyRow& RunDifficulty() {
  static const DifficultyRow none{};
  RunManager* run = RunManager::current();
  return run ? run->difficulty : none;
}

int At(const std::vector<int>& values, std::size_t i) { return i < values.size() ? values[i] : 0; }

}  // namespace

IdPool<Hero>& Hero::pool() {
  static IdPool<Hero> p;
  return p;
}

std::size_t Hero::PooledCount(int heroId) { return pool().Count(heroId); }
void Hero::ResetForTests() { pool().Clear(); }

// A pooled hero still carries old fields. Init sets those that come from the tables, and ForgetRun
// has cleared the others when he was recycled, so a new field has to be reset in one of the two.
Hero* Hero::Get(int heroId) {
  Hero* hero = pool().Take(heroId);
  if (!hero) hero = pool().Keep(std::unique_ptr<Hero>(new Hero()));
  hero->Init(heroId);
  return hero;
}

void Hero::Init(int heroId) {
  const DifficultyRow& d = RunDifficulty();
  id = heroId;
  cfg = HeroTable::GetById(heroId);
  level = 1;
  exp.SetValue(0);
  // The row of a level holds the experience needed to leave it; AddExp reads the following rows
  // the same way.
  exp.SetMax(UplvTable::GetById(1).exp);
  // Table numbers are added with eng::SaturatingAdd: their sum never wraps.
  hp.Reset(std::max(1, eng::SaturatingAdd(cfg.hp, d.heroHp)));
  // Difficulty values may be negative, so attack and hit points stop at 1: a damage of 3 with -5
  // gives 1. The restores below stop at 0.
  attackMin = std::max(1, eng::SaturatingAdd(cfg.damage.start, d.heroAttack.start));
  attackMax = std::max(1, eng::SaturatingAdd(cfg.damage.end(), d.heroAttack.end()));
  tempDefence = cfg.armor;
  hitRate = 1000;
  avoidRate = critRate = magicCritRate = 0;
  hpRestore = std::max(0, eng::SaturatingAdd(cfg.hpRestore, d.heroHpRestore));
  stepRestore = std::max(0, eng::SaturatingAdd(cfg.roundSteps, d.heroRoundRestore));
  defenceRestore = cfg.defenceRestore;
  slotCount = std::min(cfg.bar, MaxSlotCount);
  slotsBought = 0;
  int k = 0;
  for (int skillId : cfg.defaultSkills) {
    if (skillId == 0) continue;
    if (k < slotCount)
      if (Card* card = CardFactory::Get(skillId)) SetSlot(k, card);
    // Counts each listed skill, even one the factory could not make, so the later skills keep
    // their slots. Skills beyond the open slots are passed over.
    ++k;
  }
  if (cfg.heroTalent != 0) {
    const TalentRow& talent = TalentTable::GetById(cfg.heroTalent);
    // The talent's first value is the id of a skill card. This card is not put into cards, so
    // GetCard, QueryAttribute, OnKill, OnRoomChange and Recycle each deal with it separately.
    if (!talent.values.empty() && talent.values.front() >= 1) {
      Card* card = CardFactory::Get(talent.values.front());
      heroTalent = dynamic_cast<Skill*>(card);
      if (heroTalent)
        heroTalent->SetOwner(this);
      else if (card)
        CardFactory::Recycle(card);
    }
  }
  isDead = false;
  hasRevivePoint = false;
}

// Meant for a new hero, once: the talents add to the values Init has set, so a second call would
// add them again. Saved values already contain them.
void Hero::PrepareRun() {
  ApplyTalents();
  SetTempDefence(cfg.armor);
}

void Hero::ApplyTalents() {
  for (int talentId : PlayerProfile::GetInstance().GetTalents(id)) ApplyTalent(TalentTable::GetById(talentId));
}

// Values missing from the row count as 0. Only the attack talent reads a second value, for the
// upper end of the damage.
void Hero::ApplyTalent(const TalentRow& talent) {
  int x = At(talent.values, 0);
  int y = At(talent.values, 1);
  switch (talent.kind) {
    case TalentKind::coin:
      if (RunManager* run = RunManager::current()) run->SetGold(eng::SaturatingAdd(run->GetGold(), x));
      break;
    case TalentKind::hp:
      hp.Reset(eng::SaturatingAdd(hp.GetMax(), x));
      break;
    case TalentKind::exp:
      // The experience is set, not added to, which suits a hero fresh from Init with 0.
      exp.SetValue(x);
      break;
    case TalentKind::hpRestore:
      hpRestore = eng::SaturatingAdd(hpRestore, x);
      break;
    case TalentKind::stepRestore:
      stepRestore = eng::SaturatingAdd(stepRestore, x);
      break;
    case TalentKind::regularTttack:
      attackMin = eng::SaturatingAdd(attackMin, x);
      attackMax = eng::SaturatingAdd(attackMax, y);
      break;
    case TalentKind::crit:
      critRate = eng::SaturatingAdd(critRate, x);
      break;
    case TalentKind::avoid:
      avoidRate = eng::SaturatingAdd(avoidRate, x);
      break;
    case TalentKind::skillSlot:
      // The slot array has MaxSlotCount entries; more open slots than that cannot exist.
      slotCount = std::min(slotCount + x, MaxSlotCount);
      break;
    case TalentKind::defenceRestore:
      defenceRestore = eng::SaturatingAdd(defenceRestore, x);
      break;
    case TalentKind::magicAttack:
      spareValue = eng::SaturatingAdd(spareValue, x);
      break;
    case TalentKind::magicCirt:
      magicCritRate = eng::SaturatingAdd(magicCritRate, x);
      break;
    default:
      break;
  }
}

void Hero::ApplyGrowth(GrowthKind kind) {
  switch (kind) {
    case GrowthKind::eAttack:
      // The maximum goes up before the minimum, so with a positive step the minimum does not pass
      // the maximum in between.
      SetAttackMax(eng::SaturatingAdd(attackMax, cfg.damageUp));
      SetAttackMin(eng::SaturatingAdd(attackMin, cfg.damageUp));
      break;
    case GrowthKind::eHpTop:
      RaiseMaxHp(cfg.hpUp, nullptr);
      break;
    case GrowthKind::eHpRestore:
      hpRestore = eng::SaturatingAdd(hpRestore, cfg.hpRestoreUp);
      break;
    case GrowthKind::eDefenceRestore:
      defenceRestore = eng::SaturatingAdd(defenceRestore, cfg.armorRestoreUp);
      break;
    case GrowthKind::eStepRestore:
      stepRestore = eng::SaturatingAdd(stepRestore, cfg.roundRestoreUp);
      break;
    case GrowthKind::eSkillSlot:
      slotCount = std::min(slotCount + 1, MaxSlotCount);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- experience and hit points

void Hero::AddExp(int amount, Cell* from) {
  // One call gives at most one level, and what is left over is dropped: 95 of 100 plus 20 ends at
  // the next level with 0. A next row with 0 experience marks the highest level, where the hero
  // stays. The view is told in either case.
  exp.SetValue(exp.GetValue() + amount);
  if (exp.GetValue() >= exp.GetMax()) {
    const UplvRow& next = UplvTable::GetById(level + 1);
    if (next.exp != 0) {
      ++level;
      exp.SetValue(0);
      exp.SetMax(next.exp);
      SendLevelUp();
    }
  }
  RunView::Game().OnExp(from, nullptr);
}

void Hero::SetExp(int value) {
  exp.SetValue(value);
  // Adding 0 runs the level-up check on the value just set.
  AddExp(0, nullptr);
}

void Hero::SendLevelUp() { MessageBus<Hero*>::Send(MessageType::HeroLevelUp, this); }

void Hero::AddHp(int amount, Cell* from) {
  Actor::AddHp(amount, from);
  RunView::Game().OnBloodAdd(from, nullptr);
}

void Hero::OnHpLost(int amount) { RunView::Game().OnBloodSub(amount, nullptr, nullptr); }

// Raises both figures, the maximum first so that the hit points have room: 30 of 40 raised by 10
// becomes 40 of 50.
void Hero::RaiseMaxHp(int amount, Cell* from) {
  if (amount == 0) return;
  SetMaxHp(eng::SaturatingAdd(GetMaxHp(), amount));
  SetHp(eng::SaturatingAdd(GetHp(), amount));
  RunView::Game().OnBloodAdd(from, nullptr);
}

// The hit points fall only when they no longer fit: 30 of 40 lowered by 5 gives 30 of 35, lowered
// by 15 it gives 25 of 25.
void Hero::LowerMaxHp(int amount, Cell* from) {
  if (amount == 0) return;
  SetMaxHp(GetMaxHp() - amount);
  if (GetMaxHp() < GetHp()) SetHp(GetMaxHp());
  RunView::Game().OnBloodSub(amount, from, nullptr);
}

// Armour left from the last room is kept and the restore comes on top: 2 left and a restore of 3
// make 5. The step restore is not given here but by the run.
void Hero::OnNextRoom() {
  ClearBuffs();
  if (hpRestore > 0) AddHp(hpRestore, nullptr);
  SetTempDefence(eng::SaturatingAdd(tempDefence, defenceRestore));
}

// ---------------------------------------------------------------- skill slots

void Hero::SetSlot(int index, Card* card) {
  if (!IsSlotIndex(index)) {
    // A card that cannot be placed and lies nowhere else goes back to the factory instead of being lost.
    bool held = card && (card->GetCell() || std::find(cards.begin(), cards.end(), card) != cards.end());
    if (card && !held && !CardFactory::IsPooled(card)) CardFactory::Recycle(card);
    return;
  }
  Card*& slot = slots[static_cast<std::size_t>(index)];
  // Setting the same card again must end here, or the next line would remove the very card being
  // placed.
  if (slot == card) return;
  // The card replaced leaves the hero altogether, not just this slot. With no new card, this is
  // how a slot is emptied.
  if (slot) RemoveCard(slot);
  if (!card) return;
  // A card the hero holds already moves into this slot instead of being held twice.
  for (Card*& other : slots)
    if (other == card) other = nullptr;
  // A card moving between slots is already listed, and a second entry would pass every event to it
  // twice.
  bool inCards = std::find(cards.begin(), cards.end(), card) != cards.end();
  card->SetOwner(this);
  // The cell gives the card up before the card forgets the cell, and only if it still holds this
  // very card; another card lying there by now is left alone.
  if (Cell* lying = card->GetCell(); lying && lying->HeldCard() == card) lying->TakeCard();
  card->SetCell(nullptr);
  slot = card;
  if (!inCards) cards.push_back(card);
}

// Covers the whole slot array, not just the open slots, and answers none outside it.
Card* Hero::GetSlot(int index) const {
  if (index < 0 || index >= MaxSlotCount) return nullptr;
  return slots[static_cast<std::size_t>(index)];
}

int Hero::SlotOf(const Card* card) const {
  for (int i = 0; i < MaxSlotCount; ++i)
    if (card && slots[static_cast<std::size_t>(i)] == card) return i;
  return -1;
}

// Answers the first free open slot, 0 when all are taken and -1 when no slot is open. A caller has
// to look into the slot before using it, as 0 can mean full.
int Hero::FindFreeSlot() const {
  if (slotCount < 1) return -1;
  for (int i = 0; i < slotCount; ++i)
    if (!slots[static_cast<std::size_t>(i)]) return i;
  return 0;
}

void Hero::RemoveCard(Card* card) {
  if (!card) return;
  // The selection goes first, because clearing it still marks the old card dirty. After
  // Actor::RemoveCard the card is only compared by address and no longer used.
  if (selectedCard == card) SetSelectedCard(nullptr);
  Actor::RemoveCard(card);
  for (Card*& slot : slots)
    if (slot == card) slot = nullptr;
}

// Unlike ClearCards, this does not recycle the card: it stays alive for whoever takes it next. A
// card the hero does not hold is ignored.
void Hero::TakeCardAway(Card* card) {
  auto it = std::find(cards.begin(), cards.end(), card);
  if (!card || it == cards.end()) return;
  if (selectedCard == card) SetSelectedCard(nullptr);
  // Called while the owner is still set, so the card can undo what it gave him; the owner is
  // cleared at the end.
  card->OnRemove();
  cards.erase(it);
  for (Card*& slot : slots)
    if (slot == card) slot = nullptr;
  // It belongs to no one until it is taken again, which sets its owner (and its bonus) anew.
  card->SetOwner(nullptr);
  dirty = true;
}

void Hero::ClearCards() {
  // Deselecting marks the old card dirty, so it has to happen while that card is not yet recycled.
  SetSelectedCard(nullptr);
  WalkForward(cards, [](Card* c) {
    c->OnRemove();
    CardFactory::Recycle(c);
  });
  cards.clear();
  slots.fill(nullptr);
}

std::vector<Card*> Hero::CopyCards() const {
  std::vector<Card*> out;
  for (Card* c : cards)
    if (c) out.push_back(c);
  return out;
}

// A skill is unavailable when it is not in this hero's pool or when he already holds a card with
// its id. RemoveOwnedSkillRewards drops rewards by this answer.
bool Hero::IsSkillUnavailable(int skillId) const {
  if (std::find(cfg.skillPool.begin(), cfg.skillPool.end(), skillId) == cfg.skillPool.end()) return true;
  return std::any_of(cards.begin(), cards.end(), [&](Card* c) { return c->ConfigId() == skillId; });
}

void Hero::SetSelectedCard(Card* card) {
  if (card == selectedCard) return;
  // Both the card losing the selection and the one gaining it are marked, and the cells too, so
  // that they are brought up to date with the new choice.
  if (selectedCard) selectedCard->SetDirty(true);
  selectedCard = card;
  if (card) card->SetDirty(true);
  Cell::MarkAllDirty();
}

// ---------------------------------------------------------------- life and death

void Hero::EndRound() {
  Actor::EndRound();
  // The end of a round can leave the hero dead with no attacker at hand, so the death is carried
  // out here without a killer.
  if (IsDead()) Die(nullptr);
}

void Hero::Die(Actor* killer) {
  if (isDead) return;
  // Set before anyone is told, so a reaction that leads back here ends at the test above and the
  // death counts once.
  isDead = true;
  if (RunManager* run = RunManager::current()) ++run->deathCount;
  Actor::Die(killer);
  ForEachBoardCard([&](Card* c) { c->Die(killer); });
  if (App* app = App::Instance()) app->OnHeroDie();
}

void Hero::Revive() {
  hasRevivePoint = false;
  // Half the maximum, rounded down: 45 gives 22.
  AddHp(GetMaxHp() / 2, nullptr);
  isDead = false;
  MessageBus<int>::Send(MessageType::Revive, nullptr);
}

// Clears what Init does not set; without this, a reused hero would start with the last run's
// selection, hit marks and spell bonus.
void Hero::ForgetRun() {
  selectedCard = nullptr;
  spareValue = 0;
  SetRegainEnabled(false);
  wasHit = attackAgain = false;
  damage = 0;
  damageCard = nullptr;
  isCrit = isMiss = false;
}

void Hero::Recycle() {
  // Pooled twice, the same hero could be handed out to two users, so the second call is logged and
  // ignored.
  if (pool().IsPooled(this)) {
    eng::LogError("Hero recycled twice with id = " + std::to_string(id));
    return;
  }
  ClearBuffs();
  ClearCards();
  if (heroTalent) {
    Card* talent = heroTalent;
    // Cleared before the card reacts, so nothing asked of the hero meanwhile still counts the
    // talent.
    heroTalent = nullptr;
    talent->OnRemove();
    CardFactory::Recycle(talent);
  }
  ForgetRun();
  pool().Return(id, this);
}

void Hero::OnDamageBlocked(Actor* attacker, int amount) {
  auto* monster = dynamic_cast<Monster*>(attacker);
  Cell* at = monster ? monster->GetCell() : nullptr;
  EffectBase* e = EffectPool::Get("Effect/HeroDefence.prefab");
  if (!e) return;
  // An attacker that is no monster, or a monster without a cell, puts the effect at the origin.
  e->position = at ? at->GetWorldPos() : Vec3{};
  e->SetText("-" + std::to_string(amount));
  e->Play(true);
}

// ---------------------------------------------------------------- the board relay

template <class C, class M>
bool Hero::WalkBoard(bool activeOnly, C&& onCard, M&& onMonster) {
  // Visits the open cells, with at most one call for each: the card if it is usable, else the
  // monster. A guarded card, or with activeOnly an inactive one, is skipped and gives its turn to
  // a monster in the same cell. A callback that answers false ends the walk, and so does the
  // method's answer.
  for (Cell* cell : RunManager::GetRoom().AllCells(false)) {
    if (!cell->IsOpen()) continue;
    Card* card = cell->HeldCard();
    bool go = true;
    if (card && !cell->IsGuarded() && (!activeOnly || card->isActive))
      go = onCard(card);
    else if (Monster* m = cell->GetMonster())
      go = onMonster(m);
    if (!go) return false;
  }
  return true;
}

template <class C>
void Hero::ForEachBoardCard(C&& onCard) {
  // Inactive cards get the events too, and the walk is never cut short.
  WalkBoard(
      false,
      [&](Card* c) {
        onCard(c);
        return true;
      },
      [](Monster*) { return true; });
}

Card* Hero::GetCard(int configId) {
  // What the hero holds comes before a card on the board, and the talent last, so with equal ids
  // his own card is the one found.
  if (Card* own = Actor::GetCard(configId)) return own;
  if (Cell* cell = RunManager::GetRoom().FindCardCell(configId)) return cell->HeldCard();
  if (heroTalent && heroTalent->ConfigId() == configId) return heroTalent;
  return nullptr;
}

bool Hero::IsBuffRefused(int buffId) {
  if (Actor::IsBuffRefused(buffId)) return true;
  bool refused = false;
  WalkBoard(
      false,
      [&](Card* c) {
        refused = c->IsBuffRefused(buffId);
        // The first refusal settles it and stops the walk.
        return !refused;
      },
      [](Monster*) { return true; });
  return refused;
}

// Merges three sources: the hero himself, the board and his talent. The first two are asked with
// the hero as the other actor; only the talent sees the one passed in.
int Hero::QueryAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other) {
  int a = Actor::QueryAttribute(kind, mode, this);
  int b = QueryRoomAttribute(kind, mode, this);
  int c = heroTalent ? heroTalent->GetAttribute(kind, other) : 0;
  switch (mode) {
    case AttributeMergeMode::eAddUp:
      return a + b + c;
    case AttributeMergeMode::eMax:
      return std::max({a, b, c});
    case AttributeMergeMode::eMin:
      // A talent value of 0 means it has no say and is left out: 5, 3 and 0 give 3, where a plain
      // minimum would give 0.
      return (heroTalent && c > 0) ? std::min({a, b, c}) : std::min(a, b);
  }
  return 0;
}

int Hero::QueryRoomAttribute(AttributeKind kind, AttributeMergeMode mode, Actor* other) {
  AttributeMerge merge(mode);
  WalkBoard(
      true,
      [&](Card* c) {
        merge.Add(c->GetAttribute(kind, other));
        return true;
      },
      [&](Monster* m) {
        // Monsters that are not enemies lend the hero their values as well; enemies are passed
        // over.
        if (!m->IsEnemy()) merge.Add(m->QueryAttribute(kind, mode, other));
        return true;
      });
  return merge.Result();
}

void Hero::AdvanceCooldowns(int steps) {
  // The bonus is worked out once, so the hero's own cards and those on the board move on by the
  // same number.
  int total = steps + QueryAttribute(AttributeKind::eCdAddition, AttributeMergeMode::eAddUp, nullptr);
  Actor::AdvanceCooldowns(total);
  ForEachBoardCard([&](Card* c) { c->ReduceCooldown(total); });
}

void Hero::NotifyHitDealt(Actor* target) {
  Actor::NotifyHitDealt(target);
  ForEachBoardCard([&](Card* c) { c->OnHitDealt(target); });
}

void Hero::NotifyAttackFinished(Actor* target) {
  Actor::NotifyAttackFinished(target);
  ForEachBoardCard([&](Card* c) { c->OnAttackFinished(target); });
}

void Hero::TakeHit(Actor* attacker) {
  Actor::TakeHit(attacker);
  ForEachBoardCard([&](Card* c) { c->OnHitTaken(attacker); });
}

void Hero::AfterHitTaken(Actor* attacker) {
  Actor::AfterHitTaken(attacker);
  auto* monster = dynamic_cast<Monster*>(attacker);
  WalkBoard(
      false,
      [&](Card* c) {
        c->OnAfterHitTaken(attacker);
        return true;
      },
      [&](Monster* m) {
        // The monsters learn which monster struck; for another kind of attacker, or none, they get
        // null.
        m->OnHeroHitBy(monster);
        return true;
      });
  // Checked only after the reactions, so hit points a card or monster gave back still count.
  if (GetHp() < 1) Die(attacker);
}

void Hero::AbsorbAmount(AttributeKind kind, int& amount, Actor*) {
  // The amount is passed by reference and shrinks on the way: first through Actor, then through
  // the board's cards and friendly monsters in cell order. Of 5, if the first takes 2 and a card
  // takes 3, the walk ends at the next cell with 0 left.
  Actor::AbsorbAmount(kind, amount, this);
  if (amount < 1) return;
  WalkBoard(
      false,
      [&](Card* c) {
        if (amount <= 0) return false;
        c->AbsorbAmount(kind, amount, this);
        return true;
      },
      [&](Monster* m) {
        if (amount <= 0) return false;
        if (!m->IsEnemy()) m->AbsorbAmount(kind, amount, this);
        return true;
      });
}

void Hero::OnKill(Actor* victim) {
  Actor::OnKill(victim);
  ForEachBoardCard([&](Card* c) { c->OnKill(victim); });
  if (heroTalent) heroTalent->OnKill(victim);
}

void Hero::OnRoomChange(bool started) {
  WalkForward(cards, [&](Card* c) { c->OnRoomChange(started); });
  if (heroTalent) heroTalent->OnRoomChange(started);
  // Read last, so that changes the cards make to the hit points at the room change are included.
  regainHp = GetHp();
}

// The percentage is in thousandths. A change smaller than one counts as a full one, a larger one
// is cut towards zero: 3 with -200 gives -0.6, so 2; 8 with 200 gives 1.6, so 9. The result is at
// least 1.
int Hero::AdjustCooldown(int cooldown) {
  int p = QueryAttribute(AttributeKind::eCdChangePercent, AttributeMergeMode::eAddUp, nullptr);
  double x = static_cast<double>(cooldown) * p / 1000.0;
  int d = 0;
  if (x > 0 && x < 1)
    d = 1;
  else if (x < 0 && x > -1)
    d = -1;
  else
    d = static_cast<int>(std::trunc(x));
  return std::max(cooldown + d, 1);
}

bool Hero::RefusesAmbush() {
  // Sends a trial amount of 1 along the absorbing path; if anyone there takes it, the ambush is
  // refused.
  int amount = 1;
  AbsorbAmount(AttributeKind::eTuxiRefuse, amount, this);
  return amount == 0;
}

// ---------------------------------------------------------------- saved state

std::string Hero::SaveState() const {
  // The order is the contract with LoadState, which reads by position alone: 14 numbers ending
  // with the card count, three for each card, then five more. A new field has to be added in both
  // methods at the same place.
  std::vector<int> fields{attackMin, attackMax,  tempDefence, hp.GetMax(), hp.GetValue(), exp.GetMax(),
                          exp.GetValue(), level, slotCount, slotsBought, hpRestore, stepRestore,
                          defenceRestore, static_cast<int>(cards.size())};
  for (Card* c : cards) {
    fields.push_back(c->ConfigId());
    fields.push_back(c->GetCdLeft());
    // A held card that lies in no slot is written with -1.
    fields.push_back(SlotOf(c));
  }
  for (int v : {critRate, avoidRate, spareValue, magicCritRate, hasRevivePoint ? 1 : 0}) fields.push_back(v);
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + std::to_string(fields[i]);
  return text;
}

// Stops with false at the first number that is missing or unreadable. The values read before that
// stay set, so after false the hero is only partly loaded.
bool Hero::LoadState(const std::string& text) {
  std::vector<std::string_view> parts = SplitText(text, '|');
  std::size_t next = 0;
  auto read = [&](int& out) {
    std::optional<int> v = next < parts.size() ? ParseInt(parts[next]) : std::nullopt;
    if (!v) return false;
    // Moves on only after a good number, so next stays at the part that failed.
    ++next;
    out = *v;
    return true;
  };
  int v = 0;
  if (!read(v)) return false;
  SetAttackMin(v);
  if (!read(v)) return false;
  SetAttackMax(v);
  if (!read(v)) return false;
  SetTempDefence(v);
  if (!read(v)) return false;
  SetMaxHp(v);
  // Both hit point figures are remembered, because clearing and placing the cards below can change
  // them.
  const int savedMaxHp = v;
  if (!read(v)) return false;
  SetHp(v);
  const int savedHp = v;
  if (!read(v)) return false;
  exp.SetMax(v);
  if (!read(v)) return false;
  exp.SetValue(v);
  for (int* field : {&level, &slotCount, &slotsBought, &hpRestore, &stepRestore, &defenceRestore})
    if (!read(*field)) return false;
  slotCount = std::min(slotCount, MaxSlotCount);
  int count = 0;
  if (!read(count)) return false;
  // The saved cards replace the default skills the hero was made with.
  ClearCards();
  for (int i = 0; i < count; ++i) {
    int cardId = 0, cd = 0, slot = 0;
    if (!read(cardId) || !read(cd) || !read(slot)) return false;
    Card* card = CardFactory::Get(cardId);
    // Only skills can be held. A saved id that now makes another kind of card goes back to the
    // factory, and an id that makes none is passed over.
    if (dynamic_cast<Skill*>(card)) {
      card->SetCdLeft(cd);
      SetSlot(slot, card);
    } else if (card) {
      CardFactory::Recycle(card);
    }
  }
  // What the held cards add to the hit points (the max-HP charm) is in the saved values already.
  hp.SetMax(savedMaxHp);
  hp.SetValue(savedHp);
  for (int* field : {&critRate, &avoidRate, &spareValue, &magicCritRate})
    if (!read(*field)) return false;
  if (!read(v)) return false;
  // Saved as 1 or 0; whatever is not 0 counts as yes.
  hasRevivePoint = v != 0;
  return true;
}

}  // namespace dungeon
