// The hero's skill slots on a headless engine with the shipped tables and a real run: what a slot draws
// (the cooldown cover counting the hero's actions, the ready pulse, the picked mark, the lock) and what a
// tap, a drag out of the slot, a long press and a drag from the board over it do.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/families.h"
#include "engine/canvas.h"
#include "engine/core/prefs.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/prefab.h"
#include "run/cell.h"
#include "run/hero.h"
#include "run/room.h"
#include "shell/frame.h"
#include "support/card_fixture.h"
#include "support/probes.h"
#include "ui/run/effects/effect_component.h"
#include "ui/run/effects/effect_host.h"
#include "ui/run/run_ui_components.h"
#include "ui/run/view_skill.h"

namespace dungeon {
namespace {

// A skill the player uses at once; it counts its uses.
class TapSkill : public Skill {
 public:
  explicit TapSkill(int id) : Skill(id) { isUsable = true; }
  void DoUse() override {
    Skill::DoUse();
    ++uses;
  }
  int uses = 0;
};

// A skill aimed at a cell with a monster in it; it remembers where it was used.
class AimSkill : public Skill {
 public:
  explicit AimSkill(int id) : Skill(id) { isUsable = needTarget = true; }
  bool CanUse(Cell* target, bool commit) override {
    if (!Skill::CanUse(target, commit)) return false;
    Cell* aimed = target ? target : GetTargetCell();
    return aimed && aimed->GetMonster();
  }
  void DoUse() override {
    usedAt.push_back(GetTargetCell());
    Skill::DoUse();
  }
  std::vector<Cell*> usedAt;
};

// The board's cell views: squares of the scene page's size, where the run finds them.
class BoardCellView : public eng::ComponentOf<BoardCellView>, public fake::CellView {
 public:
  BoardCellView() : fake::CellView(GridPos{}) {}
  Vec3 WorldPos() const override { return EffectComponent::ToVec3(GetNode().WorldPosition()); }
};

class BoardScene : public fake::ScenePage {
 public:
  ICellView* GetViewCell(const Cell& cell) override {
    auto it = std::find_if(views.begin(), views.end(), [&](BoardCellView* v) { return v->pos == cell.pos; });
    return it == views.end() ? nullptr : *it;
  }
  std::vector<BoardCellView*> views;
};

// The game page as far as the slots reach it: the description bar and the slots' places.
class SlotPage : public fake::GamePage {
 public:
  Vec3 GetSkillSlotPos(int index) const override {
    eng::Node* slot = row ? row->Child(static_cast<size_t>(index)) : nullptr;
    return slot ? EffectComponent::ToVec3(slot->WorldPosition()) : Vec3{};
  }
  eng::Node* row = nullptr;
};

class InfoPages : public IInfoPages {
 public:
  void ShowMonstorInfo(Monster*) override {}
  void ShowSkillInfo(Card* card) override { shown.push_back(card); }
  void CloseSkillInfo() override {}
  std::vector<Card*> shown;
};

std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("DUNGEON_TEST_OUTPUT");
  std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(base);
  return (base / name).string();
}

constexpr int kTapSkill = 20001;  // cooldown 4, one step
constexpr int kAimSkill = 20009;  // cooldown 6, one step
constexpr int kSlotCount = 3;
constexpr const char* kLock = "Icon/UI/lock.svg";
constexpr const char* kCoverEffect = "Effect/SkillCdAnim.prefab";

class SkillSlotTest : public CardRunTest {
 protected:
  void SetUp() override {
    eng::EngineOptions o;
    o.headless = true;
    o.audio = false;
    engine = std::make_unique<eng::Engine>(o);
    ASSERT_TRUE(engine->Ok()) << engine->Error();
    CardRunTest::SetUp();
    RegisterRunUiComponents();
    ViewSkill::ResetShared();
    ViewSkill::lockTex = kLock;
    engine->AddFrameHook([this](float dt) { RunShellFrame(app, dt); });
    for (const char* sound : {"music/UI_Props.mp3", "music/UI_PropsDestroy.mp3", "music/UI_UsingFailure.mp3"})
      audio.AddClip(sound, 5);

    canvas = eng::CurrentScene().Add(eng::Node::Create("canvas"));
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::GraphicRaycaster>();
    canvas->AddComponent<eng::Image>()->color = eng::Color{0.1f, 0.08f, 0.07f, 1};
    BuildBoard();
    BuildRow();
    auto* fxScene = canvas->AddChild(eng::Node::Create("EffectScene"));
    auto* fxTop = canvas->AddChild(eng::Node::Create("EffectTop"));
    EffectHost::Instance().sceneCache = fxScene->Ref();
    EffectHost::Instance().topCache = fxTop->Ref();
    EffectPool::SetHost(&EffectHost::Instance());
    RunView::SetGamePage(&page);
    RunView::SetScenePage(&board);
    RunView::SetInfoPages(&info);

    kinds.Card<TapSkill>(kTapSkill);
    kinds.Card<AimSkill>(kAimSkill);
    Hero& hero = TheHero();
    hero.ClearCards();
    hero.slotCount = kSlotCount;
    hero.SetSlot(0, CardFactory::Get(kTapSkill));
    hero.SetSlot(1, CardFactory::Get(kAimSkill));
    Frames(2);
  }

  void TearDown() override {
    CardRunTest::TearDown();
    EffectHost::ResetForTests();
    ViewSkill::ResetShared();
    eng::Input().Reset();
    eng::ClearPrefabCache();
    engine.reset();
  }

  // A 7 by 8 board of 100-unit cells above the slots, row by row from the top.
  void BuildBoard() {
    auto grid = canvas->AddChild(eng::Node::Create("board"));
    for (int x = 0; x < Room::Width; ++x)
      for (int y = 0; y < Room::Height; ++y) {
        auto* n = grid->AddChild(eng::Node::Create("cell"));
        n->anchoredPosition = {-300.0f + 100.0f * static_cast<float>(x), 400.0f - 100.0f * static_cast<float>(y)};
        n->sizeDelta = {96, 96};
        n->AddComponent<eng::Image>()->SetSprite("UI/cell_floor.svg");
        auto* view = n->AddComponent<BoardCellView>();
        view->pos = GridPos{x, y};
        board.views.push_back(view);
      }
  }

  // Eight slot views in a row at the bottom, as the game page lays them out.
  void BuildRow() {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < Hero::MaxSlotCount; ++i)
      children.push_back({{"prefab", "Scenes/Run/ViewSkill.prefab"},
                          {"name", "slot" + std::to_string(i)},
                          {"rect", {{"pos", {-308 + 88 * i, 0}}, {"size", {82, 82}}}}});
    // Built inactive and woken in place, as a scene wakes its pages.
    eng::NodePtr row = eng::BuildNode({{"name", "skillsRoot"}, {"active", false},
                                       {"rect", {{"pos", {0, -560}}, {"size", {704, 84}}}}, {"children", children}},
                                      "skill slot test");
    page.row = canvas->AddChild(row);
    page.row->SetActive(true);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  ViewSkill& Slot(int i) { return *page.row->Child(static_cast<size_t>(i))->GetComponent<ViewSkill>(); }
  static eng::Vec2 ScreenOf(const eng::Node& n) { return eng::LocalToScreen(n, {0, 0}); }
  eng::Vec2 SlotPoint(int i) { return ScreenOf(Slot(i).GetNode()); }
  eng::Vec2 CellPoint(int x, int y) {
    auto* view = static_cast<BoardCellView*>(board.GetViewCell(At(x, y)));
    return ScreenOf(view->GetNode());
  }

  // The finger goes down, moves in a few steps, and is lifted; a frame after each.
  void Down(eng::Vec2 p) {
    eng::Input().FeedDown(p);
    Frames();
  }
  void MoveTo(eng::Vec2 from, eng::Vec2 to) {
    for (int k = 1; k <= 4; ++k) {
      eng::Input().FeedMove(from + (to - from) * (static_cast<float>(k) / 4.0f));
      Frames();
    }
  }
  void Up(eng::Vec2 p) {
    eng::Input().FeedUp(p);
    Frames(3);
  }
  void Tap(eng::Vec2 p) {
    Down(p);
    Up(p);
  }
  void DragSlotTo(int slot, eng::Vec2 to) {
    Down(SlotPoint(slot));
    MoveTo(SlotPoint(slot), to);
    Up(to);
  }

  template <class Kind>
  Kind& SkillIn(int slot) {
    return *dynamic_cast<Kind*>(TheHero().GetSlot(slot));
  }
  bool Playing(const std::string& sound) const {
    auto names = audio.PlayingEffects();
    return std::find(names.begin(), names.end(), sound) != names.end();
  }
  // The text of the floating tip on screen, or "" when none shows.
  std::string ShownTip() const {
    for (auto& n : EffectHost::Instance().Container(EffectLayer::UITop)->Children())
      if (auto* fx = n->GetComponent<EffectComponent>(); fx && fx->path == "Effect/EffectFlyTips.prefab" && fx->IsPlaying())
        return fx->Label() ? fx->Label()->text : "";
    return "";
  }
  // An effect of that path plays on one of the two layers.
  static bool EffectShowing(const std::string& path) {
    for (EffectLayer layer : {EffectLayer::gameScene, EffectLayer::UITop})
      for (auto& n : EffectHost::Instance().Container(layer)->Children())
        if (auto* fx = n->GetComponent<EffectComponent>(); fx && fx->path == path && fx->IsPlaying()) return true;
    return false;
  }
  static bool Shown(const eng::Node* n) { return n && n->ActiveSelf(); }
  std::string CoverText(int slot) { return Shown(Slot(slot).cd) ? Slot(slot).cdText->text : ""; }
  bool Pulsing(int slot) { return Slot(slot).animator->Enabled() && Slot(slot).canvas->overrideSorting; }

  std::unique_ptr<eng::Engine> engine;
  eng::Node* canvas = nullptr;
  SlotPage page;
  BoardScene board;
  InfoPages info;
  probe::Kinds kinds;
};

TEST_F(SkillSlotTest, EachSlotShowsItsSkillTheEmptyOnesNothingAndThoseBeyondTheHerosCountALock) {
  for (int i = 0; i < Hero::MaxSlotCount; ++i) EXPECT_EQ(Slot(i).slotIndex, i);
  EXPECT_EQ(Slot(0).content->texturePath, TheHero().GetSlot(0)->Row().icon);
  EXPECT_EQ(Slot(1).content->texturePath, TheHero().GetSlot(1)->Row().icon);
  EXPECT_FALSE(Shown(&Slot(2).content->GetNode()));
  for (int i = kSlotCount; i < Hero::MaxSlotCount; ++i) {
    EXPECT_TRUE(Shown(&Slot(i).content->GetNode()));
    EXPECT_EQ(Slot(i).content->texturePath, kLock);
    EXPECT_FALSE(Pulsing(i));
  }
  // Ready skills pulse above their neighbours; none shows a cover.
  EXPECT_TRUE(Pulsing(0));
  EXPECT_TRUE(Pulsing(1));
  EXPECT_EQ(CoverText(0), "");
  // A passive skill (not usable) lies still.
  SkillIn<TapSkill>(0).isUsable = false;
  Frames();
  EXPECT_FALSE(Pulsing(0));
  EXPECT_FLOAT_EQ(Slot(0).content->GetNode().scale.x, 1);
}

TEST_F(SkillSlotTest, ATapUsesASkillWithoutTargetWhoseCoverThenCountsTheHerosActionsDownToTheReadyPulse) {
  TapSkill& skill = SkillIn<TapSkill>(0);
  Down(SlotPoint(0));
  EXPECT_EQ(page.desc, Text(skill.Row().desc));
  Up(SlotPoint(0));
  EXPECT_EQ(skill.uses, 1);
  Frames(2);
  EXPECT_FALSE(Run().IsBusy());
  EXPECT_EQ(CoverText(0), "4");
  EXPECT_FALSE(Pulsing(0));
  // The cover's closing animation runs through once and leaves the slot.
  EXPECT_TRUE(EffectShowing(kCoverEffect));
  Seconds(0.5f);
  EXPECT_FALSE(EffectShowing(kCoverEffect));
  EXPECT_EQ(EffectPool::FreeCount(kCoverEffect), 1u);
  for (const char* left : {"3", "2", "1"}) {
    HeroAction();
    Frames(2);
    EXPECT_EQ(CoverText(0), left);
  }
  HeroAction();
  Frames(2);
  EXPECT_EQ(CoverText(0), "");
  EXPECT_TRUE(Pulsing(0));
  EXPECT_TRUE(EffectShowing(kCoverEffect));  // opening, backwards
  EXPECT_TRUE(EffectShowing("Effect/prefabe/FX_UI_SkillReback.prefab"));
}

TEST_F(SkillSlotTest, ATapOnACoolingSkillFailsWithItsTipAndSoundAndUsesNothing) {
  TapSkill& skill = SkillIn<TapSkill>(0);
  skill.SetCdLeft(2);
  Frames();
  EXPECT_EQ(CoverText(0), "2");
  Tap(SlotPoint(0));
  EXPECT_EQ(skill.uses, 0);
  EXPECT_TRUE(Playing("UI_UsingFailure"));
  EXPECT_EQ(ShownTip(), Text(70028));
  EXPECT_EQ(Run().QueuedActions(), 0u);
}

TEST_F(SkillSlotTest, ASlotWhoseSkillIsGoneDropsItsCoverPulseAndMark) {
  SkillIn<TapSkill>(0).SetCdLeft(2);
  Tap(SlotPoint(1));
  ASSERT_EQ(TheHero().GetSelectedCard(), TheHero().GetSlot(1));
  Frames();
  ASSERT_EQ(CoverText(0), "2");
  ASSERT_TRUE(Shown(Slot(1).actived));
  TheHero().SetSelectedCard(nullptr);
  TheHero().SetSlot(0, nullptr);
  TheHero().SetSlot(1, nullptr);
  Frames();
  for (int i : {0, 1}) {
    EXPECT_FALSE(Shown(&Slot(i).content->GetNode())) << i;
    EXPECT_EQ(CoverText(i), "") << i;
    EXPECT_FALSE(Shown(Slot(i).actived)) << i;
    EXPECT_FALSE(Pulsing(i)) << i;
  }
}

TEST_F(SkillSlotTest, AnAimedSkillIsPickedByATapAndDroppedByTheNextTapOnAnySlot) {
  Tap(SlotPoint(1));
  EXPECT_EQ(TheHero().GetSelectedCard(), TheHero().GetSlot(1));
  EXPECT_TRUE(Playing("UI_PropsDestroy"));
  Frames();
  EXPECT_TRUE(Shown(Slot(1).actived));
  EXPECT_FALSE(Pulsing(1));
  ASSERT_EQ(Slot(1).actived->ChildCount(), 1u);  // the glow, made once
  // A tap on an empty slot only drops the pick.
  Tap(SlotPoint(2));
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
  EXPECT_TRUE(Playing("UI_Props"));
  Frames();
  EXPECT_FALSE(Shown(Slot(1).actived));
  EXPECT_TRUE(Pulsing(1));
  // Picked again: the same glow.
  Tap(SlotPoint(1));
  Frames();
  EXPECT_EQ(Slot(1).actived->ChildCount(), 1u);
  EXPECT_TRUE(SkillIn<AimSkill>(1).usedAt.empty());
}

TEST_F(SkillSlotTest, DraggedOutOfItsSlotOntoAMonsterTheAimedSkillIsUsedThereAndCoolsDown) {
  PlaceMonster(1060, 2, 3);
  AimSkill& skill = SkillIn<AimSkill>(1);
  Down(SlotPoint(1));
  MoveTo(SlotPoint(1), CellPoint(2, 3));
  // Leaving the slot picked the skill; the finger over the monster aims it there.
  EXPECT_EQ(TheHero().GetSelectedCard(), &skill);
  EXPECT_EQ(skill.GetTargetCell(), &At(2, 3));
  Up(CellPoint(2, 3));
  Frames(2);
  ASSERT_EQ(skill.usedAt.size(), 1u);
  EXPECT_EQ(skill.usedAt[0], &At(2, 3));
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
  EXPECT_EQ(CoverText(1), "6");
}

TEST_F(SkillSlotTest, InTheRoomsInfoModeATapUsesNothingAndADragAimsNothing) {
  PlaceMonster(1060, 2, 3);
  TapSkill& tapped = SkillIn<TapSkill>(0);
  AimSkill& aimed = SkillIn<AimSkill>(1);
  TheRoom().EnterInfoMode();
  Tap(SlotPoint(0));
  EXPECT_EQ(tapped.uses, 0);
  Down(SlotPoint(1));
  MoveTo(SlotPoint(1), CellPoint(2, 3));
  EXPECT_EQ(aimed.GetTargetCell(), nullptr);
  Up(CellPoint(2, 3));
  Frames(2);
  EXPECT_TRUE(aimed.usedAt.empty());
  EXPECT_EQ(Run().QueuedActions(), 0u);
}

TEST_F(SkillSlotTest, AnAimOverACellItCannotBeUsedOnOrOffTheBoardIsDroppedAtTheLift) {
  PlaceMonster(1060, 2, 3);
  AimSkill& skill = SkillIn<AimSkill>(1);
  Down(SlotPoint(1));
  MoveTo(SlotPoint(1), CellPoint(4, 4));  // an empty cell
  EXPECT_EQ(skill.GetTargetCell(), nullptr);
  MoveTo(CellPoint(4, 4), CellPoint(2, 3));
  EXPECT_EQ(skill.GetTargetCell(), &At(2, 3));
  eng::Vec2 between = (CellPoint(2, 3) + CellPoint(3, 3)) * 0.5f;  // the gap between two cells
  MoveTo(CellPoint(2, 3), between);
  EXPECT_EQ(skill.GetTargetCell(), nullptr);
  Up(between);
  Frames(2);
  EXPECT_TRUE(skill.usedAt.empty());
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
  EXPECT_EQ(skill.GetCdLeft(), 0);
}

TEST_F(SkillSlotTest, ALongPressOpensTheSkillsInformationAndTheLiftIsNoTap) {
  Down(SlotPoint(0));
  Seconds(0.4f);
  EXPECT_TRUE(info.shown.empty());
  Seconds(0.2f);
  ASSERT_EQ(info.shown.size(), 1u);
  EXPECT_EQ(info.shown[0], TheHero().GetSlot(0));
  Up(SlotPoint(0));
  EXPECT_EQ(SkillIn<TapSkill>(0).uses, 0);
  // On an empty or locked slot the press only explains the slot; nothing opens later.
  Down(SlotPoint(2));
  EXPECT_EQ(page.desc, Text(70185) + " " + Text(70176));
  Seconds(0.6f);
  Up(SlotPoint(2));
  Down(SlotPoint(5));
  EXPECT_EQ(page.desc, Text(70186) + " " + Text(70177));
  Up(SlotPoint(5));
  EXPECT_EQ(info.shown.size(), 1u);
}

TEST_F(SkillSlotTest, TouchesWhileTheRunIsBusyCountForNothing) {
  Run().Lock();
  Tap(SlotPoint(0));
  Tap(SlotPoint(1));
  Run().Unlock();
  Frames(2);
  EXPECT_EQ(SkillIn<TapSkill>(0).uses, 0);
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
  EXPECT_EQ(Run().QueuedActions(), 0u);
  // An aim that is lifted while the run is busy is dropped.
  PlaceMonster(1060, 2, 3);
  Down(SlotPoint(1));
  MoveTo(SlotPoint(1), CellPoint(2, 3));
  Run().Lock();
  Up(CellPoint(2, 3));
  Run().Unlock();
  Frames(2);
  EXPECT_TRUE(SkillIn<AimSkill>(1).usedAt.empty());
  EXPECT_EQ(TheHero().GetSelectedCard(), nullptr);
}

TEST_F(SkillSlotTest, ASkillDraggedFromTheBoardLightsTheOpenSlotsAndMarksTheOneUnderTheFinger) {
  Card* lying = Lay(20002, 3, 5);
  TheRoom().SetPickedCard(lying);
  Frames();
  for (int i = 0; i < Hero::MaxSlotCount; ++i) EXPECT_EQ(Shown(Slot(i).hightLight), i < kSlotCount) << i;
  // The finger, pressed on the board, passes over slot 2 and then over a locked slot.
  Down(CellPoint(3, 5));
  MoveTo(CellPoint(3, 5), SlotPoint(2));
  EXPECT_TRUE(ViewSkill::DragEnter);
  EXPECT_EQ(ViewSkill::DragEnterIdx, 2);
  MoveTo(SlotPoint(2), SlotPoint(6));
  EXPECT_TRUE(ViewSkill::DragEnter);
  EXPECT_EQ(ViewSkill::DragEnterIdx, 6);
  EXPECT_FALSE(Shown(Slot(6).hightLight));
  MoveTo(SlotPoint(6), CellPoint(3, 5));
  EXPECT_FALSE(ViewSkill::DragEnter);
  Up(CellPoint(3, 5));
  TheRoom().SetPickedCard(nullptr);
  Frames();
  for (int i = 0; i < Hero::MaxSlotCount; ++i) EXPECT_FALSE(Shown(Slot(i).hightLight));
}

// Pictures of the row for the eye: a skill cooling down, a picked aimed skill, a ready one, an empty
// slot and locked ones; then the same row while a skill from the board is dragged over it.
TEST_F(SkillSlotTest, PicturesOfTheRowInUse) {
  // Skills whose use plays no lasting effect over the slot.
  kinds.Card<TapSkill>(20018);
  kinds.Card<TapSkill>(20019);
  Hero& hero = TheHero();
  hero.slotCount = 4;
  hero.SetSlot(0, CardFactory::Get(20018));
  hero.SetSlot(2, CardFactory::Get(20019));
  Tap(SlotPoint(0));
  HeroAction();
  Tap(SlotPoint(1));
  Seconds(0.3f);
  EXPECT_EQ(CoverText(0), "2");
  EXPECT_TRUE(Shown(Slot(1).actived));
  EXPECT_TRUE(Pulsing(2));
  EXPECT_TRUE(engine->SaveScreenshot(OutputPath("skill_slots_in_use.png")));

  Tap(SlotPoint(1));
  TheRoom().SetPickedCard(Lay(20002, 3, 5));
  Frames();
  EXPECT_TRUE(engine->SaveScreenshot(OutputPath("skill_slots_drop.png")));
  TheRoom().SetPickedCard(nullptr);
}

}  // namespace
}  // namespace dungeon
