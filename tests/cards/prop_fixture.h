#pragma once
// An emptied room for the prop kinds: the cards are laid out by the test, aimed and used as the player
// would use them.
#include <cstddef>

#include "support/card_fixture.h"

namespace dungeon {

class PropRoomTest : public CardRunTest {
 protected:
  void SetUp() override {
    CardRunTest::SetUp();
    TheRoom().ClearCells();
  }
  // The prop aimed at the cell and used.
  bool UseAt(Card* prop, int x, int y) {
    prop->SetTargetCell(&At(x, y));
    return prop->Use();
  }
  static int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }
};

}  // namespace dungeon
