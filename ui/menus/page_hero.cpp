/*
 * Lets the player pick a hero and, for the endless story, a difficulty, then starts or continues a
 * run. IPreInit gathers the buttons and builds one view and one table row per hero over several
 * fixed steps; OnInit and OnOpen may come before it ends, so the drawing code works with however
 * many heroes are ready. heroButtons, heroItems and heroRows share one index, which selectedHero
 * uses too. Selection, difficulty and saved-run state are read from the profile again at each
 * refresh, and the start paths lead through App, which decides whether a run can begin.
 */
#include "ui/menus/page_hero.h"

#include <string>

#include "data/board_tables.h"
#include "data/language_table.h"
#include "data/player_profile.h"
#include "data/progress_tables.h"
#include "engine/animator.h"
#include "run/chapter_run.h"
#include "shell/app.h"
#include "shell/social_mgr.h"
#include "shell/ui_tools.h"
#include "ui/menus/page_achievement.h"
#include "ui/menus/page_chapter_select.h"
#include "ui/menus/page_hero_talent.h"
#include "ui/run/pages/page_info.h"
#include "ui/run/pages/page_msg_box.h"
#include "ui/run/pages/page_widgets.h"

namespace dungeon {

namespace {

// Null when the child or its component is absent, so a hero button may lack parts; the fields stay
// null and Fill has to cope with that.
template <class T>
T* PartOf(eng::Node& button, const char* name) {
  eng::Node* n = button.FindChild(name);
  return n ? n->GetComponent<T>() : nullptr;
}

// Stands in for a hero the table does not have. UpdateUI recognises it by id 0 and hides the
// button.
const HeroRow& EmptyHero() {
  static const HeroRow empty;
  return empty;
}

}  // namespace

// ---------------------------------------------------------------- hero item

HeroItemView HeroItemView::Of(eng::Node& button) {
  HeroItemView v;
  v.button = button.GetComponent<eng::Button>();
  v.icon = PartOf<eng::Image>(button, "icon");
  v.name = PartOf<eng::Text>(button, "name");
  v.select = button.FindChild("select");
  v.lock = button.FindChild("lock");
  v.lv = PartOf<eng::Text>(button, "lv");
  v.expval = PartOf<eng::Text>(button, "expval");
  v.exp = PartOf<eng::Slider>(button, "exp");
  v.lvbk = PartOf<eng::Image>(button, "lvbk");
  v.lvStar = button.FindChild("lvStar");
  v.info = button.FindChild("info");
  return v;
}

// Level 0 shows neither badge nor number, and the top level shows its badge without a number. The
// bar shows progress within the current rank: 30 of 120 gives the text "30/120" and a value of
// 0.25.
void HeroItemView::Fill(const HeroRow& row) const {
  const auto& profile = PlayerProfile::GetInstance();
  int level = profile.GetHeroLevel(row.id);
  const ProficiencyRow& rank = ProficiencyTable::GetById(level);
  widgets::SetSprite(lvbk, rank.icon);
  widgets::Show(lvbk, level != 0);
  widgets::SetText(lv, level == 0 || level >= ProficiencyTable::GetMaxLevel() ? "" : std::to_string(level));
  widgets::ShowStars(lvStar, rank.stars);
  // A rank that asks for no experience has nothing left to fill, so the bar stands full and the
  // text is empty. This branch also keeps the division below from dividing by zero.
  if (rank.exp < 1) {
    widgets::SetText(expval, "");
    if (exp) exp->SetValueWithoutNotify(1);
  } else {
    int have = profile.GetHeroExp(row.id);
    widgets::SetText(expval, std::to_string(have) + "/" + std::to_string(rank.exp));
    if (exp) exp->SetValueWithoutNotify(static_cast<float>(have) / static_cast<float>(rank.exp));
  }
  if (icon) {
    icon->SetSprite(row.icon);
    icon->color = eng::Color::White();
  }
  widgets::SetText(name, LanguageTable::GetText(row.name));
  widgets::Show(lock, false);
}

// ---------------------------------------------------------------- page

void PageHero::Bind() {
  // Both IPreInit and OnInit call this, whichever comes first. Binding twice would add the button
  // listeners again, and one press would act twice.
  if (bound_) return;
  bound_ = true;
  widgets::Bound b(GetNode());
  storyType = b.Get<eng::Text>("storyType");
  gem = b.Get<eng::Text>("gem");
  revive = b.Get<eng::Text>("revive");
  startBtn = b.Get<eng::Button>("startBtn");
  startOnceBtn = b.Get<eng::Button>("startOnceBtn");
  freeOnceBtn = b.Get<eng::Button>("freeOnceBtn");
  continueBtn = b.Get<eng::Button>("continueBtn");
  heroRoot = b.Node("heroRoot");
  itemsRoot = b.Node("itemsRoot");
  desc = b.Get<eng::Text>("desc");
  title = b.Get<eng::Text>("title");
  adsTips = b.Node("adsTips");
  adsPrice = b.Get<eng::Text>("adsPrice");
  diffcutlyLevelRoot = b.Node("diffcutlyLevelRoot");
  selectedDiffcutly = b.Node("selectedDiffcutly");
  diffcutlyTitle = b.Get<eng::Text>("diffcutlyTitle");
  diffcutlyDesc = b.Get<eng::Text>("diffcutlyDesc");
  b.Button("btn_back", [this] { Back(); });
  btn_leadBoard = widgets::NodeOf(b.Button("btn_leadBoard", [this] { OpenLeadBoard(); }));
  b.Button("btn_achievement", [this] { OpenAchievements(); });
  btn_chapters = widgets::NodeOf(b.Button("btn_chapters", [this] { OpenChapters(); }));
  talent = b.Button("talent", [this] { OpenTalent(); });
}

// A routine that spreads the set-up over fixed steps. It appends to the page's lists without
// clearing them, so it is meant to run once per page; preInitFinished tells when the lists are
// complete.
eng::Routine PageHero::IPreInit() {
  preInitFinished = false;
  Bind();
  if (diffcutlyLevelRoot) {
    for (size_t i = 0; i < diffcutlyLevelRoot->ChildCount(); ++i) {
      eng::Node* child = diffcutlyLevelRoot->Child(i);
      auto* trigger = child->GetComponent<eng::EventTrigger>();
      if (!trigger) trigger = child->AddComponent<eng::EventTrigger>();
      // The handler keeps its own copy of the index; the loop variable is gone by the time of a
      // press.
      int index = static_cast<int>(i);
      trigger->On(eng::PointerEventKind::Down, [this, index](const eng::PointerEvent&) { OnDifficultyPress(index); });
      difficultyTriggers.push_back(trigger);
    }
  }
  // Children without a button are skipped, so a hero's index counts buttons, not children.
  if (heroRoot)
    for (auto& child : heroRoot->Children())
      if (auto* button = child->GetComponent<eng::Button>()) heroButtons.push_back(button);
  if (itemsRoot)
    for (auto& child : itemsRoot->Children())
      if (auto* image = child->GetComponent<eng::Image>()) {
        // A finger on a starting skill shows what it does until it lifts.
        size_t index = skillIcons.size();
        skillIcons.push_back(image);
        image->raycastTarget = true;
        auto* trigger = child->GetComponent<eng::EventTrigger>();
        if (!trigger) trigger = child->AddComponent<eng::EventTrigger>();
        trigger->On(eng::PointerEventKind::Down, [this, index](const eng::PointerEvent&) { OnItemTouchDown(index); });
        trigger->On(eng::PointerEventKind::Up, [this, index](const eng::PointerEvent&) { OnItemTouchUp(index); });
      }
  for (size_t i = 0; i < heroButtons.size(); ++i) {
    // One hero per fixed step. The view and the row are added together after the wait, so
    // heroItems and heroRows have equal length whenever other code runs.
    co_yield eng::WaitFixedStep();
    heroItems.push_back(HeroItemView::Of(heroButtons[i]->GetNode()));
    // Hero ids are taken as consecutive from kFirstHeroId, in the order of the buttons: the third
    // button is kFirstHeroId + 2.
    const HeroRow* row = HeroTable::GetAll().Find(kFirstHeroId + static_cast<int>(i));
    // The empty row keeps the place of an unknown id, so the rows after it still match their
    // buttons.
    heroRows.push_back(row ? *row : EmptyHero());
    int index = static_cast<int>(i);
    heroButtons[i]->onClick.AddListener([this, index] { SelectHero(index); });
  }
  preInitFinished = true;
}

void PageHero::OnInit() {
  Page::OnInit();
  Bind();
  firstFill = true;
  if (startBtn) startBtn->onClick.AddListener([this] { OnStartClick(); });
  if (continueBtn) continueBtn->onClick.AddListener([this] { OnContinueClick(); });
  widgets::Show(adsTips, false);
  if (App* app = App::Instance()) widgets::SetText(adsPrice, "+" + std::to_string(app->AdsToReviveCoinPrice));
}

void PageHero::OnOpen() {
  App* app = App::Instance();
  StoryType type = app ? app->storyType : StoryType::endless;
  const auto& profile = PlayerProfile::GetInstance();
  int savedId = profile.GetSavedHeroId(type);
  // The saved run's hero is preselected only while nothing has been chosen; on later openings the
  // player's own choice stands. The id becomes an index by the reverse of the sum in IPreInit.
  if (savedId > 0 && selectedHero < 0 && HeroTable::GetAll().Find(savedId)) selectedHero = savedId - kFirstHeroId;
  if (selectedHero < 0) selectedHero = 0;
  UpdateUI();
  UpdateSelectedDetial();
  RefreshDifficulty();
  firstFill = false;
  widgets::SetText(storyType, LanguageTable::GetText(type == StoryType::endless ? kEndlessText : kChapterText));
  // The parent is switched, not the root, so what stands beside the difficulty buttons under it
  // goes too. Chapter stories have no difficulty choice here.
  if (diffcutlyLevelRoot) widgets::Show(diffcutlyLevelRoot->Parent(), type == StoryType::endless);
  widgets::Show(btn_leadBoard, SocialMgr::Instance() && SocialMgr::Instance()->HasGamesService());
  widgets::Show(btn_chapters, type == StoryType::chapter);
  if (app && app->commonPanel) app->commonPanel->FadeIn(1.0f, nullptr);
}

// The preparation keeps running: a page closed before it ended must still be ready for a run.
void PageHero::OnClose() { widgets::Show(adsTips, false); }

// Reads both balances at each fixed step, so coins spent or earned elsewhere show without a notice
// to this page.
void PageHero::FixedUpdate(float) {
  const auto& profile = PlayerProfile::GetInstance();
  widgets::SetText(gem, std::to_string(profile.GetCoin()));
  widgets::SetText(revive, std::to_string(profile.GetReviveCoin()));
}

// Null while the preparation has not reached the selected hero, or when the index is out of range.
// Callers must test it.
const HeroRow* PageHero::SelectedRow() const {
  if (selectedHero < 0 || selectedHero >= static_cast<int>(heroRows.size())) return nullptr;
  return &heroRows[static_cast<size_t>(selectedHero)];
}

// Goes by the length of heroItems, which during the preparation is shorter than heroButtons.
void PageHero::UpdateUI() {
  for (size_t i = 0; i < heroItems.size(); ++i) {
    const HeroRow& row = heroRows[i];
    if (row.id == 0) {
      widgets::Show(heroButtons[i], false);
      continue;
    }
    heroItems[i].Fill(row);
  }
}

void PageHero::UpdateSelectedDetial() {
  const HeroRow* row = SelectedRow();
  for (size_t i = 0; i < heroItems.size(); ++i)
    widgets::Show(heroItems[i].select, static_cast<int>(i) == selectedHero);
  widgets::Show(startOnceBtn, false);
  widgets::Show(freeOnceBtn, false);
  widgets::Show(startBtn, true);
  // Without a row yet, only the selection marks and the start buttons are set; the hero's own
  // details wait for a later refresh.
  if (!row) return;
  widgets::Show(talent, true);
  RefreshTalentMark(*row);
  App* app = App::Instance();
  StoryType type = app ? app->storyType : StoryType::endless;
  const auto& profile = PlayerProfile::GetInstance();
  // Continue shows only for the hero who owns the saved run of this story type; another hero sees
  // just the start button.
  widgets::Show(continueBtn, profile.HasSavedRun(type) && profile.GetSavedHeroId(type) == row->id);
  widgets::SetText(desc, LanguageTable::GetText(row->desc));
  widgets::SetText(title, LanguageTable::GetText(row->specialSkills.empty() ? kNoSkillsTitle : kSkillsTitle));
  for (size_t i = 0; i < skillIcons.size(); ++i) {
    // Skills fill the icons from the left and spare icons are hidden. Skills beyond the number of
    // icons are not shown.
    bool shown = i < row->specialSkills.size();
    widgets::Show(skillIcons[i], shown);
    if (shown) skillIcons[i]->SetSprite(SkillTable::GetById(row->specialSkills[i]).icon);
  }
}

void PageHero::RefreshDifficulty() {
  const HeroRow* row = SelectedRow();
  if (!row) return;
  int unlocked = PlayerProfile::GetInstance().GetDifficultyLevel(row->id);
  // Each hero unlocks difficulties separately. Going from a hero with level 4 chosen to one
  // unlocked up to 2 drops the choice to 2; it does not rise again on going back.
  if (selectedDifficulty > unlocked) selectedDifficulty = unlocked;
  if (selectedDiffcutly && selectedDifficulty >= 0 && selectedDifficulty < static_cast<int>(difficultyTriggers.size())) {
    // The marker becomes a child of the chosen button and sits at its origin, so it follows the
    // button's place in the layout.
    selectedDiffcutly->SetParent(&difficultyTriggers[static_cast<size_t>(selectedDifficulty)]->GetNode());
    selectedDiffcutly->SetLocalPosition({0, 0});
  }
  const DifficultyRow& level = DifficultyTable::GetById(selectedDifficulty);
  widgets::SetText(diffcutlyTitle, LanguageTable::GetText(level.name));
  widgets::SetText(diffcutlyDesc, LanguageTable::GetText(level.desc));
  // Black marks a locked difficulty, but the button still takes presses: OnDifficultyPress answers
  // them with a tip.
  for (size_t i = 0; i < difficultyTriggers.size(); ++i)
    if (auto* image = difficultyTriggers[i]->GetNode().GetComponent<eng::Image>())
      image->color = static_cast<int>(i) <= unlocked ? eng::Color::White() : eng::Color::Black();
}

// The button's first child and its animator go on together when the hero has a talent within reach
// of the player's means, and off together otherwise.
void PageHero::RefreshTalentMark(const HeroRow& row) {
  if (!talent) return;
  bool on = TalentTree::HasAffordableTalent(row);
  widgets::Show(talent->GetNode().Child(0), on);
  if (auto* animator = talent->GetNode().GetComponent<eng::Animator>()) animator->SetEnabled(on);
}

// The difficulty is refreshed after the selection, since its limit belongs to the new hero.
void PageHero::SelectHero(int index) {
  selectedHero = index;
  UpdateSelectedDetial();
  RefreshDifficulty();
}

void PageHero::OnDifficultyPress(int index) {
  const HeroRow* row = SelectedRow();
  if (!row) return;
  if (index <= PlayerProfile::GetInstance().GetDifficultyLevel(row->id)) {
    selectedDifficulty = index;
    RefreshDifficulty();
    return;
  }
  // The tip names the level directly before the pressed one, not the highest unlocked: with 1
  // unlocked, a press on 3 speaks of level 2, with the number taken from row 3.
  const DifficultyRow& before = DifficultyTable::GetById(index - 1);
  const DifficultyRow& wanted = DifficultyTable::GetById(index);
  UiTools::ShowFlyTips(FormatText(LanguageTable::GetText(kDifficultyLockedText),
                                  {LanguageTable::GetText(before.name), std::to_string(wanted.lvUp)}));
}

// ---------------------------------------------------------------- starting

void PageHero::OnStartClick() {
  App* app = App::Instance();
  const HeroRow* row = SelectedRow();
  if (!app || !row) return;
  const auto& profile = PlayerProfile::GetInstance();
  // The box stays null both when there is no saved run and when there is no box to show; either
  // way the story starts without a question.
  PageMsgBox* box = profile.HasSavedRun(app->storyType) ? PageMsgBox::Shared() : nullptr;
  if (!box) {
    StartStory();
    return;
  }
  // The question names the hero of the saved run, who may be another than the one selected.
  const HeroRow& saved = HeroTable::GetById(profile.GetSavedHeroId(app->storyType));
  box->Show("", FormatText(LanguageTable::GetText(kSavedStoryText), {LanguageTable::GetText(saved.name)}),
            LanguageTable::GetText(kStartOverText), [this] { StartStory(); });
}

void PageHero::StartStory() {
  App* app = App::Instance();
  const HeroRow* row = SelectedRow();
  // Readiness is asked before the saved run is cleared below, so a refused start does not cost the
  // player the old story.
  if (!app || !row || !app->ReadyForRun()) return;
  // The run closes this page once it has started.
  if (app->storyType == StoryType::chapter) {
    // The old story goes and the new one starts in one write.
    PlayerProfile::Batch batch;
    // Both calls lie within the batch's scope; moving one out would split the write.
    PlayerProfile::GetInstance().ClearSavedRun(StoryType::chapter);
    // A chapter story started here begins at chapter index 0; later chapters are chosen on the
    // chapter page. In the endless branch the same argument carries the difficulty.
    app->StartNewStory(row->id, 0);
  } else {
    app->StartNewStory(row->id, selectedDifficulty);
  }
}

void PageHero::OnContinueClick() {
  App* app = App::Instance();
  if (!app || !app->ReadyForRun()) return;
  // A chapter story still running goes back to its map.
  if (app->storyType == StoryType::chapter && RunManager::CurrentChapterRun() && app->pageStoryMap) {
    Close();
    app->pageStoryMap->Open();
    return;
  }
  app->ContinueLastStory();
}

void PageHero::Back() {
  Close();
  if (App* app = App::Instance(); app && app->pageStart) app->pageStart->Open();
}

void PageHero::OpenChapters() {
  App* app = App::Instance();
  auto* chapters = app ? dynamic_cast<PageChapterSelect*>(app->pageChapterSelect) : nullptr;
  const HeroRow* row = SelectedRow();
  if (!chapters || !row) return;
  // Set before Open, because the chapter page reads the hero id while opening.
  chapters->SetSelectHero(row->id);
  Close();
  chapters->Open();
}

void PageHero::OpenTalent() {
  const HeroRow* row = SelectedRow();
  App* app = App::Instance();
  if (auto* page = app ? dynamic_cast<PageHeroTalent*>(app->pageHeroTalent) : nullptr; page && row) page->Show(*row);
}

// The icon index doubles as the skill index, so it is checked against both lists; the selected
// hero may have fewer skills than there are icons.
void PageHero::OnItemTouchDown(size_t index) {
  const HeroRow* row = SelectedRow();
  App* app = App::Instance();
  auto* info = app ? dynamic_cast<PageSkillInfo*>(app->pageSkillInfo) : nullptr;
  if (!row || !info || index >= row->specialSkills.size() || index >= skillIcons.size()) return;
  eng::Vec2 at = skillIcons[index]->GetNode().WorldPosition();
  info->Show(SkillTable::GetById(row->specialSkills[index]), Vec3{at.x, at.y, 0});
}

// The index does not matter: there is one info page, and lifting the finger closes it whichever
// icon was pressed.
void PageHero::OnItemTouchUp(size_t) {
  App* app = App::Instance();
  if (app && app->pageSkillInfo) app->pageSkillInfo->Close(true);
}

void PageHero::OpenAchievements() {
  App* app = App::Instance();
  auto* page = app ? dynamic_cast<PageAchievement*>(app->pageAchievement) : nullptr;
  if (!page) return;
  // Hands itself over as the page to return to, so closing the achievements opens this one again.
  page->Show(this);
  Close();
}

void PageHero::OpenLeadBoard() {
  if (SocialMgr* social = SocialMgr::Instance()) social->OpenLeadBoard();
}

}  // namespace dungeon
