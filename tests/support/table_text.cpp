/*
 * Builds each table by joining strings, one element per spec with its values as attributes. An
 * empty list gives just an empty root element.
 */
#include "support/table_text.h"

namespace dungeon::fake {
namespace {

// The leading space lets attributes follow one another: Id and 7 give Id="7" after a space. Values
// are not escaped, so they must not contain quotes, ampersands or angle brackets.
std::string Attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

}  // namespace

std::string HeroTableXml(const std::vector<HeroSpec>& heroes) {
  std::string xml = "<root>";
  for (const auto& h : heroes) {
    xml += "<Hero" + Attr("Id", std::to_string(h.id)) + Attr("_HeroInitState", std::to_string(h.initState)) +
           Attr("_Val1", h.specialSkills);
    // Columns without a field in HeroSpec are written as 0.
    for (const char* column : {"_Name", "_Desc", "_Hp", "_HpRestor", "_Round", "_Armor", "_ArmorRestore", "_Bar",
                               "_HeroTalent", "_TalkTalent", "_HpUp", "_DamageUp", "_HpRestoreUp", "_RoundRestoreUp",
                               "_ArmorRestoreUp", "_Resurrection", "_Diamond", "_BasisRound"})
      xml += Attr(column, "0");
    xml += "/>";
  }
  return xml + "</root>";
}

std::string AchievementTableXml(const std::vector<AchievementSpec>& rows) {
  std::string xml = "<root>";
  for (const auto& a : rows)
    xml += "<Achievement" + Attr("Id", std::to_string(a.id)) + Attr("_Type", std::to_string(a.type)) +
           Attr("_Name", "0") + Attr("_Describe", "0") + Attr("_Object", a.object) +
           Attr("_Val1", std::to_string(a.target)) + Attr("_Node", a.nodes) + "/>";
  return xml + "</root>";
}

}  // namespace dungeon::fake
