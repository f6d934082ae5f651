#pragma once
// A run for the skill kinds: an empty room, skills held in the hero's slots and aimed at cells.
#include "support/card_fixture.h"

namespace dungeon {

class SkillKindTest : public CardRunTest {
 protected:
  static constexpr int kFoe = 1062;  // a plain enemy of 6 hit points

  void SetUp() override {
    CardRunTest::SetUp();
    TheRoom().ClearCells();
  }
  static int Value(int cardId, std::size_t i) { return ValueAt(SkillTable::GetById(cardId), i); }
  // The skill of the id in a slot of the hero.
  Skill* Held(int id, int slot = 0) {
    auto* skill = dynamic_cast<Skill*>(CardFactory::Get(id));
    TheHero().SetSlot(slot, skill);
    return skill;
  }
  // Aims the skill at the cell and uses it.
  bool UseOn(Skill* skill, Cell& cell) {
    skill->SetTargetCell(&cell);
    return skill->Use();
  }
  // A closed cell the hero can reach.
  Cell& Closed(int x, int y) {
    At(x, y).SetReachable(true);
    return At(x, y);
  }
  Monster* Foe(int x, int y, bool open = true) { return PlaceMonster(kFoe, x, y, open); }
  // A foe that survives many hits.
  Monster* ToughFoe(int x, int y, bool open = true) {
    Monster* m = Foe(x, y, open);
    m->SetMaxHp(100);
    m->SetHp(100);
    return m;
  }
  // Ends the player's current turn.
  void EndTurn() {
    Run().StartRound();
    Run().SetRoundEnding(true);
    Frame();
  }
};

}  // namespace dungeon
