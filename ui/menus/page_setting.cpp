#include "ui/menus/page_setting.h"

#include "data/language_table.h"
#include "data/player_profile.h"
#include "engine/layout.h"
#include "engine/prefab.h"
#include "shell/app.h"
#include "shell/timer_util.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

void DrawKnob(eng::Image* knob, bool on) {
  if (!knob) return;
  knob->GetNode().SetLocalPosition({on ? PageSetting::kKnobX : -PageSetting::kKnobX, 0});
  knob->grey = !on;
}

bool StoryInProgress() {
  App* app = App::Instance();
  return app && app->runHost && app->runHost->HasRun();
}

// A run is being played: its room or its story map is on screen (a chapter left by the map's
// Back is still kept for its Continue, but it is not played from the start or hero page).
bool StoryOnScreen() {
  App* app = App::Instance();
  if (!StoryInProgress()) return false;
  for (IPage* page : {app->pageScene, app->pageStoryMap})
    if (page && page->IsOpen()) return true;
  return false;
}

// Flips one stored switch (stored at once) and lets the sound manager follow; answers the new value.
bool FlipSwitch(bool music) {
  auto& profile = PlayerProfile::GetInstance();
  bool on = !(music ? profile.IsMusicOn() : profile.IsEffectOn());
  if (music)
    profile.SetMusicOn(on);
  else
    profile.SetEffectOn(on);
  AudioManager::OnSwitchChange();
  return on;
}

}  // namespace

void PageSetting::OnInit() {
  Page::OnInit();
  if (auto* p = GetNode().GetComponent<eng::Properties>())
    audioPlayer.m_AudioPath = p->GetString("audioPlayer", UiTools::UI_Button);
  widgets::Bound b(GetNode());
  musicOn = b.Get<eng::Image>("musicOn");
  effectOn = b.Get<eng::Image>("effectOn");
  b.Button("musicSwitch", [this] { OnMusicValueChange(); });
  b.Button("effectSwitch", [this] { OnEffectValueChange(); });
  btn_back = widgets::NodeOf(b.Button("btn_back", [this] { Back(); }));
  btn_escape = widgets::NodeOf(b.Button("btn_escape", [this] { OnEscapeClick(); }));
  b.Button("btn_close", [this] { Close(); });
  btn_guide = widgets::NodeOf(b.Button("btn_guide", [this] { OpenGuide(); }));
  frame_ = GetNode().Find("frame");
  if (frame_) {
    frameHeight_ = frame_->sizeDelta.y;
    for (size_t i = 0; i < frame_->ChildCount(); ++i) childY_.push_back(frame_->Child(i)->anchoredPosition.y);
  }
}

void PageSetting::OnOpen() {
  // The ways out of a story need one: from the start page there is nothing to leave.
  bool story = StoryOnScreen();
  widgets::Show(btn_back, story);
  widgets::Show(btn_escape, story);
  App* app = App::Instance();
  widgets::Show(btn_guide, app && app->pageUserGuid);
  FitFrame();
  UpdateUI();
}

void PageSetting::FitFrame() {
  if (!frame_ || childY_.size() != frame_->ChildCount()) return;
  float spare = 0;
  for (eng::Node* row : {btn_guide, btn_back, btn_escape}) {
    if (!row || row->ActiveSelf()) continue;
    float spacing = 0;
    if (const auto* layout = row->Parent() ? row->Parent()->GetComponent<eng::LayoutGroup>() : nullptr)
      spacing = layout->spacing.y;
    spare += row->sizeDelta.y + spacing;
  }
  frame_->sizeDelta.y = frameHeight_ - spare;
  for (size_t i = 0; i < frame_->ChildCount(); ++i) frame_->Child(i)->anchoredPosition.y = childY_[i] - spare / 2;
}

void PageSetting::UpdateUI() {
  const auto& profile = PlayerProfile::GetInstance();
  DrawKnob(musicOn, profile.IsMusicOn());
  DrawKnob(effectOn, profile.IsEffectOn());
}

void PageSetting::OnMusicValueChange() { FlipLater(true); }
void PageSetting::OnEffectValueChange() { FlipLater(false); }

void PageSetting::FlipLater(bool music) {
  // The switch flips even when the page has gone meanwhile; only the drawing needs the page.
  TimerUtil::SetTimeOut(kSwitchDelay, [this, music, page = GetNode().Ref()](float) {
    bool on = FlipSwitch(music);
    if (!page.expired()) Flipped(on);
  });
}

void PageSetting::ToggleMusic() { Flipped(FlipSwitch(true)); }
void PageSetting::ToggleEffects() { Flipped(FlipSwitch(false)); }

void PageSetting::Flipped(bool on) {
  UpdateUI();
  // Through the effect channel: silent while effects are off.
  if (on) audioPlayer.Play(false);
}

void PageSetting::OpenGuide() {
  if (App* app = App::Instance(); app && app->pageUserGuid) app->pageUserGuid->Open();
}

void PageSetting::Back() { LeaveStory(false); }
void PageSetting::Escape() { LeaveStory(true); }

void PageSetting::OnEscapeClick() {
  PageMsgBox* box = PageMsgBox::Shared();
  if (!box) {
    Escape();
    return;
  }
  box->Show(LanguageTable::GetText(kEscapeQuestion), [this, page = GetNode().Ref()] {
    if (!page.expired()) Escape();
  });
}

void PageSetting::LeaveStory(bool clearSave) {
  App* app = App::Instance();
  if (!app || !StoryOnScreen()) return;
  app->EndGame(clearSave);
  if (app->pageHero) app->pageHero->Open();
  Close(true);
}

}  // namespace dungeon
