// The chapter's reward pages and the information panels on the real scene: choosing one reward,
// the treasure box's deal, take and leave, the coin trail, the skill replacement, and where the
// monster and card panels stand and what they show.
#include <algorithm>

#include "run/card.h"
#include "run/card_factory.h"
#include "cards/families.h"
#include "data/language_table.h"
#include "engine/canvas.h"
#include "run/cell.h"
#include "run/chapter_run.h"
#include "run/monster.h"
#include "run/room.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/pages/page_info.h"
#include "ui/run/pages/page_replace_skill.h"
#include "ui/run/pages/page_reward_list.h"
#include "loop_fixture.h"

namespace dungeon {
namespace {

RewardEventRow Reward(RewardKind kind, int amount, int id = 900) {
  RewardEventRow row;
  row.id = id;
  row.name = 480001;
  row.icon = "Icon/Reward/coins.svg";
  row.rewardKind = kind;
  row.val.start = amount;
  return row;
}

class RewardPagesTest : public GameSceneTest {
 protected:
  void StartChapter(int heroId = 1001) {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    TheApp().storyType = StoryType::chapter;
    TheApp().StartNewStory(heroId, 0);
    chapter = RunManager::CurrentChapterRun();
    ASSERT_NE(chapter, nullptr);
    // The chapter's story is told over the map as it opens: confirmed before the rewards are touched.
    if (StepUntil([this] { return Box()->IsOpen(); }, 5)) Box()->OnOK();
    Step();
  }
  PageRewardList* List() { return dynamic_cast<PageRewardList*>(TheApp().pageRewardList); }
  PageRewardReplaceSkill* Replace() { return dynamic_cast<PageRewardReplaceSkill*>(TheApp().pageRewardReplaceSkill); }
  PageMonstorInfo* MonsterInfo() { return dynamic_cast<PageMonstorInfo*>(TheApp().pageMonstorInfo); }
  PageSkillInfo* SkillInfo() { return dynamic_cast<PageSkillInfo*>(TheApp().pageSkillInfo); }
  PageMsgBox* Box() { return PageMsgBox::Shared(); }
  void Confirm() {
    ASSERT_TRUE(Box()->IsOpen());
    Box()->OnOK();
  }
  ChapterRunManager* chapter = nullptr;
};

// ---------------------------------------------------------------- reward list

TEST_F(RewardPagesTest, ChooseOneGrantsTheConfirmedRewardOnceAndTheChapterGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  int level = chapter->curLevel;
  int hp = chapter->hero->GetHp();
  chapter->hero->SetHp(hp - 10);
  int exp = chapter->hero->GetExp().GetValue();
  List()->Show({Reward(RewardKind::exp, 5), Reward(RewardKind::hp, 7), Reward(RewardKind::step, 3)}, true);
  Step(20);
  Screenshot("reward_01_choose_one.png");
  EXPECT_FALSE(List()->btn_ok->ActiveSelf()) << "nothing chosen yet";
  EXPECT_FALSE(List()->desc->GetNode().ActiveSelf());
  EXPECT_FALSE(List()->box->GetNode().ActiveSelf());

  Tap(List()->Row(0));
  Tap(List()->Row(1));
  EXPECT_EQ(List()->selectedIndex, 1);
  EXPECT_FALSE(List()->Row(0)->Child(PageRewardList::kFrame)->ActiveSelf());
  EXPECT_TRUE(List()->Row(1)->Child(PageRewardList::kFrame)->ActiveSelf());
  ASSERT_TRUE(List()->btn_ok->ActiveSelf());
  Tap(List()->btn_ok);
  List()->OnClick();
  EXPECT_FALSE(List()->Row(0)->ActiveSelf()) << "the rows go at once";
  StepSeconds(0.6f);
  EXPECT_EQ(chapter->hero->GetHp(), hp - 3);
  EXPECT_EQ(chapter->hero->GetExp().GetValue(), exp) << "only the chosen reward";
  EXPECT_FALSE(List()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level + 1);
}

TEST_F(RewardPagesTest, TheBoxDealsItsRowsThenEachIsTakenOrLeftAndGoldCountsUpCoinByCoin) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  int level = chapter->curLevel;
  int gold = chapter->GetGold();
  int attack = chapter->hero->GetAttackMin();
  List()->Show({Reward(RewardKind::gold, 75), Reward(RewardKind::exp, 5), Reward(RewardKind::attack, 2)}, false);
  Step();
  EXPECT_FALSE(List()->title->GetNode().ActiveSelf());
  EXPECT_FALSE(List()->Row(0)->Child(PageRewardList::kName)->ActiveSelf());
  // Before the last row is dealt, touches and drags do nothing.
  StepSeconds(1.6f);
  Screenshot("reward_02_box_dealing.png");
  List()->OnSelectedReward(List()->Row(0));
  List()->OnDropReward(List()->Row(1));
  EXPECT_EQ(List()->takenCount, 0);
  EXPECT_FALSE(Box()->IsOpen());
  StepSeconds(1.0f);
  ASSERT_TRUE(List()->revealDone);
  EXPECT_TRUE(List()->Row(2)->Child(PageRewardList::kName)->ActiveSelf());
  Screenshot("reward_03_box_open.png");

  // 75 gold: 30 coins, the first 29 worth 2 each, the last the rest.
  Tap(List()->Row(0));
  std::vector<int> shown;
  for (int i = 0; i < 240; ++i) {
    if (shown.empty() || shown.back() != chapter->GetGold()) shown.push_back(chapter->GetGold());
    Step();
  }
  // Coins land one by one (some in the same frame): the counter climbs in steps to exactly 75 more.
  ASSERT_GE(shown.size(), 20u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown[1] - shown[0], 2) << "a coin is worth 2";
  EXPECT_EQ(shown.back(), gold + 75);

  // Leaving the experience behind, then taking the attack, closes the page.
  List()->OnDropReward(List()->Row(1));
  Confirm();
  ASSERT_EQ(List()->rewards.size(), 2u);
  EXPECT_EQ(List()->rewards[1].rewardKind, RewardKind::attack);
  EXPECT_FALSE(List()->Row(2)->ActiveSelf()) << "the row left behind went last";
  EXPECT_TRUE(List()->IsOpen());
  Tap(List()->Row(1));
  StepSeconds(0.6f);
  EXPECT_EQ(chapter->hero->GetAttackMin(), attack + 2);
  EXPECT_FALSE(List()->IsOpen());
  EXPECT_EQ(chapter->curLevel, level + 1);
}

TEST_F(RewardPagesTest, LeavingEveryRewardClosesThePageWithoutGrantingAnything) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  int level = chapter->curLevel;
  int gold = chapter->GetGold();
  List()->Show({Reward(RewardKind::gold, 5), Reward(RewardKind::gold, 7)}, false);
  StepSeconds(2.2f);
  ASSERT_TRUE(List()->revealDone);
  // The gesture: a row dragged a little way comes back; dragged far, it asks to be left behind.
  for (float distance : {40.0f, 200.0f}) {
    eng::Node* row = List()->Row(0);
    eng::Vec2 home = row->LocalPosition();
    eng::Vec2 at = eng::LocalToScreen(*row, row->GetRect().Center());
    eng::Input().FeedDown(at);
    Step();
    eng::Input().FeedMove(at + eng::Vec2{0, distance / 2});
    Step();
    eng::Input().FeedMove(at + eng::Vec2{0, distance});
    Step();
    eng::Input().FeedUp(at + eng::Vec2{0, distance});
    Step();
    EXPECT_EQ(row->LocalPosition(), home);
    EXPECT_EQ(Box()->IsOpen(), distance > PageRewardList::kDropDistance) << distance;
  }
  Confirm();
  List()->OnDropReward(List()->Row(0));
  Confirm();
  EXPECT_FALSE(List()->IsOpen());
  EXPECT_EQ(chapter->GetGold(), gold);
  EXPECT_EQ(chapter->curLevel, level + 1);
}

TEST_F(RewardPagesTest, TheBoxSkipsAGroupOfSkillsTheHeroCannotTakeButKeepsThemForAnotherHero) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  // Group 2 holds only 20002, which hero 1001 starts with; hero 1002 may take it.
  ASSERT_TRUE(RewardEventTable::LoadText(
      "<root><row Id=\"1\" _Name=\"480001\" _Desc=\"480501\" _Icon=\"\" _Price=\"0\" _Species=\"1\" _Type=\"1\" _Val=\"15\"/>"
      "<row Id=\"2\" _Name=\"480002\" _Desc=\"480501\" _Icon=\"\" _Price=\"0\" _Species=\"2\" _Type=\"13\" _Val=\"20002\"/>"
      "<row Id=\"3\" _Name=\"480003\" _Desc=\"480501\" _Icon=\"\" _Price=\"0\" _Species=\"3\" _Type=\"2\" _Val=\"8\"/></root>"));
  std::vector<RewardEventRow> drawn = PageRewardList::DrawBox();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].id, 1);
  EXPECT_EQ(drawn[1].id, 3);
  chapter->hero->SetSlot(0, nullptr);
  chapter->hero->SetSlot(1, nullptr);
  EXPECT_EQ(PageRewardList::DrawBox().size(), 3u) << "the table keeps the skill";
}

// ---------------------------------------------------------------- skill replacement

TEST_F(RewardPagesTest, AConfirmedSlotTakesTheNewSkillOnceAndLockedSlotsRefuseTouches) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  dungeon::Hero& hero = *chapter->hero;
  hero.SetSlot(2, CardFactory::Get(20004));
  ASSERT_EQ(hero.slotCount, 3);
  Card* old = hero.GetSlot(1);
  Replace()->Show(20005);
  Step();
  Screenshot("reward_04_replace_skill.png");
  eng::Node* slots = Replace()->skillList;
  EXPECT_FALSE(slots->Child(0)->Child(0) == nullptr);
  EXPECT_TRUE(slots->Child(2)->Child(0)->ActiveSelf()) << "an open slot shows its frame";
  EXPECT_FALSE(slots->Child(3)->Child(0)->ActiveSelf()) << "a locked one does not";

  Replace()->OnReplaceSkillClick(slots->Child(5));
  EXPECT_FALSE(Box()->IsOpen()) << "a locked slot";
  Tap(slots->Child(1));
  Confirm();
  // A second slot confirmed while the skill flies is refused.
  Replace()->OnReplaceSkillClick(slots->Child(0));
  EXPECT_FALSE(Box()->IsOpen());
  StepSeconds(0.6f);
  ASSERT_NE(hero.GetSlot(1), nullptr);
  EXPECT_EQ(hero.GetSlot(1)->ConfigId(), 20005);
  EXPECT_NE(hero.GetSlot(1), old);
  EXPECT_EQ(hero.GetSlot(0)->ConfigId(), 20002);
  EXPECT_FALSE(Replace()->IsOpen());

  // Opened again, the icon is back home and giving up keeps the slots.
  Replace()->Show(20006);
  EXPECT_EQ(Replace()->needReplaceSkill->GetNode().WorldPosition(), EffectComponent::ToVec2(Replace()->homePosition));
  Replace()->OnCancel();
  Confirm();
  EXPECT_FALSE(Replace()->IsOpen());
  EXPECT_EQ(hero.GetSlot(1)->ConfigId(), 20005);
}

// ---------------------------------------------------------------- information panels

TEST_F(RewardPagesTest, TheMonsterPanelStandsOnTheFarSideAndListsItsAbilities) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  Room& room = RunManager::GetRoom();
  // 1020 carries 10016 (not listed) and 10002; 1002 carries two listed abilities.
  Monster* harpy = Monster::Get(1020);
  Monster* bat = Monster::Get(1002);
  room.PutMonster(GridPos{3, 6}, harpy);
  room.PutMonster(GridPos{4, 1}, bat);
  PageMonstorInfo* page = MonsterInfo();

  RunView::InfoPages().ShowMonstorInfo(bat);
  ASSERT_TRUE(page->IsOpen());
  EXPECT_TRUE(page->left->ActiveSelf());
  EXPECT_FALSE(page->right->ActiveSelf());
  EXPECT_EQ(page->content->Parent(), page->leftRoot);
  EXPECT_EQ(page->damage->text, std::to_string(bat->GetAttackMin()) + "-" + std::to_string(bat->GetAttackMax()));
  EXPECT_EQ(page->hp->text, std::to_string(bat->GetMaxHp()));
  ASSERT_GE(page->skillRoot->ChildCount(), 2u);
  EXPECT_EQ(page->bk->RectSize().y, page->bkBaseSize.y + 2 * page->rowHeight + 20);
  StepSeconds(0.4f);
  Screenshot("reward_05_monster_info.png");
  // The press that closes it: not in the frame it opened.
  page->OnTouch();
  EXPECT_FALSE(page->IsOpen());

  harpy->SetAttackMin(3);
  harpy->SetAttackMax(3);
  page->Show(*harpy);
  EXPECT_TRUE(page->right->ActiveSelf());
  EXPECT_EQ(page->content->Parent(), page->rightRoot);
  EXPECT_EQ(page->damage->text, "3");
  EXPECT_TRUE(page->skillRoot->Child(0)->ActiveSelf());
  EXPECT_FALSE(page->skillRoot->Child(1)->ActiveSelf()) << "the row left over is hidden";
  EXPECT_EQ(page->bk->RectSize().y, page->bkBaseSize.y + page->rowHeight + 20);
  // Low on the board the panel is lifted so that it ends at bottomPos (once the marker has popped in).
  eng::Vec2 popping = page->right->scale;
  page->right->scale = {1, 1};
  float bottom = page->content->WorldPosition().y * eng::kUnitsPerWorld - page->bk->RectSize().y;
  page->right->scale = popping;
  EXPECT_GE(bottom + 1, page->bottomPos->LocalPosition().y + 0);
  page->OnTouch();
  EXPECT_TRUE(page->IsOpen()) << "not within the frame it opened";
  Step();
  page->OnTouch();
  EXPECT_FALSE(page->IsOpen());
}

TEST_F(RewardPagesTest, TheCardPanelShowsTheAdjustedCooldownAndWidensForLongNamesUpToItsLimit) {
  ASSERT_NO_FATAL_FAILURE(StartChapter());
  PageSkillInfo* page = SkillInfo();
  SkillRow row = SkillTable::GetById(20003);
  ASSERT_GE(row.cd, 1);
  page->Show(row, Vec3{1, 2, 0});
  Step(20);
  Screenshot("reward_06_skill_info.png");
  eng::Node* cdLine = page->cd->GetNode().Parent();
  EXPECT_TRUE(cdLine->ActiveSelf());
  EXPECT_EQ(page->cd->text, std::to_string(chapter->hero->AdjustCooldown(row.cd)));
  EXPECT_EQ(page->root->WorldPosition(), (eng::Vec2{1, 2}));

  SkillRow plain = SkillTable::GetById(10002);
  ASSERT_EQ(plain.cd, 0);
  page->Show(plain, Vec3{});
  EXPECT_FALSE(cdLine->ActiveSelf());
  // A short name keeps the panel's width; a long one widens it, to 300 at most.
  struct Case {
    int fontSize;
    float width;
  };
  for (Case c : {Case{8, page->panelBaseWidth}, Case{60, PageSkillInfo::kMostWidth}}) {
    page->nameInfo->fontSize = c.fontSize;
    page->Show(plain, Vec3{});
    EXPECT_EQ(page->panel->RectSize().x, c.width) << c.fontSize;
  }

  // The skill in its slot: the panel over the slot; a press closes it in a later frame.
  page->Show(*chapter->hero->GetSlot(0));
  EXPECT_EQ(page->root->WorldPosition(), EffectComponent::ToVec2(dynamic_cast<UsableCard*>(chapter->hero->GetSlot(0))->GetPlace()));
  Step();
  eng::Input().FeedDown({10, 10});
  Step();
  eng::Input().FeedUp({10, 10});
  Step();
  EXPECT_FALSE(page->IsOpen());
}

// The cooldown the panel shows is the one the card counts once used: the Archmage's talent shortens
// the skills' cooldowns by a fifth, while a tower shield on the board recovers in its own turns.
TEST_F(RewardPagesTest, TheCardPanelShowsTheCooldownTheCardCountsOnceUsed) {
  ASSERT_NO_FATAL_FAILURE(StartChapter(1006));
  dungeon::Hero& hero = *chapter->hero;
  ASSERT_NE(hero.GetTalentSkill(), nullptr);
  ASSERT_EQ(hero.GetTalentSkill()->ConfigId(), 20600);
  Room& room = RunManager::GetRoom();
  PageSkillInfo* page = SkillInfo();
  Cell* free = nullptr;
  for (Cell* cell : room.AllCells(false))
    if (!free && cell->IsEmpty() && !cell->IsWall()) free = cell;
  ASSERT_NE(free, nullptr);
  struct Case {
    int id;
    bool inSlot;
  };
  for (Case c : {Case{20003, true}, Case{20609, true}, Case{30011, false}}) {
    Card* card = nullptr;
    // A shield may break instead of blocking: another one is laid until one blocks.
    for (int tries = 0; tries < 40 && !card; ++tries) {
      Card* fresh = CardFactory::Get(c.id);
      ASSERT_NE(fresh, nullptr) << c.id;
      if (c.inSlot)
        hero.SetSlot(0, fresh);
      else
        ASSERT_TRUE(room.PutCard(free, fresh)) << c.id;
      page->Show(*fresh);
      ASSERT_TRUE(page->cd->GetNode().Parent()->ActiveSelf()) << c.id;
      std::string shown = page->cd->text;
      page->Close(true);
      if (c.inSlot) {
        fresh->DoUse();
      } else {
        int amount = 3;
        fresh->AbsorbAmount(AttributeKind::eTempDefence, amount, nullptr);
        if (amount != 0) continue;
      }
      card = fresh;
      EXPECT_EQ(shown, std::to_string(card->GetCdLeft())) << c.id;
    }
    EXPECT_NE(card, nullptr) << c.id << " was never used";
    if (!c.inSlot) room.PutCard(free, nullptr);
  }
}

}  // namespace
}  // namespace dungeon
