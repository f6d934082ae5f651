#pragma once
// Opens when the hero's level rises during a run: three different raises of six, drawn at random
// (attack, maximum HP, HP restore, defence restore, step restore, one more skill slot), and the one
// the player touches is applied. Level-ups that arrive while a choice is on show wait their turn:
// each one gets its own choice.
#include <array>
#include <string>

#include "engine/widgets.h"
#include "run/hero.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageLevelUp : public eng::ComponentOf<PageLevelUp, Page> {
 public:
  static constexpr const char* kOpenSound = "music/UI_UpLv.mp3";
  static constexpr const char* kRaiseEffect = "Effect/prefabe/FX_UI_LevelUPActivate.prefab";
  static constexpr const char* kSlotEffect = "Effect/prefabe/FX_UI_SkillUnlock.prefab";
  static constexpr int kChoiceCount = 3;
  static constexpr int kKindCount = 6;

  // From the page's bindings: "button0".."button2", "text0".."text2", "icon0".."icon2", "level";
  // the six raise pictures from its props ("iconAll", in the order of the raise kinds).
  std::array<eng::Button*, kChoiceCount> buttons{};
  std::array<eng::Text*, kChoiceCount> text{};
  std::array<eng::Image*, kChoiceCount> icon{};
  eng::Text* level = nullptr;
  std::array<std::string, kKindCount> iconAll;

  // The raise offered on each button.
  std::array<GrowthKind, kChoiceCount> choices{};
  // Level-ups still waiting for their choice after the one on show.
  int waiting = 0;

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  void Choose(int index);

  // The caption of a raise for the hero ("Attack +2").
  static std::string Caption(GrowthKind kind, const HeroRow& row);

 private:
  void Draw(Hero& hero);
  // On the game page: the raise flies to its counter, or the new slot lights.
  void ShowFeedback(GrowthKind kind, int index, const Hero& hero);
  bool onShow_ = false;  // a drawn choice waits for the player
};

}  // namespace dungeon
