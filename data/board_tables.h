#pragma once
// What fills the board: "Config/monster", "Config/Skill" (every card) and "Config/Buff".
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"
#include "data/table_parse.h"

namespace dungeon {

// Which actors a filtered cell query matches; a monster row's side.
enum class TargetSide { any = 0, enemy = 1, friendly = 2 };

struct MonsterRow {
  int id = 0;
  int name = 0;  // text ids
  int desc = 0;
  std::string icon;
  std::string image;
  int hp = 0;
  IntRange damage;
  int armor = 0;
  int speed = 0;
  int heroSkillDrop = 0;
  // Pairs of weight and card id; the weights are running totals (the last pair holds the sum).
  std::vector<int> drop;
  int exp = 0;
  std::vector<int> skills;  // "_Skill"
  std::vector<std::string> effects;
  int tips = 0;
  TargetSide side = TargetSide::any;  // "_Friend": 0 enemy, otherwise friend (the empty row: any)
};

class MonsterTable : public ConfigTable<MonsterTable> {
 public:
  static constexpr const char* kResource = "Config/monster";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const MonsterRow& GetById(int id);
  static const KeyedRows<MonsterRow>& Rows();
};

// One card: hero skills, monster abilities, props and room objects.
struct SkillRow {
  int id = 0;
  int name = 0;  // text ids
  int desc = 0;
  std::string icon;
  std::vector<int> values;                   // first number of each "_Val1" group ("Values")
  std::vector<std::vector<int>> valueLists;  // the other numbers of each group ("ValueArgs")
  int cd = 0;
  int steps = 0;  // "_Step"
  int cdRestore = 0;
  std::vector<std::string> effects;
  std::string useEffects;
  std::string objectiveEffects;
};

class SkillTable : public ConfigTable<SkillTable> {
 public:
  static constexpr const char* kResource = "Config/Skill";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const SkillRow& GetById(int id);
  static const KeyedRows<SkillRow>& Rows();
};

enum class BuffStackMode { dropNew = 1, dropOld = 2, allExist = 3, custom = 4 };

struct BuffRow {
  int id = 0;
  std::string name;  // shown as it is
  std::string desc;  // "_Describe"
  std::string icon;
  std::vector<int> values;  // "_Discrete"
  bool isDebuff = false;
  std::vector<std::string> effects;
  BuffStackMode stackMode{};  // "_Superposition" (the empty row: 0)
};

class BuffTable : public ConfigTable<BuffTable> {
 public:
  static constexpr const char* kResource = "Config/Buff";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const BuffRow& GetById(int id);
  static const KeyedRows<BuffRow>& Rows();
};

}  // namespace dungeon
