/*
 * Plays one chapter event in three steps: Show draws a dialogue and lists its choices, OnChoice
 * works out what the pressed choice leads to, and OnClick closes the page and carries it out.
 * Between the two presses the outcome waits in three flags and the reward list, and nothing is
 * granted before OnClick. choiceMade_ and done_ enforce that order and let each step take effect
 * once per showing. OnClick then passes control to the battle, the box page or the shop page, or
 * applies the rewards and ends the node or the hero.
 */
#include "ui/run/pages/page_dialog.h"

#include <algorithm>

#include "data/language_table.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/chapter_run.h"
#include "run/hero.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_reward_list.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// A copy of the template under the same parent, at scale 1 and local position zero.
eng::Node* CopyOf(eng::Node& first) {
  eng::NodePtr copy = first.Clone();
  copy->scale = {1, 1};
  copy->SetLocalPosition({0, 0});
  return first.Parent()->AddChild(copy);
}

eng::Text* TextOf(eng::Node* n, size_t child = 0) {
  eng::Node* c = n ? n->Child(child) : nullptr;
  return c ? c->GetComponent<eng::Text>() : nullptr;
}

void Align(eng::Text* text, eng::VAlign v) {
  if (!text) return;
  text->hAlign = eng::HAlign::Center;
  text->vAlign = v;
}

}  // namespace

void PageDialog::Bind() {
  // Show calls this at every opening; the flag keeps the lookups and the OK handler to the first.
  if (bound_) return;
  bound_ = true;
  widgets::Bound b(GetNode());
  title = b.Get<eng::Text>("title");
  desc = b.Get<eng::Text>("desc");
  choiceList = b.Node("choiceList");
  btn_ok = widgets::NodeOf(b.Button("btn_ok", [this] { OnClick(); }));
  item = b.Node("item");
}

void PageDialog::Show() {
  Bind();
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (!run) return;
  int chapterId = run->chapterRow.id;
  std::vector<DialogueEventRow> all = DialogueEventTable::GetByChapter(chapterId);
  if (all.empty()) {
    eng::LogError("没有找到可用对话, chapterId " + std::to_string(chapterId));
    // The node cannot be played: the chapter goes on without it.
    run->FinishNode();
    return;
  }
  // A reference, so the ids added and cleared below stay with the chapter run and not with this
  // page.
  auto& used = run->shownDialogs;
  std::vector<DialogueEventRow> candidates;
  for (const auto& row : all)
    if (std::find(used.begin(), used.end(), row.id) == used.end()) candidates.push_back(row);
  // Once every dialogue of the chapter has been shown, the round starts over with the full list.
  // This also guarantees that pick has at least one candidate to draw from.
  if (candidates.empty()) {
    used.clear();
    candidates = all;
  }
  auto pick = [&] { return static_cast<size_t>(eng::GameRandom().Range(0, static_cast<int>(candidates.size()))); };
  size_t chosen = pick();
  // After a restart the last dialogue is a candidate again. With 1, 2 and 3 used up and 3 shown
  // last, a draw of 3 is struck out and the second draw falls on 1 or 2. A sole candidate may
  // repeat.
  if (candidates[chosen].id == lastDialogueId && candidates.size() > 1) {
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
    chosen = pick();
  }
  // Copied into the page, since the candidates end with this call and the later presses still read
  // the choices.
  dialogue = candidates[chosen];
  lastDialogueId = dialogue.id;
  used.push_back(dialogue.id);

  widgets::SetText(title, LanguageTable::GetText(dialogue.name));
  Align(desc, eng::VAlign::Middle);
  widgets::SetText(desc, LanguageTable::GetText(dialogue.desc));
  ShowChoices();
  choiceMade_ = done_ = false;
  Open();
  AudioManager::PlayEffect(UiTools::UI_Tab);
}

// Reuses the child at index or clones the first one. ShowChoices counts up from 0, so with 2
// children and 4 choices the clones are made for 2 and 3, in order.
eng::Node* PageDialog::ChoiceButton(size_t index) {
  eng::Node* first = choiceList ? choiceList->Child(0) : nullptr;
  if (!first) return nullptr;
  eng::Node* button = index < choiceList->ChildCount() ? choiceList->Child(index) : CopyOf(*first);
  // A copy carries its template's handler: every button gets its own.
  if (auto* b = button->GetComponent<eng::Button>()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this, button] { OnChoice(button); });
  }
  return button;
}

void PageDialog::ShowChoices() {
  if (!choiceList) return;
  size_t count = dialogue.choices.size();
  for (size_t i = 0; i < count; ++i)
    if (eng::Node* button = ChoiceButton(i)) {
      button->SetActive(true);
      widgets::SetText(TextOf(button), LanguageTable::GetText(dialogue.choices[i]));
    }
  // Buttons left from a dialogue with more choices are hidden and kept for reuse.
  for (size_t i = count; i < choiceList->ChildCount(); ++i) choiceList->Child(i)->SetActive(false);
  choiceList->SetActive(true);
  // The OK button and the reward row stay hidden until OnChoice has an outcome to show.
  widgets::Show(btn_ok, false);
  widgets::Show(item ? item->Parent() : nullptr, false);
}

void PageDialog::OnChoice(eng::Node* button) {
  if (!button || choiceMade_ || !IsOpen()) return;
  choiceMade_ = true;
  startBattle = openShop = openBox = false;
  rewards.clear();
  // The button's place among its siblings is the index of its choice, so choiceList must hold the
  // buttons in choice order and nothing before them.
  auto i = static_cast<size_t>(button->SiblingIndex());
  Align(desc, eng::VAlign::Top);
  widgets::SetText(desc, i < dialogue.choiceTexts.size() ? LanguageTable::GetText(dialogue.choiceTexts[i]) : "");
  widgets::Show(choiceList, false);
  widgets::Show(btn_ok, true);

  choiceGifts = i < dialogue.choiceRewards.size() ? dialogue.choiceRewards[i] : std::vector<int>{};
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  std::vector<RewardEventRow> list;
  // An id of 0 ends the walk and keeps what was gathered before it. A battle, shop or box row
  // returns at once; the gathered list is still local then, so rewards stays empty and OnClick
  // follows the flag alone.
  for (int id : choiceGifts) {
    if (id == 0) {
      widgets::SetText(desc, LanguageTable::GetText(kNothingHappensText));
      break;
    }
    const RewardEventRow& row = RewardEventTable::GetById(id);
    switch (row.rewardKind) {
      case RewardKind::heroSkill:
        // A skill the hero cannot take is left out here, so it is neither shown nor applied later.
        if (run && run->hero && run->hero->IsSkillUnavailable(row.val.start)) continue;
        list.push_back(row);
        continue;
      case RewardKind::battle:
        startBattle = true;
        return;
      case RewardKind::shop:
        openShop = true;
        return;
      case RewardKind::box:
        openBox = true;
        return;
      default:
        list.push_back(row);
    }
  }
  rewards = std::move(list);
  ShowRewards();
}

eng::Node* PageDialog::RewardIcon(size_t index) {
  eng::Node* row = item ? item->Parent() : nullptr;
  if (!row) return nullptr;
  return index < row->ChildCount() ? row->Child(index) : CopyOf(*item);
}

void PageDialog::ShowRewards() {
  eng::Node* row = item ? item->Parent() : nullptr;
  // With no rewards the row stays hidden, as ShowChoices left it.
  if (!row || rewards.empty()) return;
  for (size_t i = 0; i < rewards.size(); ++i) {
    eng::Node* icon = RewardIcon(i);
    if (!icon) break;
    const RewardEventRow& reward = rewards[i];
    icon->SetActive(true);
    widgets::Show(icon->Child(1), false);
    widgets::SetText(TextOf(icon), LanguageTable::GetText(reward.name) + RewardEventTable::GetValueText(reward));
    if (auto* image = icon->GetComponent<eng::Image>()) {
      widgets::SetSprite(image, reward.icon);
      image->grey = reward.val.start < 0;
    }
  }
  for (size_t i = rewards.size(); i < row->ChildCount(); ++i) row->Child(i)->SetActive(false);
  row->SetActive(true);
}

void PageDialog::OnClick() {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  App* app = App::Instance();
  // One way out per choice: the page is gone before what it leads to begins.
  if (!choiceMade_ || done_ || !run || !app) return;
  done_ = true;
  Close(true);
  // If the box or shop page is missing, its pointer is null and the last branch runs. The rewards
  // are empty in that case, so the node simply finishes and the chapter goes on.
  auto* box = openBox ? dynamic_cast<PageRewardList*>(app->pageRewardList) : nullptr;
  IPage* next = openShop ? app->pageChapterShop : nullptr;
  if (startBattle) {
    run->EnterBattle();
  } else if (box) {
    box->Show();
  } else if (next) {
    next->Open();
  } else {
    // The test for death follows the whole list. A dead hero skips FinishNode, so the chapter does
    // not move on.
    for (const RewardEventRow& reward : rewards) run->ApplyReward(reward);
    AudioManager::PlayEffect(UiTools::UI_Props);
    // A reward that took the last hit points is the hero's death (the shell's death screens follow).
    if (run->hero && run->hero->IsDead())
      run->hero->Die(nullptr);
    else
      run->FinishNode();
  }
}

}  // namespace dungeon
