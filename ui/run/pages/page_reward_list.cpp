/*
 * Shows a list of rewards as rows and grants what the player takes. Show resets the state and
 * fills the rows; in take-all mode the box shake leads to OpenBox and Reveal, and touches count
 * once revealDone is set. TakeReward then sends a reward through FlyReward or FlyGold to Landed,
 * and CloseWhenAllLanded closes the page, upon which OnClose moves the chapter on. Row i must stay
 * the row of rewards[i] throughout, and showing_ keeps callbacks of an earlier showing from acting
 * on the present one.
 */
#include "ui/run/pages/page_reward_list.h"

#include <utility>

#include "cards/props/resource_props.h"
#include "data/language_table.h"
#include "engine/canvas.h"
#include "engine/core/random.h"
#include "engine/layout.h"
#include "engine/tween.h"
#include "run/chapter_run.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/ui_tools.h"
#include "ui/run/pages/page_widgets.h"
#include "ui/run/view_support.h"

namespace dungeon {

namespace {

eng::Node* Part(eng::Node* row, PageRewardList::RowPart part) { return row ? row->Child(part) : nullptr; }

eng::Node* IconOf(eng::Node* row) {
  eng::Node* holder = Part(row, PageRewardList::kIconHolder);
  return holder ? holder->Child(0) : nullptr;
}

eng::Text* TextOf(eng::Node* row, PageRewardList::RowPart part) {
  eng::Node* n = Part(row, part);
  return n ? n->GetComponent<eng::Text>() : nullptr;
}

// Where a widget of another page is, by the name the page binds it under; the centre of the screen
// while that page is missing.
Vec3 WidgetPos(IPage* page, const char* name) {
  // The cast gives null for a missing page and for one that is no Page, so both end at the same
  // fallback position.
  auto* p = dynamic_cast<Page*>(page);
  auto* b = p ? p->GetNode().GetComponent<eng::Bindings>() : nullptr;
  return view::PosOf(b ? b->Get(name) : nullptr);
}

}  // namespace

void PageRewardList::Bind() {
  // Both OnInit and Show call Bind, so that Show works whichever runs first; returning here keeps
  // the OK handler from being added twice.
  if (listRoot) return;
  widgets::Bound b(GetNode());
  listRoot = b.Node("listRoot");
  title = b.Get<eng::Text>("title");
  desc = b.Get<eng::Text>("desc");
  item = b.Node("item");
  btn_ok = widgets::NodeOf(b.Button("btn_ok", [this] { OnClick(); }));
  box = b.Get<eng::Image>("box");
  if (auto* p = GetNode().GetComponent<eng::Properties>(); p && p->values.contains("boxTex"))
    for (const auto& tex : p->values["boxTex"]) boxTex.push_back(tex.is_string() ? tex.get<std::string>() : "");
  // Show reads boxTex[0] and OpenBox boxTex[1] without a check, so both must exist even when the
  // props name fewer.
  boxTex.resize(2);
}

void PageRewardList::OnInit() {
  Page::OnInit();
  Bind();
  if (box) boxPosition = view::PosOf(&box->GetNode());
}

// The page's tweens and delayed calls carry this as their target and their callbacks use the page,
// so they must not outlive it.
void PageRewardList::OnDestroy() { eng::Tweens().Kill(this); }

eng::Node* PageRewardList::Row(size_t index) const { return listRoot ? listRoot->Child(index) : nullptr; }

// Wraps a callback so that it runs only in the showing that made it. The serial is copied now and
// compared later: one made in showing 4 does nothing once Show has raised showing_ to 5.
std::function<void()> PageRewardList::WhileShown(std::function<void()> fn) {
  eng::NodeRef self = GetNode().Ref();
  return [this, self, serial = showing_, fn = std::move(fn)] {
    // The node reference is tested first, because showing_ and IsOpen belong to a page that may be
    // destroyed by then.
    if (!self.expired() && serial == showing_ && IsOpen()) fn();
  };
}

void PageRewardList::After(float seconds, std::function<void()> fn) {
  // With no delay fn runs before After returns, and without the WhileShown check; callers must
  // expect its effects at once.
  if (seconds <= 0) {
    fn();
    return;
  }
  eng::DelayedCall(seconds, WhileShown(std::move(fn)))->SetTarget(this);
}

void PageRewardList::SetGrid(bool on) {
  auto* grid = listRoot ? listRoot->GetComponent<eng::LayoutGroup>() : nullptr;
  if (!grid) return;
  grid->SetEnabled(on);
  if (on) grid->ApplyLayout();
}

// ---------------------------------------------------------------- showing

std::vector<RewardEventRow> PageRewardList::DrawBox() {
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  std::vector<RewardEventRow> list;
  for (int species = 1; species <= 3; ++species) {
    const RewardRowList* rows = RewardEventTable::GetBySpecies(species);
    if (!rows) continue;
    std::vector<const RewardEventRow*> candidates;
    // For a skill reward val.start is the skill id. Without a run or a hero nothing is filtered
    // out.
    for (const RewardEventRow* row : *rows)
      if (!(row->rewardKind == RewardKind::heroSkill && run && run->hero && run->hero->IsSkillUnavailable(row->val.start)))
        candidates.push_back(row);
    // A group with no candidate adds nothing, which also keeps the draw below from indexing an
    // empty vector.
    if (candidates.empty()) continue;
    list.push_back(*candidates[static_cast<size_t>(eng::GameRandom().Range(0, static_cast<int>(candidates.size())))]);
  }
  return list;
}

void PageRewardList::Show() { Show(DrawBox(), false); }

eng::Node* PageRewardList::MakeRow(size_t index) {
  // Rows are kept from one showing to the next, so the handlers below are added once per row. They
  // capture the node and not the index, because a dropped reward changes the order of the rows.
  if (eng::Node* row = Row(index)) return row;
  if (!item || !listRoot) return nullptr;
  eng::NodePtr copy = item->Clone();
  copy->scale = {1, 1};
  copy->SetLocalPosition({0, 0});
  eng::Node* row = listRoot->AddChild(copy);
  if (auto* touch = row->GetComponent<eng::EventTrigger>()) {
    // A lift at the end of a drag is no touch on the row.
    touch->On(eng::PointerEventKind::Down, [this](const eng::PointerEvent&) { rowDragged_ = false; });
    touch->On(eng::PointerEventKind::Click, [this, row](const eng::PointerEvent&) {
      // Reads the drag mark and clears it in one step: the click that ends a drag is swallowed,
      // the next one counts.
      if (!std::exchange(rowDragged_, false)) OnSelectedReward(row);
    });
    for (auto kind : {eng::PointerEventKind::BeginDrag, eng::PointerEventKind::Drag, eng::PointerEventKind::EndDrag})
      touch->On(kind, [this, row, kind](const eng::PointerEvent& e) { DragRow(row, kind, e); });
  }
  return row;
}

void PageRewardList::FillRow(eng::Node& row, const RewardEventRow& reward) {
  row.SetActive(true);
  widgets::Show(Part(&row, kFrame), false);
  widgets::Show(Part(&row, kChooseDecor), chooseOne);
  widgets::Show(Part(&row, kChooseDecor2), chooseOne);
  widgets::Show(Part(&row, kSkillMark), !chooseOne);
  if (eng::Node* icon = IconOf(&row)) {
    icon->SetLocalPosition({0, 0});
    widgets::SetSprite(icon->GetComponent<eng::Image>(), reward.icon);
  }
  widgets::SetText(TextOf(&row, kName), LanguageTable::GetText(reward.name));
  widgets::SetText(TextOf(&row, kAmount), RewardEventTable::GetValueText(reward));
}

void PageRewardList::Show(std::vector<RewardEventRow> list, bool chooseOneMode) {
  Bind();
  eng::Tweens().Kill(this);
  // Killing the tweens does not reach callbacks held elsewhere, such as by the message box; the
  // new number makes those void.
  ++showing_;
  AudioManager::PlayEffect(UiTools::UI_Tab);
  Open();
  chooseOne = chooseOneMode;
  takenCount = landedCount_ = 0;
  revealDone = okPressed = false;
  selectedIndex = -1;
  // Set for each showing and used up by OnClose, so one showing moves the chapter on at most once.
  advancePending_ = true;

  for (size_t i = 0; i < list.size(); ++i)
    if (eng::Node* row = MakeRow(i)) FillRow(*row, list[i]);
  // Hides rows left from a longer list: after three rewards, a list of two hides row 2. FillRow
  // shows a row again when it is next needed.
  for (size_t i = list.size(); Row(i); ++i) Row(i)->SetActive(false);
  // Both loops above still read list, so it is moved only now.
  rewards = std::move(list);
  widgets::Show(title, chooseOne);
  widgets::Show(desc, !chooseOne);
  widgets::Show(btn_ok, false);
  SetGrid(true);

  if (chooseOne) {
    widgets::Show(box, false);
    // Nothing to choose from: the chapter goes on.
    if (rewards.empty()) Close(true);
    After(0.2f, [this] { SetGrid(false); });
    return;
  }
  // Take-all rows start blank; Reveal shows their parts again as the icons arrive.
  for (size_t i = 0; i < rewards.size(); ++i) {
    eng::Node* row = Row(i);
    for (RowPart part : {kName, kAmount, kSkillMark}) widgets::Show(Part(row, part), false);
    widgets::Show(IconOf(row), false);
  }
  if (box) {
    widgets::Show(box, true);
    widgets::SetSprite(box, boxTex[0]);
    // An earlier shake may have been killed midway, leaving the box off its place.
    box->GetNode().SetWorldPosition(EffectComponent::ToVec2(boxPosition));
    eng::DoShakePosition(&box->GetNode(), 1, 10, 10, 90, false, false)
        ->SetEase(eng::Ease::InQuint)
        .OnComplete(WhileShown([this] { OpenBox(); }))
        .SetTarget(this);
  }
  AudioManager::PlayEffect(UiTools::UI_TurnBack);
  // Without a box there is no shake whose end could open it, so the rewards are dealt at once.
  if (!box) OpenBox();
}

void PageRewardList::OpenBox() {
  SetGrid(false);
  widgets::SetSprite(box, boxTex[1]);
  Reveal();
  AudioManager::StopEffect(UiTools::UI_TurnBack);
}

void PageRewardList::Reveal() {
  if (rewards.empty()) {
    // An empty box has nothing to wait for.
    revealDone = true;
    // Zero landed of zero rewards counts as done, so this closes the page.
    CloseWhenAllLanded();
    return;
  }
  // Row i starts i * kRevealStep seconds after the box opens and its icon flies for
  // kFlightSeconds. With three rewards the icons leave at 0, 0.5 and 1 s, and the last lands at
  // 1.5 s, when revealDone allows touches.
  for (size_t i = 0; i < rewards.size(); ++i) {
    eng::Node* row = Row(i);
    eng::Node* icon = IconOf(row);
    AudioManager::PlayEffect(UiTools::UI_slot);
    bool last = i + 1 == rewards.size();
    bool skill = rewards[i].rewardKind == RewardKind::heroSkill;
    auto arrived = [this, row, last, skill] {
      widgets::Show(Part(row, kName), true);
      widgets::Show(Part(row, kAmount), true);
      widgets::Show(Part(row, kSkillMark), skill);
      AudioManager::PlayEffect(UiTools::UI_Props);
      if (last) revealDone = true;
    };
    if (!icon) {
      After(kRevealStep * static_cast<float>(i), arrived);
      continue;
    }
    // The icon is placed at the box in world terms but flies to local {0, 0}, its resting place
    // inside the row.
    icon->SetWorldPosition(EffectComponent::ToVec2(boxPosition));
    After(kRevealStep * static_cast<float>(i), [this, icon, arrived] {
      icon->SetActive(true);
      eng::DoLocalMove(icon, {0, 0}, kFlightSeconds)->OnComplete(WhileShown(arrived)).SetTarget(this);
    });
  }
}

// ---------------------------------------------------------------- touches

void PageRewardList::OnSelectedReward(eng::Node* row) {
  if (!row || !IsOpen()) return;
  if (chooseOne) {
    OnSelected(row);
    return;
  }
  auto index = static_cast<size_t>(row->SiblingIndex());
  // A taken row is hidden but keeps its entry in rewards, so ActiveSelf is what stops a second
  // take of the same reward.
  if (!revealDone || index >= rewards.size() || !row->ActiveSelf()) return;
  selectedIndex = static_cast<int>(index);
  TakeReward(index, 0);
}

void PageRewardList::OnSelected(eng::Node* row) {
  if (!chooseOne || !row || okPressed) return;
  auto index = static_cast<size_t>(row->SiblingIndex());
  if (index >= rewards.size()) return;
  selectedIndex = static_cast<int>(index);
  for (size_t i = 0; i < rewards.size(); ++i) widgets::Show(Part(Row(i), kFrame), i == index);
  widgets::Show(btn_ok, true);
}

void PageRewardList::OnClick() {
  if (okPressed || !IsOpen()) return;
  if (chooseOne) {
    if (selectedIndex < 0) {
      UiTools::ShowFlyTips(LanguageTable::GetText(kChooseFirstText));
      return;
    }
    okPressed = true;
    TakeReward(static_cast<size_t>(selectedIndex), 0);
    return;
  }
  // Take-all: what is still in the rows, once the box has dealt them.
  if (!revealDone) return;
  okPressed = true;
  // Spaces the flights one flight time apart: three rows still shown leave at 0, 0.5 and 1 s.
  // TakeReward hides each row at once, whatever its delay.
  float delay = 0;
  for (size_t i = 0; i < rewards.size(); ++i)
    if (Row(i) && Row(i)->ActiveSelf()) {
      TakeReward(i, delay);
      delay += kFlightSeconds;
    }
}

void PageRewardList::OnDropReward(eng::Node* row) {
  if (chooseOne || !revealDone || !row || !IsOpen()) return;
  auto index = static_cast<size_t>(row->SiblingIndex());
  if (index >= rewards.size() || !row->ActiveSelf()) return;
  selectedIndex = static_cast<int>(index);
  IMsgBox* msgBox = UiTools::GetMsgBox();
  if (!msgBox) return;
  msgBox->Show(LanguageTable::GetText(kDropText), WhileShown([this, row] {
                 // The index is read again on confirmation, since another drop may have moved the
                 // row or a touch may have taken it while the box was asking.
                 auto at = static_cast<size_t>(row->SiblingIndex());
                 if (at >= rewards.size() || !row->ActiveSelf()) return;
                 // Erasing the entry and moving the row last go together. Dropping B from A, B, C
                 // leaves rewards A, C and rows a, c and the hidden b, so index 1 means C in both.
                 rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(at));
                 // The row goes last, so that rows and rewards keep the same order.
                 row->SetAsLastSibling();
                 row->SetActive(false);
                 AudioManager::PlayEffect(UiTools::UI_Tab);
                 CloseWhenAllLanded();
               }));
}

void PageRewardList::DragRow(eng::Node* row, eng::PointerEventKind kind, const eng::PointerEvent& e) {
  eng::Node* parent = row ? row->Parent() : nullptr;
  // Set before the checks below, so a drag also cancels the click in choose-one mode, where the
  // row itself does not move.
  if (kind == eng::PointerEventKind::BeginDrag) rowDragged_ = true;
  if (!parent || chooseOne || !revealDone) return;
  // Subtracting two converted points gives the movement in the parent's units, in which the row's
  // position is set.
  eng::Vec2 moved = eng::ScreenToLocal(*parent, e.position) - eng::ScreenToLocal(*parent, e.pressPosition);
  switch (kind) {
    case eng::PointerEventKind::BeginDrag:
      dragHome_ = row->LocalPosition();
      break;
    case eng::PointerEventKind::Drag:
      row->SetLocalPosition(dragHome_ + moved);
      break;
    default:
      // The row goes home before the question is asked, so a refused drop needs no undoing. A move
      // of (90, 80) is about 120.4 long and asks; (80, 80) is about 113 and does not.
      row->SetLocalPosition(dragHome_);
      if (moved.Length() >= kDropDistance) OnDropReward(row);
  }
}

// ---------------------------------------------------------------- taking

void PageRewardList::TakeReward(size_t index, float delay) {
  if (index >= rewards.size()) return;
  ++takenCount;
  if (chooseOne)
    for (size_t i = 0; Row(i); ++i) Row(i)->SetActive(false);
  eng::Node* row = Row(index);
  // Copied because a delayed flight may start after a drop has shifted the entries of rewards.
  RewardEventRow reward = rewards[index];
  After(delay, [this, row, reward] {
    if (reward.rewardKind == RewardKind::gold)
      FlyGold(row, reward);
    else
      FlyReward(row, reward);
  });
  if (row) row->SetActive(false);
}

void PageRewardList::FlyReward(eng::Node* row, const RewardEventRow& reward) {
  AudioManager::PlayEffect(UiTools::UI_Props);
  App* app = App::Instance();
  Vec3 to = reward.rewardKind == RewardKind::heroSkill ? WidgetPos(app ? app->pageStoryMapSkills : nullptr, "btnOpenList")
                                                       : WidgetPos(app ? app->pageStoryMap : nullptr, "hpText");
  // The row is hidden by now: the flight starts where its icon was.
  eng::Node* icon = IconOf(row);
  Vec3 from = view::PosOf(icon ? icon : row);
  // The reward is granted in the landing callback, which WhileShown voids once the page closes.
  // The page therefore has to stay open until the flights land, and the count kept by Landed sees
  // to that.
  EffectPool::FlyImage(reward.icon, from, to, kFlightSeconds, WhileShown([this, reward] {
                         if (ChapterRunManager* run = RunManager::CurrentChapterRun()) run->ApplyReward(reward);
                         AudioManager::PlayEffect(UiTools::UI_Props);
                         Landed();
                       }));
}

void PageRewardList::FlyGold(eng::Node* row, const RewardEventRow& reward) {
  App* app = App::Instance();
  int coins = FlyGoldCoins(view::PosOf(row), reward.val.start, WidgetPos(app ? app->pageStoryMap : nullptr, "goldIcon"));
  if (coins == 0) {
    // No coins to fly (a loss, or nothing): the gold changes at once.
    if (ChapterRunManager* run = RunManager::CurrentChapterRun()) run->ApplyReward(reward);
    Landed();
    return;
  }
  AudioManager::PlayEffect(UiTools::UI_GoldPick);
  // Rows wait until the last coin is on its way.
  revealDone = false;
  After(kCoinInterval * static_cast<float>(coins - 1), [this] {
    revealDone = true;
    Landed();
  });
}

void PageRewardList::Landed() {
  ++landedCount_;
  CloseWhenAllLanded();
}

void PageRewardList::CloseWhenAllLanded() {
  // Choose-one is done with its single landing. Take-all compares with the present size, which a
  // drop reduces: of three rewards, two landed and one dropped gives 2 >= 2 and closes.
  bool done = chooseOne ? landedCount_ > 0 : landedCount_ >= static_cast<int>(rewards.size());
  if (done) Close(true);
}

void PageRewardList::OnClose() {
  Page::OnClose();
  eng::Tweens().Kill(this);
  // The page may close while the box is still shaking, before OpenBox has stopped this sound.
  AudioManager::StopEffect(UiTools::UI_TurnBack);
  // Clearing the flag while reading it keeps a repeated close from finishing the node twice.
  if (!std::exchange(advancePending_, false)) return;
  ChapterRunManager* run = RunManager::CurrentChapterRun();
  if (!run) return;
  // A reward that took the last hit points is the hero's death (the death screens follow).
  if (run->hero && run->hero->IsDead())
    run->hero->Die(nullptr);
  else
    run->FinishNode();
}

}  // namespace dungeon
