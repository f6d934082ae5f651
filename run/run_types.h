#pragma once
// Small value types shared by the whole run: grid positions, world positions, the cell filters and the
// attribute kinds every buff and card contributes to.
#include <functional>

#include "data/board_tables.h"
#include "shell/platform.h"
#include "shell/ui_services.h"  // Vec3: positions in the scene; the rules never read them

namespace dungeon {

// A cell's place in the grid: x is the column (0..6), y the row (0..7).
struct GridPos {
  int x = 0;
  int y = 0;
  bool operator==(const GridPos&) const = default;
};

// What a filtered cell query looks for in a cell.
enum class CellFilter { eNone = 0, eSkill = 1, eMonstor = 2, eNotNone = 3, eAny = 4 };

enum class AttributeKind {
  eNone = 0,
  eAttack = 1,
  eAttackMin = 2,
  eAttackMax = 3,
  eDefence = 4,
  eTempDefence = 5,
  eAvoidRate = 6,
  eHitRate = 7,
  eMustHit = 8,
  eMustCrit = 9,
  eStepStaticCost = 10,
  eMagicDamageStatic = 11,
  eMagicAttack = 12,
  eMagicDefence = 13,
  eRealDamage = 14,
  eDBuffRefuse = 15,
  eCustomBuffRefuse = 16,
  eTuxiRefuse = 17,
  eCdAddition = 18,
  eCdChangePercent = 19,
  eBeAttackAppend = 20,
  eBeMagicAttackAppend = 21,
};

// How the contributions of buffs and cards to one attribute are merged.
enum class AttributeMergeMode { eAddUp = 0, eMax = 1, eMin = 2 };

enum class DamageKind { eRegular = 0, ePhysical = 1, eMagic = 2 };

}  // namespace dungeon
