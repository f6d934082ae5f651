#include "ui/run/run_ui_components.h"

#include "ui/run/common_panel.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/frame_animators.h"
#include "ui/run/effects/roll_number_text.h"
#include "ui/run/view_skill.h"

namespace dungeon {

void RegisterRunUiComponents() {
  RegisterEffectComponents();
  RegisterFrameAnimators();
  RegisterRollNumberText();
  RegisterCommonPanel();
  RegisterViewSkill();
}

}  // namespace dungeon
