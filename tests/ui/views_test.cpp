// The game page's status refresh, the scene page's room entry and shakes, and the cell views'
// drawing, animations and touches, on the real scene with a run of the default hero.
#include "cards/actions/attack_actions.h"
#include "run/card_factory.h"
#include "cards/families.h"
#include "data/board_tables.h"
#include "engine/tween.h"
#include "run/cell.h"
#include "run/monster.h"
#include "run/room.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "game_fixture.h"

using namespace dungeon;

namespace {

class RunSceneTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Play("wait 2\nstart 1001 1\nready\n");
    ASSERT_NE(RunManager::current(), nullptr);
    game = PageGame::Instance();
    scene = PageScene::Instance();
    hero = RunManager::current()->hero;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(ScriptPlayer::kFrameSeconds);
  }
  // An empty room of closed cells, no deal pending.
  Room& EmptyRoom() {
    Room& room = RunManager::GetRoom();
    room.ClearCells();
    room.dealPending = false;
    Frames(1);
    return room;
  }
  ViewCell* View(int x, int y) { return scene->GetViewCell(RunManager::GetRoom().GetCell(x, y)); }
  // Effects of that template playing on the board.
  int Playing(const std::string& name) const {
    int n = 0;
    if (eng::Node* box = EffectHost::Instance().Container(EffectLayer::gameScene))
      for (auto& child : box->Children())
        if (child->Name() == name && child->ActiveSelf()) ++n;
    return n;
  }

  PageGame* game = nullptr;
  PageScene* scene = nullptr;
  Hero* hero = nullptr;
};

}  // namespace

TEST_F(RunSceneTest, CellViewsDrawWhatTheirCellsHold) {
  ASSERT_EQ(scene->CellViews().size(), 56u);
  EXPECT_EQ(scene->CellViews()[15]->Idx(), (GridPos{1, 2}));
  EXPECT_EQ(scene->GetViewCell(RunManager::GetRoom().GetCell(1, 2)), scene->CellViews()[15]);
  EXPECT_EQ(scene->GetViewCell(static_cast<const Cell*>(nullptr)), nullptr);

  Room& room = EmptyRoom();
  room.GetCell(0, 0)->SetFlagged(true);
  Cell* counted = room.GetCell(2, 2);
  counted->SetOpen(true);
  counted->SetShownValue(3);
  Cell* wall = room.GetCell(4, 4);
  wall->SetOpen(true);
  wall->SetWall(true);
  Monster* m = Monster::Get(1001);
  room.PutMonster(GridPos{5, 5}, m);
  room.GetCell(5, 5)->SetOpen(true);
  Cell::MarkAllDirty();
  Frames(2);

  ViewCell* closed = View(0, 0);
  EXPECT_TRUE(closed->topImg->GetNode().ActiveSelf());
  EXPECT_TRUE(closed->tagImg->ActiveSelf());
  EXPECT_FALSE(closed->contentCanvas->GetNode().ActiveSelf());
  EXPECT_FALSE(View(1, 0)->tagImg->ActiveSelf());
  ViewCell* number = View(2, 2);
  EXPECT_FALSE(number->topImg->GetNode().ActiveSelf());
  EXPECT_TRUE(number->monstorNum->GetNode().ActiveSelf());
  EXPECT_EQ(number->monstorNum->texture, ViewCell::numberTexture[3]);
  EXPECT_EQ(View(4, 4)->monstorNum->texture, ViewCell::numberTexture.back());
  ViewCell* monster = View(5, 5);
  EXPECT_TRUE(monster->monstorRoot->ActiveSelf());
  EXPECT_FALSE(monster->skillRoot->ActiveSelf());
  EXPECT_EQ(monster->monstorBloodText->text, std::to_string(m->GetHp()));
  EXPECT_EQ(monster->contentImg->color, eng::Color::White());
  m->AddBuff(1001, nullptr);
  room.GetCell(5, 5)->MarkChanged();
  Frames(2);
  EXPECT_EQ(monster->contentImg->color, (eng::Color{0, 1, 0, 1}));

  // A ready prop with charges counts them; a skill shows none.
  auto* charm = dynamic_cast<PropCard*>(CardFactory::Get(30033));
  ASSERT_NE(charm, nullptr);
  ASSERT_GE(charm->GetMaxCharges(), 1);
  room.PutCard(GridPos{1, 1}, charm);
  room.GetCell(1, 1)->SetOpen(true);
  Cell::MarkAllDirty();
  Frames(2);
  EXPECT_TRUE(View(1, 1)->leftCnt->GetNode().ActiveSelf());
  EXPECT_EQ(View(1, 1)->leftCnt->text,
            std::to_string(charm->GetCharges()) + "/" + std::to_string(charm->GetMaxCharges()));
}

TEST_F(RunSceneTest, HitNumbersShowEvenZeroDamageButNoLoss) {
  ViewCell* view = View(3, 3);
  view->PlayMonstorAttackDamage(0, false);
  EXPECT_EQ(Playing("MonstorAttack"), 1);
  view->PlayMonstorAttackDamage(-1, false);
  EXPECT_EQ(Playing("MonstorAttack"), 1);
  view->PlayMonstorBlood(0, false);
  EXPECT_EQ(Playing("MonstorBlood"), 0);
  view->PlayMonstorBlood(5, true);
  EXPECT_EQ(Playing("MonstorBloodCrit"), 1);
  // The attack lunge ends where it began and calls back once.
  int done = 0;
  view->PlayMonstorAttack([&] { ++done; });
  Frames(40);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view->contentImg->GetNode().LocalPosition(), (eng::Vec2{0, 0}));
}

TEST_F(RunSceneTest, ALungeCutShortByAnotherAnimationStillCallsBack) {
  // A friend's strike back lunges while the next blow lands on it: the first lunge's picture is cut off,
  // its blow (and the run waiting for it) must still end.
  ViewCell* view = View(3, 3);
  int first = 0, second = 0;
  view->PlayMonstorAttack([&] { ++first; });
  Frames(5);
  view->PlayMonstorBlood(4, false);
  view->PlayMonstorAttack([&] { ++second; });
  Frames(5);
  view->PlayAttackMonstorMiss();
  Frames(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(view->contentImg->GetNode().LocalPosition(), (eng::Vec2{0, 0}));
}

TEST_F(RunSceneTest, ASummonedFriendBetweenTwoFoesEndsBothFightsAndItsKill) {
  // A wolf with a foe on either side: both strike it, it strikes both back, the second strike back while
  // its first lunge is still on its cell.
  Room& room = EmptyRoom();
  RunManager* run = RunManager::current();
  Monster* wolf = Monster::Get(ValueAt(SkillTable::GetById(20301), 0));
  Monster* left = Monster::Get(1062);
  Monster* right = Monster::Get(1062);
  ASSERT_TRUE(wolf && left && right);
  ASSERT_TRUE(wolf->IsFriend());
  room.PutMonster(GridPos{0, 1}, wolf);
  room.PutMonster(GridPos{0, 0}, left);
  room.PutMonster(GridPos{0, 2}, right);
  for (int y = 0; y < 3; ++y) room.GetCell(0, y)->SetOpen(true);
  for (Monster* m : {wolf, left, right}) {
    m->hitRate = 1000;
    m->avoidRate = 0;
    m->SetMaxHp(1000);
    m->SetHp(1000);
  }
  left->SetHp(1);  // the wolf's blow kills it
  run->EnqueueAction(std::make_shared<MonsterFightAction>(left, wolf, false, true));
  run->EnqueueAction(std::make_shared<MonsterFightAction>(right, wolf, false, true));
  Frames(120);
  EXPECT_EQ(run->WaitCount(), 0);
  EXPECT_FALSE(run->IsBusy());
  EXPECT_EQ(room.GetCell(0, 0)->GetMonster(), nullptr) << "the killed foe stays on the board";
  EXPECT_EQ(room.GetCell(0, 1)->GetMonster(), wolf);
  EXPECT_EQ(room.GetCell(0, 2)->GetMonster(), right);
}

TEST_F(RunSceneTest, TouchesOnACellQueueRunActionsOneFingerAtATime) {
  Room& room = EmptyRoom();
  room.GetCell(3, 3)->SetOpen(true);
  RunManager* run = RunManager::current();
  ViewCell* view = View(3, 3);
  eng::PointerEvent e;
  view->OnPointerDown(e);
  EXPECT_EQ(run->QueuedActions(), 1u);  // the press
  view->OnPointerDown(e);                // a second finger
  EXPECT_EQ(run->QueuedActions(), 1u);
  View(3, 4)->OnPointerEnter(e);  // the pressed finger crosses another cell
  EXPECT_EQ(run->QueuedActions(), 2u);
  view->OnPointerUp(e);
  EXPECT_EQ(run->QueuedActions(), 3u);  // the release
  EXPECT_FALSE(ViewCell::pressed);
  view->OnPointerUp(e);  // no finger down: nothing
  EXPECT_EQ(run->QueuedActions(), 3u);
  Frames(3);
  // While the room waits for its deal, a lift deals it and queues nothing.
  room.dealPending = true;
  view->OnPointerDown(e);
  view->OnPointerUp(e);
  EXPECT_EQ(run->QueuedActions(), 0u);
  EXPECT_FALSE(room.IsDealPending());
}

TEST_F(RunSceneTest, InInfoModeAPressShowsWhatTheCellHoldsAndTheLiftLeavesTheMode) {
  Room& room = EmptyRoom();
  Cell* cell = room.GetCell(3, 3);
  cell->SetOpen(true);
  ASSERT_TRUE(room.PutMonster(cell, Monster::Get(1062)));
  RunManager* run = RunManager::current();
  App& app = *App::Instance();
  room.EnterInfoMode();
  eng::PointerEvent e;
  View(3, 3)->OnPointerDown(e);
  Frames(30);
  EXPECT_TRUE(app.pageMonstorInfo->IsOpen());
  View(3, 4)->OnPointerEnter(e);  // the finger crosses another cell: no hover
  View(3, 3)->OnDrag(e);
  EXPECT_EQ(run->QueuedActions(), 0u);
  EXPECT_FALSE(ViewCell::dragging);
  View(3, 3)->OnPointerUp(e);
  Frames(30);
  EXPECT_FALSE(room.InfoMode());
  EXPECT_FALSE(app.pageMonstorInfo->IsOpen());
  EXPECT_EQ(run->QueuedActions(), 0u);
  // Out of the mode the same touches play again.
  View(3, 3)->OnPointerDown(e);
  EXPECT_EQ(run->QueuedActions(), 1u);
}

TEST_F(RunSceneTest, TheBarsFollowTheHeroAtTheirOwnPace) {
  RunManager* run = RunManager::current();
  // The step bar rises by 0.003 a step, with its handle turning, and stops within reach.
  float ratio = run->steps.GetRatio();
  game->step->SetValueWithoutNotify(ratio - 0.0031f);
  game->UpdateInfo();
  EXPECT_NEAR(game->step->Value(), ratio - 0.0001f, 1e-5f);
  EXPECT_TRUE(game->stepHandleAnim->Enabled());
  game->stepHandleAnim->GetNode().rotation = 40;
  game->UpdateInfo();
  EXPECT_FALSE(game->stepHandleAnim->Enabled());
  EXPECT_EQ(game->stepHandleAnim->GetNode().rotation, 0);

  // A loss moves the bar at once and the trailing bar follows at 0.005 a step.
  int max = hero->GetMaxHp();
  hero->SetHp(max / 2);
  EXPECT_NEAR(game->blood->Value(), 0.5f, 0.011f);
  EXPECT_FLOAT_EQ(game->bloodTrailRatio, 1);
  EXPECT_TRUE(game->hitFlashOn);
  game->UpdateInfo();
  EXPECT_NEAR(game->bloodTrailRatio, 0.995f, 1e-5f);
  for (int i = 0; i < 200; ++i) game->UpdateInfo();
  EXPECT_FLOAT_EQ(game->bloodTrailRatio, hero->GetHpRatio());
  EXPECT_NEAR(game->bloodOffset->RectSize().x, game->bloodTrailRatio * game->bloodBarWidth, 0.01f);
  // A gain moves the trailing bar at once and the bar follows.
  hero->SetHp(max);
  game->OnBloodAdd(nullptr, nullptr);
  EXPECT_FLOAT_EQ(game->bloodTrailRatio, 1);
  float before = game->blood->Value();
  game->UpdateInfo();
  EXPECT_NEAR(game->blood->Value(), before + 0.005f, 1e-5f);

  // Low HP shows the heavy frame; nothing is lost without damage.
  hero->SetHp(1);
  Frames(40);
  game->UpdateInfo();
  EXPECT_TRUE(game->warringImg->GetNode().ActiveSelf());
  EXPECT_EQ(game->warringImg->spritePath, game->warring2);
  game->hitFlashOn = false;
  game->OnBloodSub(0, nullptr, nullptr);
  game->OnBeAttacked();  // the warning frame is up: no flash over it
  EXPECT_FALSE(game->hitFlashOn);
}

TEST_F(RunSceneTest, AShakeDuringTheRoomZoomNeitherStopsItNorMovesThePage) {
  scene->OnRoomBegin();
  EXPECT_FALSE(scene->RoomReady());
  EXPECT_FALSE(scene->TouchEnabled());
  for (int i = 0; i < 6; ++i) {
    Frames(20);
    UiTools::ShakeScene(ShakeLevel::max);
  }
  Play("ready 10\n");
  EXPECT_TRUE(scene->RoomReady());
  EXPECT_TRUE(scene->TouchEnabled());
  EXPECT_EQ(scene->GetNode().scale, (eng::Vec2{1, 1}));
  EXPECT_EQ(scene->GetNode().LocalPosition(), (eng::Vec2{0, 100}));
  Frames(40);
  EXPECT_EQ(scene->shakeRoot->LocalPosition(), (eng::Vec2{0, 0}));
}

TEST(PageGameTextTest, RatesInPerMilleReadAsPercentAndPortraitsTakeTheirSuffix) {
  EXPECT_EQ(PageGame::PerMilleText(55), "5.5%");
  EXPECT_EQ(PageGame::PerMilleText(50), "5%");
  EXPECT_EQ(PageGame::PerMilleText(1), "0.1%");
  EXPECT_EQ(PageGame::PerMilleText(0), "0%");
  EXPECT_EQ(PageGame::PerMilleText(1000), "100%");
  EXPECT_EQ(PageGame::WithSuffix("Icon/Hero/a.svg", "_BG"), "Icon/Hero/a_BG.svg");
  EXPECT_EQ(PageGame::WithSuffix("Icon/Hero.d/a", "01"), "Icon/Hero.d/a01");
}
