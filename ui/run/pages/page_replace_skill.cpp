/*
 * Offers one new skill against the hero's slots. Show stores the skill id and turns acceptsTouch
 * on; a slot touch asks through the message box, and the answer leads to Place, which turns
 * acceptsTouch off, flies the picture to the slot and, on landing, sets the card and closes the
 * page. Slot pictures are redrawn from the hero on each Update, so the page keeps no copy of them
 * that could go stale.
 */
#include "ui/run/pages/page_replace_skill.h"

#include "run/card_factory.h"
#include "data/board_tables.h"
#include "data/language_table.h"
#include "engine/tween.h"
#include "run/hero.h"
#include "run/run_manager.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"
#include "ui/run/page_game.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/view_support.h"

namespace dungeon {

namespace {

Hero* RunHero() {
  RunManager* run = RunManager::current();
  return run ? run->hero : nullptr;
}

}  // namespace

void PageRewardReplaceSkill::OnInit() {
  Page::OnInit();
  widgets::Bound b(GetNode());
  needReplaceSkill = b.Get<eng::Image>("needReplaceSkill");
  skillDesc = b.Get<eng::Text>("skillDesc");
  skillList = b.Node("skillList");
  b.Button("btn_cancel", [this] { OnCancel(); });
  if (skillList)
    for (const eng::NodePtr& slot : skillList->Children()) {
      // Pushed even when the child has no image, so that an index into slotImages stays the child
      // index, which is also the hero's slot index.
      slotImages.push_back(slot->GetComponent<eng::Image>());
      if (auto* touch = slot->GetComponent<eng::Button>()) {
        eng::Node* node = slot.get();
        touch->onClick.AddListener([this, node] { OnReplaceSkillClick(node); });
      }
    }
  // Taken before any flight: Place leaves the picture on a slot, and Show brings it back here.
  if (needReplaceSkill) homePosition = view::PosOf(&needReplaceSkill->GetNode());
}

void PageRewardReplaceSkill::Show(int skillId) {
  Open();
  newSkillId = skillId;
  const SkillRow& row = SkillTable::GetById(skillId);
  if (needReplaceSkill) {
    // A flight still running would go on moving the picture after it is put back home.
    eng::Tweens().Kill(&needReplaceSkill->GetNode());
    needReplaceSkill->GetNode().SetWorldPosition(EffectComponent::ToVec2(homePosition));
    widgets::SetSprite(needReplaceSkill, row.icon);
  }
  widgets::SetText(skillDesc, LanguageTable::GetText(row.name));
  acceptsTouch = true;
  RefreshSlots();
}

void PageRewardReplaceSkill::Update(float) { RefreshSlots(); }

void PageRewardReplaceSkill::RefreshSlots() {
  Hero* hero = RunHero();
  // Without a hero no slot counts as open and all are drawn locked. With slotCount 3, children 0
  // to 2 are open and the rest locked.
  int open = hero ? hero->slotCount : 0;
  PageGame* game = PageGame::Instance();
  for (size_t i = 0; i < slotImages.size(); ++i) {
    eng::Image* image = slotImages[i];
    if (!image) continue;
    eng::Node* frame = image->GetNode().Child(0);
    auto index = static_cast<int>(i);
    if (index < open) {
      Card* card = hero->GetSlot(index);
      image->color = card ? eng::Color::White() : emptySlotColour;
      if (card) image->SetSprite(card->Row().icon);
      widgets::Show(frame, true);
    } else {
      image->color = eng::Color::White();
      image->SetSprite(game ? game->lockTexture : "");
      widgets::Show(frame, false);
    }
  }
}

void PageRewardReplaceSkill::OnReplaceSkillClick(eng::Node* slot) {
  Hero* hero = RunHero();
  if (!acceptsTouch || !slot || !hero || slot->Parent() != skillList || slot->SiblingIndex() >= hero->slotCount) return;
  IMsgBox* box = UiTools::GetMsgBox();
  if (!box) return;
  // The answer may come after the slot node is gone, so the callback holds a reference it must
  // lock, not a pointer.
  eng::NodeRef target = slot->Ref();
  box->Show(LanguageTable::GetText(kReplaceText), [this, target] {
    // One slot per offer: later touches are refused from the confirmation on.
    if (!acceptsTouch || !IsOpen()) return;
    if (auto slot = target.lock()) Place(slot.get());
  });
}

void PageRewardReplaceSkill::Place(eng::Node* slot) {
  acceptsTouch = false;
  int index = slot->SiblingIndex();
  int skillId = newSkillId;
  auto land = [this, index, skillId] {
    // Looked up again on landing, since the hero or its slots may have changed during the flight.
    if (Hero* hero = RunHero(); hero && hero->IsSlotIndex(index))
      if (Card* card = CardFactory::Get(skillId)) hero->SetSlot(index, card);
    Close(true);
    AudioManager::PlayEffect(UiTools::UI_slot);
  };
  if (!needReplaceSkill) {
    land();
    return;
  }
  eng::DoMove(&needReplaceSkill->GetNode(), slot->WorldPosition(), kFlightSeconds)->OnComplete(land);
}

void PageRewardReplaceSkill::OnCancel() {
  IMsgBox* box = UiTools::GetMsgBox();
  if (!box || !IsOpen()) return;
  box->Show(LanguageTable::GetText(kGiveUpText), [this] {
    // Once a slot is confirmed acceptsTouch is false, so a late yes to giving up cannot cut off
    // the placing.
    if (acceptsTouch) Close(true);
  });
}

}  // namespace dungeon
