/*
 * Registers the menu page types under string names, which templates use to ask for them, so a name
 * changed here has to change in the templates too. The scroll list and the story map go through
 * register functions of their own.
 */
#include "ui/menus/menu_components.h"

#include "ui/menus/page_achievement.h"
#include "ui/menus/page_chapter_select.h"
#include "ui/menus/page_chapter_shop.h"
#include "ui/menus/page_hero.h"
#include "ui/menus/page_hero_talent.h"
#include "ui/menus/page_rank.h"
#include "ui/menus/page_setting.h"
#include "ui/menus/page_start.h"
#include "ui/menus/page_story_map.h"
#include "ui/menus/page_user_guide.h"
#include "ui/menus/tips_rope.h"
#include "ui/run/pages/run_pages.h"
#include "ui/run/scroll_list.h"

namespace dungeon {

void RegisterMenuComponents() {
  RegisterPageType<PageStart>("PageStart");
  RegisterPageType<PageHero>("PageHero");
  RegisterPageType<PageChapterShop>("PageChapterShop");
  RegisterPageType<PageChapterSelect>("PageChapterSelect");
  RegisterScrollList();
  RegisterPageType<PageHeroTalent>("PageHeroTalent");
  RegisterPageType<PageAchievement>("PageAchievement");
  RegisterPageType<PageRank>("PageRank");
  RegisterPageType<PageSetting>("PageSetting");
  // The string repeats the type's own spelling, without a final "e"; a template has to spell it
  // the same way.
  RegisterPageType<PageUserGuid>("PageUserGuid");
  RegisterPageType<TipsRope>("TipsRope");
  RegisterStoryMap();
}

}  // namespace dungeon
