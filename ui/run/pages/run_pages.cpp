/*
 * Registers the page classes of a run under string names and has the game host call
 * ConnectInfoPages when it applies its configurers. The strings repeat the class names exactly,
 * odd spellings included.
 */
#include "ui/run/pages/run_pages.h"

#include <utility>

#include "shell/sdl/game_host.h"
#include "ui/run/pages/page_dialog.h"
#include "ui/run/pages/page_die.h"
#include "ui/run/pages/page_force_guide.h"
#include "ui/run/pages/page_game_shop.h"
#include "ui/run/pages/page_info.h"
#include "ui/run/pages/page_level_up.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/pages/page_replace_skill.h"
#include "ui/run/pages/page_reward_list.h"

namespace dungeon {

void RegisterRunPages() {
  RegisterRunPageType<PageDie>("PageDie");
  RegisterRunPageType<PageDialog>("PageDialog");
  RegisterRunPageType<PageForceGuid>("PageForceGuid");
  RegisterRunPageType<PageGameShop>("PageGameShop");
  RegisterRunPageType<PageLevelUp>("PageLevelUp");
  RegisterRunPageType<PageMsgBox>("PageMsgBox");
  RegisterRunPageType<PageRewardList>("PageRewardList");
  RegisterRunPageType<PageRewardReplaceSkill>("PageRewardReplaceSkill");
  RegisterRunPageType<PageMonstorInfo>("PageMonstorInfo");
  RegisterRunPageType<PageSkillInfo>("PageSkillInfo");
  // Lives across calls: the first call sees false and adds the configurer, later ones see true and
  // skip it, so ConnectInfoPages is not hooked up twice.
  static bool infoConnected = false;
  if (!std::exchange(infoConnected, true)) GameHost::AddConfigurer([](App&, eng::Node&) { ConnectInfoPages(); });
}

}  // namespace dungeon
