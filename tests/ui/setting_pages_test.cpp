// The settings page, the user guide, the tips rope and the start page's service buttons, on the
// real scene: switches kept across a restart, the ways out of a story, page turns by button and by
// swipe, the rope's drop and rise, and the one address the start page opens.
#include <string>
#include <vector>

#include "data/language_table.h"
#include "engine/core/log.h"
#include "engine/tween.h"
#include "loop_fixture.h"
#include "ui_support.h"
#include "ui/menus/page_setting.h"
#include "ui/menus/page_user_guide.h"
#include "ui/menus/tips_rope.h"

namespace dungeon {
namespace {

class SettingPagesTest : public GameSceneTest {
 protected:
  PageSetting* Setting() { return dynamic_cast<PageSetting*>(TheApp().pageSetting); }
  PageUserGuid* Guide() { return dynamic_cast<PageUserGuid*>(TheApp().pageUserGuid); }
  bool MusicPlaying() {
    IAudioSource* bgm = AudioManager::GetBGMSource();
    return bgm && bgm->IsPlaying();
  }
  static float KnobX(const eng::Image* knob) { return knob->GetNode().LocalPosition().x; }
  // A press, moves to the points over some frames each, and the lift (screen pixels).
  void Drag(eng::Vec2 from, const std::vector<eng::Vec2>& through, int framesAtEach = 1) {
    eng::Input().FeedDown(from);
    Step();
    for (eng::Vec2 p : through) {
      eng::Input().FeedMove(p);
      Step(framesAtEach);
    }
    eng::Input().FeedUp(through.back());
    Step();
  }
};

TEST_F(SettingPagesTest, TheSwitchesFlipAMomentAfterATouchAndSurviveARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  StepSeconds(0.6f);
  ASSERT_TRUE(MusicPlaying()) << "the start page's music";
  Tap(Start()->btn_setting);
  ASSERT_TRUE(Setting()->IsOpen());
  EXPECT_TRUE(Start()->IsOpen()) << "the page below stays open";
  EXPECT_FALSE(Setting()->btn_back->ActiveSelf()) << "nothing to leave from the start page";
  EXPECT_FALSE(Setting()->btn_escape->ActiveSelf());
  for (const eng::Image* knob : {Setting()->musicOn, Setting()->effectOn}) {
    EXPECT_EQ(KnobX(knob), PageSetting::kKnobX);
    EXPECT_FALSE(knob->grey);
  }
  Screenshot("settings_1_new_profile.png");

  // Music off: a moment later the knob moves and greys, the music stops.
  Tap(Find(Setting(), "frame/musicSwitch"));
  EXPECT_TRUE(Profile().IsMusicOn()) << "not before the delay";
  StepSeconds(0.15f);
  EXPECT_FALSE(Profile().IsMusicOn());
  EXPECT_EQ(KnobX(Setting()->musicOn), -PageSetting::kKnobX);
  EXPECT_TRUE(Setting()->musicOn->grey);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0) << "no click for a switch turned off";

  // Two touches within the delay flip twice: the effects end where they started.
  Setting()->OnEffectValueChange();
  Setting()->OnEffectValueChange();
  StepSeconds(0.15f);
  EXPECT_TRUE(Profile().IsEffectOn());
  // A touch just before closing still flips its switch.
  Setting()->OnEffectValueChange();
  Tap(Find(Setting(), "frame/btn_close"));
  EXPECT_FALSE(Setting()->IsOpen());
  StepSeconds(0.15f);
  EXPECT_FALSE(Profile().IsEffectOn());
  Screenshot("settings_2_closed.png");

  // The stored switches come back after a restart.
  ShutDown();
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(Profile().IsMusicOn());
  EXPECT_FALSE(Profile().IsEffectOn());
  StepSeconds(0.6f);
  EXPECT_FALSE(MusicPlaying()) << "the start page's music stays silent";
  Tap(Start()->btn_setting);
  EXPECT_EQ(KnobX(Setting()->musicOn), -PageSetting::kKnobX);
  EXPECT_EQ(KnobX(Setting()->effectOn), -PageSetting::kKnobX);
  Screenshot("settings_3_after_restart.png");
  // Music on again starts the last music from its beginning.
  Tap(Find(Setting(), "frame/musicSwitch"));
  StepSeconds(0.15f);
  EXPECT_TRUE(Profile().IsMusicOn());
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(Setting()->musicOn->grey);
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 0) << "the click is silent while effects are off";
  // Effects on: the click sounds.
  Tap(Find(Setting(), "frame/effectSwitch"));
  StepSeconds(0.15f);
  EXPECT_EQ(AudioManager::PlayingEffectsCount(), 1);
}

// The panel is as tall as what it shows: from the start page only the guide's button, in a run the
// two ways out as well; no empty band under the last button, nothing outside the panel.
TEST_F(SettingPagesTest, ThePanelFitsTheButtonsItShows) {
  for (bool inARun : {false, true, false}) {
    SCOPED_TRACE(inARun ? "in a run" : "from the start page");
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    if (inARun) {
      TheApp().StartNewStory(1001, 0);
      ASSERT_TRUE(WaitForTheRoom());
    }
    Setting()->Open();
    Step();
    eng::Rect frame = ScreenRect(*Find(Setting(), "frame"));
    const eng::Node* last = nullptr;
    for (const eng::Node* b : {Setting()->btn_guide, Setting()->btn_back, Setting()->btn_escape}) {
      if (!b->ActiveInHierarchy()) continue;
      eng::Rect r = ScreenRect(*b);
      EXPECT_GE(r.y, frame.y);
      EXPECT_LE(r.y + r.h, frame.y + frame.h);
      last = b;
    }
    ASSERT_EQ(last, inARun ? Setting()->btn_escape : Setting()->btn_guide);
    eng::Rect lowest = ScreenRect(*last);
    EXPECT_LT(frame.y + frame.h - (lowest.y + lowest.h), lowest.h) << "an empty band under the last button";
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.y + frame.h, static_cast<float>(engine->ScreenHeight()));
    if (!inARun) Screenshot("settings_0_fitted.png");
    ShutDown();
  }
}

TEST_F(SettingPagesTest, BackKeepsTheStorysSaveAndEscapeDropsItOnceConfirmed) {
  struct Case {
    bool escape;
    bool saveKept;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.escape ? "escape" : "back");
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().StartNewStory(1001, 0);
    ASSERT_TRUE(WaitForTheRoom());
    ASSERT_TRUE(Profile().HasSavedRun(StoryType::endless));
    Setting()->Open();
    Step();
    ASSERT_TRUE(Setting()->btn_back->ActiveInHierarchy());
    ASSERT_TRUE(Setting()->btn_escape->ActiveInHierarchy());
    if (c.escape) {
      Screenshot("settings_4_in_a_run.png");
      Tap(Setting()->btn_escape);
      PageMsgBox* box = PageMsgBox::Shared();
      ASSERT_TRUE(box && box->IsOpen()) << "the save is not dropped without asking";
      EXPECT_EQ(box->msgContent->text, LanguageTable::GetText(PageSetting::kEscapeQuestion));
      ASSERT_NE(Run(), nullptr);
      box->OnOK();
    } else {
      Tap(Setting()->btn_back);
    }
    EXPECT_EQ(Run(), nullptr);
    EXPECT_FALSE(Setting()->IsOpen());
    EXPECT_TRUE(Hero()->IsOpen());
    EXPECT_FALSE(TheApp().pageScene->IsOpen());
    EXPECT_EQ(Profile().HasSavedRun(StoryType::endless), c.saveKept);
    Step();
    EXPECT_EQ(Hero()->continueBtn->GetNode().ActiveSelf(), c.saveKept);
    ShutDown();
  }
}

TEST_F(SettingPagesTest, TheGuideTurnsByButtonsAndSwipesOnePageASlide) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Tap(Start()->btn_setting);
  Tap(Setting()->btn_guide);
  PageUserGuid* g = Guide();
  ASSERT_TRUE(g && g->IsOpen());
  const int n = g->PageCount();
  ASSERT_EQ(n, 6);
  ASSERT_EQ(g->dotList.size(), 6u);
  auto shown = [](const eng::Node* b) { return b->ActiveSelf(); };
  auto expectPage = [&](int index) {
    EXPECT_EQ(g->pageIndex, index);
    EXPECT_EQ(shown(g->btn_pre), index > 0);
    EXPECT_EQ(shown(g->btn_next), index < n - 1);
    EXPECT_EQ(g->desc->text, LanguageTable::GetText(g->descId[static_cast<size_t>(index)]));
    EXPECT_EQ(g->dotList[static_cast<size_t>(index)]->spritePath, g->active);
    ASSERT_NE(g->contentList[static_cast<size_t>(index)]->sprite, nullptr) << "guide picture " << index + 1;
  };
  expectPage(0);
  EXPECT_FALSE(shown(g->btn_close));
  EXPECT_EQ(g->contentList[1]->sprite, nullptr) << "pictures load when first shown";
  Screenshot("guide_1_first_page.png");

  // A touch during the slide is ignored.
  Tap(g->btn_next);
  Tap(g->btn_next);
  StepSeconds(0.6f);
  expectPage(1);
  EXPECT_NEAR(g->content->LocalPosition().x, -600, 0.5);

  const eng::Vec2 mid = eng::LocalToScreen(*g->content->Parent(), {0, 0});
  const float t = PageUserGuid::swipeThreshold;
  // A drag shorter than the threshold turns nothing; a long one to the right turns back.
  Drag(mid, {mid + eng::Vec2{-(t - 5), 0}});
  StepSeconds(0.6f);
  expectPage(1);
  Drag(mid, {mid + eng::Vec2{t + 20, 0}});
  StepSeconds(0.6f);
  expectPage(0);
  const std::shared_ptr<eng::Texture> first = g->contentList[0]->sprite;
  // One long swipe to the left held past the threshold turns a page after each slide.
  eng::Input().FeedDown(mid);
  Step();
  for (int i = 0; i < 40; ++i) {
    eng::Input().FeedMove(mid + eng::Vec2{-(t + 30 + static_cast<float>(i % 2)), 0});
    Step(5);
  }
  eng::Input().FeedUp(mid + eng::Vec2{-(t + 30), 0});
  Step();
  StepSeconds(0.6f);
  EXPECT_GE(g->pageIndex, 3);
  while (g->pageIndex < n - 1) {
    Tap(g->btn_next);
    StepSeconds(0.6f);
  }
  expectPage(n - 1);
  EXPECT_TRUE(shown(g->btn_close)) << "shown once the slide onto the last page ended";
  Screenshot("guide_2_last_page.png");
  Tap(g->btn_close);
  EXPECT_FALSE(g->IsOpen());

  // Reopened: the first page, the strip at rest, the close button kept, no picture reloaded.
  g->Open();
  expectPage(0);
  EXPECT_EQ(g->content->LocalPosition(), (eng::Vec2{0, 0}));
  EXPECT_TRUE(shown(g->btn_close));
  EXPECT_EQ(g->contentList[0]->sprite, first);
}

TEST_F(SettingPagesTest, TheRopeDropsATipAndTheNextTouchRaisesItFromWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
  TheApp().StartNewStory(1001, 0);
  ASSERT_TRUE(WaitForTheRoom());
  auto* rope = TheApp().pageGame ? dynamic_cast<Page*>(TheApp().pageGame)->GetNode().FindDescendant("TipsRope") : nullptr;
  ASSERT_NE(rope, nullptr);
  TipsRope* r = rope->GetComponent<TipsRope>();
  ASSERT_TRUE(r && r->hasInit) << "opened with the game page";
  ASSERT_FALSE(TheApp().IsLongScree());
  EXPECT_EQ(r->rope->anchoredPosition.y, TipsRope::kRopeY) << "not a long screen: the rope hangs at 100";
  EXPECT_EQ(r->tipIds.size(), 8u);
  const float home = r->contentHome.y;
  std::vector<std::string> tips;
  for (int id : r->tipIds) tips.push_back(LanguageTable::GetText(id));

  Tap(r->rope->FindChild("handle"));
  EXPECT_TRUE(r->dropped);
  EXPECT_TRUE(r->empty4Raycast->raycastTarget) << "the board takes no touch while the tip is down";
  EXPECT_NE(std::find(tips.begin(), tips.end(), r->desc->text), tips.end()) << r->desc->text;
  StepSeconds(0.6f);
  EXPECT_NEAR(r->content->LocalPosition().y, home - TipsRope::kDropDistance, 0.5);
  Screenshot("rope_1_down.png");
  // A touch anywhere raises it.
  Tap(TheApp().pageScene ? &dynamic_cast<Page*>(TheApp().pageScene)->GetNode() : nullptr);
  EXPECT_FALSE(r->dropped);
  EXPECT_FALSE(r->empty4Raycast->raycastTarget);
  StepSeconds(0.6f);
  EXPECT_NEAR(r->content->LocalPosition().y, home, 0.5);

  // Pulled again while it is still coming down: it goes back up from where it was.
  r->OnPointUp();
  StepSeconds(0.25f);
  float part = r->content->LocalPosition().y;
  EXPECT_LT(part, home - 1);
  EXPECT_GT(part, home - TipsRope::kDropDistance + 1);
  r->OnPointUp();
  Step();
  EXPECT_LE(std::abs(r->content->LocalPosition().y - part), 20.0f);
  StepSeconds(0.6f);
  EXPECT_NEAR(r->content->LocalPosition().y, home, 0.5);

  // Each opening of the game page starts raised with an empty tip.
  r->OnPointUp();
  TheApp().pageGame->Close(true);
  TheApp().pageGame->Open();
  EXPECT_FALSE(r->dropped);
  EXPECT_EQ(r->desc->text, "");
  EXPECT_FALSE(r->empty4Raycast->raycastTarget);
}

TEST_F(SettingPagesTest, TheStartPagesButtonsLeadToTheirPagesAndToItsOwnAddressOnly) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  std::vector<std::string> opened;
  PageStart::urlOpener = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  struct Reset {
    ~Reset() { PageStart::urlOpener = nullptr; }
  } reset;
  // The achievements take the start page's place and give it back; the ranking opens over it.
  ASSERT_TRUE(TheApp().pageAchievement && TheApp().pageRank);
  Tap(Start()->btn_achievement);
  EXPECT_TRUE(TheApp().pageAchievement->IsOpen());
  EXPECT_FALSE(Start()->IsOpen());
  TheApp().pageAchievement->Close(true);
  EXPECT_TRUE(Start()->IsOpen());
  Tap(Start()->btn_rank);
  EXPECT_TRUE(TheApp().pageRank->IsOpen());
  EXPECT_TRUE(Start()->IsOpen());
  TheApp().pageRank->Close(true);
  Tap(Start()->btn_url);
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(PageStart::kCreditsUrl)}));
  eng::LogCapture log;
  for (const char* url : {"https://game-icons.net/x", "http://game-icons.net/", "https://game-icons.net",
                          "javascript:alert(1)", ""}) {
    Start()->OpenUrl(url);
    EXPECT_TRUE(log.HasError(std::string("Address refused: ") + url)) << url;
  }
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace dungeon
