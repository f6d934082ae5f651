#pragma once
// The page that opens when the hero dies. A hero who holds a revive is first offered one (paid for
// by a rewarded advert). Otherwise, or when the player declines, the game-over panel turns the
// rooms passed into proficiency experience: the number rolls, the whole result (level, experience,
// revive points and talent points) is stored in one write, and the level bar then fills through
// every level gained. When levels were gained, the hero level-up panel shows what they earned.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/ads_manager.h"
#include "shell/audio_manager.h"
#include "shell/sdl/page.h"

namespace dungeon {

class RollNumberText;

class PageDie : public eng::ComponentOf<PageDie, Page> {
 public:
  static constexpr int kRoomsPassedText = 70081;
  static constexpr int kAdvertNotReadyText = 70035;
  // Frames of the level bar: it grows by this much each frame.
  static constexpr float kBarStep = 0.02f;

  // Settings from the page's props.
  float vip_exp_speed = 1.5f;
  float starBaseDelay = 1.5f;
  float starOneByOneDelay = 0.5f;
  float starStaticDelay = 0.5f;

  // Widgets from the page's bindings (names as here).
  eng::Node *reviveNode = nullptr, *gameOverNode = nullptr, *heroLvUpNode = nullptr;
  eng::Text *continueDepth = nullptr, *continueTitle = nullptr, *continueDesc = nullptr;
  eng::Node* btn_revive = nullptr;
  eng::Image* icon = nullptr;
  eng::Text *difficutyDesc = nullptr, *depthExpDesc = nullptr;
  RollNumberText* depthExpAdd = nullptr;
  eng::Text* vip = nullptr;
  eng::Image* levelIcon = nullptr;
  eng::Node* starRoot = nullptr;
  eng::Text *LevelVal = nullptr, *ExpVal = nullptr;
  eng::Slider* sliderExp = nullptr;
  eng::Node *btn_restart = nullptr, *btn_storeReview = nullptr, *storeReviewTips = nullptr;
  eng::Image* heroLevelIcon = nullptr;
  eng::Text* heroDstLevel = nullptr;
  eng::Node* heroDstStarRoot = nullptr;
  eng::Text *lvFrom = nullptr, *lvTo = nullptr;
  RollNumberText* reviveReward = nullptr;
  eng::Node* btn_herolvUp_ok = nullptr;
  eng::Text* talentPoint = nullptr;
  // The rolling sound of the experience ("expAudio" in the props).
  AudioPlayer expAudio;

  // The state of the game over.
  int levelsGained = 0;
  int pointsReward = 0;
  int talentReward = 0;
  int shownLevel = 0;
  int startExp = 0;
  std::uint32_t expGained = 0;
  bool barAnimating = false;
  float barValue = 0;
  int finalLevel = 0, finalExp = 0;

  // Proficiency experience of a run that passed that many rooms, with the experience factor and
  // the difficulty's bonus (per mille, rounded up).
  static std::uint32_t RunExperience(int roomsPassed, float vipFactor, int bonusPerMille);
  // What that much experience makes of a proficiency level and experience.
  struct Result {
    int level = 0, exp = 0;
    int levelsGained = 0;
    int revivePoints = 0;  // with a level gained: the levels' rewards plus one point per 40 experience, rounded up
    int talentPoints = 0;  // the levels' talent points
  };
  static Result AddExperience(int level, int exp, std::uint32_t gained);

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void Update(float dt) override;

  // Bound by the scene.
  void OnReviveClick();
  void OnNotReviveClick();
  void OnReStartClick();
  void OnQuitClick();
  void Share();
  void RequestStoreReview();
  // After the revive advert's result.
  void OnAdsFinish();
  void OnAdsNotFinish();

  void ShowGameOver();
  bool GameOverShown() const { return gameOverShown_; }

 private:
  void ShowRevivePanel();
  void PlayReviveAdvert();
  void OnReviveAdvertResult(AdKind kind, const std::optional<std::string>& rewardType);
  void StartExpRoll();
  void ApplyExperience();
  void ShowLevelDisplay(int level);
  void ShowExpValue(int level, float bar);
  void EndBarAnimation();
  void ShowHeroLevelUp();
  void LightStars(eng::Node* row, int stars);
  void EndRun();
  // A timer of this page: cancelled when the page closes, and silent once the page is gone.
  void After(float seconds, std::function<void()> step);
  void StopTimers();

  int heroId_ = 0;
  bool gameOverShown_ = false;
  std::vector<int> timers_;
};

}  // namespace dungeon
