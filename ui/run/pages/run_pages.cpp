#include "ui/run/pages/run_pages.h"

#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_die.h"
#include "ui/run/pages/page_force_guide.h"
#include "ui/run/pages/page_game_shop.h"
#include "ui/run/pages/page_level_up.h"
#include "ui/run/pages/page_msg_box.h"

namespace dungeon {

void RegisterRunPages() {
  RegisterPageType<PageDie>("PageDie");
  RegisterPageType<PageDialog>("PageDialog");
  RegisterPageType<PageForceGuid>("PageForceGuid");
  RegisterPageType<PageGameShop>("PageGameShop");
  RegisterPageType<PageLevelUp>("PageLevelUp");
  RegisterPageType<PageMsgBox>("PageMsgBox");
}

}  // namespace dungeon
