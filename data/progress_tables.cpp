/*
 * Fills the progress tables from config text and answers lookups on them. Each LoadText empties
 * its table, then gives ReadTable a callback that adds the rows to a file-level store, so a load
 * replaces what was there. Lookups read these stores and answer an empty row, a null pointer or an
 * empty list when nothing fits. Achievements reach further: loading them reads the hero table, and
 * counting the completed ones reads the player profile.
 */
#include "data/progress_tables.h"

#include <algorithm>

#include "data/hero_tables.h"
#include "data/player_profile.h"
#include "data/table_loader.h"

namespace dungeon {

namespace {
// The rows and their greatest level share one struct, so Reset clears both in one assignment and
// no maximum outlives the rows it came from.
struct ProficiencyStore {
  KeyedRows<ProficiencyRow> rows;
  int maxLevel = 0;
};
ProficiencyStore proficiency;
KeyedRows<ExpRow> exps;
KeyedRows<TalentRow> talents;
KeyedRows<AchievementRow> achievements;
KeyedRows<ShopRow> shop;
std::vector<SlotpriceRow> slotprices;
KeyedRows<NewPlayerRow> newPlayer;

// Both ends count. The rows are copied out, so the caller's list does not depend on the shop
// staying loaded.
std::vector<ShopRow> GoodsBetween(int low, int high) {
  std::vector<ShopRow> out;
  for (auto& row : shop)
    if (row.id >= low && row.id <= high) out.push_back(row);
  return out;
}
}  // namespace

// ---------------------------------------------------------------- Proficiency

LoadResult ProficiencyTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    ProficiencyRow row;
    row.id = r.Int("_Lv");
    row.exp = r.Int("_Exp");
    row.reward = r.Int("_Reward");
    row.icon = r.Text("_Icon");
    row.stars = r.Int("_Stars");
    row.talentPoints = r.Int("_Talent");
    auto& store = proficiency;
    int level = row.id;
    r.AddUnique(store.rows, level, std::move(row), "_Lv");
    // Grows from 0 in whatever order rows come: levels 0, 2, 1 leave 2.
    store.maxLevel = std::max(store.maxLevel, level);
  });
}

void ProficiencyTable::Reset() { proficiency = ProficiencyStore{}; }
const ProficiencyRow& ProficiencyTable::GetById(int level) {
  return RowOrEmpty(proficiency.rows.Find(level), "ProficiencyTable", kNotFoundId, level);
}
int ProficiencyTable::GetMaxLevel() { return proficiency.maxLevel; }
const KeyedRows<ProficiencyRow>& ProficiencyTable::Rows() { return proficiency.rows; }

// ---------------------------------------------------------------- Exp

LoadResult ExpTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    IntRange numbers = r.Range("_Number");
    int exp = r.Int("_Exp");
    // One file row may cover several depths; each depth gets its own ExpRow with the same exp.
    r.ForEachKey("_Number", numbers, [&](int depth) { r.AddUnique(exps, depth, ExpRow{depth, exp}, "_Number"); });
  });
}

void ExpTable::Reset() { exps.Clear(); }
// Floor instead of Find lets the file leave gaps: with rows at 1, 5 and 10, depth 7 answers the
// row of 5 and depth 40 the row of 10. A depth below the first row gets the empty row.
const ExpRow& ExpTable::GetById(int depth) { return RowOrEmpty(exps.Floor(depth), "ExpTable", kNotFoundId, depth, std::nullopt); }

// ---------------------------------------------------------------- Talent

LoadResult TalentTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    TalentRow row;
    row.id = r.Int("Id");
    row.level = r.Int("_Number");
    row.kind = r.Enum<TalentKind>("_Type");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.icon = r.Text("_Icon");
    row.values = r.Ints("_Val");
    row.price = r.Int("_Price");
    r.AddUnique(talents, row.id, std::move(row), "Id");
  });
}

void TalentTable::Reset() { talents.Clear(); }
const TalentRow& TalentTable::GetById(int id) { return RowOrEmpty(talents.Find(id), "TalentTable", kNotFoundId, id); }
const KeyedRows<TalentRow>& TalentTable::Rows() { return talents; }

// ---------------------------------------------------------------- Achievement

LoadResult AchievementTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    AchievementRow row;
    row.id = r.Int("Id");
    row.statKind = r.Enum<StatKind>("_Type");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Describe");
    row.icon = r.Text("_Icon");
    row.params = r.Ints("_Object");
    row.val = r.Int("_Val1");
    row.nodes = r.Ints("_Node");
    row.stars = r.Ints("_Star");
    // Here the target is counted, not taken from "_Val1": a hero with 3 special skills gives val
    // 3. The hero table has to be loaded by then, or the id test below drops these rows.
    if (row.statKind == StatKind::getHeroSkill) {
      // front() on the next line needs an element, so this relies on Fail leaving the callback.
      if (row.params.empty()) r.Fail("_Object", "a getHeroSkill achievement names no hero");
      const HeroRow& hero = HeroTable::GetById(row.params.front());
      if (hero.id == 0) return;  // no such hero: the achievement is left out
      row.val = static_cast<int>(hero.specialSkills.size());
    }
    r.AddUnique(achievements, row.id, std::move(row), "Id");
  });
}

void AchievementTable::Reset() { achievements.Clear(); }

const AchievementRow* AchievementTable::GetById(int id) {
  const AchievementRow* row = achievements.Find(id);
  if (!row) eng::LogError(std::string("AchievementTable") + kNotFoundId + std::to_string(id));
  return row;
}

const AchievementRow* AchievementTable::GetByNumber(int index) {
  if (index >= 0 && index < Count()) return &achievements[index];
  eng::LogError(std::string("AchievementTable") + kNotFoundIndex + std::to_string(index));
  return nullptr;
}

const KeyedRows<AchievementRow>& AchievementTable::GetList() { return achievements; }
int AchievementTable::Count() { return static_cast<int>(achievements.size()); }

// Compares only the count, element 0 of the stored progress, with the target; the stage plays no
// part. An achievement without progress reads as 0, so it counts only when its target is 0 or
// less.
int AchievementTable::CountCompleted() {
  auto& profile = PlayerProfile::GetInstance();
  return static_cast<int>(std::count_if(achievements.begin(), achievements.end(), [&](const AchievementRow& row) {
    return profile.GetAchievementProgress(row.id)[0] >= row.val;
  }));
}

// ---------------------------------------------------------------- Shop

LoadResult ShopTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    ShopRow row{r.Int("Id"), r.Int("_Price")};
    r.AddUnique(shop, row.id, row, "Id");
  });
}

void ShopTable::Reset() { shop.Clear(); }
std::vector<ShopRow> ShopTable::GetSkillGoods() { return GoodsBetween(20000, 29999); }
std::vector<ShopRow> ShopTable::GetPropGoods() { return GoodsBetween(30000, 39999); }
const KeyedRows<ShopRow>& ShopTable::Rows() { return shop; }

// ---------------------------------------------------------------- Slotprice

LoadResult SlotpriceTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    // File order carries the meaning: the third row prices the slot bought after two others,
    // whatever its Id.
    slotprices.push_back(SlotpriceRow{r.Int("Id"), r.Int("_Gold"), r.Int("_Diamond")});
  });
}

void SlotpriceTable::Reset() { slotprices.clear(); }

const SlotpriceRow& SlotpriceTable::GetById(int index) {
  // The index is tested before an address is taken; outside the list, null leads to the empty row.
  // A found row lies in the vector, so the reference ends with the next Reset or LoadText.
  bool inside = index >= 0 && index < Count();
  return RowOrEmpty(inside ? &slotprices[index] : nullptr, "SlotpriceTable", kNotFoundIndex, index, std::nullopt);
}

int SlotpriceTable::Count() { return static_cast<int>(slotprices.size()); }

// ---------------------------------------------------------------- NewPlayer

LoadResult NewPlayerTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    NewPlayerRow row;
    row.steps = r.Int("_Step");
    row.desc = r.Int("_Desc");
    row.mask = r.Int("_Mask") > 0;
    row.operate = r.Enum<GuideOperate>("_Operate");
    row.values = r.Ints("_OperateParam");
    // In a table of 12 rows, step 12 gets isLast. This relies on the steps running from 1 without
    // gaps.
    row.isLast = row.steps == r.RowCount();
    r.AddUnique(newPlayer, row.steps, std::move(row), "_Step");
  });
}

void NewPlayerTable::Reset() { newPlayer.Clear(); }
const NewPlayerRow& NewPlayerTable::GetById(int step) {
  return RowOrEmpty(newPlayer.Find(step), "NewPlayerTable", kNotFoundId, step, eng::LogLevel::Warning);
}
const KeyedRows<NewPlayerRow>& NewPlayerTable::Rows() { return newPlayer; }

}  // namespace dungeon
