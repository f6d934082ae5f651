#include "ui/menus/menu_components.h"

#include "ui/menus/page_chapter_select.h"
#include "ui/menus/page_chapter_shop.h"
#include "ui/menus/page_hero.h"
#include "ui/menus/page_start.h"
#include "ui/run/pages/run_pages.h"

namespace dungeon {

void RegisterMenuComponents() {
  RegisterPageType<PageStart>("PageStart");
  RegisterPageType<PageHero>("PageHero");
  RegisterPageType<PageChapterShop>("PageChapterShop");
  RegisterPageType<PageChapterSelect>("PageChapterSelect");
}

}  // namespace dungeon
