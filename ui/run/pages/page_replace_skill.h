#pragma once
// Opens when the hero is granted a skill in a chapter and no open skill slot is free: the new skill
// and the hero's slots. The player puts it into an open slot, replacing the skill there, or gives it
// up; both ask first. Once a slot is confirmed the page takes no other.
#include <vector>

#include "engine/widgets.h"
#include "run/run_types.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageRewardReplaceSkill : public eng::ComponentOf<PageRewardReplaceSkill, Page> {
 public:
  static constexpr int kReplaceText = 70153;
  static constexpr int kGiveUpText = 70154;
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr eng::Color emptySlotColour{0, 0, 0, 0};

  // From the page's bindings: "needReplaceSkill" (image), "skillDesc" (text), "skillList" (its
  // children are the slot images, each with its frame as child 0), "btn_cancel".
  eng::Image* needReplaceSkill = nullptr;
  eng::Text* skillDesc = nullptr;
  eng::Node* skillList = nullptr;

  std::vector<eng::Image*> slotImages;
  int newSkillId = 0;
  Vec3 homePosition;
  bool acceptsTouch = false;

  // Offers the skill of that card id.
  void Show(int skillId);
  // A touch on a slot image (a child of skillList).
  void OnReplaceSkillClick(eng::Node* slot);
  // The give-up button.
  void OnCancel();
  void RefreshSlots();

  void OnInit() override;
  void Update(float dt) override;

 private:
  void Place(eng::Node* slot);
};

}  // namespace dungeon
