#pragma once
// The two small panels that explain what the player is looking at: a monster's name, picture,
// attack, hit points, defence, speed and abilities beside its cell, and a card's name, description
// and cooldown over the card. The next press anywhere closes them.
#include "engine/widgets.h"
#include "run/run_types.h"
#include "shell/sdl/page.h"

namespace dungeon {

class Card;
class Monster;
struct SkillRow;

// What both panels share: a press anywhere closes the open page (a plain close, so the press that
// opened it in the same moment does not). The panels take no touches: the press still reaches what
// lies under them.
class InfoPage : public Page {
 public:
  // For a scene that binds a touch to closing.
  void OnTouch() { Close(); }
  void Update(float dt) override;
};

class PageMonstorInfo : public eng::ComponentOf<PageMonstorInfo, InfoPage> {
 public:
  // Abilities every monster of their kind carries, not listed.
  static constexpr int kHiddenAbilities[] = {10016, 10017};
  static constexpr float kPopSeconds = 0.3f;

  // From the page's bindings: "bottomPos", "left", "right", "leftRoot", "rightRoot", "content",
  // "bk", "nameInfo", "damage", "speed", "hp", "defence" (texts), "icon" (image), "skillRoot" (its
  // first child is the ability row: child 1 its name, child 2 its description).
  eng::Node *bottomPos = nullptr, *left = nullptr, *right = nullptr, *leftRoot = nullptr, *rightRoot = nullptr;
  eng::Node *content = nullptr, *bk = nullptr, *skillRoot = nullptr;
  eng::Text *nameInfo = nullptr, *damage = nullptr, *speed = nullptr, *hp = nullptr, *defence = nullptr;
  eng::Image* icon = nullptr;
  eng::Vec2 bkBaseSize;
  float rowHeight = 0;

  void Show(Monster& monster);
  void OnInit() override;

 private:
  // The ability rows shown, made from the first as needed.
  int FillAbilities(const Monster& monster);
  void PlaceBeside(const Monster& monster);
};

class PageSkillInfo : public eng::ComponentOf<PageSkillInfo, InfoPage> {
 public:
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kNameMargin = 80;
  static constexpr float kMostWidth = 300;
  // The least distance between the panel and the screen's edges.
  static constexpr float kScreenMargin = 10;

  // From the page's bindings: "root" (its first child is the panel), "nameInfo", "cd" (its parent
  // holds the cooldown caption), "Desc".
  eng::Node* root = nullptr;
  eng::Node* panel = nullptr;
  eng::Text *nameInfo = nullptr, *cd = nullptr, *Desc = nullptr;
  float panelBaseWidth = 0;
  eng::Vec2 panelHome;

  // The card's row, over the card: its cell, or its skill slot.
  void Show(Card& card);
  // A row at a place on screen (the hero page's skills).
  void Show(const SkillRow& row, Vec3 position);
  void OnInit() override;
  void OnOpen() override;

 private:
  void Fill(const SkillRow& row, int cooldown);
  void KeepPanelOnScreen();
};

// Connects the run's long presses to the two pages App holds.
void ConnectInfoPages();

}  // namespace dungeon
