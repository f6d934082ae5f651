#pragma once
// Turns a config id into a card of its kind, hands out recycled cards before making new ones and
// initialises what it hands out. Cards that leave play wait in a pool per id (last in, first out).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "run/card.h"
#include "run/id_pool.h"

namespace dungeon {

// The card of the id's own kind, or of its family's base; none for an id of no family. The kinds are
// the card content's (cards/card_kinds.cpp); the factory only pools and initialises what they make.
std::unique_ptr<Card> MakeCardOfKind(int configId, CardHolderKind family);

class CardFactory {
 public:
  using Maker = std::function<std::unique_ptr<Card>(int id)>;

  // A ready card for the id, or none (logged) for an id without a kind.
  static Card* Get(int configId);
  // Takes a card back. A card that is already pooled is refused with an error, so it is never in
  // the pool and in play at once.
  static void Recycle(Card* card);
  // A new card of the id's kind, or none.
  static Card* Create(int configId);

  // The family of an id: monster abilities 10001-10047 (not 10035), 11001-11012 and 12000-12010;
  // hero skills 20001-20023, 20201-20212, 20300-20313, 20400-20412, 20500-20513 and 20600-20611;
  // props and room objects 30001-30080. eNone for every other id.
  static CardHolderKind FamilyOf(int configId);
  // Puts another kind in place of the one the factory builds for an id (its own kind, or else its
  // family base). An empty maker takes the replacement back.
  static void RegisterKind(int configId, Maker maker);
  static std::size_t PooledCount(int configId);
  static bool IsPooled(const Card* card);
  // Every card ever made, in the pool or not (for checks over the whole game).
  template <class F>
  static void ForEachMade(F&& f) { state().pool.ForEachMade(std::forward<F>(f)); }

  static void ResetForTests();

 private:
  struct State {
    IdPool<Card> pool;
    std::map<int, Maker> kinds;
  };
  static State& state();
};

}  // namespace dungeon
