/*
 * Plays shared effects, flies icons, opens first-meeting pages and tests card ids. The pool, UI
 * and run host are looked up through App when needed, and a step whose service is missing is
 * skipped. An icon's flight runs through two callbacks, a timer's and then the move's, which share
 * one hold on the run. The only state kept here is the count of floating tips.
 */
#include "shell/ui_tools.h"

#include <memory>

#include "data/board_tables.h"
#include "data/player_profile.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "shell/app.h"
#include "shell/timer_util.h"

namespace dungeon {
namespace {

IEffectPool* Pool() { return App::Instance() ? App::Instance()->effectPool : nullptr; }
IUiServices* Ui() { return App::Instance() ? App::Instance()->ui : nullptr; }
IRunHost* Run() { return App::Instance() ? App::Instance()->runHost : nullptr; }

IEffect* PlayAt(const char* path, Vec3 position, bool withSound) {
  auto* pool = Pool();
  auto* effect = pool ? pool->Get(path) : nullptr;
  if (!effect) return nullptr;
  effect->SetPosition(position);
  effect->Play(withSound);
  return effect;
}

}  // namespace

// A chance of 250 succeeds on draws 0 to 249.
bool UiTools::RollPerMille(int chance) { return eng::GameRandom().Range(0, kPerMille) < chance; }

void UiTools::ShowFlyTips(const std::string& text, float startY) {
  auto* pool = Pool();
  auto* tip = pool ? pool->Get("Effect/EffectFlyTips.prefab") : nullptr;
  if (!tip) return;
  tip->SetText(text);
  // With two tips already up and startY 0, this one sits at y = -300. The count is raised
  // afterwards, so a lone tip gets no offset.
  tip->SetLocalPosition({0, startY - 150.0f * static_cast<float>(flyTipsCount), 0});
  ++flyTipsCount;
  tip->Play(true);
  tip->SetOnComplete([] {
    // The test keeps the count from going below zero when ResetForTests ran while tips were still
    // up.
    if (flyTipsCount > 0) --flyTipsCount;
  });
}

void UiTools::PlayFindEffect(Vec3 position) { PlayAt("Effect/prefabe/FX_Com_Find.prefab", position, true); }

IEffect* UiTools::PlayDustEffect(Vec3 position, bool withSound) {
  return PlayAt("Effect/prefabe/FX_Com_Dust.prefab", position, withSound);
}

void UiTools::ShakeScene(ShakeLevel level) {
  float strength = level == ShakeLevel::max ? 6.0f : level == ShakeLevel::mid ? 3.0f : 1.0f;
  if (auto* ui = Ui()) ui->ShakeScene(0.5f, strength, 10, 90.0f);
}

void UiTools::FlyMonstorIcon(int monsterId, Vec3 from, Vec3 to, SimpleCallback done) {
  FlyIcon(true, monsterId, from, to, std::move(done));
}

void UiTools::FlySkillIcon(int cardId, Vec3 from, Vec3 to, SimpleCallback done) {
  FlyIcon(false, cardId, from, to, std::move(done));
}

void UiTools::FlyIcon(bool isMonster, int id, Vec3 from, Vec3 to, SimpleCallback done) {
  const std::string& icon = isMonster ? MonsterTable::GetById(id).icon : SkillTable::GetById(id).icon;
  auto* pool = Pool();
  auto* image = pool ? pool->TakeImage(icon) : nullptr;
  if (!image) {
    if (done) done();
    return;
  }
  image->SetPosition(from);
  image->ScaleTo(2.0f, 0.3f);
  // The hold lives in the callbacks: released when the flight lands, or when a killed move
  // drops its callback, and never on a later run.
  auto hold = std::make_shared<RunHold>(Run());
  // The icon grows for 0.3 s, starts its move at 0.5 s and lands 0.5 s later, about one second
  // after the call.
  TimerUtil::SetTimeOut(0.5f, [pool, image, to, hold, done](float) {
    image->ScaleTo(1.0f, 0.45f);
    image->MoveTo(to, 0.5f, [pool, image, to, hold, done] {
      pool->ReturnImage(image);
      // Released before done runs, so done already finds this flight's hold gone.
      hold->Release();
      PlayDustEffect(to, true);
      if (done) done();
    });
  });
}

void UiTools::ShowFirstMeetInfo(MeetKind kind, int configId, const SimpleCallback& showPage) {
  // Returning before the key is written leaves the meeting unrecorded, so the page can still open
  // later.
  if (PlayerProfile::GetInstance().IsNewPlayer()) return;
  auto key = (kind == MeetKind::monster ? "g_m_" : "g_s_") + std::to_string(configId);
  if (eng::Prefs().GetInt(key, 0) != 0) return;
  if (showPage) showPage();
  // The meeting is recorded even when showPage is empty.
  eng::Prefs().SetInt(key, 1);
  PlayerProfile::Flush();
}

IMsgBox* UiTools::GetMsgBox() {
  auto* ui = Ui();
  return ui ? ui->GetMsgBox() : nullptr;
}

bool UiTools::IsRoamingCard(int id) { return id == kDoorCard30024 || id == kDoorCard30053 || id == kDoorCard30054; }

// Five ids pass: 30022, 30024, 30053, 30054 and 30059.
bool UiTools::IsKeyTarget(int id) { return id == kLockedCard30022 || IsRoamingCard(id) || id == kRescuedHeroCard; }

}  // namespace dungeon
