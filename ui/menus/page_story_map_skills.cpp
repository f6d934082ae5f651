/*
 * Keeps a row of skill slot pictures in step with the running hero and toggles the list that holds
 * them. The pictures are gathered once in OnInit, then polled on opening and on every fixed step,
 * so no event from the hero is needed. Opening the list only changes visibility; the refresh does
 * not look at listOpen.
 */
#include "ui/menus/page_story_map_skills.h"

#include "run/card.h"
#include "run/hero.h"
#include "run/run_manager.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {
constexpr const char* kLockIcon = "Icon/UI/lock.svg";
}  // namespace

void PageStoryMapSkills::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  skillList = b.Node("skillList");
  btnOpenList = widgets::NodeOf(b.Button("btnOpenList", [this] { OnBagClick(); }));
  btnCloseList = widgets::NodeOf(b.Button("btnCloseList", [this] { OnBagClick(); }));
  // A picture's place in slotImages is the slot number UpdateList asks the hero for, so the
  // children must stand in slot order.
  if (skillList)
    for (const auto& slot : skillList->Children()) {
      eng::Node* picture = slot->Child(0);
      if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr) slotImages.push_back(image);
    }
}

void PageStoryMapSkills::OnOpen() { UpdateList(); }

void PageStoryMapSkills::FixedUpdate(float) { UpdateList(); }

void PageStoryMapSkills::OnBagClick() {
  if (listOpen)
    CloseList();
  else
    OpenList();
}

void PageStoryMapSkills::OpenList() {
  listOpen = true;
  widgets::Show(skillList, true);
  widgets::Show(btnOpenList, false);
  widgets::Show(btnCloseList, true);
}

void PageStoryMapSkills::CloseList() {
  listOpen = false;
  widgets::Show(skillList, false);
  widgets::Show(btnOpenList, true);
  widgets::Show(btnCloseList, false);
}

std::string PageStoryMapSkills::LockTexture() {
  PageGame* game = PageGame::Instance();
  return game && !game->lockTexture.empty() ? game->lockTexture : kLockIcon;
}

void PageStoryMapSkills::UpdateList() {
  RunManager* run = RunManager::current();
  Hero* hero = run ? run->hero : nullptr;
  if (!hero) return;
  for (size_t a = 0; a < slotImages.size(); ++a) {
    eng::Image* image = slotImages[a];
    int slot = static_cast<int>(a);
    Card* card = hero->GetSlot(slot);
    bool open = slot < hero->slotCount;
    // With slotCount 3, an open slot 1 without a card is hidden, while slot 3 without a card shows
    // the lock.
    widgets::Show(image, card || !open);
    if (card || !open) {
      const std::string& picture = card ? card->Row().icon : LockTexture();
      // This runs every fixed step, so the sprite is set only when its path differs.
      if (image->spritePath != picture) image->SetSprite(picture);
    }
  }
}

}  // namespace dungeon
