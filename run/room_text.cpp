/*
 * Turns a room into one header line and a grid of short cell codes without changing the room.
 * RoomText walks the cells row by row and has CellCode write each one, while a shared Counts
 * gathers the totals on the way. The header is therefore put together after the grid, though it
 * stands first in the result.
 */
#include "run/room_text.h"

#include <algorithm>

#include "run/card.h"
#include "run/monster.h"
#include "run/room.h"
#include "shell/ui_tools.h"

namespace dungeon {
namespace {

std::string CardCode(const Card* card) {
  int id = card->ConfigId();
  if (id == UiTools::kKeyCard) return "K";
  if (id == UiTools::kCard30055) return "o";
  if (UiTools::IsRoamingCard(id)) return "D" + std::to_string(id);
  return std::to_string(id);
}

// Filled by CellCode during the walk; keys in cells and keys carried by monsters are kept apart
// and shown as "2+1".
struct Counts {
  int monsters = 0;
  int cards = 0;
  int floorKeys = 0;
  int carriedKeys = 0;
  int stones = 0;
  int walls = 0;
};

std::string CellCode(const Room& room, const Cell& cell, Counts& counts) {
  std::string code;
  if (const Monster* m = cell.GetMonster()) {
    ++counts.monsters;
    code = "M" + std::to_string(m->id);
    if (const Card* carried = m->GetCarriedCard()) {
      code += "+" + CardCode(carried);
      counts.carriedKeys += carried->ConfigId() == UiTools::kKeyCard ? 1 : 0;
    }
  }
  if (const Card* card = cell.HeldCard()) {
    ++counts.cards;
    code += (code.empty() ? "" : "/") + CardCode(card);
    counts.floorKeys += card->ConfigId() == UiTools::kKeyCard ? 1 : 0;
    counts.stones += card->ConfigId() == UiTools::kCard30055 ? 1 : 0;
  }
  // Only a cell without monster and card gets a mark for emptiness, so the opening area does not
  // show under its contents.
  if (code.empty()) {
    const auto& entry = room.entryPositions;
    code = std::find(entry.begin(), entry.end(), cell.pos) != entry.end() ? "_" : ".";
  }
  if (cell.IsWall()) {
    ++counts.walls;
    // A wall in the opening area reads "#_", as only the plain dot is replaced.
    code = code == "." ? "#" : "#" + code;
  }
  return code;
}

}  // namespace

std::string RoomText(const Room& room) {
  Counts counts;
  std::string grid;
  for (int y = 0; y < Room::Height; ++y) {
    std::string line;
    for (int x = 0; x < Room::Width; ++x) {
      std::string code = CellCode(room, *room.GetCell(x, y), counts);
      if (x > 0) line += ' ';
      // Pads to six characters to line up the columns. Longer codes are kept whole, and the last
      // column gets no trailing spaces.
      if (x + 1 < Room::Width) code.resize(std::max<std::size_t>(code.size(), 6), ' ');
      line += code;
    }
    grid += line + "\n";
  }
  std::string header = "checkpoint " + std::to_string(room.cfg.id) + " special " +
                       (room.special ? std::to_string(room.special->id) : std::string("none")) + " entry";
  for (GridPos p : room.entryPositions) header += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  header += " | monsters " + std::to_string(counts.monsters) + " cards " + std::to_string(counts.cards) +
            " keys " + std::to_string(counts.floorKeys) + "+" + std::to_string(counts.carriedKeys) + " stones " +
            std::to_string(counts.stones) + " walls " + std::to_string(counts.walls) + "\n";
  return header + grid;
}

}  // namespace dungeon
