#pragma once
// The logo scene: when the logo animation ends, wait a moment of game time and load the
// game's first scene.
#include <string>

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace dungeon {

class LogoScene : public eng::ComponentOf<LogoScene> {
 public:
  int firstGameSceneIdx = 1;
  float changeSceneDelayAfterAnim = 2;

  // Starts preparing the first game scene while the logo shows: its pictures are rasterised into
  // the raster cache on a worker thread, and its templates are built one a frame.
  void Start() override;
  // Starts the delayed scene change.
  void OnAnimComplete();

 private:
  static eng::Routine ChangeScene(float delay, int sceneIndex);
  static eng::Routine PrepareScene(std::string path);
};

// Bound to the end event of the logo animation; tells its logo scene.
class logoAnim : public eng::ComponentOf<logoAnim>, public eng::AnimationEventReceiver {
 public:
  LogoScene* logoScene = nullptr;

  void OnAnimComplete() {
    if (logoScene) logoScene->OnAnimComplete();
  }
  void OnAnimationEvent(const std::string& name) override {
    if (name == "OnAnimComplete") OnAnimComplete();
  }
  void RemapNodes(const eng::NodeMap& map) override { eng::Remap(logoScene, map); }
};

}  // namespace dungeon
