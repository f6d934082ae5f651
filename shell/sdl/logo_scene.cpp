/*
 * Uses the time the logo is on screen to prepare the next scene, in a routine that Start launches.
 * The end of the animation launches a second routine that waits and then loads the scene, without
 * checking whether the preparation has finished.
 */
#include "shell/sdl/logo_scene.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/prefab.h"

namespace dungeon {

eng::Routine LogoScene::ChangeScene(float delay, int sceneIndex) {
  co_yield eng::WaitSeconds(delay);
  if (auto* engine = eng::Engine::Instance()) engine->LoadScene(sceneIndex);
}

// The path is taken by value because the routine outlives the local string in Start.
eng::Routine LogoScene::PrepareScene(std::string path) {
  // One template a frame keeps the logo's frames smooth; the scene itself then only copies them.
  co_yield eng::NextFrame();
  for (const auto& prefab : eng::TemplatePrefabs(path)) {
    co_yield eng::NextFrame();
    eng::PrepareTemplate(prefab);
  }
  co_yield eng::NextFrame();
  eng::PrepareTemplate(path);
}

void LogoScene::Start() {
  auto* engine = eng::Engine::Instance();
  std::string next = engine ? engine->BuildScenePath(firstGameSceneIdx) : "";
  if (next.empty()) return;
  eng::PreparePicturesOf(next);
  eng::Routines().Start(&GetNode(), PrepareScene(next));
}

void LogoScene::OnAnimComplete() {
  eng::Routines().Start(&GetNode(), ChangeScene(changeSceneDelayAfterAnim, firstGameSceneIdx));
}

}  // namespace dungeon
