#pragma once
// The small settings screen: the music and sound switches, kept in the player's profile between
// launches, the way to the user guide, and, while a story is being played, the two ways out of it: Back keeps the story's
// save for a later continue, Escape drops it (after a confirmation). Both lead to the hero page.
// The page opens over the page that called it, which stays open below.
#include <vector>

#include "engine/widgets.h"
#include "shell/audio_manager.h"
#include "shell/sdl/page.h"

namespace dungeon {

class PageSetting : public eng::ComponentOf<PageSetting, Page> {
 public:
  // A touch flips its switch after this many seconds (each touch once).
  static constexpr float kSwitchDelay = 0.1f;
  // The knob's x when its switch is on; off is the mirror place.
  static constexpr float kKnobX = 50;
  static constexpr int kEscapeQuestion = 71550;

  // From the page's bindings: the knobs "musicOn" and "effectOn"; the switches "musicSwitch" and
  // "effectSwitch"; the buttons "btn_guide", "btn_back", "btn_escape" and "btn_close". The click
  // sound's path is the page's "audioPlayer" setting.
  eng::Image *musicOn = nullptr, *effectOn = nullptr;
  eng::Node *btn_guide = nullptr, *btn_back = nullptr, *btn_escape = nullptr;
  AudioPlayer audioPlayer;

  void OnInit() override;
  void OnOpen() override;
  // Both knobs from the stored switches: on at x = 50 in colour, off at x = -50 greyed.
  void UpdateUI();
  // Bound to the switches: the switch flips a moment later.
  void OnMusicValueChange();
  void OnEffectValueChange();
  void ToggleMusic();
  void ToggleEffects();
  // The user guide over this page.
  void OpenGuide();
  // Leaves the story for the hero page, its save kept (Back) or dropped (Escape).
  void Back();
  void Escape();
  // The escape button: asks before the save is dropped.
  void OnEscapeClick();

 private:
  // The panel as tall as the buttons it shows: rows that are hidden take their height off it, and
  // the panel stays centred with its contents kept below its top edge.
  void FitFrame();
  void FlipLater(bool music);
  // After a flip: the knobs redrawn, the click when the switch is now on.
  void Flipped(bool on);
  void LeaveStory(bool clearSave);

  eng::Node* frame_ = nullptr;
  float frameHeight_ = 0;
  std::vector<float> childY_;  // where the frame's children stand in the tallest panel
};

}  // namespace dungeon
