#include "shell/app.h"

#include <algorithm>
#include <utility>

#include "data/content_check.h"
#include "data/hero_tables.h"
#include "data/language_table.h"
#include "data/tables.h"
#include "engine/core/log.h"
#include "shell/ads_manager.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/language_manager.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void Open(IPage* page) {
  if (page) page->Open();
}

void Close(IPage* page, bool force = false) {
  if (page) page->Close(force);
}

constexpr int kNotReadyText = 70079;
// What the player reads when progress cannot be saved, by the kind of failure.
int SaveProblemText(eng::SaveFailure kind) {
  switch (kind) {
    case eng::SaveFailure::inTheWay:
      return 71761;
    case eng::SaveFailure::noSpace:
      return 71762;
    case eng::SaveFailure::noPermission:
      return 71763;
    case eng::SaveFailure::readOnly:
      return 71764;
    default:
      return 71765;
  }
}
// The room's banner stands above the middle of the screen while a room zooms in (and a run's
// first save comes then): the tip rises from below it.
constexpr float kSaveProblemTipY = -300;

}  // namespace

App::App()
    : loadTables([] { return LoadAndCheckGameContent(GameRequiredIds()); }),
      requestRewardVideo([] { AdsManager::Request(AdKind::rewardVideo); }),
      logUseHero(&AnalyticsManager::LogUseHero) {}

App::~App() {
  if (instance != this) return;
  instance = nullptr;
  PlayerProfile::SetSaveProblemHandler(nullptr);
}

// A deque: appending during the walk keeps the callback being called where it is.
std::deque<FrameCallback>& App::FrameCallbacks() {
  static std::deque<FrameCallback> callbacks;
  return callbacks;
}

void App::Register(const FrameCallback& callback) {
  auto& callbacks = FrameCallbacks();
  if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) callbacks.push_back(callback);
}

const std::array<std::string_view, 21>& App::TableLoadOrder() {
  static constexpr std::array<std::string_view, 21> order = {
      "Config/Language",     "Config/Buff",        "Config/Shop",         "Config/Hero",
      "Config/Uplv",         "Config/monster",     "Config/Checkpoint",   "Config/Skill",
      "Config/Slotprice",    "Config/Resurrection", "Config/Proficiency", "Config/Exp",
      "Config/NewPlayer",    "Config/Special",     "Config/Difficulty",   "Config/Chapter",
      "Config/BattleEvent",  "Config/DialogueEvent", "Config/RewardEvent", "Config/Talent",
      "Config/Achievement",
  };
  return order;
}

bool App::IsLongScreenFor(int width, int height, float referenceWidth, float referenceHeight) {
  if (width <= 0 || height <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return false;
  return static_cast<float>(height) / static_cast<float>(width) > referenceHeight / referenceWidth + 0.25f;
}

std::array<App::PageSlot, 23> App::PageSlots() {
  return {{
      {"pageStart", &pageStart},         {"pageHero", &pageHero},
      {"pageScene", &pageScene},         {"pageDie", &pageDie},
      {"pageGame", &pageGame},           {"pageShop", &pageShop},
      {"pageSetting", &pageSetting},     {"pageLevelUp", &pageLevelUp},
      {"pageGameShop", &pageGameShop},   {"pageMonstorInfo", &pageMonstorInfo},
      {"pageSkillInfo", &pageSkillInfo}, {"pageUserGuid", &pageUserGuid},
      {"pageRank", &pageRank},           {"pageForceGuid", &pageForceGuid},
      {"pageStoryMap", &pageStoryMap},   {"pageChapterSelect", &pageChapterSelect},
      {"pageRewardList", &pageRewardList}, {"pageDialog", &pageDialog},
      {"pageChapterShop", &pageChapterShop}, {"pageHeroTalent", &pageHeroTalent},
      {"pageAchievement", &pageAchievement}, {"pageStoryMapSkills", &pageStoryMapSkills},
      {"pageRewardReplaceSkill", &pageRewardReplaceSkill},
  }};
}

bool App::Start() {
  // The interface language comes from the device.
  LanguageManager::UsePlatform(platform);

  if (requestRewardVideo) requestRewardVideo();
  if (platform) platform->SetTargetFrameRate(FPS);
  if (loadTables) {
    auto errors = loadTables();
    if (!errors.empty()) {
      eng::LogError("App start-up stopped: " + std::to_string(errors.size()) + " tables did not load");
      return false;
    }
  }
  instance = this;
  // The player hears once that progress is not being kept (an unwritable folder, a full disk).
  PlayerProfile::SetSaveProblemHandler([](eng::SaveFailure kind) {
    UiTools::ShowFlyTips(LanguageTable::GetText(SaveProblemText(kind)), kSaveProblemTipY);
  });
  if (platform) {
    platform->SetMultiTouchEnabled(false);
    isLongScreen = IsLongScreenFor(platform->ScreenWidth(), platform->ScreenHeight(), platform->ReferenceWidth(),
                                   platform->ReferenceHeight());
  }
  if (pageScene) pageScene->StartPreInit();
  if (pageHero) pageHero->StartPreInit();
  Open(pageStart);
  return true;
}

void App::Update(float dt) {
  if (runHost && runHost->HasRun()) runHost->Tick(dt);
  auto& callbacks = FrameCallbacks();
  for (std::size_t i = 0, n = callbacks.size(); i < n; ++i) callbacks[i](dt);
}

void App::EnableTouch() {
  if (platform) platform->SetSceneTouchEnabled(true);
}

void App::DisableTouch() {
  if (platform) platform->SetSceneTouchEnabled(false);
}

void App::LoadingBegin() {
  if (loadingCount < 0) loadingCount = 0;
  ++loadingCount;
  if (platform) platform->SetLoadingVisible(true);
}

void App::LoadingEnd(bool reset) {
  loadingCount = reset ? 0 : loadingCount - 1;
  if (loadingCount <= 0 && platform) platform->SetLoadingVisible(false);
}

bool App::ReadyForRun() const {
  bool ready = (!pageHero || pageHero->IsPreInitFinished()) && (!pageScene || pageScene->IsPreInitFinished());
  if (!ready) UiTools::ShowFlyTips(LanguageTable::GetText(kNotReadyText));
  return ready;
}

void App::OpenRunScreen(int heroId, bool logBeforeOpen) {
  if (storyType == StoryType::chapter) {
    Open(pageStoryMap);
    return;
  }
  runHost->BuildRoom();
  if (logBeforeOpen && logUseHero) logUseHero(heroId);
  Open(pageScene);
  if (!logBeforeOpen && logUseHero) logUseHero(heroId);
}

// Starting, continuing, ending or reviving a run is one write of the store, whatever it changes.
void App::StartNewStory(int heroId, int level) {
  if (!ReadyForRun() || !runHost) return;
  PlayerProfile::Batch batch;
  runHost->Create(storyType, heroId, level);
  runHost->NewRandomSeed();
  lockedAtDeath = 0;
  OpenRunScreen(heroId, false);
  PlayerProfile::GetInstance().AddHeroPlayedCount(heroId);
  Close(pageStart);
  Close(pageHero);
  Close(pageDie);
}

void App::ContinueLastStory() {
  if (!ReadyForRun() || !runHost) return;
  PlayerProfile::Batch batch;
  // Without the saved-run flag the keys may hold an ended run, or nothing at all.
  if (!PlayerProfile::GetInstance().HasSavedRun(storyType)) {
    eng::LogWarning("ContinueLastStory: no saved run to continue");
    return;
  }
  runHost->Restore(storyType);
  // A save that could not be read was put aside: the player stays where they are.
  if (!runHost->HasRun()) return;
  runHost->ApplyRandomSeed();
  runHost->BeginRun();
  runHost->ClearCells();
  lockedAtDeath = 0;
  int heroId = runHost->HeroId();
  OpenRunScreen(heroId, true);
  PlayerProfile::GetInstance().AddHeroPlayedCount(heroId);
  Close(pageHero);
}

void App::EndGame(bool clearSave) {
  Close(pageScene);
  Close(pageStoryMap);
  // A second EndGame (the death page has several ways out) finds no run and stops here.
  if (!runHost || !runHost->HasRun()) return;
  PlayerProfile::Batch batch;
  runHost->ClearCells();
  // The save dropped is the ending run's own, whatever mode the menus show meanwhile.
  if (clearSave) PlayerProfile::GetInstance().ClearSavedRun(runHost->RunStoryType());
  runHost->EndRun();
  lockedAtDeath = 0;
}

void App::OnHeroDie() {
  Close(pageMonstorInfo, true);
  Close(pageSkillInfo, true);
  AudioManager::StopBGM();
  AudioManager::PlayEffect(UiTools::UI_HeroDead, false);
  DisableTouch();
  if (commonPanel)
    commonPanel->FadeOut(2.0f, [this] { Die(); });
  else
    Die();
  if (!runHost || !runHost->HasRun()) return;
  int heroId = runHost->HeroId();
  auto& profile = PlayerProfile::GetInstance();
  const auto& unlocked = profile.GetUnlockedHeroes();
  bool wasUnlocked = std::find(unlocked.begin(), unlocked.end(), heroId) != unlocked.end();
  if (HeroTable::GetById(heroId).initState == HeroInitState::neverRescued && wasUnlocked) {
    profile.LockHero(heroId);
    lockedAtDeath = heroId;
  }
}

void App::Revive() {
  if (!runHost || !runHost->HasRun()) return;
  PlayerProfile::Batch batch;
  // A rescued hero locked at its death is the player's again once revived.
  if (lockedAtDeath != 0) {
    PlayerProfile::GetInstance().UnlockHero(lockedAtDeath);
    lockedAtDeath = 0;
  }
  runHost->ReviveHero();
  Close(pageDie);
  if (commonPanel) commonPanel->FadeIn(1.0f, nullptr);
  EnableTouch();
  runHost->PlayRunMusic();
}

void App::Die() {
  Open(pageDie);
  Close(pageLevelUp);
}

void App::ResetForTests() {
  auto hooks = std::move(ResetHooks());
  ResetHooks().clear();
  for (auto& hook : hooks) hook();
  FrameCallbacks().clear();
  instance = nullptr;
}

void App::AddResetHookForTests(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

}  // namespace dungeon
