/*
 * Registers one factory per component name; each adds its component to the node it is given, and
 * most then copy settings from the JSON. A key left out falls back to a default, while a value of
 * the wrong type makes the JSON library throw.
 */
#include "shell/sdl/shell_components.h"

#include "engine/prefab.h"
#include "shell/sdl/audio_player_component.h"
#include "shell/sdl/debug_overlays.h"
#include "shell/sdl/game_host.h"
#include "shell/sdl/localized_font.h"
#include "shell/sdl/logo_scene.h"

namespace dungeon {

using nlohmann::json;

// Must run before a scene file that names these components is read, as the names are unknown until
// then.
void RegisterShellComponents() {
  eng::RegisterComponentType("GameHost", [](eng::Node& n, const json&, eng::PrefabContext&) { n.AddComponent<GameHost>(); });
  eng::RegisterComponentType("LocalizedFont", [](eng::Node& n, const json& j, eng::PrefabContext&) {
    n.AddComponent<LocalizedFont>()->languageId = j.value("languageId", 0);
  });
  eng::RegisterComponentType("LogoScene", [](eng::Node& n, const json& j, eng::PrefabContext&) {
    auto* s = n.AddComponent<LogoScene>();
    // The component's own initial value serves as the default, so it is written in one place only,
    // the class.
    s->firstGameSceneIdx = j.value("firstGameSceneIdx", s->firstGameSceneIdx);
    s->changeSceneDelayAfterAnim = j.value("changeSceneDelayAfterAnim", s->changeSceneDelayAfterAnim);
  });
  eng::RegisterComponentType("logoAnim", [](eng::Node& n, const json& j, eng::PrefabContext& ctx) {
    auto* a = n.AddComponent<logoAnim>();
    // The target is given as a path and handed over through a callback, which stores null when
    // there is no node or the node has no LogoScene. logoAnim checks for that null before it
    // passes the event on.
    ctx.Resolve(n, j.value("logoScene", std::string("/")),
                [a](eng::Node* t) { a->logoScene = t ? t->GetComponent<LogoScene>() : nullptr; });
  });
  eng::RegisterComponentType("AudioPlayer", [](eng::Node& n, const json& j, eng::PrefabContext&) {
    auto* p = n.AddComponent<AudioPlayerComponent>();
    p->player.m_AudioPath = j.value("audio", std::string());
    p->player.AutoPlay = j.value("autoPlay", false);
  });
  eng::RegisterComponentType("DebugLog", [](eng::Node& n, const json& j, eng::PrefabContext&) {
    n.AddComponent<DebugLog>()->UIEnabled = j.value("UIEnabled", true);
  });
  eng::RegisterComponentType("FPS", [](eng::Node& n, const json& j, eng::PrefabContext&) {
    n.AddComponent<FPS>()->f_UpdateInterval = j.value("f_UpdateInterval", 0.5f);
  });
}

}  // namespace dungeon
