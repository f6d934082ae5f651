#pragma once
// Two small pieces the pages share. CommonPanel is the full-screen layer above every page: it fades
// the screen from and to black and shows the room title while an endless room zooms in. MaskImage
// is the dark mask of the forced tutorial: it takes every touch except those inside the holes the
// tutorial cuts.
#include <array>
#include <vector>

#include "engine/node.h"
#include "engine/widgets.h"
#include "shell/platform.h"

namespace dungeon {

class CommonPanel : public eng::ComponentOf<CommonPanel>, public ICommonPanel {
 public:
  // From the node's bindings: "gameTitle" (the title object) and "titleTxt" (its text).
  eng::NodeRef gameTitle;
  eng::Text* titleTxt = nullptr;

  static CommonPanel* Instance() { return instance; }

  void Awake() override;
  void OnDestroy() override;
  void RemapNodes(const eng::NodeMap& map) override {
    eng::Remap(gameTitle, map);
    eng::Remap(titleTxt, map);
  }

  // From opaque black to clear, or from clear to black; at the end the fade image goes off and done
  // runs. A new fade stops a running one, whose done then never runs. 0 seconds is at once.
  void FadeIn(float seconds, SimpleCallback done) override;
  void FadeOut(float seconds, SimpleCallback done) override;
  // The child "fade": the image that covers the screen, for callers that run their own fade.
  eng::Image* fade();
  // The room title ("Room {0}" with the run's depth); never for a new player or in a chapter run.
  void ShowTitle();
  void HideTitle();

 private:
  void Fade(float from, float to, float seconds, SimpleCallback done);
  eng::Image* fade_ = nullptr;
  static inline CommonPanel* instance = nullptr;
};

// The holes the tutorial cuts, in the mask's own units: per hole 1 for a rectangle (min x, min y,
// max x, max y), anything else for a circle (centre x, centre y, radius).
struct MaskHoles {
  int Count = 0;
  std::vector<int> isRect;
  std::vector<std::array<float, 4>> vector4;
};

class MaskImage : public eng::ComponentOf<MaskImage> {
 public:
  bool lockRayCast = true;
  const MaskHoles* target = nullptr;

  // Becomes the hit test of the graphic on its node.
  void Awake() override;
  // Whether the mask takes a touch at that point of its own space.
  bool Takes(eng::Vec2 local) const;
};

void RegisterCommonPanel();

}  // namespace dungeon
