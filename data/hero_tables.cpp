/*
 * Parses four configuration tables and answers lookups on them: heroes, run difficulty, level
 * experience and revive prices. Each LoadText empties its store and refills it row by row, so
 * lookups depend on a load having run first. The stores are shared by the whole program, and
 * lookups hand out references into them, so no reference may be kept across a Reset or reload.
 * Lookups that find nothing answer an empty row instead of failing. HasRescuableHero also reads
 * the player profile, so its answer can change without a reload.
 */
#include "data/hero_tables.h"

#include <algorithm>

#include "data/player_profile.h"
#include "data/table_loader.h"

namespace dungeon {

namespace {
KeyedRows<HeroRow> heroes;
std::vector<DifficultyRow> endlessRows;
std::vector<DifficultyRow> chapterRows;
KeyedRows<UplvRow> uplv;
KeyedRows<ResurrectionRow> resurrections;

const DifficultyRow& DifficultyAt(const std::vector<DifficultyRow>& rows, int index) {
  // The sign test comes first because a negative index cast to size_t would become a huge number.
  // The row's address is taken only when the index is inside.
  bool inside = index >= 0 && static_cast<size_t>(index) < rows.size();
  return RowOrEmpty(inside ? &rows[index] : nullptr, "DifficultyTable", kNotFoundLevel, index);
}
}  // namespace

// ---------------------------------------------------------------- Hero

LoadResult HeroTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    HeroRow row;
    row.id = r.Int("Id");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.icon = r.Text("_Icon");
    row.hp = r.Int("_Hp");
    row.damage = r.Range("_Damage");
    row.hpRestore = r.Int("_HpRestor");
    row.roundSteps = r.Int("_Round");
    row.armor = r.Int("_Armor");
    row.defenceRestore = r.Int("_ArmorRestore");
    row.bar = r.Int("_Bar");
    row.defaultSkills = r.Ints("_DefaultSk");
    row.defaultProps = r.Ints("_Defaultprops");
    row.heroTalent = r.Int("_HeroTalent");
    row.talents = r.Ints("_Talent");
    row.talkTalent = r.Int("_TalkTalent");
    row.hpUp = r.Int("_HpUp");
    row.damageUp = r.Int("_DamageUp");
    row.hpRestoreUp = r.Int("_HpRestoreUp");
    row.roundRestoreUp = r.Int("_RoundRestoreUp");
    row.armorRestoreUp = r.Int("_ArmorRestoreUp");
    row.resurrection = r.Int("_Resurrection");
    row.diamond = r.Int("_Diamond");
    row.specialSkills = r.Ints("_Val1");
    row.skillPool = r.Ints("_Val2");
    // Needs _Val1 read first. The lists are joined without removing duplicates: _Val2 of 5, 6 and
    // _Val1 of 6, 9 give 5, 6, 6, 9.
    row.skillPool.insert(row.skillPool.end(), row.specialSkills.begin(), row.specialSkills.end());
    row.basisRound = r.Int("_BasisRound");
    row.initState = r.Enum<HeroInitState>("_HeroInitState");
    // Moving the row leaves its int id unchanged, so the key is right whichever argument is
    // evaluated first.
    r.AddUnique(heroes, row.id, std::move(row), "Id");
  });
}

void HeroTable::Reset() { heroes.Clear(); }

const HeroRow& HeroTable::GetById(int id) {
  return RowOrEmpty(heroes.Find(id), "HeroTable", kNotFoundId, id, eng::LogLevel::Warning);
}

const KeyedRows<HeroRow>& HeroTable::GetAll() { return heroes; }

bool HeroTable::IsSpecialSkill(const HeroRow& row, int skillId) {
  return std::find(row.specialSkills.begin(), row.specialSkills.end(), skillId) != row.specialSkills.end();
}

// An unknown hero logs the warning of GetById and then counts as having no special skills.
bool HeroTable::IsSpecialSkill(int heroId, int skillId) { return IsSpecialSkill(GetById(heroId), skillId); }

// Stops at the first match. Heroes in the defaultHero or canUseOnce state don't count, even when
// locked, and an empty table answers false.
bool HeroTable::HasRescuableHero() {
  auto& profile = PlayerProfile::GetInstance();
  return std::any_of(heroes.begin(), heroes.end(), [&](const HeroRow& row) {
    return !profile.IsHeroUnlocked(row.id) && row.initState == HeroInitState::neverRescued;
  });
}

// The directory is split off first, so a dot in it is not taken for an extension: "a.b/hero" with
// "_big" gives "a.b/hero_big".
std::string HeroTable::AppendToFileName(std::string_view path, std::string_view suffix) {
  auto slash = path.find_last_of('/');
  std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = file.find_last_of('.');
  std::string_view stem = dot == std::string_view::npos ? file : file.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  return std::string(dir) + "/" + std::string(stem) + std::string(suffix) + std::string(ext);
}

// ---------------------------------------------------------------- Difficulty

LoadResult DifficultyTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    DifficultyRow row;
    // Position counts from 0, so row 7 gets level 7 % 5 = 2 and lands at index 2 of the chapter
    // rows.
    row.level = r.Position() % 5;
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.monsterHp = r.Int("_MonsterHP");
    row.monsterAttack = r.Int("_MonsterATK");
    row.monsterNum = r.Int("_MonsterNum");
    row.heroHp = r.Int("_HeroHP");
    row.heroAttack = r.Range("_HeroATK");
    row.heroRound = r.Int("_HeroRound");
    row.heroHpRestore = r.Int("_HeroHpRestor");
    row.heroRoundRestore = r.Int("_HeroRoundRestor");
    row.lvUp = r.Int("_LvUp");
    row.initGold = r.Int("_InitGold");
    row.expBonus = r.Int("_Exp");
    row.monsterArmor = r.Int("_MonsterArmor");
    row.monsterSkills = r.Ints("_MonsterSkill");
    (r.Position() < 5 ? endlessRows : chapterRows).push_back(std::move(row));
  });
}

void DifficultyTable::Reset() {
  endlessRows.clear();
  chapterRows.clear();
}

const DifficultyRow& DifficultyTable::GetById(int index) { return DifficultyAt(endlessRows, index); }
const DifficultyRow& DifficultyTable::GetForChapter(int index) { return DifficultyAt(chapterRows, index); }
// Counts the rows really loaded, which can be below the fixed 5 of LevelCount when the table is
// short.
int DifficultyTable::EndlessCount() { return static_cast<int>(endlessRows.size()); }
int DifficultyTable::ChapterCount() { return static_cast<int>(chapterRows.size()); }

// ---------------------------------------------------------------- Uplv

LoadResult UplvTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    UplvRow row{r.Int("Id"), r.Int("_Exp")};
    r.AddUnique(uplv, row.id, row, "Id");
  });
}

void UplvTable::Reset() { uplv.Clear(); }

const UplvRow& UplvTable::GetById(int level) {
  return RowOrEmpty(uplv.Find(level), "UplvTable", kNotFoundId, level, eng::LogLevel::Warning);
}

// ---------------------------------------------------------------- Resurrection

LoadResult ResurrectionTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    // The key comes from the row's place, not from a column, so reordering rows changes which
    // revive each price belongs to.
    ResurrectionRow row{r.Position() + 1, r.Int("_Refresh")};
    r.AddUnique(resurrections, row.id, row, "_Refresh");
  });
}

void ResurrectionTable::Reset() { resurrections.Clear(); }

const ResurrectionRow& ResurrectionTable::GetById(int count) {
  // With rows 1 to 3, a count of 7 answers row 3 and a count of 0 the empty row.
  return RowOrEmpty(resurrections.Floor(count), "ResurrectionTable", kNotFoundId, count, std::nullopt);
}

}  // namespace dungeon
