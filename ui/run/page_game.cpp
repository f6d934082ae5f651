/*
 * Keeps the run's status page in step with the hero and the run. FixedUpdate polls HP, steps,
 * buffs and counters and eases the bars towards them, while bus messages and calls from the run
 * push gold, experience, damage and healing, often by an orb whose arrival updates the widget.
 * BindWidgets has to run before OnInit, which measures the bound widgets; OnOpen subscribes and
 * fills the page, and OnClose undoes the subscriptions and pending banners. Many delayed callbacks
 * hold a weak node reference and test it before they touch the page.
 */
#include "ui/run/page_game.h"

#include <algorithm>
#include <cstdio>

#include "cards/families.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "data/progress_tables.h"
#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/prefab.h"
#include "engine/tween.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/run_manager.h"
#include "shell/ads_manager.h"
#include "shell/analytics_manager.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/stat_counters.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/effects/exp_effect.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/view_skill.h"
#include "ui/run/view_support.h"

namespace dungeon {

using view::NodeOf;
using view::PosOf;
using view::SetText;
using view::Show;

namespace {

constexpr int kPoisonBuff = 1001, kAttackUpBuff = 1007, kHiddenBuff = 1008, kDodgeBuff = 1019;
constexpr int kLowStepsText = 70128;
// Share of the bar moved per fixed step: a difference of 0.1 takes about 20 steps.
constexpr float kTrailStep = 0.005f;
constexpr float kLevelUpDelay = 0.5f;
constexpr int kTaskText = 70041, kNoAdvertText = 70035;
constexpr float kAdsRewardDelay = 0.1f, kAdsTipsSeconds = 2;

std::string L(int id) { return LanguageTable::GetText(id); }

// The picture a widget shows: an image's sprite or a raw image's texture.
std::string IconOf(const eng::Node* n) {
  if (!n) return "";
  if (auto* image = n->GetComponent<eng::Image>()) return image->spritePath;
  if (auto* picture = n->GetComponent<eng::RawImage>()) return picture->texturePath;
  return "";
}
// Takes the picture from the node the value's text hangs under. A missing widget or picture gives
// an empty string, which ShowDesc treats as no icon.
template <class W>
std::string IconOfParent(const W* w) {
  return w ? IconOf(w->GetNode().Parent()) : "";
}

// Changes the width and keeps the height; a missing node is ignored.
void SetWidth(eng::Node* n, float width) {
  if (n) n->SetRectSize({width, n->RectSize().y});
}

}  // namespace

// ------------------------------------------------------------------ set-up

void PageGame::Connect() {
  // Reached from everywhere: the run finds the page before it was first opened.
  instance = this;
  RunView::SetGamePage(this);
  BindWidgets();
}

void PageGame::OnDestroy() {
  // Another page may have become the instance since, and it must not be cleared by this one's end.
  if (instance == this) instance = nullptr;
  RunView::SetGamePage(nullptr);
  // A page torn down while open (the scene goes) leaves no handler behind.
  if (IsOpen()) StatCounters::GetInstance().onAchievement = nullptr;
}

void PageGame::BindWidgets() {
  auto* b = GetNode().GetComponent<eng::Bindings>();
  view::Bind(b, "top", top);
  view::Bind(b, "bottom", bottom);
  view::Bind(b, "heroName", heroName);
  view::Bind(b, "headBg", headBg);
  view::Bind(b, "head", head);
  view::Bind(b, "bloodIcon", bloodIcon);
  view::Bind(b, "bloodText", bloodText);
  view::Bind(b, "blood", blood);
  view::Bind(b, "bloodOffset", bloodOffset);
  view::Bind(b, "bloodVirtual", bloodVirtual);
  view::Bind(b, "step", step);
  view::Bind(b, "stepLeft", stepLeft);
  view::Bind(b, "exp", exp);
  view::Bind(b, "expText", expText);
  view::Bind(b, "level", level);
  view::Bind(b, "expIcon", expIcon);
  view::Bind(b, "gold", gold);
  view::Bind(b, "goldIcon", goldIcon);
  view::Bind(b, "gem", gem);
  view::Bind(b, "reivie", reivie);
  view::Bind(b, "reviveIcon", reviveIcon);
  view::Bind(b, "roomIdx", roomIdx);
  view::Bind(b, "attack", attack);
  view::Bind(b, "attackIcon", attackIcon);
  view::Bind(b, "defend", defend);
  view::Bind(b, "cure", cure);
  view::Bind(b, "stepAppend", stepAppend);
  view::Bind(b, "defendRestore", defendRestore);
  view::Bind(b, "avoidRate", avoidRate);
  view::Bind(b, "critRate", critRate);
  view::Bind(b, "magicCritRate", magicCritRate);
  view::Bind(b, "skillsRoot", skillsRoot);
  view::Bind(b, "warringImg", warringImg);
  view::Bind(b, "desc", desc);
  view::Bind(b, "attributeTips_Icon", attributeTips_Icon);
  view::Bind(b, "adsTips", adsTips);
  view::Bind(b, "btn_ads", btn_ads);
  view::Bind(b, "taskInfo", taskInfo);
  view::Bind(b, "taskPos", taskPos);
  view::Bind(b, "subwnd", subwnd);
  view::Bind(b, "taskInfoDesc", taskInfoDesc);
  view::Bind(b, "achievement", achievement);
  view::Bind(b, "achievementTitle", achievementTitle);
  view::Bind(b, "achievementPro", achievementPro);
  // The current members serve as defaults, so a property the scene leaves out keeps its value.
  if (auto* p = GetNode().GetComponent<eng::Properties>()) {
    warring1 = p->GetString("warring1", warring1);
    warring2 = p->GetString("warring2", warring2);
    warringVal1 = p->GetFloat("warringVal1", warringVal1);
    warringVal2 = p->GetFloat("warringVal2", warringVal2);
    StepWarring2 = p->GetInt("StepWarring2", StepWarring2);
    lockTexture = p->GetString("lockTexture", lockTexture);
    warringSizeMax = {p->GetFloat("warringSizeMaxX", warringSizeMax.x), p->GetFloat("warringSizeMaxY", warringSizeMax.y)};
  }
}

// Measures and prepares the bound widgets once. Sizes that later code changes, such as the HP
// bar's width and the warning frame's size, are recorded here as the base for those changes.
void PageGame::OnInit() {
  Page::OnInit();
  instance = this;
  App* app = App::Instance();
  bool longScreen = app && app->IsLongScree();
  if (longScreen) {
    // The canvas keeps the reference size with bars above and below; the page reaches into the bars so
    // that its bands, anchored to its edges, sit near the screen's own edges.
    eng::View& view = eng::CurrentView();
    // The screen height in canvas units: 2400 pixels at scale 1.5 are 1600 units. What exceeds the
    // reference height is added to the page, and a shorter screen adds 0.
    float visible = view.Scale() > 0 ? static_cast<float>(view.ScreenHeight()) / view.Scale() : eng::kReferenceHeight;
    GetNode().sizeDelta.y = std::max(0.0f, visible - eng::kReferenceHeight);
    if (top) top->anchoredPosition = {0, -120};
    if (bottom) bottom->anchoredPosition = {0, 40};
  }
  Show(adsTips, false);
  // Read here because SetWidth later shrinks this very node; measuring it again after damage would
  // give the shortened width as the full one.
  bloodBarWidth = bloodOffset ? bloodOffset->RectSize().x - 1 : 0;
  bloodTrailRatio = 1;
  // The handle's animator stays off until UpdateInfo sees the bar filling. The handle's first
  // child is the low-step warning, hidden until OnStepSub shows it.
  if (eng::Node* handle = step ? step->handleRect.lock().get() : nullptr) {
    stepHandleAnim = handle->GetComponent<eng::Animator>();
    if (stepHandleAnim) stepHandleAnim->SetEnabled(false);
    stepWarning = handle->Child(0);
    if (stepWarning) {
      stepWarningAnim = stepWarning->GetComponent<eng::Animator>();
      stepWarning->SetActive(false);
    }
  }
  if (warringImg) {
    eng::Vec2 page = GetNode().RectSize();
    eng::Node& frame = warringImg->GetNode();
    float bottomHeight = bottom ? bottom->RectSize().y : 0;
    float bottomY = bottom ? bottom->anchoredPosition.y : 0;
    // The width is capped by the page and the maximum. The height is what remains above the bottom
    // band: for a page 1280 high, a frame at y 500 and a band 200 high at y 40, it is 640 + 500 -
    // 200 - 40 = 900, unless the maximum is lower. OnOpen starts from this stored size, so
    // reopening does not enlarge the frame again and again.
    warringSize = {std::min(page.x, warringSizeMax.x),
                   std::min(warringSizeMax.y, page.y / 2 + frame.LocalPosition().y - bottomHeight - bottomY)};
    frame.SetRectSize(warringSize);
  }
  ViewSkill::lockTex = lockTexture;
  // The order of the children gives the slot index. The pointers do not own the nodes, so the
  // children have to stay in place as long as the slots are used.
  skillSlots.clear();
  if (skillsRoot)
    for (auto& child : skillsRoot->Children()) skillSlots.push_back(child.get());
  SetText(desc, "");
  if (desc) descAnim = desc->GetNode().GetComponent<eng::Animator>();
  SetText(taskInfoDesc, L(kTaskText));
  BindTouches();
}

// Pairs widget names with member functions. Status areas react as soon as the pointer goes down
// and are skipped when the scene lacks them; the second table is bound as buttons.
void PageGame::BindTouches() {
  using Handler = void (PageGame::*)();
  const std::pair<const char*, Handler> touches[] = {
      {"touchAttack", &PageGame::OnTouchAttack},
      {"touchDefence", &PageGame::OnTouchDefence},
      {"touchHP", &PageGame::OnTouchHP},
      {"touchHpRestore", &PageGame::OnTouchHpRestore},
      {"touchStepRestore", &PageGame::OnTouchStepRestore},
      {"touchDefenceRestore", &PageGame::OnTouchDefenceRestore},
      {"touchGold", &PageGame::OnTouchGold},
      {"touchExp", &PageGame::OnTouchExp},
      {"touchExpLevel", &PageGame::OnTouchExpLevel},
      {"touchStep", &PageGame::OnTouchStep},
      {"touchAvoid", &PageGame::OnTouchAvoid},
      {"touchCrit", &PageGame::OnTouchCrit},
      {"touchMagicCrit", &PageGame::OnTouchMagicCrit},
      {"touchRevive", &PageGame::OnTouchRevive},
      {"touchRoomDepth", &PageGame::OnTouchRoomDepth},
  };
  widgets::Bound b(GetNode());
  // The handler is captured by value because the table is a local that is gone when the touch
  // arrives.
  for (auto [name, handler] : touches)
    if (auto* area = b.Get<eng::EventTrigger>(name))
      area->On(eng::PointerEventKind::Down, [this, handler](const eng::PointerEvent&) { (this->*handler)(); });
  const std::pair<const char*, Handler> buttons[] = {
      {"btn_ads", &PageGame::ShowAds},         {"btn_setting", &PageGame::OpenSettingList},
      {"btn_help", &PageGame::OnHelpBtnClick}, {"btn_task", &PageGame::OpenTask},
      {"subwnd", &PageGame::CloseTask},
  };
  for (auto [name, handler] : buttons) b.Button(name, [this, handler] { (this->*handler)(); });
}

// Brings the page to the state of the current run: bars are set directly instead of easing from
// the values of an earlier run, then the listeners are added.
void PageGame::OnOpen() {
  App* app = App::Instance();
  GetNode().SetLocalPosition({0, 100});
  // The page was just moved up by 100, so the bottom band goes down by 100 to keep its place and
  // the warning frame grows by the same amount. Long screens keep the offsets from OnInit.
  if (!(app && app->IsLongScree())) {
    if (bottom) bottom->anchoredPosition = {0, -100};
    if (warringImg) warringImg->GetNode().SetRectSize(warringSize + eng::Vec2{0, 100});
  }
  Hero* hero = RunHero();
  RunManager* run = RunManager::current();
  if (hero) SetText(heroName, LanguageTable::GetText(hero->Row().name));
  HideDesc();
  hitFlashOn = false;
  {
    // Both counters reach the store in one write.
    PlayerProfile::Batch batch;
    auto& profile = PlayerProfile::GetInstance();
    profile.SetPlayCount(profile.GetPlayCount() + 1);
    profile.SetCurVerPlayCount(profile.GetCurVerPlayCount() + 1);
    PlayerProfile::Flush();
  }
  // A new run shows its damage from the full bar: the trailing bar starts where the HP bar is.
  if (hero) bloodTrailRatio = hero->GetHpRatio();
  SetWidth(bloodOffset, bloodTrailRatio * bloodBarWidth);
  if (step && run) step->SetValueWithoutNotify(run->steps.GetRatio());
  if (hero) {
    if (headBg) headBg->SetTexture(WithSuffix(hero->Row().icon, "_BG"));
    if (head) head->SetTexture(WithSuffix(hero->Row().icon, "01"));
    if (blood) blood->SetValueWithoutNotify(hero->GetHpRatio());
    const BarValue& e = hero->GetExp();
    if (run) OnGoldUpdate(run->GetGold());
    OnLevelInfo(e.GetValue(), e.GetMax(), e.GetRatio(), hero->level);
  }
  ShowNextAchievement();
  UpdateRevive();
  Listen(true);
  // Makes the next UpdateInfo fill the attribute texts even if the hero reports no change.
  attributesDirty = true;
}

void PageGame::OnClose() {
  achievementShowing = false;
  // The tween has to go as well as the timer, because its completion would start a new timer on
  // the closed page.
  if (achievement) eng::Tweens().Kill(achievement);
  if (achievementTimer_ != 0) TimerUtil::RemoveTimeOut(achievementTimer_);
  achievementTimer_ = 0;
  // Achievements still waiting are dropped, not shown at the next opening.
  achievementQueue.clear();
  if (adsTipsTimer_ != 0) TimerUtil::RemoveTimeOut(adsTipsTimer_);
  adsTipsTimer_ = 0;
  Show(adsTips, false);
  Listen(false);
}

// Adds or removes the same set of handlers. They are bound anew on each call, so removal relies on
// two bindings of the same object and method comparing equal.
void PageGame::Listen(bool on) {
  auto levelUp = MessageHandler<Hero*>::Bind(this, &PageGame::HandleMessageHandlerOnLevelUp);
  auto shop = MessageHandler<Card*>::Bind(this, &PageGame::HandleMessageHandlerOpenShop);
  auto gold = MessageHandler<int>::Bind(this, &PageGame::HandleMessageHandlerGold);
  auto revive = MessageHandler<int>::Bind(this, &PageGame::HandleMessageHandlerOnRevive);
  if (on) {
    MessageBus<Hero*>::AddListener(MessageType::HeroLevelUp, levelUp);
    MessageBus<Card*>::AddListener(MessageType::OpenGameShop, shop);
    MessageBus<int>::AddListener(MessageType::Gold, gold);
    MessageBus<int>::AddListener(MessageType::Revive, revive);
    eng::NodeRef self = GetNode().Ref();
    // This is a single slot, not a list: setting it replaces the previous handler, and closing the
    // page empties it.
    StatCounters::GetInstance().onAchievement = [this, self](int id) {
      if (!self.expired()) OnAchievementReached(id);
    };
  } else {
    MessageBus<Hero*>::RemoveListener(MessageType::HeroLevelUp, levelUp);
    MessageBus<Card*>::RemoveListener(MessageType::OpenGameShop, shop);
    MessageBus<int>::RemoveListener(MessageType::Gold, gold);
    MessageBus<int>::RemoveListener(MessageType::Revive, revive);
    StatCounters::GetInstance().onAchievement = nullptr;
  }
}

// An index outside the slots gives null instead of reading past the list.
eng::Node* PageGame::GetSkillSlot(int index) const {
  return index >= 0 && static_cast<size_t>(index) < skillSlots.size() ? skillSlots[static_cast<size_t>(index)] : nullptr;
}

Vec3 PageGame::GetSkillSlotPos(int index) const { return PosOf(GetSkillSlot(index)); }

Vec3 PageGame::HeadPos() const { return PosOf(NodeOf(head)); }
Vec3 PageGame::GoldIconPos() const { return PosOf(NodeOf(goldIcon)); }
Vec3 PageGame::BloodIconPos() const { return PosOf(NodeOf(bloodIcon)); }
Vec3 PageGame::ReviveIconPos() const { return PosOf(NodeOf(reviveIcon)); }

// Puts the suffix before the extension: "hero/a.png" with "_BG" becomes "hero/a_BG.png". A dot
// inside a folder name is no extension, so "v1.2/a" becomes "v1.2/a_BG".
std::string PageGame::WithSuffix(const std::string& path, const std::string& suffix) {
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string PageGame::PerMilleText(int perMille) {
  char buffer[32];
  // Tenths of a percent without trailing zeros: 125 gives "12.5%" and 50 gives "5%".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(perMille) / 10.0);
  return std::string(buffer) + "%";
}

// ------------------------------------------------------------------ the fixed-step refresh

void PageGame::FixedUpdate(float) {
  if (RunHero()) UpdateInfo();
}

// Runs once per fixed step, so the easing amounts below are per step and what is costly or
// restarts something is guarded by a check for change.
void PageGame::UpdateInfo() {
  Hero* hero = RunHero();
  RunManager* run = RunManager::current();
  if (!hero || !run) return;
  // 1. the regain bar
  if (bloodVirtual) {
    if (hero->IsRegainEnabled()) {
      Show(bloodVirtual, true);
    } else if (bloodVirtual->ActiveSelf()) {
      bloodVirtual->SetRectSize({0, 0});
      Show(bloodVirtual, false);
    }
  }
  // 2. the step bar
  if (step) {
    float v = step->Value(), r = run->steps.GetRatio(), d = stepBarSpeed;
    // The bar moves by d and rests once it is within d of the target; without that margin it would
    // swing around it. With d 0.02, a bar at 0.50 and a target of 0.60, it climbs to about 0.58
    // and stays.
    if (v < r - d) {
      step->SetValueWithoutNotify(v + d);
      if (stepHandleAnim && !stepHandleAnim->Enabled()) stepHandleAnim->SetEnabled(true);
    } else if (v > r + d) {
      step->SetValueWithoutNotify(v - d);
    } else if (stepHandleAnim && stepHandleAnim->Enabled()) {
      // Passes once per fill, because the first step at rest switches the animator off. The
      // rotation is reset since the animation can stop at any angle.
      stepHandleAnim->SetEnabled(false);
      stepHandleAnim->GetNode().rotation = 0;
      AudioManager::StopEffect(UiTools::UI_TurnBack);
    }
  }
  // 3, 4. HP text, bar and trailing bar
  SetText(bloodText, std::to_string(hero->GetHp()) + "/" + std::to_string(hero->GetMaxHp()));
  // The HP bar lies below the trailing ratio after both damage and healing. After a hit from 0.8
  // to 0.7 the bar is already at 0.7 and the trail shrinks by 0.005 a step. After healing from 0.5
  // to 0.6, OnBloodAdd has put the trail at 0.6 and the bar grows until it is within 0.005 of it.
  if (blood && blood->Value() < bloodTrailRatio) {
    float ratio = hero->GetHpRatio();
    if (ratio - blood->Value() > kTrailStep) {
      blood->SetValueWithoutNotify(blood->Value() + kTrailStep);
    } else {
      bloodTrailRatio = bloodTrailRatio - ratio > kTrailStep ? bloodTrailRatio - kTrailStep : ratio;
      SetWidth(bloodOffset, bloodTrailRatio * bloodBarWidth);
    }
  }
  // 5. the warning frame
  if (hero->GetHp() >= 1 && hero->GetHpRatio() <= warringVal1) ShowWarring();
  else HideWarring();
  // 6. counters
  auto& profile = PlayerProfile::GetInstance();
  SetText(gem, std::to_string(profile.GetCoin()));
  SetText(reivie, std::to_string(profile.GetReviveCoin()));
  SetText(stepLeft, std::to_string(run->steps.GetValue()));
  // 7. poison
  if (hero->HasBuff(kPoisonBuff)) {
    // Called on each step while the buff lasts, which keeps the effect on the head and restarts it
    // when it has ended.
    KeepPlaying(poisonEffect, "Effect/prefabe/FX_UI_Poison.prefab", NodeOf(head));
    if (head) head->color = {0, 1, 0, 1};
  } else {
    if (head) head->color = eng::Color::White();
    StopKept(poisonEffect);
  }
  // 8. attributes
  if (attributesDirty || hero->IsDirty()) {
    UpdateAttributes();
    attributesDirty = false;
  }
}

// Takes the effect from the pool on the first call and keeps it through the reference for later
// ones. If the pool gives nothing usable the pointer stays null and the next call tries again.
void PageGame::KeepPlaying(EffectComponent*& effect, const char* path, const eng::Node* at) {
  if (!effect) effect = dynamic_cast<EffectComponent*>(EffectPool::Get(path));
  if (!effect) return;
  effect->SetPosition(PosOf(at));
  if (!effect->IsPlaying()) effect->Play(true);
}

// The pointer is passed by value and stays with the page, so KeepPlaying can start the same effect
// again.
void PageGame::StopKept(EffectComponent* effect) {
  if (effect && effect->IsPlaying()) effect->Stop();
}

void PageGame::UpdateAttributes() {
  Hero* hero = RunHero();
  if (!hero) return;
  SetText(defend, std::to_string(hero->GetTempDefence()));
  // The range comes as its lowest value and its length: 5 and 3 are shown as "5-8".
  auto [lo, length] = hero->GetAttackRange();
  SetText(attack, std::to_string(lo) + "-" + std::to_string(lo + length));
  SetText(cure, std::to_string(hero->hpRestore));
  SetText(stepAppend, std::to_string(hero->stepRestore));
  SetText(defendRestore, std::to_string(hero->defenceRestore));
  SetText(avoidRate, PerMilleText(hero->GetAvoidRate()));
  SetText(critRate, PerMilleText(hero->critRate));
  SetText(magicCritRate, PerMilleText(hero->magicCritRate));
  if (hero->HasBuff(kAttackUpBuff)) KeepPlaying(attackAddEffect, "Effect/prefabe/FX_buff_AttackAdd.prefab", attackIcon);
  else StopKept(attackAddEffect);
  if (hero->HasBuff(kDodgeBuff))
    KeepPlaying(dodgeEffect, "Effect/prefabe/FX_Com_Dodge.prefab", avoidRate ? avoidRate->GetNode().Parent() : nullptr);
  else StopKept(dodgeEffect);
  if (head) head->color.a = hero->HasBuff(kHiddenBuff) ? 0.5f : 1.0f;
}

// ------------------------------------------------------------------ the warning frame

void PageGame::SetWarringLook(const std::string& path) {
  // UpdateInfo comes through here on each step at low HP, so the sprite is set only when the path
  // differs.
  if (warringImg && warringImg->spritePath != path) warringImg->SetSprite(path);
}

void PageGame::ShowWarring() {
  Hero* hero = RunHero();
  if (!warringImg || !hero) return;
  // Two looks: at or below warringVal2 the second picture, otherwise the first.
  SetWarringLook(hero->GetHpRatio() <= warringVal2 ? warring2 : warring1);
  Show(warringImg, true);
}

void PageGame::HideWarring() {
  // UpdateInfo calls this on each step at healthy HP; without the flag it would cut short the
  // flash that OnBeAttacked shows.
  if (warringImg && !hitFlashOn) Show(warringImg, false);
}

void PageGame::SetWarringDrawn(bool drawn) {
  // Switches the image component and not the node, so the shown state that ShowWarring and
  // HideWarring manage stays as it is.
  if (warringImg) warringImg->SetEnabled(drawn);
}

void PageGame::UpdateRevive() {
  Hero* hero = RunHero();
  Show(reviveIcon, hero && hero->hasRevivePoint);
}

// ------------------------------------------------------------------ reactions to the run

void PageGame::HandleMessageHandlerGold(const void*, const MessageArg<int>* arg) {
  if (arg) OnGoldUpdate(arg->GetPayload());
}

void PageGame::HandleMessageHandlerOnRevive(const void*, const MessageArg<int>*) { UpdateRevive(); }

void PageGame::HandleMessageHandlerOnLevelUp(const void*, const MessageArg<Hero*>*) {
  RunManager* run = RunManager::current();
  if (!run) return;
  // Holds the run for the half second before the level-up page; EndWait in the timer is its
  // counterpart.
  run->BeginWait();
  // The run's own timer: a run that ends meanwhile takes its hold and the opening with it.
  run->SetTimeOut(kLevelUpDelay, [run](float) {
    // Released before the checks, so the hold ends even when the hero has died and no page opens.
    run->EndWait();
    App* app = App::Instance();
    if (run->hero && !run->hero->IsDead() && app && app->pageLevelUp) app->pageLevelUp->Open();
  });
}

void PageGame::HandleMessageHandlerOpenShop(const void*, const MessageArg<Card*>*) {
  if (App* app = App::Instance(); app && app->pageGameShop) app->pageGameShop->Open();
}

// Sends an orb to the widget of the changed attribute and refreshes the figures when it lands.
// Kinds without a widget here end without an orb.
void PageGame::OnAttributeChange(int attribute, Vec3 from) {
  const eng::Node* target = nullptr;
  switch (static_cast<GrowthKind>(attribute)) {
    case GrowthKind::eAttack: target = NodeOf(attack); break;
    case GrowthKind::eHpTop: target = NodeOf(bloodIcon); break;
    case GrowthKind::eHpRestore: target = NodeOf(cure); break;
    case GrowthKind::eDefenceRestore: target = NodeOf(defendRestore); break;
    case GrowthKind::eStepRestore: target = NodeOf(stepAppend); break;
    case GrowthKind::eDefence: target = NodeOf(defend); break;
    default: return;
  }
  if (!target) return;
  eng::NodeRef self = GetNode().Ref();
  FlyOrb(from, PosOf(target), [this, self] {
    if (!self.expired()) UpdateAttributes();
  });
}

eng::Image* PageGame::FillOf(const eng::Slider* slider) {
  auto fill = slider ? slider->fillRect.lock() : nullptr;
  return fill ? fill->GetComponent<eng::Image>() : nullptr;
}

// While shown, the HP bar wears the experience bar's fill picture and an effect plays at the HP
// icon; hiding puts the old picture back. The effect is taken from the pool once, so a path passed
// later does not replace it.
void PageGame::OnBloodTopEffect(bool show, const std::string& path) {
  eng::Image* fill = FillOf(blood);
  if (show) {
    if (!bloodTopEffect) {
      bloodTopEffect = dynamic_cast<EffectComponent*>(EffectPool::Get(path));
      if (bloodTopEffect) bloodTopEffect->SetPosition(PosOf(NodeOf(bloodIcon)));
    }
    if (bloodTopEffect) bloodTopEffect->Play(true);
    eng::Image* expFill = FillOf(exp);
    if (fill && expFill) {
      // Saved just the first time: a second call to show would otherwise store the borrowed
      // picture as the original.
      if (!savedBloodFill) savedBloodFill = fill->sprite;
      fill->sprite = expFill->sprite;
    }
    return;
  }
  StopKept(bloodTopEffect);
  if (fill && savedBloodFill) fill->sprite = savedBloodFill;
  // Emptied so that the next showing saves the fill picture of that moment.
  savedBloodFill.reset();
}

void PageGame::OnGoldUpdate(int value) {
  if (!gold) return;
  gold->SetText(std::to_string(value));
  eng::Node* text = &gold->GetNode();
  text->scale = {1.2f, 1.2f};
  // An earlier pulse's timer would end this one too soon, so it is removed first. The text then
  // stays at 1.2 for 0.1 seconds after the latest change.
  if (goldTimer_ != 0) TimerUtil::RemoveTimeOut(goldTimer_);
  eng::NodeRef ref = text->Ref();
  goldTimer_ = TimerUtil::SetTimeOut(0.1f, [this, ref](float) {
    goldTimer_ = 0;
    if (auto n = ref.lock()) n->scale = {1, 1};
  });
}

void PageGame::OnLevelInfo(int current, int max, float ratio, int lv) {
  if (exp) exp->SetValueWithoutNotify(ratio);
  SetText(expText, std::to_string(current) + "/" + std::to_string(max));
  SetText(level, std::to_string(lv));
}

// Without a view for the cell or a target widget, the callback runs at once, so a caller that
// waits for the arrival goes on.
void PageGame::FlyFromCell(Cell* from, const eng::Node* to, SimpleCallback done) {
  ICellView* view = RunView::CellView(from);
  if (!view || !to) {
    if (done) done();
    return;
  }
  FlyOrb(view->WorldPos(), PosOf(to), std::move(done));
}

void PageGame::FlyOrb(Vec3 from, Vec3 to, SimpleCallback done) {
  auto* orb = dynamic_cast<ExpEffect*>(EffectPool::Get(ExpEffect::kPath));
  if (!orb) {
    // Nothing flies: whoever waits for the arrival is not left waiting.
    if (done) done();
    return;
  }
  orb->Play(from, to, std::move(done));
}

void PageGame::OnExp(Cell* from, SimpleCallback onComplete) {
  Hero* hero = RunHero();
  if (!hero) {
    if (onComplete) onComplete();
    return;
  }
  const BarValue& e = hero->GetExp();
  int current = e.GetValue(), max = e.GetMax(), lv = hero->level;
  float ratio = e.GetRatio();
  // The figures are copied at the time of the gain, so the orb's arrival shows the state that
  // belongs to it even if the hero has gained more or levelled up during the flight.
  auto show = [this, current, max, ratio, lv, onComplete] {
    OnLevelInfo(current, max, ratio, lv);
    if (onComplete) onComplete();
  };
  if (from) FlyFromCell(from, NodeOf(expIcon), show);
  else show();
}

void PageGame::OnStepAdd(Cell* from) {
  if (!hasInit) return;
  if (from) FlyFromCell(from, NodeOf(stepLeft), nullptr);
  RunManager* run = RunManager::current();
  // The warning goes away once the steps are above StepWarring2; at or below that number it stays.
  if (run && run->steps.GetValue() > StepWarring2) Show(stepWarning, false);
}

void PageGame::OnStepSub(Cell* cell) {
  ICellView* view = RunView::CellView(cell);
  if (!view || !stepLeft) return;
  RunManager* run = RunManager::current();
  // Locks the run while the orb flies from the step counter to the cell. The view and widget are
  // checked before the lock, so the early return leaves nothing locked, and FlyOrb runs the
  // release at once when no orb can be had.
  if (run) run->Lock();
  SimpleCallback release = run ? run->Guard([run] { run->Unlock(); }) : SimpleCallback();
  FlyOrb(PosOf(NodeOf(stepLeft)), view->WorldPos(), std::move(release));
}

void PageGame::OnStepSub() {
  RunManager* run = RunManager::current();
  // No warning when no steps are left, or while the bar is still below the current ratio and so
  // still filling.
  if (!run || run->steps.GetValue() < 1 || (step && step->Value() < run->steps.GetRatio())) return;
  Show(stepWarning, true);
  // Above the limit one clip plays; at or below it another clip plays and a tip names the steps
  // left.
  if (run->steps.GetValue() > StepWarring2) {
    if (stepWarningAnim) stepWarningAnim->Play("stepWarring", 0, 0);
  } else {
    if (stepWarningAnim) stepWarningAnim->Play("stepWarringLoop", 0, 0);
    UiTools::ShowFlyTips(FormatText(LanguageTable::GetText(kLowStepsText), {std::to_string(run->steps.GetValue())}));
  }
}

void PageGame::PlayAtWidget(const char* path, const eng::Node* widget) {
  EffectPool::PlayAt(path, PosOf(widget), true);
}

void PageGame::OnBloodAdd(Cell* from, SimpleCallback onComplete) {
  // Runs on arrival, which may be after the page closed or the hero went, so both are looked up
  // again. The caller's callback runs in either case.
  auto show = [this, onComplete] {
    Hero* hero = RunHero();
    if (IsOpen() && hero) {
      // Raising the trail to the new ratio lets UpdateInfo grow the HP bar, which moves only while
      // it lies below the trail.
      bloodTrailRatio = hero->GetHpRatio();
      SetWidth(bloodOffset, bloodTrailRatio * bloodBarWidth);
      PlayAtWidget("Effect/prefabe/FX_UI_Cure.prefab", NodeOf(head));
    }
    if (onComplete) onComplete();
  };
  if (from && IsOpen()) FlyFromCell(from, NodeOf(bloodIcon), show);
  else show();
}

void PageGame::OnBloodSub(int amount, Cell* from, SimpleCallback onComplete) {
  Hero* hero = RunHero();
  // With nothing to show, the callback still runs so that the caller's sequence goes on.
  if (amount == 0 || !IsOpen() || !hero) {
    if (onComplete) onComplete();
    return;
  }
  auto show = [this, amount, onComplete] {
    Hero* h = RunHero();
    if (h) {
      // The regain bar shows its share of the maximum: 10 of 50 HP on a bar 200 wide gives 40. The
      // check avoids dividing by zero.
      if (bloodVirtual && h->GetMaxHp() > 0)
        SetWidth(bloodVirtual, bloodBarWidth * static_cast<float>(h->regainHp) / static_cast<float>(h->GetMaxHp()));
      // The HP bar drops at once while the trail is left where it was, and UpdateInfo shrinks it
      // step by step to show the loss.
      if (blood) blood->SetValueWithoutNotify(h->GetHpRatio());
      OnBeAttacked();
      if (auto* fx = dynamic_cast<EffectComponent*>(EffectPool::Get("Effect/HeroBlood.prefab"))) {
        fx->SetText(std::to_string(amount));
        fx->SetTextColor(h->isCrit ? view::kRed : eng::Color::White());
        fx->SetPosition(PosOf(NodeOf(bloodIcon)));
        fx->Play(true);
      }
    }
    if (onComplete) onComplete();
  };
  if (from) FlyFromCell(from, NodeOf(bloodIcon), show);
  else show();
}

void PageGame::OnBeAttacked() {
  // A frame already on show, from an earlier flash or from low HP, is left alone, so the flash
  // timer does not hide a lasting warning.
  if (hitFlashOn || !warringImg || warringImg->GetNode().ActiveSelf()) return;
  hitFlashOn = true;
  SetWarringLook(warring1);
  Show(warringImg, true);
  eng::NodeRef self = GetNode().Ref();
  hitFlashTimer_ = TimerUtil::SetTimeOut(0.5f, [this, self](float) {
    if (self.expired()) return;
    hitFlashTimer_ = 0;
    // With the flag cleared, UpdateInfo decides again and brings the frame back on its next step
    // if HP is low.
    hitFlashOn = false;
    Show(warringImg, false);
  });
}

void PageGame::OnRoomBegin() {
  DisableWarring();
  // Brings back the button that GrantAdsGold hides.
  Show(btn_ads, true);
  RunManager* run = RunManager::current();
  bool endless = run && run->storyType == StoryType::endless;
  if (roomIdx) {
    // The node around the room number is shown for endless runs only. endless is true only with a
    // run, so reading its depth is covered.
    Show(roomIdx->GetNode().Parent(), endless);
    if (endless) roomIdx->SetText(std::to_string(run->depth));
  }
}

// ------------------------------------------------------------------ the description bar

void PageGame::HideDesc() {
  // An id above 0 is a pending scroll timer and -1 means none. Both timer and tween have to be
  // ended, because a long line alternates between the two.
  if (descTimerId > 0) TimerUtil::RemoveTimeOut(descTimerId);
  descTimerId = -1;
  if (!desc) return;
  eng::Tweens().Kill(&desc->GetNode());
  Show(desc->GetNode().Parent(), false);
}

// Shows one line in the bar, replacing the line before it. A line that fits is centred; a longer
// one scrolls from its start to its end and over again. New players get no bar.
void PageGame::ShowDesc(const std::string& text, bool animate, const std::string& icon) {
  if (!desc) return;
  eng::Node* bar = desc->GetNode().Parent();
  if (PlayerProfile::GetInstance().IsNewPlayer()) {
    Show(bar, false);
    return;
  }
  Show(bar, true);
  eng::Tweens().Kill(&desc->GetNode());
  // A scroll still pending from an earlier line would move this one.
  if (descTimerId > 0) TimerUtil::RemoveTimeOut(descTimerId);
  descTimerId = -1;
  desc->SetText(text);
  if (descAnim) descAnim->SetEnabled(animate);
  // Without the animation the text goes back to white, whatever colour the animator left on it.
  if (!animate) desc->color = eng::Color::White();
  if (attributeTips_Icon) {
    Show(attributeTips_Icon, !icon.empty());
    if (!icon.empty()) attributeTips_Icon->SetTexture(icon);
  }
  // The 200 units are added to the text's own width as margin, and the fit is judged with them
  // included.
  float w = desc->PreferredWidth() + 200;
  desc->GetNode().SetRectSize({w, 50});
  float barWidth = bar ? bar->RectSize().x : 0;
  if (w < barWidth) {
    desc->GetNode().SetLocalPosition({});
    return;
  }
  // A text box 900 wide in a bar 600 wide gives 150: it starts at x 150 and scrolls to -150 in 900
  // / 200 = 4.5 seconds, after a pause of one second.
  float o = (w - barWidth) / 2;
  desc->GetNode().SetLocalPosition({o, 0});
  eng::NodeRef self = GetNode().Ref();
  descTimerId = TimerUtil::SetTimeOut(1, [this, self, o, w](float) {
    if (self.expired()) return;
    descTimerId = -1;
    ScrollDesc(-o, w / 200);
  });
}

// Moves the text to x, waits a second, jumps back to -x and calls itself again, so it runs until
// HideDesc or ShowDesc kills the tween and removes the timer.
void PageGame::ScrollDesc(float x, float seconds) {
  eng::Node* text = &desc->GetNode();
  eng::NodeRef self = GetNode().Ref();
  eng::DoLocalMoveX(text, x, seconds)->SetEase(eng::Ease::Linear).OnComplete([this, self, x, seconds] {
    if (self.expired()) return;
    descTimerId = TimerUtil::SetTimeOut(1, [this, self, x, seconds](float) {
      if (self.expired()) return;
      descTimerId = -1;
      // For an x of -150 this is the starting place at 150.
      desc->GetNode().SetLocalPosition({-x, 0});
      ScrollDesc(x, seconds);
    });
  });
}

// ------------------------------------------------------------------ the achievement banner

void PageGame::OnAchievementReached(int id) {
  // An id already waiting is not queued twice. The one on show has left the queue, so reaching it
  // again queues it.
  if (std::find(achievementQueue.begin(), achievementQueue.end(), id) != achievementQueue.end()) return;
  achievementQueue.push_back(id);
  ShowNextAchievement();
}

// Picks the goal to show for a count. With stages 10, 50, 100 and a final target of 100, a count
// of 5 gives "5/10", 10 gives "10/50", 70 gives "70/100" and 120 is capped at "100/100".
PageGame::AchievementLine PageGame::AchievementStage(int count, int finalTarget, const std::vector<int>& stages) {
  auto line = [](int c, int t) { return AchievementLine{t, std::to_string(c) + "/" + std::to_string(t)}; };
  if (count >= finalTarget) return line(finalTarget, finalTarget);
  // A target of 1 has no stages in between, and a list shorter than two cannot be read here; both
  // fall through to the final target.
  if (finalTarget >= 2 && stages.size() >= 2 && count < stages[1])
    return line(count, count < stages[0] ? stages[0] : stages[1]);
  return line(count, finalTarget);
}

void PageGame::ShowNextAchievement() {
  // Shows one banner at a time: achievementShowing blocks further calls until the timer clears it
  // and calls again for the next id. The loop exists to pass over ids without a row.
  while (!achievementShowing && !achievementQueue.empty()) {
    int id = achievementQueue.front();
    achievementQueue.erase(achievementQueue.begin());
    const AchievementRow* row = AchievementTable::GetById(id);
    // An id without its row (logged by the table) is passed over.
    if (!row) continue;
    achievementShowing = true;
    Show(achievement, true);
    AchievementLine line = AchievementStage(PlayerProfile::GetInstance().GetAchievementProgress(id)[0], row->val, row->stars);
    SetText(achievementTitle, FormatText(L(row->desc), {std::to_string(line.target)}));
    SetText(achievementPro, line.progress);
    if (!achievement) return;
    // The banner unfolds from zero height in 0.2 seconds, and the one second on show is counted
    // from the end of that tween.
    achievement->scale = {1, 0};
    eng::NodeRef self = GetNode().Ref();
    eng::DoScaleY(achievement, 1, 0.2f)->OnComplete([this, self] {
      if (self.expired()) return;
      achievementTimer_ = TimerUtil::SetTimeOut(1, [this, self](float) {
        if (self.expired()) return;
        achievementTimer_ = 0;
        achievementShowing = false;
        ShowNextAchievement();
      });
    });
    return;
  }
  // Reached with an empty queue, this hides the banner after the last one; while another is on
  // show it is left alone.
  if (!achievementShowing) Show(achievement, false);
}

// ------------------------------------------------------------------ touches on the status widgets

void PageGame::ShowAttributeTips(const std::string& text, const std::string& icon) {
  HideDesc();
  ShowDesc(text, true, icon);
}

// Builds "label value (note)" from text ids and the widget's present text: a label "Attack" with
// "5-8" and note 0 gives "Attack 5-8". Using the widget's text keeps the explanation equal to what
// the player sees.
void PageGame::ExplainValue(int label, const eng::Text* value, int note, const std::string& icon) {
  std::string line = L(label) + " " + (value ? value->text : "");
  if (note != 0) line += " (" + L(note) + ")";
  ShowAttributeTips(line, icon);
}

void PageGame::OnTouchAttack() { ExplainValue(10, attack, 0, IconOfParent(attack)); }
void PageGame::OnTouchDefence() { ExplainValue(11, defend, 0, IconOfParent(defend)); }
void PageGame::OnTouchHP() { ExplainValue(8, bloodText, 0, IconOf(NodeOf(bloodIcon))); }
void PageGame::OnTouchHpRestore() { ExplainValue(7, cure, 70169, IconOfParent(cure)); }
void PageGame::OnTouchStepRestore() { ExplainValue(9, stepAppend, 70170, IconOfParent(stepAppend)); }
void PageGame::OnTouchDefenceRestore() { ExplainValue(12, defendRestore, 70171, IconOfParent(defendRestore)); }
void PageGame::OnTouchGold() { ExplainValue(3, gold, 70173, IconOf(NodeOf(goldIcon))); }
void PageGame::OnTouchExp() { ExplainValue(5, expText, 70174, IconOf(NodeOf(expIcon))); }
void PageGame::OnTouchExpLevel() { ExplainValue(23, level, 70174, IconOf(NodeOf(expIcon))); }
void PageGame::OnTouchAvoid() { ExplainValue(14, avoidRate, 0, IconOfParent(avoidRate)); }
void PageGame::OnTouchCrit() { ExplainValue(13, critRate, 0, IconOfParent(critRate)); }
void PageGame::OnTouchMagicCrit() { ExplainValue(21, magicCritRate, 0, IconOfParent(magicCritRate)); }

void PageGame::OnTouchStep() {
  eng::Node* handle = step ? step->handleRect.lock().get() : nullptr;
  // The picture is that of the handle's first child, the same node OnInit keeps as the step
  // warning.
  ExplainValue(22, stepLeft, 70175, IconOf(handle ? handle->Child(0) : nullptr));
}

void PageGame::OnTouchRevive() { ShowAttributeTips(L(30071) + " " + L(60074), IconOf(NodeOf(reviveIcon))); }

void PageGame::OnTouchRoomDepth() {
  RunManager* run = RunManager::current();
  // Depth 0 stands in when no run exists, and the empty icon hides the picture.
  ShowAttributeTips(FormatText(L(70103), {std::to_string(run ? run->depth : 0)}), "");
}

// ------------------------------------------------------------------ the task panel, settings and help

void PageGame::OpenTask() {
  // The panel is put at its marker on each opening, before it is shown.
  if (taskInfo && taskPos) taskInfo->SetWorldPosition(taskPos->WorldPosition());
  Show(taskInfo, true);
  // Shown together with the panel, since a touch on it is bound to CloseTask.
  Show(subwnd, true);
}

void PageGame::CloseTask() {
  Show(taskInfo, false);
  Show(subwnd, false);
}

void PageGame::OpenSettingList() {
  if (App* app = App::Instance(); app && app->pageSetting) app->pageSetting->Open();
}

void PageGame::OnHelpBtnClick() {
  if (App* app = App::Instance(); app && app->pageUserGuid) app->pageUserGuid->Open();
}

// ------------------------------------------------------------------ the advert's gold

void PageGame::ShowAds() {
  AnalyticsManager::LogEvent("GetGoldByAdsClick");
  if (!AdsManager::IsLoaded(AdKind::rewardVideo)) {
    UiTools::ShowFlyTips(L(kNoAdvertText));
    AnalyticsManager::LogEvent("GetGoldByAdsNotLoad");
    return;
  }
  eng::NodeRef self = GetNode().Ref();
  AdsManager::Show(AdKind::rewardVideo, [this, self](AdKind kind, const std::optional<std::string>& reward, double) {
    // A video closed without its reward pays nothing.
    if (kind != AdKind::rewardVideo || !reward || self.expired()) return;
    // The page and the run are tested again after this delay, as either may have gone by then; the
    // success event is logged only once the gold is granted.
    TimerUtil::SetTimeOut(kAdsRewardDelay, [this, self](float) {
      // The run may have ended while the video played.
      if (self.expired() || !RunManager::current()) return;
      GrantAdsGold();
      AnalyticsManager::LogEvent("GetGoldByAdsSucc");
    });
  });
}

// Needs a current run, which the caller has checked. The button is hidden until OnRoomBegin shows
// it again.
void PageGame::GrantAdsGold() {
  RunManager* run = RunManager::current();
  Show(btn_ads, false);
  run->SetGold(run->GetGold() + kAdsGold);
  // An earlier tip's timer would hide the new tip before its two seconds are over.
  if (adsTipsTimer_ != 0) TimerUtil::RemoveTimeOut(adsTipsTimer_);
  // Switching it off and on activates the tip anew even when it is still on show.
  Show(adsTips, false);
  Show(adsTips, true);
  eng::NodeRef self = GetNode().Ref();
  adsTipsTimer_ = TimerUtil::SetTimeOut(kAdsTipsSeconds, [this, self](float) {
    if (self.expired()) return;
    adsTipsTimer_ = 0;
    Show(adsTips, false);
  });
}

// The template's own settings are not read here; the page gets its widgets and values from the
// node's Bindings and Properties in BindWidgets.
void RegisterPageGame() {
  eng::RegisterComponentType("PageGame", [](eng::Node& n, const nlohmann::json&, eng::PrefabContext&) {
    n.AddComponent<PageGame>();
  });
}

}  // namespace dungeon
