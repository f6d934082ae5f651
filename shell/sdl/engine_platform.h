#pragma once
// The shell's platform on the engine: frame rate, touch, screen, canvas scaler, the scene
// canvas' raycaster, the loading indicator and the device's languages.
#include <string>
#include <vector>

#include "engine/node.h"
#include "shell/platform.h"

namespace dungeon {

class EnginePlatform : public IPlatform {
 public:
  void SetTargetFrameRate(int fps) override;
  int GetTargetFrameRate() const override;
  void SetMultiTouchEnabled(bool enabled) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  float ReferenceWidth() const override;
  float ReferenceHeight() const override;
  void SetSceneTouchEnabled(bool enabled) override;
  void SetLoadingVisible(bool visible) override;
  std::vector<std::string> PreferredLanguages() const override;

  // The interface canvas (its scaler's reference resolution), the scene canvas (its raycaster)
  // and the loading indicator; any may be missing.
  eng::NodeRef uiCanvas, sceneCanvas, loading;
};

// "zh_CN.UTF-8" -> "zh-CN"; nothing for "C" or "POSIX".
std::string LocaleFromEnvironment(const char* value);

}  // namespace dungeon
