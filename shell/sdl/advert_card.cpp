/*
 * Shows a timed notice and reports whether it was sat through. The presenter creates the card and
 * calls Begin, which keeps the answer callback, finds the widgets and stops game time. Update then
 * counts down, and Close restores time, removes the card and answers once. The sign of the
 * remaining seconds decides both the texts and the answer.
 */
#include "shell/sdl/advert_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/language_table.h"
#include "engine/assets.h"
#include "engine/core/clock.h"
#include "engine/prefab.h"

namespace dungeon {

void AdvertCard::Begin(float seconds, std::function<void(bool watched)> onDone) {
  secondsLeft = seconds;
  done = std::move(onDone);
  auto* b = GetNode().GetComponent<eng::Bindings>();
  title_ = b ? b->Get<eng::Text>("title") : nullptr;
  countdown_ = b ? b->Get<eng::Text>("countdown") : nullptr;
  note_ = b ? b->Get<eng::Text>("note") : nullptr;
  if (auto* close = b ? b->Get<eng::Button>("close") : nullptr) close->onClick.AddListener([this] { Close(); });
  if (title_) title_->SetText(LanguageTable::GetText(kTitleText));
  // Read before the scale is set to 0, so a game running at 0.5 goes back to 0.5 and not to 1.
  savedTimeScale_ = eng::Clock().TimeScale();
  eng::Clock().SetTimeScale(0);
  ShowCountdown();
}

void AdvertCard::ShowCountdown() {
  bool over = secondsLeft <= 0;
  // Rounded up: 4.2 seconds left shows 5, and 1 stays up until the countdown is over.
  if (countdown_)
    countdown_->SetText(over ? LanguageTable::GetText(kEarnedText)
                             : FormatText(LanguageTable::GetText(kCountdownText),
                                          {std::to_string(static_cast<int>(std::ceil(secondsLeft)))}));
  if (note_) note_->SetText(over ? "" : LanguageTable::GetText(kSkipText));
}

void AdvertCard::Update(float) {
  if (answered_ || secondsLeft <= 0) return;
  // The game's clock stands still: the countdown runs on the real one.
  secondsLeft -= eng::Clock().UnscaledDeltaTime();
  ShowCountdown();
}

void AdvertCard::Close() {
  if (answered_) return;
  answered_ = true;
  eng::Clock().SetTimeScale(savedTimeScale_);
  // The callback and the result are copied to locals because Destroy gives up the node that owns
  // this component; after it no member is touched.
  auto answer = std::move(done);
  bool watched = secondsLeft <= 0;
  GetNode().Destroy();
  if (answer) answer(watched);
}

void AdvertCardPresenter::Present(float countdownSeconds, std::function<void(bool watched)> done) {
  eng::Node* card = eng::CreateObject(AdvertCard::kPath);
  if (!card) {
    if (done) done(false);
    return;
  }
  card->AddComponent<AdvertCard>()->Begin(countdownSeconds, std::move(done));
}

}  // namespace dungeon
