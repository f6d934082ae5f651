#pragma once
// A run for the card kinds: the run fixture with a started run on the shipped tables, the UI services (the
// message box) and helpers that lay cards out and play hero actions through the run's queue.
#include <string>

#include "cards/run_action.h"
#include "data/language_table.h"
#include "support/fake_shell.h"
#include "support/run_fixture.h"

namespace dungeon {

class CardRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    app.ui = &ui;
    StartRun();
  }

  // An opened cell the hero can reach.
  Cell& Opened(int x, int y) {
    At(x, y).SetReachable(true);
    At(x, y).SetOpen(true);
    return At(x, y);
  }
  // A card of the id as the factory makes it, laid into the cell (opened and reachable unless closed).
  template <class Kind = Card>
  Kind* Lay(int id, int x, int y, bool open = true) {
    Card* card = CardFactory::Get(id);
    TheRoom().PutCard(&At(x, y), card);
    if (open) Opened(x, y);
    return dynamic_cast<Kind*>(card);
  }

  // One action of the player that costs steps, run by the queue: the run spends them and advances the
  // cooldowns once.
  void HeroAction(int steps = 1) {
    class Step : public RunAction {
     public:
      explicit Step(int steps) : steps_(steps) {}
      ActionResult Execute() override {
        RunManager::current()->StartRound();
        RunManager::current()->SetRoundEnding(true);
        return ActionResult(steps_, true);
      }

     private:
      int steps_;
    };
    Run().EnqueueAction(std::make_shared<Step>(steps));
    Frame();
  }

  // The text of the floating tip shown last, or "" when none was shown.
  std::string LastTip() const {
    fake::PooledEffect* tip = effects.Last("Effect/EffectFlyTips.prefab");
    return tip ? tip->label : "";
  }
  static std::string Text(int id) { return LanguageTable::GetText(id); }

  fake::UiServices ui{&events};
};

}  // namespace dungeon
