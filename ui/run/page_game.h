#pragma once
// The heads-up layer of a run, over the scene page: the hero's portrait and name, the HP bar with
// its trailing damage bar and regain bar, the step bar with its turning handle and step warning,
// experience and level, gold, coins and revive points, the room depth, the hero's attributes, the
// row of skill slots, the description bar and the red warning frame. Refreshed on every fixed
// step; the run tells it what happened through the operations whose names begin with On.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/widgets.h"
#include "run/run_view.h"
#include "shell/message_bus.h"
#include "shell/sdl/page.h"

namespace dungeon {

class Card;
class Cell;
class EffectComponent;
class Hero;

class PageGame : public eng::ComponentOf<PageGame, Page>, public IGamePage {
 public:
  // Widgets from the page's bindings (names as here); the settings from its props.
  eng::Node *top = nullptr, *bottom = nullptr;
  eng::Text* heroName = nullptr;
  eng::RawImage *headBg = nullptr, *head = nullptr;
  eng::RawImage* bloodIcon = nullptr;
  eng::Text* bloodText = nullptr;
  eng::Slider* blood = nullptr;
  eng::Node *bloodOffset = nullptr, *bloodVirtual = nullptr;
  eng::Slider* step = nullptr;
  eng::Text* stepLeft = nullptr;
  eng::Slider* exp = nullptr;
  eng::Text *expText = nullptr, *level = nullptr;
  eng::RawImage* expIcon = nullptr;
  eng::Text* gold = nullptr;
  eng::RawImage* goldIcon = nullptr;
  eng::Text *gem = nullptr, *reivie = nullptr;
  eng::RawImage* reviveIcon = nullptr;
  eng::Text* roomIdx = nullptr;
  eng::Text* attack = nullptr;
  eng::Node* attackIcon = nullptr;
  eng::Text *defend = nullptr, *cure = nullptr, *stepAppend = nullptr, *defendRestore = nullptr;
  eng::Text *avoidRate = nullptr, *critRate = nullptr, *magicCritRate = nullptr;
  eng::Node* skillsRoot = nullptr;
  std::string lockTexture;  // the picture of a locked slot, handed to the skill slot views
  eng::Image* warringImg = nullptr;
  std::string warring1, warring2;  // the frame's light and heavy looks (picture paths)
  eng::Vec2 warringSizeMax{750, 1334};
  float warringVal1 = 0.5f, warringVal2 = 0.25f;
  int StepWarring2 = 5;
  eng::Text* desc = nullptr;
  eng::RawImage* attributeTips_Icon = nullptr;
  eng::Node *adsTips = nullptr, *btn_ads = nullptr;
  eng::Node *taskInfo = nullptr, *taskPos = nullptr, *subwnd = nullptr;
  eng::Text* taskInfoDesc = nullptr;
  eng::Node* achievement = nullptr;
  eng::Text *achievementTitle = nullptr, *achievementPro = nullptr;

  static PageGame* Instance() { return instance; }

  // Binds the widgets and connects the page to the run (see PageScene::Connect).
  void Connect();
  void Awake() override { Connect(); }
  void OnDestroy() override;
  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void FixedUpdate(float dt) override;
  void RemapNodes(const eng::NodeMap&) override {}

  void SetDirty() { attributesDirty = true; }
  // The skill slot view at that index (none past the row).
  eng::Node* GetSkillSlot(int index) const;
  void UpdateInfo();
  void UpdateAttributes();
  void ShowWarring();
  void HideWarring();
  void EnableWarring() { SetWarringDrawn(true); }
  void DisableWarring() { SetWarringDrawn(false); }
  void UpdateRevive() override;

  // Reactions to the run.
  void OnGoldUpdate(int value);
  void OnLevelInfo(int current, int max, float ratio, int level);
  void OnBeAttacked();
  void OnStepSub(Cell* cell) override;
  void HandleMessageHandlerGold(const void* sender, const MessageArg<int>* arg);
  void HandleMessageHandlerOnRevive(const void* sender, const MessageArg<int>* arg);
  // The hero's level rose: the turn's end waits half a second, then the level-up page opens unless
  // the hero died meanwhile (each level-up opens it once; the page keeps the choices that wait).
  void HandleMessageHandlerOnLevelUp(const void* sender, const MessageArg<Hero*>* arg);
  void HandleMessageHandlerOpenShop(const void* sender, const MessageArg<Card*>* arg);

  // The achievement banner: an achievement waits in the queue once; the banner shows them in turn.
  void OnAchievementReached(int id);
  void ShowNextAchievement();
  // What the banner shows of an achievement at a count: the target its title names and the
  // progress "count/target".
  struct AchievementLine {
    int target = 0;
    std::string progress;
  };
  static AchievementLine AchievementStage(int count, int finalTarget, const std::vector<int>& stages);

  // Touches on the status widgets explain the value in the description bar.
  void OnTouchAttack();
  void OnTouchDefence();
  void OnTouchHP();
  void OnTouchHpRestore();
  void OnTouchStepRestore();
  void OnTouchDefenceRestore();
  void OnTouchGold();
  void OnTouchExp();
  void OnTouchExpLevel();
  void OnTouchStep();
  void OnTouchAvoid();
  void OnTouchCrit();
  void OnTouchMagicCrit();
  void OnTouchRevive();
  void OnTouchRoomDepth();
  // A tip in the description bar: the line animated, with its icon (a picture path or empty).
  void ShowAttributeTips(const std::string& text, const std::string& icon);
  // The task panel at its place, with the shade behind it that closes it.
  void OpenTask();
  void CloseTask();
  void OpenSettingList();
  void OnHelpBtnClick();
  // One gold reward a room for a watched advert.
  void ShowAds();
  static constexpr int kAdsGold = 30;

  // IGamePage
  void OnStepSub() override;
  void OnStepAdd(Cell* from) override;
  void OnBloodAdd(Cell* from, SimpleCallback onComplete) override;
  void OnBloodSub(int amount, Cell* from, SimpleCallback onComplete) override;
  void OnExp(Cell* from, SimpleCallback onComplete) override;
  void OnRoomBegin() override;
  Vec3 HeadPos() const override;
  void ShowDesc(const std::string& text, bool animate, const std::string& icon) override;
  void HideDesc() override;
  Vec3 GetSkillSlotPos(int index) const override;
  Vec3 GoldIconPos() const override;
  Vec3 BloodIconPos() const override;
  Vec3 ReviveIconPos() const override;
  // An orb flies from the place to the raised attribute's widget, whose attributes then show again.
  void OnAttributeChange(int attribute, Vec3 from) override;
  // The HP bar's look while a card holds it: the card's effect over it and the experience bar's fill.
  void OnBloodTopEffect(bool show, const std::string& path) override;

  // "55" per mille as "5.5%".
  static std::string PerMilleText(int perMille);
  // The picture path with the text put before its extension ("Icon/Hero/a.svg", "_BG" -> "Icon/Hero/a_BG.svg").
  static std::string WithSuffix(const std::string& path, const std::string& suffix);

  // Run-time state, read by tests.
  float bloodBarWidth = 0;
  float bloodTrailRatio = 1;
  float stepBarSpeed = 0.003f;
  bool attributesDirty = false;
  bool hitFlashOn = false;
  eng::Animator *stepHandleAnim = nullptr, *stepWarningAnim = nullptr;
  eng::Animator* descAnim = nullptr;
  int descTimerId = -1;
  EffectComponent *poisonEffect = nullptr, *attackAddEffect = nullptr, *dodgeEffect = nullptr,
                  *bloodTopEffect = nullptr;
  std::shared_ptr<eng::Texture> savedBloodFill;
  eng::Vec2 warringSize;
  std::vector<int> achievementQueue;
  bool achievementShowing = false;

 private:
  void BindWidgets();
  void SetWarringDrawn(bool drawn);
  void SetWarringLook(const std::string& path);
  void PlayAtWidget(const char* path, const eng::Node* widget);
  // Flies an orb from a cell's view (or a place) to a widget; done on arrival (at once without a view,
  // a widget or an orb).
  void FlyFromCell(Cell* from, const eng::Node* to, SimpleCallback done);
  static void FlyOrb(Vec3 from, Vec3 to, SimpleCallback done);
  // Loads a kept effect once, places it at the widget and plays it when it is not playing.
  void KeepPlaying(EffectComponent*& effect, const char* path, const eng::Node* at);
  static void StopKept(EffectComponent* effect);
  void ScrollDesc(float x, float seconds);
  // The picture of a slider's fill.
  static eng::Image* FillOf(const eng::Slider* slider);
  // Subscribes to (or leaves) the run messages the page handles, and the achievements.
  void Listen(bool on);
  // The touch areas and buttons of the page call their handlers.
  void BindTouches();
  // The line of a status widget's touch: the label text, the widget's value and the note after it.
  void ExplainValue(int label, const eng::Text* value, int note, const std::string& icon);
  // The advert paid out: the gold, and the notice for 2 s.
  void GrantAdsGold();

  std::vector<eng::Node*> skillSlots;
  eng::Node* stepWarning = nullptr;
  int hitFlashTimer_ = 0;
  int goldTimer_ = 0;
  int adsTipsTimer_ = 0;
  int achievementTimer_ = 0;
  static inline PageGame* instance = nullptr;
};

void RegisterPageGame();

}  // namespace dungeon
