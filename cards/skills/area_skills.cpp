/*
 * Runs the skills that strike an area, send a projectile along a chain of hidden cells, or open,
 * mark and scan cells picked by chance. A chain goes round through Launch, Fly and Hit: Hit
 * strikes the monster and launches the next bounce until none is left, with bouncesLeft and the
 * effect carried from one cell to the next. Delayed work is timed through turn holds, run timers
 * and effect callbacks. A wait begun on the run is ended by the last callback of its chain or
 * glow.
 */
#include "cards/skills/area_skills.h"

#include "cards/actions/action_support.h"
#include "cards/skills/skill_support.h"
#include "engine/core/random.h"
#include "run/cell.h"
#include "run/effect_base.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// Also the time between two cells of RevealScan.
constexpr float kWaveSeconds = 0.5f;
// The meteors of a wave start within its first 0.15 s, ahead of the hit at 0.5 s.
constexpr float kMeteorSpread = 0.15f;
constexpr int kNoEmptyCellText = 70033;

void MagicHit(Card* source, Monster* m) {
  if (Hero* hero = RunHero()) hero->DealMagicDamage(m, ValueAt(source->Row(), 0), false, source);
}

// Runs the work after the seconds, unless the run has ended by then.
void Later(float seconds, SimpleCallback work) {
  // Without a current run the work is dropped, not done at once.
  if (RunManager* run = RunManager::current()) run->SetTimeOut(seconds, [work = std::move(work)](float) { work(); });
}

}  // namespace

// ---------------------------------------------------------------- the 3 by 3 area

AreaSkill::AreaSkill(int configId) : Skill(configId) { isUsable = needTarget = true; }

void AreaSkill::OnTargetCellChanged(Cell* oldCell, Cell* newCell) { skills::MoveAreaHighlight(oldCell, newCell); }

void AreaMagicBlast::DoUse() {
  skills::SweepArea(GetTargetCell(), [this](Monster* m) { MagicHit(this, m); });
  UiTools::ShakeScene(ShakeLevel::max);
  Skill::DoUse();
}

void AreaCurseBlast::DoUse() {
  skills::SweepArea(GetTargetCell(), [this](Monster* m) {
    MagicHit(this, m);
    // The hit may have killed the monster, so the buff goes only to one still in play. Its id is
    // the row's second number and its arguments the second list.
    if (actions::InPlay(m)) skills::AddBuffWithArgs(m, ValueAt(Row(), 1), ArgsAt(Row(), 1), GetOwner());
  });
  UiTools::ShakeScene(ShakeLevel::max);
  Skill::DoUse();
}

void MeteorShower::DoUse() {
  // Read before the base's DoUse and captured by the waves, so all of them hit the cell aimed at.
  Cell* centre = GetTargetCell();
  Skill::DoUse();
  const std::vector<int>& meteors = ArgsAt(Row(), 1);
  int fewest = meteors.empty() ? 0 : meteors[0];
  int tooMany = meteors.size() < 2 ? fewest : meteors[1];
  // The looks draw from their own generator, so the number of meteors and their places leave the
  // sequence of game draws untouched.
  eng::Random& looks = eng::CosmeticRandom();
  for (int wave = 0; wave < ValueAt(Row(), 1); ++wave) {
    // Three waves start at 0, 0.5 and 1 s after the turn hold and hit at 0.5, 1 and 1.5 s.
    float start = static_cast<float>(wave) * kWaveSeconds;
    for (int j = 0; j < looks.Range(fewest, tooMany); ++j) {
      Vec3 at = centre->GetWorldPos();
      at.x += looks.Range(-1.0f, 1.0f);
      at.y += looks.Range(-1.0f, 1.0f);
      skills::AfterTurnHold(start + looks.Range(0.0f, kMeteorSpread), [this, at] { PlayEffectAt(0, at); });
    }
    skills::AfterTurnHold(start + kWaveSeconds, [this, centre] {
      // The area is swept at each hit, so a monster that came in between two waves is struck and
      // one that left is not.
      skills::SweepArea(centre, [this](Monster* m) { MagicHit(this, m); });
      UiTools::ShakeScene(ShakeLevel::max);
    });
  }
}

// ---------------------------------------------------------------- projectiles

ChainProjectile::ChainProjectile(int configId) : Skill(configId) { isUsable = needTarget = true; }

bool ChainProjectile::CanUse(Cell* target, bool commit) {
  if (!Skill::CanUse(target, commit)) return false;
  Cell* cell = AimedCell(target);
  // The aim has to be at a cell that is neither opened nor marked, so the player may well hit an
  // empty one.
  return cell && !cell->IsOpen() && !cell->IsPeeked();
}

void ChainProjectile::DoUse() {
  Cell* target = GetTargetCell();
  // One wait covers the whole chain; Hit ends it where the chain stops.
  if (RunManager* run = RunManager::current()) run->BeginWait();
  // With 2 bounces the chain strikes at most three times.
  bouncesLeft = ValueAt(Row(), 1);
  EffectBase* fx = PlayEffectAt(0, {});
  Launch(fx, GetSlotPosition(), target);
  Skill::DoUse();
}

void ChainProjectile::Launch(EffectBase* fx, Vec3 from, Cell* cell) {
  // A monster shows while the projectile flies at it; an empty cell opens only when it lands.
  if (cell->GetMonster()) cell->SetOpen(true);
  actions::ShowDust(*cell);
  Fly(fx, from, cell);
}

void ChainProjectile::Hit(EffectBase* fx, Cell* cell) {
  // Read before the cell is closed and struck, as it decides between a strike and the opening of
  // an empty cell.
  Monster* m = cell->GetMonster();
  // Shown only while the projectile flew: hidden again, the monster counts in the numbers around, which
  // may have been counted while it showed.
  if (cell->IsOpen()) {
    cell->SetOpen(false);
    RunManager::GetRoom().RecountAround(cell);
  }
  RunManager* run = RunManager::current();
  if (!m) {
    // An empty cell is opened and ends the chain, even with bounces left.
    RunManager::GetRoom().RevealCell(cell, true, false);
  } else {
    Strike(m);
    // The struck cell was closed again above, so a monster that survived may be drawn once more.
    Cell* next = bouncesLeft > 0 ? RunManager::GetRoom().RandomClosedCell(CellFilter::eMonstor, TargetSide::enemy) : nullptr;
    if (next) {
      --bouncesLeft;
      Launch(fx, BounceStart(cell), next);
      // Returns with the wait still open and the effect still out, as the next flight needs both.
      return;
    }
  }
  if (fx) fx->Back();
  if (run) run->EndWait();
}

void ChainBolt::Fly(EffectBase* fx, Vec3 from, Cell* cell) {
  // The strike comes 0.3 s after the bolt arrives, 0.6 s after its launch. Without an effect a
  // timer stands in for the flight and keeps the same timing.
  auto hit = [this, fx, cell] { Later(0.3f, [this, fx, cell] { Hit(fx, cell); }); };
  if (!fx) {
    Later(0.3f, hit);
    return;
  }
  fx->SetPosition(from);
  fx->MoveTo(cell->GetWorldPos(), 0.3f, hit);
}

void ChainBolt::Strike(Monster* monster) { MagicHit(this, monster); }
// The bolt jumps on from the monster it struck; the arrow is shot from the skill's slot each time.
Vec3 ChainBolt::BounceStart(const Cell* cell) const { return cell->GetWorldPos(); }

void ChainArrow::Fly(EffectBase* fx, Vec3 from, Cell* cell) {
  auto hit = [this, fx, cell] {
    // Hidden and not given back, because the next bounce shows and flies the same effect. Without
    // an effect the flight is left out and only the 0.2 s pause remains.
    if (fx) fx->SetVisible(false);
    Later(0.2f, [this, fx, cell] { Hit(fx, cell); });
  };
  if (!fx) {
    hit();
    return;
  }
  fx->SetVisible(true);
  skills::FlyArrow(fx, from, cell->GetWorldPos(), hit);
}

void ChainArrow::Strike(Monster* monster) {
  if (Hero* hero = RunHero()) hero->DealPhysicalDamage(monster, ValueAt(Row(), 0), false);
}
Vec3 ChainArrow::BounceStart(const Cell*) const { return GetSlotPosition(); }

// ---------------------------------------------------------------- random cells

EmptyCellOpener::EmptyCellOpener(int configId) : Skill(configId) { isUsable = true; }

bool EmptyCellOpener::CanUse(Cell* target, bool commit) {
  if (!Skill::CanUse(target, commit)) return false;
  // This draw only proves that there is such a cell; DoUse draws its own.
  if (!RunManager::GetRoom().RandomClosedCell(CellFilter::eNone, TargetSide::enemy))
    return skills::Refuse(commit, kNoEmptyCellText);
  return true;
}

void EmptyCellOpener::DoUse() {
  Skill::DoUse();
  const std::string glow = Row().effects.empty() ? std::string() : Row().effects[0];
  for (int i = 0; i < ValueAt(Row(), 0); ++i) {
    Cell* c = RunManager::GetRoom().RandomClosedCell(CellFilter::eNone, TargetSide::enemy);
    if (!c) continue;
    auto open = [c] {
      RunManager::GetRoom().OpenCellDirect(c, true, false);
      actions::ShowDust(*c);
    };
    // The turn waits for the cells to open.
    RunManager* run = RunManager::current();
    // With no glow to wait for, or no run to hold, the cell opens at once.
    if (glow.empty() || !run) {
      open();
      continue;
    }
    run->BeginWait();
    EffectPool::PlayThen(glow, c->GetWorldPos(), true, [run, open] {
      open();
      run->EndWait();
    });
  }
}

MonsterSeeker::MonsterSeeker(int configId) : Skill(configId) { isUsable = true; }

void MonsterSeeker::DoUse() {
  Skill::DoUse();
  Cell* c = skills::MarkRandomEnemy();
  // With no enemy to mark, the skill is used up without a buff or an effect.
  if (!c) return;
  if (Monster* m = RunManager::GetRoom().MonsterAt(c->pos)) m->AddBuff(ValueAt(Row(), 0), GetOwner());
  PlayEffectAt(0, c->GetWorldPos());
}

RevealScan::RevealScan(int configId) : Skill(configId) { isUsable = true; }

void RevealScan::DoUse() {
  Skill::DoUse();
  int n = ValueAt(Row(), 0);
  std::vector<Cell*> hidden = RunManager::GetRoom().FindClosedCells(CellFilter::eNotNone, TargetSide::enemy);
  if (n < 1) return;
  int i = 0;
  while (!hidden.empty()) {
    auto pick = hidden.begin() + eng::GameRandom().Range(0, static_cast<int>(hidden.size()));
    Cell* cell = *pick;
    // Each cell is taken off the list as it is drawn, so none comes up twice.
    hidden.erase(pick);
    auto* prop = dynamic_cast<PropCard*>(cell->HeldCard());
    // A prop that must not be revealed costs nothing: neither n nor i moves, and another cell is
    // drawn. Other cards and monsters give a null prop and pass.
    if (prop && !prop->IsRevealable()) continue;
    // With n at 3 the cells are marked at 0, 0.5 and 1 s after the turn hold; if the list runs out
    // first, fewer are.
    skills::AfterTurnHold(static_cast<float>(i) * kWaveSeconds, [this, cell] {
      cell->SetPeeked(true);
      PlayEffectAt(0, cell->GetWorldPos());
    });
    if (n < 2) break;
    --n;
    ++i;
  }
}

}  // namespace dungeon
