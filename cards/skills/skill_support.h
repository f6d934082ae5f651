#pragma once
// What the hero's skill kinds share: the target rules of aimed skills, opening a target before it is
// hit, hits that land after a delay while the turn waits, the 3 by 3 area of a cell, buffs with their
// row arguments, refusals with a tip and cards or monsters popping into a cell.
#include <functional>
#include <string>
#include <vector>

#include "run/run_types.h"

namespace dungeon {

class Actor;
class Buff;
class EffectBase;
class Cell;
class Monster;

namespace skills {

// A: a closed cell the hero can open, or an opened cell with a monster.
// B: a cell the hero can open that is closed or holds a monster.
// C: an opened or marked cell holding a monster.
enum class TargetRule { A, B, C };
bool Fits(TargetRule rule, const Cell* cell);

// Opens a closed target (the dust shows) and answers how long a hit on it waits: 0.5 s when the cell was
// neither opened nor marked (its monster is shown first), otherwise 0.
float OpenTarget(Cell* cell);

// Runs the work after the seconds while the turn end waits for it (at once for 0 seconds or less).
void AfterTurnHold(float seconds, SimpleCallback work);
// Runs the work after the seconds while the run's action queue waits for it.
void AfterQueueHold(float seconds, SimpleCallback work);

// The monster standing in the cell now is hit after the delay, unless it has left the cell or play
// meanwhile.
void DelayedHit(Cell* cell, float delay, std::function<void(Monster*)> hit);

// The up to 8 cells around the cell, then the cell itself.
std::vector<Cell*> AreaOf(Cell* cell);
// Every cell of the area loses its highlight and is opened when closed; each monster found is hit, after
// the opening delay of its cell.
void SweepArea(Cell* centre, const std::function<void(Monster*)>& hit);
// Highlights the area of the new cell instead of the old one's.
void MoveAreaHighlight(Cell* oldCell, Cell* newCell);

// The buff on the target from the source, with the row's arguments when it took (and there are some).
Buff* AddBuffWithArgs(Actor* target, int buffId, const std::vector<int>& args, Actor* source);

// A random enemy's cell, preferring a hidden one (which is marked), then a marked one, then one in sight;
// none when the room holds no enemy.
Cell* MarkRandomEnemy();

// False, with the text as a floating tip when the player asked for the use.
bool Refuse(bool commit, int textId);

// A picture pops up over the cell (twice its size, shrinking in 0.2 s) while the turn end waits; then
// the placing runs and dust shows.
void PopIntoCell(Cell* cell, const std::string& iconPath, SimpleCallback place);

// An arrow-like effect turned to face its flight moves from one place to the other in a straight line,
// 0.1 s per unit of distance, while the turn end waits; landed runs on arrival.
void FlyArrow(EffectBase* fx, Vec3 from, Vec3 to, SimpleCallback landed);

}  // namespace skills
}  // namespace dungeon
