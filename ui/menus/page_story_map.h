#pragma once
// The story map of a chapter story: one level view per level of the chapter, the links between
// their nodes drawn as poly-lines, a dark mask with a soft hole on the nodes that can be entered
// now, scrolled to the current level; above it the hero's name, head, HP and experience bars,
// level and gold, and a panel of the hero's attributes and skills. The map itself belongs to the
// chapter run; the page only reads it.
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/shapes.h"
#include "engine/widgets.h"
#include "run/run_view.h"
#include "shell/message_bus.h"
#include "shell/sdl/page.h"

namespace dungeon {

class Hero;
class MapLevelView;

class PageStoryMap : public eng::ComponentOf<PageStoryMap, Page>, public IChapterPages {
 public:
  static constexpr float kLevelHeight = 250, kMapMargin = 1000, kMapStartY = 1334;
  // The first level's band above the map's bottom edge.
  static constexpr float kFirstLevelY = 40;
  static constexpr int kViewsPerFrame = 5;
  static constexpr float kMaskAlpha = 0.4f, kMaskFade = 0.5f, kScrollSeconds = 1;
  static constexpr float kTopRise = 100, kLongScreenTop = -120;
  // The hole reaches this far past the enterable nodes it is centred on.
  static constexpr float kHoleMargin = 150;
  static constexpr const char* kCureEffect = "Effect/prefabe/FX_UI_Cure.prefab";

  static PageStoryMap* Instance() { return instance; }

  // Widgets from the page's bindings (names as here); the node pictures and the warning look from
  // its props.
  eng::Node* top = nullptr;
  eng::Node* map = nullptr;
  eng::MaskOverlay* MapMask = nullptr;
  std::string tex_dialog, tex_shop, tex_gift, tex_finished, tex_fire, tex_battle, tex_battleMid, tex_battleBoss;
  std::string warring2;
  eng::Text* playName = nullptr;
  eng::Image* playHeadIcon = nullptr;
  eng::Node *hpPro = nullptr, *expPro = nullptr;
  eng::Text *hpText = nullptr, *lv = nullptr, *gold = nullptr;
  eng::Image* goldIcon = nullptr;
  eng::Node* attribute = nullptr;
  eng::Text *attack = nullptr, *hprestore = nullptr, *stepRestore = nullptr, *defenceRestore = nullptr;
  eng::Text *avoidRate = nullptr, *critRate = nullptr, *critRateMagic = nullptr;
  eng::Image* warringImg = nullptr;
  std::vector<eng::Image*> skills;
  eng::LineRenderer* lineRendererTemplete = nullptr;
  eng::Node* btn_setting = nullptr;

  std::vector<MapLevelView*> levelViews;
  std::vector<eng::LineRenderer*> linesInUse, linePool;
  bool mapReady = false;
  eng::Vec2 topHome;

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void Update(float dt) override;
  void OnDestroy() override;
  void RemapNodes(const eng::NodeMap&) override {}

  // Bound by the scene.
  void Back();
  void OpenSettingList();
  void ShowAttribute();
  void CloseAttribute();

  void HandleMessageHandlerGold(const void* sender, const MessageArg<int>* arg);
  void OnGoldUpdate(int amount);
  void HandleMessageHandlerOnLevelUp(const void* sender, const MessageArg<Hero*>* arg);

  // IChapterPages
  void OnHpUp() override;
  void OnHpDown() override;
  void ShowReplaceSkill(int skillId) override;
  bool LevelUpWaiting() const override;

  eng::LineRenderer* GetLineRenderer();
  void BackLine(eng::LineRenderer* line);
  void RefreshHeroBars();
  // The mask's hole over the average place of the current level's enterable nodes (hidden with none).
  void UpdateHole();
  // The content's anchored height that shows the level (the map scrolls there on opening).
  static float ScrollTarget(int levelCount, int levelIndex);
  // The map's full height for that many levels.
  static float MapHeight(int levelCount) { return static_cast<float>(levelCount) * kLevelHeight + kMapMargin; }
  // The build and the links have finished since the map last asked for a build.
  bool Built() const { return !eng::Routines().IsRunning(build_); }

 private:
  void Bind();
  void Listen(bool on);
  // Level views for the chapter (copies of the first, at most kViewsPerFrame a frame), then the
  // links, one level a frame, then the fade-in.
  eng::Routine BuildRoutine(int levelCount);
  // A copy of the first level view under the map.
  void AddLevelView();
  void FillLevelViews(int levelCount);
  void LinkLevel(int level);
  void FadeIn();
  void HideHole();
  const std::string& NodeTexture(int level, int type) const;
  eng::Node* Content() const { return map ? map->Parent() : nullptr; }
  // Scrolls the map onto the current level (again after each node the map stays open for).
  void ScrollToLevel(int level, float seconds);
  // A drag on the map moves it by hand, kept within its length.
  void DragMap(const eng::PointerEvent& e);
  eng::RoutineRunner::Id build_ = 0;
  // The level the map last scrolled to.
  int scrolledLevel_ = -1;
  static inline PageStoryMap* instance = nullptr;
};

// Makes the story map's page and views known to scene templates.
void RegisterStoryMap();

}  // namespace dungeon
