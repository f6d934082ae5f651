#pragma once
// Progress between runs, the in-run shop and the guide: "Config/Proficiency", "Config/Exp",
// "Config/Talent", "Config/Achievement", "Config/Shop", "Config/Slotprice", "Config/NewPlayer".
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_table.h"

namespace dungeon {

struct ProficiencyRow {
  int id = 0;  // "_Lv", from 0
  int exp = 0;  // to leave this level; below 1 marks the highest level
  int reward = 0;  // revive coins for leaving the level
  std::string icon;
  int stars = 0;
  int talentPoints = 0;  // "_Talent"
};

class ProficiencyTable : public ConfigTable<ProficiencyTable> {
 public:
  static constexpr const char* kResource = "Config/Proficiency";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const ProficiencyRow& GetById(int level);
  // The greatest "_Lv" loaded; 0 before loading.
  static int GetMaxLevel();
  static const KeyedRows<ProficiencyRow>& Rows();
};

struct ExpRow {
  int id = 0;   // room depth
  int exp = 0;  // proficiency experience the depth is worth
};

class ExpTable : public ConfigTable<ExpTable> {
 public:
  static constexpr const char* kResource = "Config/Exp";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // The row of the greatest depth at most depth, or the empty row; no log.
  static const ExpRow& GetById(int depth);
};

enum class TalentKind {
  coin = 1,
  hp = 2,
  exp = 3,
  hpRestore = 4,
  stepRestore = 5,
  regularTttack = 6,
  crit = 7,
  avoid = 8,
  skillSlot = 9,
  skill = 10,
  defenceRestore = 11,
  magicAttack = 12,
  magicCirt = 13,
};

struct TalentRow {
  int id = 0;
  int level = 0;  // "_Number": tier in the hero's tree
  TalentKind kind{};
  int name = 0;  // text ids; desc is a format with {0} (and {1})
  int desc = 0;
  std::string icon;
  std::vector<int> values;  // "_Val"; a hero's own talent: values[0] is a skill card id
  int price = 0;            // talent points
};

class TalentTable : public ConfigTable<TalentTable> {
 public:
  static constexpr const char* kResource = "Config/Talent";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: error " not found cfg with id ", the empty row.
  static const TalentRow& GetById(int id);
  static const KeyedRows<TalentRow>& Rows();
};

// The statistic that advances an achievement ("_Type").
enum class StatKind {
  killMonstor = 1,
  useSkill = 2,
  findMonstor = 3,
  findSkill = 4,
  getGoldCoin = 5,
  getHeroSkill = 7,
  magicDamage = 8,
  regularDamage = 9,
  openCell = 10,
  roomDepth = 11,
  chapter = 12,
};

// Shared: the same object in file order and by id.
struct AchievementRow {
  int id = 0;
  StatKind statKind{};
  int name = 0;  // text ids; desc is a format with {0}
  int desc = 0;  // "_Describe"
  std::string icon;
  std::vector<int> params;  // "_Object"
  int val = 0;              // target; for getHeroSkill the hero's special-skill count
  std::vector<int> nodes;   // stage thresholds
  std::vector<int> stars;   // "_Star"
};

class AchievementTable : public ConfigTable<AchievementTable> {
 public:
  static constexpr const char* kResource = "Config/Achievement";
  // Needs the hero table loaded (getHeroSkill rows take their target from the hero).
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // None (nullptr) with the error " not found cfg with id ".
  static const AchievementRow* GetById(int id);
  // The row at a position; none with the error " not found cfg with index ".
  static const AchievementRow* GetByNumber(int index);
  static const KeyedRows<AchievementRow>& GetList();
  static int Count();
  // Rows whose stored count reaches their target.
  static int CountCompleted();
};

struct ShopRow {
  int id = 0;  // card id of the good
  int price = 0;
};

class ShopTable : public ConfigTable<ShopTable> {
 public:
  static constexpr const char* kResource = "Config/Shop";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Ids 20000..29999 and 30000..39999, in file order.
  static std::vector<ShopRow> GetSkillGoods();
  static std::vector<ShopRow> GetPropGoods();
  static const KeyedRows<ShopRow>& Rows();
};

struct SlotpriceRow {
  int id = 0;
  int gold = 0;  // price of one more slot after as many bought as the row's position
  int diamond = 0;
};

class SlotpriceTable : public ConfigTable<SlotpriceTable> {
 public:
  static constexpr const char* kResource = "Config/Slotprice";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // The row at a position, or the empty row (price 0); no log.
  static const SlotpriceRow& GetById(int index);
  static int Count();
};

enum class GuideOperate {
  noArrow = 0,
  clickCell = 1,
  longTouchCell = 2,
  clickSkillSlot = 3,
  longTouchSkillSlot = 4,
  dragCellToCell = 5,
  dragCellToSkillSlot = 6,
  dragSkillSlotToCell = 7,
  showGameRoundLeft = 8,
  descWithCell = 9,
  descWithSkillSlot = 10,
};

struct NewPlayerRow {
  int steps = 0;  // "_Step", from 1
  int desc = 0;   // text id
  bool mask = false;
  GuideOperate operate = GuideOperate::noArrow;
  std::vector<int> values;  // "_OperateParam"
  bool isLast = false;      // "_Step" equals the number of rows
};

class NewPlayerTable : public ConfigTable<NewPlayerTable> {
 public:
  static constexpr const char* kResource = "Config/NewPlayer";
  static LoadResult LoadText(std::string_view xml);
  static void Reset();
  // Missing: warning " not found cfg with id ", the empty row.
  static const NewPlayerRow& GetById(int step);
  static const KeyedRows<NewPlayerRow>& Rows();
};

}  // namespace dungeon
