// The house advert's card: watched only when closed after its countdown, the game's clock held meanwhile.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/clock.h"
#include "engine/prefab.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "shell/sdl/advert_card.h"

namespace dungeon {
namespace {

class AdvertCardTest : public EngineTest {
 protected:
  // The card on screen, or none.
  static AdvertCard* Card() {
    for (auto& n : eng::CurrentScene().Roots())
      if (auto* card = n->GetComponent<AdvertCard>(); card && !n->IsDestroyed()) return card;
    return nullptr;
  }
  static void PressClose(AdvertCard& card) {
    card.GetNode().GetComponent<eng::Bindings>()->Get<eng::Button>("close")->onClick.Invoke();
  }
  AdvertCardPresenter presenter;
  std::optional<bool> answer;
};

TEST_F(AdvertCardTest, ClosedBeforeItsCountdownTheAdvertIsSkippedAndAfterItWatched) {
  for (bool waitOut : {false, true}) {
    answer.reset();
    presenter.Present(1, [this](bool watched) { answer = watched; });
    AdvertCard* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(eng::Clock().TimeScale(), 0) << "the game stands still under the card";
    Step(waitOut ? 70 : 20);
    if (const char* out = std::getenv("DUNGEON_TEST_OUTPUT"))
      engine->SaveScreenshot((std::filesystem::path(out) / (waitOut ? "advert_card_done.png" : "advert_card.png")).string());
    EXPECT_FALSE(answer);
    PressClose(*card);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, waitOut);
    EXPECT_EQ(eng::Clock().TimeScale(), 1);
    Step();
    EXPECT_EQ(Card(), nullptr);
  }
}

}  // namespace
}  // namespace dungeon
