/*
 * Sets up a text once at its start: the font first, for Chinese, then the localized words.
 */
#include "shell/sdl/localized_font.h"

#include "data/language_table.h"
#include "engine/core/log.h"
#include "engine/widgets.h"

namespace dungeon {

void LocalizedFont::Start() {
  auto* text = GetNode().GetComponent<eng::Text>();
  if (!text) {
    eng::LogError("Text not fond in gameObject " + GetNode().Name());
    return;
  }
  if (LanguageTable::IsChinese()) {
    // The font is static, so one load serves later texts; after a failed load it stays null and
    // the next text tries again.
    if (!chineseFont) chineseFont = eng::LoadFont(kChineseFont);
    // A missing font keeps the text's own.
    if (chineseFont) text->SetFont(chineseFont, kChineseFont);
  }
  if (languageId > 0) text->text = LanguageTable::GetText(languageId);
}

}  // namespace dungeon
