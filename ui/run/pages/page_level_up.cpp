#include "ui/run/pages/page_level_up.h"

#include <vector>

#include "data/language_table.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefab.h"
#include "run/chapter_run.h"
#include "run/effect_pool.h"
#include "run/run_manager.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

struct RaiseText {
  int text;
  int HeroRow::*amount;  // none for the slot
};

RaiseText TextOf(GrowthKind kind) {
  switch (kind) {
    case GrowthKind::eAttack:
      return {70067, &HeroRow::damageUp};
    case GrowthKind::eHpTop:
      return {70066, &HeroRow::hpUp};
    case GrowthKind::eHpRestore:
      return {70069, &HeroRow::hpRestoreUp};
    case GrowthKind::eDefenceRestore:
      return {70065, &HeroRow::armorRestoreUp};
    case GrowthKind::eStepRestore:
      return {70070, &HeroRow::roundRestoreUp};
    default:
      return {70071, nullptr};
  }
}

Hero* RunHero() {
  RunManager* run = RunManager::current();
  return run ? run->hero : nullptr;
}

bool GamePageOpen() {
  App* app = App::Instance();
  return app && app->pageGame && app->pageGame->IsOpen();
}

}  // namespace

std::string PageLevelUp::Caption(GrowthKind kind, const HeroRow& row) {
  RaiseText t = TextOf(kind);
  std::string format = LanguageTable::GetText(t.text);
  return t.amount ? FormatText(format, {std::to_string(row.*t.amount)}) : format;
}

void PageLevelUp::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  for (int i = 0; i < kChoiceCount; ++i) {
    std::string n = std::to_string(i);
    buttons[i] = b.Button("button" + n, [this, i] { Choose(i); });
    text[i] = b.Get<eng::Text>("text" + n);
    icon[i] = b.Get<eng::Image>("icon" + n);
  }
  level = b.Get<eng::Text>("level");
  if (auto* p = GetNode().GetComponent<eng::Properties>(); p && p->values.contains("iconAll")) {
    const auto& all = p->values["iconAll"];
    for (int k = 0; k < kKindCount && k < static_cast<int>(all.size()); ++k)
      iconAll[k] = all[k].is_string() ? all[k].get<std::string>() : std::string();
  }
}

void PageLevelUp::OnOpen() {
  Hero* hero = RunHero();
  // Nothing to raise outside a run.
  if (!hero) {
    Close(true);
    return;
  }
  // A level-up while a choice is on show keeps that choice and waits for its own.
  if (onShow_) {
    ++waiting;
    return;
  }
  Draw(*hero);
}

void PageLevelUp::OnClose() {
  onShow_ = false;
  waiting = 0;
}

void PageLevelUp::Draw(Hero& hero) {
  AudioManager::PlayEffect(kOpenSound);
  std::vector<GrowthKind> candidates;
  for (int k = 1; k <= kKindCount; ++k) candidates.push_back(static_cast<GrowthKind>(k));
  if (hero.slotCount > Hero::MaxSlotCount - 1) candidates.pop_back();
  for (int i = 0; i < kChoiceCount && !candidates.empty(); ++i) {
    int pick = eng::GameRandom().Range(0, static_cast<int>(candidates.size()));
    choices[i] = candidates[pick];
    candidates.erase(candidates.begin() + pick);
    widgets::SetText(text[i], Caption(choices[i], hero.Row()));
    widgets::SetSprite(icon[i], iconAll[static_cast<int>(choices[i]) - 1]);
  }
  widgets::SetText(level, std::to_string(hero.level));
  onShow_ = true;
}

void PageLevelUp::Choose(int index) {
  Hero* hero = RunHero();
  if (!onShow_ || !CanClose() || !hero || index < 0 || index >= kChoiceCount) return;
  GrowthKind kind = choices[index];
  hero->ApplyGrowth(kind);
  if (GamePageOpen()) ShowFeedback(kind, index, *hero);
  if (waiting > 0) {
    // The next level's choice, with its own minimum display time so one tap cannot take both.
    --waiting;
    minCloseTime = static_cast<float>(eng::Clock().GameTime()) + minShowTimeLen;
    Draw(*hero);
    return;
  }
  // On the story map the node that gave the level-ups has ended without saving the run: it is saved
  // with the raises now. A room in play saves at its next start instead, a cleared chapter never.
  if (ChapterRunManager* chapter = RunManager::CurrentChapterRun(); chapter && !chapter->nodeInPlay && !chapter->finished)
    chapter->SaveRun();
  Close();
}

void PageLevelUp::ShowFeedback(GrowthKind kind, int index, const Hero& hero) {
  if (kind == GrowthKind::eSkillSlot) {
    // The slot just unlocked.
    EffectPool::PlayAt(kSlotEffect, RunView::Game().GetSkillSlotPos(hero.slotCount - 1), true);
    return;
  }
  if (!icon[index]) return;
  eng::Vec2 at = icon[index]->GetNode().WorldPosition();
  Vec3 from{at.x, at.y, 0};
  RunView::Game().OnAttributeChange(static_cast<int>(kind), from);
  EffectPool::PlayAt(kRaiseEffect, from, true);
}

}  // namespace dungeon
