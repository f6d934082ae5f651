/*
 * Registers the component types that run templates may name, and wires a loaded game scene to the
 * application. Registration hands ConnectRunScreens to the game host as a configurer. Given a
 * scene root, that function reads its bindings, sets up the effect host and pool, and then
 * connects the two pages.
 */
#include "ui/run/run_ui_components.h"

#include "engine/prefab.h"
#include "shell/app.h"
#include "shell/sdl/game_host.h"
#include "ui/run/common_panel.h"
#include "ui/run/effects/arrow_effect.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/effects/exp_effect.h"
#include "ui/run/effects/frame_animators.h"
#include "ui/run/effects/lightning_effect.h"
#include "ui/run/effects/roll_number_text.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "ui/run/view_cell.h"
#include "ui/run/view_skill.h"

namespace dungeon {

namespace {

// The game scene's root names the effects' two containers and the scene page; App gets the
// effect pool and the scene page's services.
void ConnectRunScreens(App& app, eng::Node& root) {
  auto* b = root.GetComponent<eng::Bindings>();
  EffectHost& host = EffectHost::Instance();
  // A root without this binding leaves the host's container reference as it was.
  if (eng::Node* n = b ? b->Get("effectScene") : nullptr) host.sceneCache = n->Ref();
  if (eng::Node* n = b ? b->Get("effectTop") : nullptr) host.topCache = n->Ref();
  EffectPool::SetHost(&host);
  app.effectPool = &EffectPool::Shared();
  if (auto* scene = b ? b->Get<PageScene>("pageScene") : nullptr) {
    scene->Connect();
    app.ui = scene;
  }
  if (auto* game = b ? b->Get<PageGame>("pageGame") : nullptr) game->Connect();
}

}  // namespace

void RegisterRunUiComponents() {
  RegisterEffectComponents();
  RegisterExpEffect();
  RegisterArrowEffect();
  RegisterLightningEffect();
  RegisterFrameAnimators();
  RegisterRollNumberText();
  RegisterCommonPanel();
  RegisterViewSkill();
  RegisterViewCell();
  RegisterPageGame();
  RegisterPageScene();
  // The register calls run on each call, but the configurer is added once; a second one would
  // connect the pages twice for one scene.
  static bool connected = false;
  if (!connected) GameHost::AddConfigurer(ConnectRunScreens);
  connected = true;
}

}  // namespace dungeon
