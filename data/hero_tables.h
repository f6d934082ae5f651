#pragma once
// Heroes and the strength of a run: "Config/Hero", "Config/Difficulty", "Config/Uplv",
// "Config/Resurrection".
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"
#include "data/table_parse.h"

namespace dungeon {

enum class HeroInitState { defaultHero = 0, neverRescued = 1, canUseOnce = 2 };

struct HeroRow {
  int id = 0;
  int name = 0;  // text ids
  int desc = 0;
  std::string icon;
  int hp = 0;
  IntRange damage;
  int hpRestore = 0;   // "_HpRestor"
  int roundSteps = 0;  // "_Round"
  int armor = 0;
  int defenceRestore = 0;  // "_ArmorRestore"
  int bar = 0;
  std::vector<int> defaultSkills;  // "_DefaultSk"
  std::vector<int> defaultProps;   // "_Defaultprops"
  int heroTalent = 0;
  std::vector<int> talents;  // "_Talent"
  int talkTalent = 0;
  int hpUp = 0;
  int damageUp = 0;
  int hpRestoreUp = 0;
  int roundRestoreUp = 0;
  int armorRestoreUp = 0;
  int resurrection = 0;
  int diamond = 0;
  std::vector<int> skillPool;      // "_Val2" then "_Val1"
  std::vector<int> specialSkills;  // "_Val1"
  int basisRound = 0;
  HeroInitState initState = HeroInitState::defaultHero;
};

class HeroTable : public ConfigTable<HeroTable> {
 public:
  static constexpr const char* kResource = "Config/Hero";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();

  // Missing: warning " not found cfg with id ", the empty row.
  static const HeroRow& GetById(int id);
  // Every hero, in file order.
  static const KeyedRows<HeroRow>& GetAll();
  static bool IsSpecialSkill(const HeroRow& row, int skillId);
  static bool IsSpecialSkill(int heroId, int skillId);
  // Some hero, in file order, is not unlocked in the profile and waits to be rescued.
  static bool HasRescuableHero();
  // "a/b/hero.png" with "_big" gives "a/b/hero_big.png"; "hero.png" gives "/hero_big.png".
  static std::string AppendToFileName(std::string_view path, std::string_view suffix);
};

struct DifficultyRow {
  int level = 0;  // position in the file mod 5
  int name = 0;
  int desc = 0;
  int monsterHp = 0;
  int monsterAttack = 0;
  int monsterNum = 0;  // per mille
  int heroHp = 0;
  IntRange heroAttack;
  int heroRound = 0;
  int heroHpRestore = 0;
  int heroRoundRestore = 0;
  int lvUp = 0;
  int initGold = 0;
  int expBonus = 0;  // per mille
  int monsterArmor = 0;
  std::vector<int> monsterSkills;
};

// The first five rows are the endless levels 0..4, every later row the difficulty of one
// chapter, in chapter order.
class DifficultyTable : public ConfigTable<DifficultyTable> {
 public:
  static constexpr const char* kResource = "Config/Difficulty";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();

  // Outside the list: error " not found cfg with level ", the empty row.
  static const DifficultyRow& GetById(int index);
  static const DifficultyRow& GetForChapter(int index);
  static int LevelCount() { return 5; }
  static int EndlessCount();
  static int ChapterCount();
};

struct UplvRow {
  int id = 0;   // hero level inside a run
  int exp = 0;  // experience that fills the bar at that level
};

class UplvTable : public ConfigTable<UplvTable> {
 public:
  static constexpr const char* kResource = "Config/Uplv";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: warning " not found cfg with id ", the empty row.
  static const UplvRow& GetById(int level);
};

struct ResurrectionRow {
  int id = 0;     // position from 1
  int price = 0;  // "_Refresh"
};

class ResurrectionTable : public ConfigTable<ResurrectionTable> {
 public:
  static constexpr const char* kResource = "Config/Resurrection";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // The row of the greatest position not above count (the last price holds for later
  // revives); the empty row below the first, without a log.
  static const ResurrectionRow& GetById(int count);
};

}  // namespace dungeon
