/*
 * Registers the component types of the shell, the run, its pages, the menus and the editors
 * through one call.
 */
#include "ui/ui.h"

#include "shell/sdl/shell_components.h"
#include "ui/editors/map_editor.h"
#include "ui/menus/menu_components.h"
#include "ui/run/pages/run_pages.h"
#include "ui/run/run_ui_components.h"

namespace dungeon {

void RegisterUiComponents() {
  RegisterShellComponents();
  RegisterRunUiComponents();
  RegisterRunPages();
  RegisterMenuComponents();
  RegisterEditorComponents();
}

}  // namespace dungeon
