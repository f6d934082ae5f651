/*
 * Puts a text on the system clipboard through SDL and confirms it with a tip, returning false when
 * either SDL step fails.
 */
#include "shell/sdl/clipboard_share.h"

#include <SDL2/SDL.h>

#include "data/language_table.h"
#include "engine/core/log.h"
#include "shell/ui_tools.h"

namespace dungeon {

bool ClipboardShare::Share(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  // SDL returns 0 for success here, so a nonzero result is the failure.
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    eng::LogWarning(std::string("Share: the clipboard refused the text: ") + SDL_GetError());
    return false;
  }
  UiTools::ShowFlyTips(LanguageTable::GetText(kCopiedText));
  return true;
}

}  // namespace dungeon
