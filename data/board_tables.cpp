/*
 * Turns the XML of the monster, skill and buff tables into typed rows and answers lookups on them.
 * A LoadText empties its store first, then fills it through a callback that reads one row element
 * and adds it under its Id. Lookups return references into the stores, so a Reset or a new load
 * ends the life of references taken before.
 */
#include "data/board_tables.h"

#include <cstdint>

#include "data/table_loader.h"

namespace dungeon {

namespace {
KeyedRows<MonsterRow> monsters;
KeyedRows<SkillRow> skills;
KeyedRows<BuffRow> buffs;
}  // namespace

// ---------------------------------------------------------------- monster

LoadResult MonsterTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    MonsterRow row;
    row.id = r.Int("Id");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.icon = r.Text("_Icon");
    row.image = r.Text("_Image");
    row.hp = r.Int("_Hp");
    row.damage = r.Range("_Damage");
    row.armor = r.Int("_Armor");
    row.speed = r.Int("_Speed");
    row.heroSkillDrop = r.Int("_HeroSkillDrop");
    row.drop = r.Ints("_Drop");
    // Weights become running totals; the card ids between them stay.
    for (size_t i = 0; i + 2 < row.drop.size(); i += 2) {
      // Weights 10, 30, 60 become 10, 40, 100, because the value added at each step is already a
      // total. The sum is formed in long long so that it can be compared with the int range before
      // it is narrowed.
      long long total = static_cast<long long>(row.drop[i + 2]) + row.drop[i];
      if (total < INT32_MIN || total > INT32_MAX) r.Fail("_Drop", "the weights add up past the int range");
      row.drop[i + 2] = static_cast<int>(total);
    }
    row.exp = r.Int("_Exp");
    row.skills = r.Ints("_Skill");
    row.effects = r.Strings("_Effects");
    row.tips = r.Int("_Tips");
    // A loaded row is thus enemy or friendly; the value any remains only in the default row.
    row.side = r.Int("_Friend") != 0 ? TargetSide::friendly : TargetSide::enemy;
    r.AddUnique(monsters, row.id, std::move(row), "Id");
  });
}

void MonsterTable::Reset() { monsters.Clear(); }
// A miss is logged and gives the shared empty row, whose id is 0. Callers that must tell a miss
// quietly use Rows().Find, which gives null.
const MonsterRow& MonsterTable::GetById(int id) { return RowOrEmpty(monsters.Find(id), "MonsterTable", kNotFoundId, id); }
const KeyedRows<MonsterRow>& MonsterTable::Rows() { return monsters; }

// ---------------------------------------------------------------- Skill

LoadResult SkillTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    SkillRow row;
    row.id = r.Int("Id");
    row.name = r.Int("_Name");
    row.desc = r.Int("_Desc");
    row.icon = r.Text("_Icon");
    for (auto& numbers : r.NestedInts("_Val1", '*')) {
      // Tested before front(), which is undefined on an empty vector.
      if (numbers.empty()) r.Fail("_Val1", "an empty group has no first number");
      row.values.push_back(numbers.front());
      // Both vectors grow by one entry per group, so one index serves both. A group 5, 2, 3 gives
      // the value 5 and the list 2, 3; a lone 5 gives an empty list.
      row.valueLists.emplace_back(numbers.begin() + 1, numbers.end());
    }
    row.cd = r.Int("_Cd");
    row.steps = r.Int("_Step");
    row.cdRestore = r.Int("_CdRestore");
    row.effects = r.Strings("_Effects");
    row.useEffects = r.Text("_UseEffects");
    row.objectiveEffects = r.Text("_ObjectiveEffects");
    r.AddUnique(skills, row.id, std::move(row), "Id");
  });
}

void SkillTable::Reset() { skills.Clear(); }
const SkillRow& SkillTable::GetById(int id) { return RowOrEmpty(skills.Find(id), "SkillTable", kNotFoundId, id); }
const KeyedRows<SkillRow>& SkillTable::Rows() { return skills; }

// ---------------------------------------------------------------- Buff

LoadResult BuffTable::LoadText(std::string_view xml) {
  Reset();
  return ReadTable(kResource, xml, [](const RowReader& r) {
    BuffRow row;
    row.id = r.Int("Id");
    // Text here, whereas monster and skill rows hold ids into the language table.
    row.name = r.Text("_Name");
    row.desc = r.Text("_Describe");
    row.icon = r.Text("_Icon");
    row.values = r.Ints("_Discrete");
    row.isDebuff = r.Bool("_Debuff");
    row.effects = r.Strings("_Effects");
    row.stackMode = r.Enum<BuffStackMode>("_Superposition");
    r.AddUnique(buffs, row.id, std::move(row), "Id");
  });
}

void BuffTable::Reset() { buffs.Clear(); }
const BuffRow& BuffTable::GetById(int id) { return RowOrEmpty(buffs.Find(id), "BuffTable", kNotFoundId, id); }
const KeyedRows<BuffRow>& BuffTable::Rows() { return buffs; }

}  // namespace dungeon
