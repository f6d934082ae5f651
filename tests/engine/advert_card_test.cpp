// The house advert's card: watched only when closed after its countdown, the game's clock held meanwhile.
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/clock.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "data/language_table.h"
#include "shell/language_manager.h"
#include "shell/sdl/advert_card.h"
#include "shell/sdl/localized_font.h"
#include "shell/sdl/shell_components.h"

namespace dungeon {
namespace {

class AdvertCardTest : public EngineTest {
 protected:
  // The card on screen, or none.
  static AdvertCard* Card() {
    // A destroyed card may still be among the roots for a while, so it is passed over; otherwise a
    // closed card could be taken for an open one.
    for (auto& n : eng::CurrentScene().Roots())
      if (auto* card = n->GetComponent<AdvertCard>(); card && !n->IsDestroyed()) return card;
    return nullptr;
  }
  // Runs the button's handler directly, without a pointer event, so the result does not depend on
  // layout or hit testing.
  static void PressClose(AdvertCard& card) {
    card.GetNode().GetComponent<eng::Bindings>()->Get<eng::Button>("close")->onClick.Invoke();
  }
  AdvertCardPresenter presenter;
  // Empty until the presenter calls back, which keeps "not answered yet" apart from "skipped".
  std::optional<bool> answer;
};

TEST_F(AdvertCardTest, ClosedBeforeItsCountdownTheAdvertIsSkippedAndAfterItWatched) {
  for (bool waitOut : {false, true}) {
    // Clears the first round's answer, which would otherwise fail the check below that nothing has
    // been answered.
    answer.reset();
    presenter.Present(1, [this](bool watched) { answer = watched; });
    AdvertCard* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(eng::Clock().TimeScale(), 0) << "the game stands still under the card";
    // The countdown is one second: 70 frames of 1/60 s are about 1.17 s and 20 are about 0.33 s.
    // It has to run on unscaled time, as the game's time scale is 0 here.
    Step(waitOut ? 70 : 20);
    if (const char* out = std::getenv("DUNGEON_TEST_OUTPUT"))
      engine->SaveScreenshot((std::filesystem::path(out) / (waitOut ? "advert_card_done.png" : "advert_card.png")).string());
    // Even a finished countdown does not answer by itself; only closing the card does.
    EXPECT_FALSE(answer);
    PressClose(*card);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, waitOut);
    EXPECT_EQ(eng::Clock().TimeScale(), 1);
    // The clock is released at once on closing, while the card's removal is checked one frame
    // later.
    Step();
    EXPECT_EQ(Card(), nullptr);
  }
}

// Every text of the card, in both languages and at every window size the game runs at, wraps
// inside its box at its own font size (so nothing is cut or shrunk past reading).
TEST(AdvertCardFitTest, TheCardsTextsFitTheirBoxesAtEveryWindowSizeInBothLanguages) {
  // There is no fixture here, because the window size and the language change with each engine.
  // The language is therefore set before the engine is built.
  ASSERT_TRUE(LanguageTable::Load());
  RegisterShellComponents();
  struct Size {
    int w, h;
  };
  for (Size size : {Size{375, 667}, Size{750, 1334}, Size{1080, 1920}, Size{720, 1600}, Size{600, 800},
                    Size{1280, 720}, Size{1920, 1080}}) {
    for (Language language : {Language::English, Language::Chinese}) {
      LanguageManager::ResetForTests();
      LanguageManager::SetOverride(language);
      eng::EngineOptions o;
      o.headless = true;
      o.audio = false;
      o.width = size.w;
      o.height = size.h;
      eng::Engine engine(o);
      ASSERT_TRUE(engine.Ok()) << engine.Error();
      AdvertCardPresenter presenter;
      for (bool earned : {false, true}) {
        // Both states of the card are measured. A countdown of 0.01 s is over within the three
        // frames, about 0.05 s, and one of 5 s is still running.
        presenter.Present(earned ? 0.01f : 5, [](bool) {});
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
        eng::Node* card = nullptr;
        for (auto& n : eng::CurrentScene().Roots())
          if (n->GetComponent<AdvertCard>() && !n->IsDestroyed()) card = n.get();
        ASSERT_NE(card, nullptr);
        float scale = eng::CurrentView().Scale();
        for (const char* name : {"title", "countdown", "note"}) {
          auto* t = card->GetComponent<eng::Bindings>()->Get<eng::Text>(name);
          ASSERT_NE(t, nullptr);
          std::string where = std::to_string(size.w) + "x" + std::to_string(size.h) + " " + name + " " +
                              (language == Language::Chinese ? "zh" : "en") + ": " + t->text;
          // Only the note may be empty; it is then skipped, as there is nothing to measure.
          EXPECT_FALSE(t->text.empty() && std::string(name) != "note") << where;
          if (t->text.empty()) continue;
          EXPECT_TRUE(t->wrap) << where;
          eng::Rect box = t->GetNode().GetRect();
          // Measured at the size in screen pixels, rounded and at least 1, because a scaled-down
          // window changes how the lines break.
          TTF_Font* font = t->LoadedFont()->AtSize(std::max(1, static_cast<int>(std::lround(t->fontSize * scale))));
          ASSERT_NE(font, nullptr);
          SDL_Surface* shown = TTF_RenderUTF8_Blended_Wrapped(font, t->text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(box.w * scale));
          ASSERT_NE(shown, nullptr) << where;
          // One pixel of tolerance for the rounding of the font size and the box.
          EXPECT_LE(shown->w, box.w * scale + 1) << where;
          EXPECT_LE(shown->h, box.h * scale + 1) << where;
          SDL_FreeSurface(shown);
        }
        if (const char* out = std::getenv("DUNGEON_TEST_OUTPUT"); out && size.w == 375 && earned)
          engine.SaveScreenshot((std::filesystem::path(out) / (language == Language::Chinese ? "advert_card_zh.png"
                                                                                              : "advert_card_en.png"))
                                    .string());
        // The card has to be gone before the next round, whose search would otherwise meet two of
        // them.
        card->GetComponent<AdvertCard>()->Close();
        engine.Step(1.0f / 60);
      }
    }
  }
  // Language and fonts are held in static state that outlives the engines, so it is cleared for
  // the tests that follow.
  LanguageManager::ResetForTests();
  LanguageTable::Reset();
  LocalizedFont::ResetForTests();
}

}  // namespace
}  // namespace dungeon
