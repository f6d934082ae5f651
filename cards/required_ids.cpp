// The ids the game's code asks for by number (GameRequiredIds, declared with the content check):
// the start-up check and the shipped-content test both read this one list, so a table that lost
// one of them stops the start with its name instead of a boss with 1 HP or an invisible card.
#include <algorithm>

#include "cards/card_kinds.h"
#include "data/content_check.h"
#include "run/buff_kinds.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

// Text ids shown by number, grouped by who shows them. A text id written in the code joins here.
const std::vector<int>& FixedTextIds() {
  static const std::vector<int> ids{
      // The game page's value explanations (labels and notes) and the revive icon.
      3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 21, 22, 23, 30071, 60074, 70169, 70170, 70171, 70173, 70174, 70175,
      // The cards' tips and questions.
      40034, 70025, 70026, 70027, 70028, 70029, 70031, 70032, 70033, 70036, 70037, 70038, 70083, 70084, 70106, 70127,
      // The message box, the run's pages and views.
      70019, 70035, 70041, 70071, 70080, 70081, 70103, 70104, 70128, 70137, 70145, 70152, 70153, 70154, 70176, 70177,
      70185, 70186,
      // The level-up choices.
      70065, 70066, 70067, 70069, 70070,
      // The menus: shop, hero, talents, chapters, achievements, settings, ranking.
      70030, 70072, 70136, 70139, 70140, 70142, 70143, 70144, 70146, 70147, 70148, 70149, 70150, 70151, 70157, 71501,
      71550, 71602, 71603,
      // App and the chapter run; the tips that progress cannot be saved, one per kind of failure.
      70079, 70158, 71761, 71762, 71763, 71764, 71765,
      // The house advert card, the clipboard share and the shipped share text (Config/Services.json).
      71300, 71301, 71302, 71303, 71600, 71760,
  };
  return ids;
}

// Cards the code names by id besides the factory's kinds: the room's fixed objects, the key, the
// shop, and the skills and abilities that rules look for.
constexpr int kNamedCards[] = {
    UiTools::kAbility10016, UiTools::kAbility10017, UiTools::kAbility10029, UiTools::kAbility10030,
    UiTools::kAbility10033, UiTools::kSkill20006,   UiTools::kSkill20307,   UiTools::kSkill20500,
    UiTools::kSkill20501,   UiTools::kSkill20513,   UiTools::kCard30010,    UiTools::kCard30011,
    UiTools::kKeyCard,      UiTools::kLockedCard30022, UiTools::kExitCard,  UiTools::kDoorCard30024,
    UiTools::kShopCard,     UiTools::kCard30028,    UiTools::kCard30030,    UiTools::kCard30039,
    UiTools::kDoorCard30053, UiTools::kDoorCard30054, UiTools::kCard30055,  UiTools::kRescuedHeroCard,
    UiTools::kCard30075,    UiTools::kCard30076,    UiTools::kCard30079,    UiTools::kRevivePointCard,
};

std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

RequiredIds GameRequiredIds() {
  RequiredIds ids;
  // Every id the card factory makes a card for (its families' bands) and every id with a kind.
  for (int id = 10000; id <= 39999; ++id)
    if (CardFactory::FamilyOf(id) != CardHolderKind::eNone) ids.cards.push_back(id);
  std::vector<int> kinds = CardKindIds();
  ids.cards.insert(ids.cards.end(), kinds.begin(), kinds.end());
  ids.cards.insert(ids.cards.end(), std::begin(kNamedCards), std::end(kNamedCards));
  ids.cards = Sorted(std::move(ids.cards));
  ids.texts = Sorted(FixedTextIds());
  ids.buffs = BuffKindIds();
  ids.monsters = {UiTools::kDoorMonster};
  return ids;
}

}  // namespace dungeon
