#include "shell/sdl/logo_scene.h"

#include "engine/engine.h"

namespace dungeon {

eng::Routine LogoScene::ChangeScene(float delay, int sceneIndex) {
  co_yield eng::WaitSeconds(delay);
  if (auto* engine = eng::Engine::Instance()) engine->LoadScene(sceneIndex);
}

void LogoScene::OnAnimComplete() {
  eng::Routines().Start(&GetNode(), ChangeScene(changeSceneDelayAfterAnim, firstGameSceneIdx));
}

}  // namespace dungeon
