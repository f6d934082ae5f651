/*
 * Handles the hero's death: it offers a revive for an advert if the hero has a revive point, and
 * otherwise, or once that is declined, shows the game-over panel. There ShowGameOver computes the
 * experience, StartExpRoll counts it up, ApplyExperience writes the new level and points to the
 * profile, and Update moves the bar from the old level to the new. The profile is written before
 * the bar starts, so the bar is display only. Delayed steps go through After, which ties them to
 * the page being alive and open, and OnClose cancels them.
 */
#include "ui/run/pages/page_die.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "data/hero_tables.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "data/progress_tables.h"
#include "engine/prefab.h"
#include "run/chapter_run.h"
#include "run/hero.h"
#include "run/run_manager.h"
#include "shell/analytics_manager.h"
#include "shell/app.h"
#include "shell/social_mgr.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/roll_number_text.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// The division in AddExperience rounds up: a gain of 1 to 40 gives one point and 41 gives two, on
// top of the rewards in the level rows.
constexpr int kExpPerRevivePoint = 40;

// Experience needed to leave the level. A value below 1 marks a level that cannot be left, and the
// callers show it as a full bar.
int Need(int level) { return ProficiencyTable::GetById(level).exp; }

bool IsMaxLevel(int level) { return level >= ProficiencyTable::GetMaxLevel(); }

// The highest level has no number: if it is 30, level 29 gives "29" and level 30 an empty text.
std::string LevelText(int level) { return IsMaxLevel(level) ? std::string() : std::to_string(level); }

eng::Node* ParentOf(eng::Node* n) { return n ? n->Parent() : nullptr; }

}  // namespace

// Adds up the rows for rooms 1 to roomsPassed, scales the sum by vipFactor rounding down, then
// adds the bonus in thousandths rounding up. A sum of 101 with factor 1.5 gives 151, a bonus of
// 100 adds ceil(15.1) = 16, and the result is 167. Zero or fewer rooms give 0.
std::uint32_t PageDie::RunExperience(int roomsPassed, float vipFactor, int bonusPerMille) {
  // Rooms past the table's deepest row each give that row's experience: the walk is bounded by
  // the table, not by the depth the run reached.
  int deepest = ExpTable::GetById(INT_MAX).id;
  long long base = 0;
  for (int k = std::min(roomsPassed, deepest); k >= 1; --k) base += ExpTable::GetById(k).exp;
  // If the deepest row is 50 and 53 rooms were passed, the loop adds rows 50 down to 1 and this
  // line adds row 50 three more times.
  if (roomsPassed > deepest) base += static_cast<long long>(roomsPassed - deepest) * ExpTable::GetById(deepest).exp;
  // Holding the sum to INT_MAX before and after the scaling keeps the conversion from double
  // within range, and keeps the product with bonusPerMille within 64 bits.
  base = std::min<long long>(base, INT_MAX);
  base = static_cast<long long>(std::min(std::floor(static_cast<double>(base) * vipFactor), static_cast<double>(INT_MAX)));
  long long bonus = static_cast<long long>(std::ceil(static_cast<double>(base * bonusPerMille) / 1000.0));
  long long total = base + bonus;
  return static_cast<std::uint32_t>(std::clamp<long long>(total, 0, INT_MAX));
}

// Pays for levels out of one pool and changes nothing but its result. Say level 3 needs 100, level
// 4 needs 150 and level 5 more than 10: with 60 held and 200 gained the pool is 260, then 160,
// then 10, which gives level 5 with 10 left and two levels gained. The rewards come from the rows
// of the levels left behind, here 3 and 4.
PageDie::Result PageDie::AddExperience(int level, int exp, std::uint32_t gained) {
  Result r;
  long long pool = static_cast<long long>(gained) + exp;
  int start = level;
  for (;;) {
    const ProficiencyRow& row = ProficiencyTable::GetById(level);
    // This stop must come before the comparison below: a row that needs nothing would not shrink
    // the pool, and the loop could run on without end.
    if (row.exp < 1) {
      pool = 0;  // the last level keeps no experience
      break;
    }
    if (pool < row.exp) break;
    r.revivePoints += row.reward;
    r.talentPoints += row.talentPoints;
    ++level;
    pool -= row.exp;
  }
  r.level = level;
  r.exp = static_cast<int>(pool);
  r.levelsGained = level - start;
  // The points come with a level: a death that gains none credits nothing.
  if (r.levelsGained > 0)
    r.revivePoints += static_cast<int>((gained + kExpPerRevivePoint - 1) / kExpPerRevivePoint);
  return r;
}

void PageDie::OnInit() {
  Page::OnInit();
  // Each setting passes its current value as the fallback, so a property that is absent keeps the
  // default.
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    vip_exp_speed = p->GetFloat("vip_exp_speed", vip_exp_speed);
    starBaseDelay = p->GetFloat("starBaseDelay", starBaseDelay);
    starOneByOneDelay = p->GetFloat("starOneByOneDelay", starOneByOneDelay);
    starStaticDelay = p->GetFloat("starStaticDelay", starStaticDelay);
    expAudio.m_AudioPath = p->GetString("expAudio", expAudio.m_AudioPath);
  }
  widgets::Bound b(GetNode());
  reviveNode = b.Node("reviveNode");
  gameOverNode = b.Node("gameOverNode");
  heroLvUpNode = b.Node("heroLvUpNode");
  continueDepth = b.Get<eng::Text>("continueDepth");
  continueTitle = b.Get<eng::Text>("continueTitle");
  continueDesc = b.Get<eng::Text>("continueDesc");
  btn_revive = b.Node("btn_revive");
  icon = b.Get<eng::Image>("icon");
  difficutyDesc = b.Get<eng::Text>("difficutyDesc");
  depthExpDesc = b.Get<eng::Text>("depthExpDesc");
  depthExpAdd = b.Get<RollNumberText>("depthExpAdd");
  vip = b.Get<eng::Text>("vip");
  levelIcon = b.Get<eng::Image>("levelIcon");
  starRoot = b.Node("starRoot");
  LevelVal = b.Get<eng::Text>("LevelVal");
  ExpVal = b.Get<eng::Text>("ExpVal");
  sliderExp = b.Get<eng::Slider>("sliderExp");
  btn_restart = b.Node("btn_restart");
  btn_storeReview = b.Node("btn_storeReview");
  storeReviewTips = b.Node("storeReviewTips");
  heroLevelIcon = b.Get<eng::Image>("heroLevelIcon");
  heroDstLevel = b.Get<eng::Text>("heroDstLevel");
  heroDstStarRoot = b.Node("heroDstStarRoot");
  lvFrom = b.Get<eng::Text>("lvFrom");
  lvTo = b.Get<eng::Text>("lvTo");
  reviveReward = b.Get<RollNumberText>("reviveReward");
  btn_herolvUp_ok = b.Node("btn_herolvUp_ok");
  talentPoint = b.Get<eng::Text>("talentPoint");

  b.Button("btn_revive", [this] { OnReviveClick(); });
  b.Button("btn_notRevive", [this] { OnNotReviveClick(); });
  b.Button("btn_restart", [this] { OnReStartClick(); });
  b.Button("btn_quit", [this] { OnQuitClick(); });
  b.Button("btn_share", [this] { Share(); });
  b.Button("btn_storeReview", [this] { RequestStoreReview(); });
  // The level-up panel has nothing to do but go away.
  b.Button("btn_herolvUp_ok", [this] { widgets::Show(heroLvUpNode, false); });
  // The share button needs a share facility.
  widgets::Show(b.Node("btn_share"), SocialMgr::Instance() && SocialMgr::Instance()->CanShare());

  // The rolling number gets a leading plus, so a gain of 167 reads +167.
  if (depthExpAdd) depthExpAdd->SetFormat("+{0}");
  widgets::SetText(vip, FormatText("(VIPx{0})", {widgets::NumberText(vip_exp_speed)}));
}

// The flags of the last death are cleared first, because ShowGameOver does nothing while
// gameOverShown_ is set. Without a hero heroId_ becomes 0, and ApplyExperience then stores
// nothing.
void PageDie::OnOpen() {
  gameOverShown_ = false;
  barAnimating = false;
  RunManager* run = RunManager::current();
  heroId_ = run && run->hero ? run->hero->Row().id : 0;
  if (run && run->hero && run->hero->hasRevivePoint) {
    widgets::SetText(continueDepth, "STAGE " + std::to_string(run->depth));
    widgets::SetText(continueTitle, "CONTINUE?");
    widgets::SetText(continueDesc, "Revive Using The Point?");
    ShowRevivePanel();
  } else {
    ShowGameOver();
  }
  if (App* app = App::Instance(); app && app->commonPanel) app->commonPanel->FadeIn(1.0f, nullptr);
}

// Cancels the pending steps, the sound and the rolling number, so none of them carries on behind a
// closed page. The level logged is read from the profile, where ApplyExperience puts the new one.
void PageDie::OnClose() {
  StopTimers();
  barAnimating = false;
  expAudio.Stop();
  if (depthExpAdd) depthExpAdd->SetEnabled(false);
  int level = PlayerProfile::GetInstance().GetHeroLevel(heroId_);
  if (heroId_ != 0 && level > 0) AnalyticsManager::LogHeroLv(heroId_, level);
}

// The timer may fire after the page is gone, so the weak node reference is tested before anything
// of this object is touched. A page that is alive but closed skips the step as well. The id is
// kept so that StopTimers can cancel it.
void PageDie::After(float seconds, std::function<void()> step) {
  eng::NodeRef alive = GetNode().Ref();
  int id = TimerUtil::SetTimeOut(seconds, [this, alive, step = std::move(step)](float) {
    if (!alive.expired() && IsOpen()) step();
  });
  timers_.push_back(id);
}

void PageDie::StopTimers() {
  for (int id : timers_) TimerUtil::RemoveTimeOut(id);
  timers_.clear();
}

// ---------------------------------------------------------------- revive

void PageDie::ShowRevivePanel() {
  widgets::Show(heroLvUpNode, false);
  widgets::Show(reviveNode, true);
  widgets::Show(gameOverNode, false);
  widgets::Show(btn_revive, true);
}

void PageDie::OnReviveClick() { PlayReviveAdvert(); }

void PageDie::OnNotReviveClick() { ShowGameOver(); }

void PageDie::PlayReviveAdvert() {
  // No advert, no revive: the player may try again or decline.
  if (!AdsManager::IsLoaded(AdKind::rewardVideo)) {
    UiTools::ShowFlyTips(LanguageTable::GetText(kAdvertNotReadyText));
    return;
  }
  AnalyticsManager::LogEvent("ReviveByAdsClick");
  // The advert can end after the page has been destroyed; the callback then finds the reference
  // expired and does nothing.
  eng::NodeRef alive = GetNode().Ref();
  AdsManager::Show(AdKind::rewardVideo,
                   [this, alive](AdKind kind, const std::optional<std::string>& rewardType, double) {
                     if (!alive.expired()) OnReviveAdvertResult(kind, rewardType);
                   });
}

// A revive needs both the reward-video kind and a reward type in the result; any other outcome
// leads to the game-over panel. Both paths go through After, so closing the page in between drops
// them.
void PageDie::OnReviveAdvertResult(AdKind kind, const std::optional<std::string>& rewardType) {
  if (kind == AdKind::rewardVideo && rewardType) {
    After(0.1f, [this] { OnAdsFinish(); });
    AnalyticsManager::LogEvent("ReviveByAdsSucc");
  } else {
    After(0.1f, [this] { OnAdsNotFinish(); });
  }
}

void PageDie::OnAdsFinish() {
  if (RunManager* run = RunManager::current()) run->shopBought = false;
  if (App* app = App::Instance()) app->Revive();
  Close(true);
}

void PageDie::OnAdsNotFinish() {
  if (IsOpen()) ShowGameOver();
}

// ---------------------------------------------------------------- game over

void PageDie::ShowGameOver() {
  // Once per death: the experience is credited once.
  if (gameOverShown_) return;
  gameOverShown_ = true;
  widgets::Show(heroLvUpNode, false);
  widgets::Show(reviveNode, false);
  widgets::Show(gameOverNode, true);
  // The row with the restart button stays hidden until EndBarAnimation, by which time
  // ApplyExperience has stored the gain.
  widgets::Show(ParentOf(btn_restart), false);
  widgets::Show(btn_storeReview, false);
  widgets::Show(storeReviewTips, false);

  RunManager* run = RunManager::current();
  widgets::SetSprite(icon, HeroTable::GetById(heroId_).icon);
  // The levels of a chapter passed, or the rooms of an endless run.
  ChapterRunManager* chapter = RunManager::CurrentChapterRun();
  // The depth of an endless run is one more than the rooms passed, so depth 8 counts as 7. A
  // chapter's curLevel is used as it stands, and without a run the count is 0.
  int roomsPassed = chapter ? chapter->curLevel : run ? run->depth - 1 : 0;
  DifficultyRow difficulty = run ? run->difficulty : DifficultyRow{};
  widgets::SetText(difficutyDesc, LanguageTable::GetText(difficulty.name));
  widgets::SetText(depthExpDesc,
                   FormatText(LanguageTable::GetText(kRoomsPassedText), {std::to_string(roomsPassed)}));
  levelsGained = pointsReward = talentReward = 0;
  expGained = RunExperience(roomsPassed, vip_exp_speed, difficulty.expBonus);
  widgets::Show(vip, true);
  if (depthExpAdd) depthExpAdd->SetEmpty();
  auto& profile = PlayerProfile::GetInstance();
  // The level and experience before the gain. ApplyExperience computes from these two and Update
  // starts the bar there, so they must not change in between.
  shownLevel = profile.GetHeroLevel(heroId_);
  startExp = profile.GetHeroExp(heroId_);
  After(1.0f, [this] { StartExpRoll(); });
  ShowLevelDisplay(shownLevel);
  int need = Need(shownLevel);
  // A level that needs nothing gets a full bar, which also avoids dividing by zero.
  barValue = need < 1 ? 1.0f : static_cast<float>(startExp) / static_cast<float>(need);
  ShowExpValue(shownLevel, barValue);
}

// ApplyExperience waits for the roll's final report. Without a rolling text there is no report to
// wait for, so the gain is applied at once.
void PageDie::StartExpRoll() {
  expAudio.Play();
  if (!depthExpAdd) {
    ApplyExperience();
    return;
  }
  depthExpAdd->StartRoll(expGained, 1.0f, 30, false, [this](int, bool finished) {
    if (finished) ApplyExperience();
  });
}

void PageDie::ShowLevelDisplay(int level) {
  const ProficiencyRow& row = ProficiencyTable::GetById(level);
  widgets::SetSprite(levelIcon, row.icon);
  widgets::SetText(LevelVal, LevelText(level));
  widgets::ShowStars(starRoot, row.stars);
}

void PageDie::ShowExpValue(int level, float bar) {
  int need = Need(level);
  if (need < 1) {
    widgets::SetText(ExpVal, "");
    bar = 1;
  } else {
    // Rounds up to whole experience, less a small tolerance for float error: a product of 15.00001
    // still shows 15, where a plain ceil would show 16.
    int shown = static_cast<int>(std::ceil(bar * static_cast<float>(need) - 1e-4f));
    widgets::SetText(ExpVal, std::to_string(shown) + "/" + std::to_string(need));
  }
  if (sliderExp) sliderExp->SetValueWithoutNotify(bar);
}

// Level and experience are overwritten, while revive coins and talent points are added to what the
// profile holds, so a second call for the same death would credit them twice. gameOverShown_
// guards against that by letting ShowGameOver through once per opening.
void PageDie::ApplyExperience() {
  Result r = AddExperience(shownLevel, startExp, expGained);
  finalLevel = r.level;
  finalExp = r.exp;
  levelsGained = r.levelsGained;
  pointsReward = r.revivePoints;
  talentReward = r.talentPoints;
  if (heroId_ != 0) {
    // One write: leaving the game during the animation loses nothing of it, and the run, now
    // paid for, cannot be continued and paid for again.
    PlayerProfile::Batch batch;
    auto& profile = PlayerProfile::GetInstance();
    // The story type selects which saved run is cleared. If the run is already gone, the app's own
    // story type stands in for it.
    if (RunManager* run = RunManager::current())
      profile.ClearSavedRun(run->storyType);
    else if (App* app = App::Instance())
      profile.ClearSavedRun(app->storyType);
    profile.SetHeroLevel(heroId_, finalLevel);
    profile.SetHeroExp(heroId_, finalExp);
    profile.SetReviveCoin(profile.GetReviveCoin() + pointsReward);
    profile.SetTalentPoints(heroId_, profile.GetTalentPoints(heroId_) + talentReward);
  }
  barAnimating = true;
  expAudio.Stop();
  expAudio.PlayLoop();
}

// Moves the bar one kBarStep per frame, whatever the frame's length. From level 3 to 5 it fills at
// 3, restarts from 0 at 4, fills again, restarts at 5 and climbs to the final fraction. A full bar
// spends one frame on the change of level.
void PageDie::Update(float) {
  if (!barAnimating) return;
  int need = Need(finalLevel);
  float target = need < 1 ? 1.0f : static_cast<float>(finalExp) / static_cast<float>(need);
  if (shownLevel < finalLevel) {
    if (barValue >= 1) {
      ++shownLevel;
      barValue = 0;
    } else {
      barValue += kBarStep;
    }
  } else if (barValue >= target) {
    // The last step can overshoot; setting the exact target makes the text show finalExp.
    barValue = target;
    barAnimating = false;
  } else {
    barValue += kBarStep;
  }
  ShowLevelDisplay(shownLevel);
  ShowExpValue(shownLevel, barValue);
  // Comes after the final values are drawn, and once only, since the next Update returns at the
  // top.
  if (!barAnimating) EndBarAnimation();
}

void PageDie::EndBarAnimation() {
  expAudio.Stop();
  // The level-up panel needs at least one level gained; the restart button appears either way.
  if (levelsGained > 0) ShowHeroLevelUp();
  widgets::Show(ParentOf(btn_restart), true);
  widgets::Show(btn_restart, true);
  // The store review prompt belongs to a phone store: never on this build.
  widgets::Show(btn_storeReview, false);
  widgets::Show(storeReviewTips, false);
}

void PageDie::ShowHeroLevelUp() {
  widgets::Show(heroLvUpNode, true);
  const ProficiencyRow& row = ProficiencyTable::GetById(finalLevel);
  widgets::SetSprite(heroLevelIcon, row.icon);
  widgets::SetText(heroDstLevel, LevelText(finalLevel));
  LightStars(heroDstStarRoot, row.stars);
  // The old level is worked back from the result, as shownLevel has reached the new one by now:
  // final level 5 with 2 gained shows 3.
  widgets::SetText(lvFrom, std::to_string(finalLevel - levelsGained));
  widgets::SetText(lvTo, std::to_string(finalLevel));
  widgets::Show(btn_herolvUp_ok, true);
  if (reviveReward) reviveReward->SetValue(static_cast<std::uint32_t>(pointsReward));
  widgets::SetText(talentPoint, "+" + std::to_string(talentReward));
}

// Draws the row, then hides the lit part of each star shown and brings it back in turn. With a
// base delay of 0.5 and a step of 0.2, three stars return after 0.5, 0.7 and 0.9 seconds.
void PageDie::LightStars(eng::Node* row, int stars) {
  widgets::ShowStars(row, stars);
  if (!row) return;
  for (int i = 0; i < 3; ++i) {
    eng::Node* star = row->Child(static_cast<size_t>(i));
    eng::Node* lit = star ? star->Child(0) : nullptr;
    if (!lit || !widgets::StarShown(stars, i)) continue;
    lit->SetActive(false);
    // The image belongs to the lit node, so its raw pointer may be used only after this reference
    // shows that the node still exists.
    eng::NodeRef litRef = lit->Ref();
    auto* image = lit->GetComponent<eng::Image>();
    After(starBaseDelay + starOneByOneDelay * static_cast<float>(i), [this, litRef, image] {
      auto node = litRef.lock();
      if (!node) return;
      node->SetActive(true);
      if (!image) return;
      // The node comes back with its image off, and the image follows starStaticDelay later.
      image->SetEnabled(false);
      After(starStaticDelay, [litRef, image] {
        if (!litRef.expired()) image->SetEnabled(true);
      });
    });
  }
}

// ---------------------------------------------------------------- ways out

void PageDie::EndRun() {
  // Closing first lets OnClose stop the timers and log the level before EndGame is called. The
  // hero page opens last, once the game has ended.
  Close(true);
  App* app = App::Instance();
  if (!app) return;
  app->EndGame(true);
  if (app->pageHero) app->pageHero->Open();
}

void PageDie::OnReStartClick() { EndRun(); }

void PageDie::OnQuitClick() { EndRun(); }

void PageDie::Share() {
  if (SocialMgr* social = SocialMgr::Instance()) social->Share();
}

void PageDie::RequestStoreReview() { UiTools::OpenStoreReview(); }

}  // namespace dungeon
