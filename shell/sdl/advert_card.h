#pragma once
// The house advert on screen: a card over everything with the game's own notice and a countdown.
// Closed after the countdown ran out the advert counts as watched; closed before, as skipped (no
// reward). The game's clock stands still while the card covers the screen.
#include <functional>

#include "engine/node.h"
#include "engine/widgets.h"
#include "shell/house_ads.h"

namespace dungeon {

class AdvertCard : public eng::ComponentOf<AdvertCard> {
 public:
  static constexpr const char* kPath = "Scenes/Shell/AdvertCard.prefab";
  static constexpr int kTitleText = 71300, kCountdownText = 71301, kEarnedText = 71302, kSkipText = 71303;

  float secondsLeft = 0;
  std::function<void(bool watched)> done;

  // Binds the card's widgets and shows the countdown.
  void Begin(float seconds, std::function<void(bool watched)> onDone);
  void Update(float dt) override;
  // The close button: the answer, the clock runs again and the card goes.
  void Close();

 private:
  void ShowCountdown();
  eng::Text *title_ = nullptr, *countdown_ = nullptr, *note_ = nullptr;
  float savedTimeScale_ = 1;
  bool answered_ = false;
};

// Shows the card from its template; without the template the advert answers "skipped" at once.
class AdvertCardPresenter : public IAdvertPresenter {
 public:
  void Present(float countdownSeconds, std::function<void(bool watched)> done) override;
};

}  // namespace dungeon
