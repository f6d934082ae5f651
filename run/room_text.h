#pragma once
// A compact text of the room for logs and for tests that compare generated rooms: a header line with the
// checkpoint, the special room, the opening area and the counts, then one line per row of the grid.
//
// Cell codes: "." empty, "_" empty cell of the opening area, "#" wall, "o" stone heap, "K" key, "D<id>" a
// door, "M<id>" a monster, "<id>" any other card; a monster's carried card follows it after "+" ("M1003+K"), a
// card lying under a monster after "/" ("M1003/30002"). A wall holding something shows "#" before its code.
#include <string>

namespace dungeon {

class Room;

std::string RoomText(const Room& room);

}  // namespace dungeon
