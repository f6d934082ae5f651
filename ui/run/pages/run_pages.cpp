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
  RegisterPageType<PageDie>("PageDie");
  RegisterPageType<PageDialog>("PageDialog");
  RegisterPageType<PageForceGuid>("PageForceGuid");
  RegisterPageType<PageGameShop>("PageGameShop");
  RegisterPageType<PageLevelUp>("PageLevelUp");
  RegisterPageType<PageMsgBox>("PageMsgBox");
  RegisterPageType<PageRewardList>("PageRewardList");
  RegisterPageType<PageRewardReplaceSkill>("PageRewardReplaceSkill");
  RegisterPageType<PageMonstorInfo>("PageMonstorInfo");
  RegisterPageType<PageSkillInfo>("PageSkillInfo");
  static bool infoConnected = false;
  if (!std::exchange(infoConnected, true)) GameHost::AddConfigurer([](App&, eng::Node&) { ConnectInfoPages(); });
}

}  // namespace dungeon
