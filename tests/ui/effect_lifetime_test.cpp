// Effects live as long as their use, on the real scene and tables: a gold coin until it lands, a flash
// for its length, a lasting effect until its buff, card or room ends. Played through the pointer where
// the player's finger starts the use.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cards/actions/attack_actions.h"
#include "run/card.h"
#include "run/card_factory.h"
#include "cards/families.h"
#include "engine/widgets.h"
#include "run/buff.h"
#include "run/cell.h"
#include "run/room.h"
#include "ui/run/page_game.h"
#include "ui/run/page_scene.h"
#include "game_fixture.h"

using namespace dungeon;

namespace {

constexpr const char* kCoin = "Effect/prefabe/FX_UI_GoldTrail.prefab";
constexpr float kFrame = 1.0f / 60;

class EffectLifetimeTest : public GameSceneTest {
 protected:
  RunManager& Run() { return *RunManager::current(); }
  static Room& TheRoom() { return RunManager::GetRoom(); }
  dungeon::Hero& TheHero() { return *Run().hero; }
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine->Step(kFrame);
  }
  // Frames until the run is idle, at most a few seconds of them.
  void Settle() {
    Frames(0.05f);
    for (int frame = 0; frame < 180 && Run().IsBusy(); ++frame) engine->Step(kFrame);
  }
  // A dealt room of a fresh endless run, idle.
  void StartInARoom() {
    Play("wait 2\nstart 1001 0\nready\ntap cell 3 3\nwait 3\nready\n");
    ASSERT_NE(RunManager::current(), nullptr);
    ASSERT_FALSE(TheRoom().IsDealPending());
  }
  // An open, reachable, empty cell, or none.
  static Cell* OpenEmptyCell() {
    for (Cell* c : TheRoom().AllCells(false))
      if (c->IsOpen() && c->IsEmpty() && !c->IsWall() && !c->IsGuarded()) return c;
    return nullptr;
  }
  static std::vector<EffectComponent*> Playing(const std::string& path = "") {
    std::vector<EffectComponent*> out;
    for (EffectComponent* e : EffectHost::Instance().PlayingEffects())
      if (path.empty() || e->path == path) out.push_back(e);
    return out;
  }
  static std::string Names(const std::vector<EffectComponent*>& effects) {
    std::ostringstream s;
    for (EffectComponent* e : effects) s << e->path << " ";
    return s.str();
  }
  // The effects playing now that none of the room's monsters shows.
  static std::vector<EffectComponent*> NotTheMonsters(std::vector<EffectComponent*> effects) {
    std::set<const EffectBase*> shown;
    for (Cell* c : TheRoom().AllCells(true))
      if (Monster* m = c->GetMonster()) {
        shown.insert(m->GetEffect());
        for (Buff* b : m->buffs) shown.insert(b->GetEffect());
      }
    std::erase_if(effects, [&](EffectComponent* e) { return shown.count(e) > 0; });
    return effects;
  }
  // Leaves through the run's way out and waits until the next room is playable.
  void LeaveTheRoom() {
    int depth = Run().depth;
    Run().LeaveRoom();
    Play("ready 20\n");
    ASSERT_EQ(Run().depth, depth + 1) << "busy " << Run().IsBusy() << " locks " << Run().LockCount() << " waits "
                                      << Run().WaitCount() << " starting " << Run().IsRoundStarting() << " ending "
                                      << Run().IsRoundEnding() << " dead " << TheHero().IsDead() << " level-up page "
                                      << App::Instance()->pageLevelUp->IsOpen();
  }
};

TEST_F(EffectLifetimeTest, EveryGoldCoinShowsUntilItLandsAndTheGoldIsRight) {
  ASSERT_NO_FATAL_FAILURE(StartInARoom());
  Cell* cell = OpenEmptyCell();
  ASSERT_NE(cell, nullptr);
  TheRoom().PutCard(cell->pos, CardFactory::Get(30004));
  int gold = Run().GetGold();
  const SkillRow& row = SkillTable::GetById(30004);
  ASSERT_LE(row.values.at(1), 30) << "one coin a gold piece";
  Play("tap cell " + std::to_string(cell->pos.x) + " " + std::to_string(cell->pos.y) + "\n");
  ASSERT_EQ(cell->HeldCard(), nullptr) << "the pile was used";
  // Every coin carries one gold piece: a coin's picture may only go when a piece lands.
  std::set<EffectComponent*> flying;
  int landed = 0, shot = 0, early = 0, firstEarly = -1;
  bool faded = false;
  for (int frame = 0; frame < 600; ++frame) {
    std::vector<EffectComponent*> now = Playing(kCoin);
    int gone = static_cast<int>(std::count_if(flying.begin(), flying.end(), [&](EffectComponent* e) {
      return std::find(now.begin(), now.end(), e) == now.end();
    }));
    int arrived = Run().GetGold() - gold - landed;
    if (gone > arrived && early++ == 0) firstEarly = frame;
    landed += arrived;
    for (EffectComponent* e : now) {
      auto* group = e->GetNode().Child(0) ? e->GetNode().Child(0)->GetComponent<eng::CanvasGroup>() : nullptr;
      if (group && group->alpha < 0.5f) faded = true;
    }
    flying = {now.begin(), now.end()};
    if (!shot && now.size() > 5) {
      Play("screenshot " + OutputPath("gold_coins_flying.png") + "\n");
      shot = 1;
    }
    if (frame > 120 && now.empty()) break;
    engine->Step(kFrame);
  }
  EXPECT_EQ(early, 0) << "coins went back to their pool before they landed, first at frame " << firstEarly;
  EXPECT_FALSE(faded) << "a coin faded on its way";
  EXPECT_TRUE(Playing(kCoin).empty()) << "every coin went back to its pool";
  int amount = Run().GetGold() - gold;
  EXPECT_GE(amount, row.values.at(0));
  EXPECT_LE(amount, row.values.at(1));
  EXPECT_EQ(PageGame::Instance()->gold->text, std::to_string(Run().GetGold()));
}

// The flashes of props used through the pointer (a potion's glow, an elixir's flash at the hero's head)
// and a trap's cloud: gone after their length, and nothing they played goes on into the next room.
TEST_F(EffectLifetimeTest, AFlashEndsAfterItsLengthAndNothingGoesOnIntoTheNextRoom) {
  ASSERT_NO_FATAL_FAILURE(StartInARoom());
  for (int id : {30026, 30049, 30077, 30073}) {
    std::vector<EffectComponent*> before = Playing();
    Cell* cell = OpenEmptyCell();
    ASSERT_NE(cell, nullptr);
    Card* card = CardFactory::Get(id);
    TheRoom().PutCard(cell->pos, card);
    if (id == 30073) {
      // The trap is set off by a monster next to it.
      Cell* next = nullptr;
      for (Cell* c : cell->GetRoundNeighbours())
        if (!next && c->IsEmpty() && !c->IsWall()) next = c;
      ASSERT_NE(next, nullptr);
      Monster* m = Monster::Get(1062);
      TheRoom().PutMonster(next->pos, m);
      dynamic_cast<PropCard*>(card)->OnMonsterMoved(m, next);
      Play("wait 0.5\nready\n");
    } else {
      Play("tap cell " + std::to_string(cell->pos.x) + " " + std::to_string(cell->pos.y) + "\n");
    }
    EXPECT_EQ(cell->HeldCard(), nullptr) << id << " was used";
    Play("wait 2\n");
    Play("screenshot " + OutputPath("flash_" + std::to_string(id) + ".png") + "\n");
    const SkillRow& row = SkillTable::GetById(id);
    for (const std::string& path : {row.useEffects, row.effects.empty() ? std::string() : row.effects[0]})
      if (!path.empty()) {
        for (EffectComponent* e : Playing(path))
          EXPECT_TRUE(std::find(before.begin(), before.end(), e) != before.end())
              << id << ": " << path << " still plays after its length";
      }
  }
  std::vector<EffectComponent*> before = Playing();
  ASSERT_NO_FATAL_FAILURE(LeaveTheRoom());
  Play("screenshot " + OutputPath("flash_next_room.png") + "\n");
  std::vector<EffectComponent*> left = NotTheMonsters(Playing());
  EXPECT_TRUE(left.empty()) << "playing in the next room: " << Names(left);
}

// A monster's lasting marks (the step boss's aura, a regeneration buff's glow) are drawn on its cell: where
// it lands after coming through the door and where it lands after a move, not where the effect was first
// played (the middle of the board for a new one).
TEST_F(EffectLifetimeTest, AMonstersAuraAndBuffGlowStayOnItsCellWhenItLandsOrMoves) {
  ASSERT_NO_FATAL_FAILURE(StartInARoom());
  auto drawnAt = [](const EffectBase* e) {
    auto* c = dynamic_cast<const EffectComponent*>(e);
    return c ? c->GetNode().WorldPosition() : eng::Vec2{1e6f, 1e6f};
  };
  // Every effect the monster shows, drawn on its cell.
  auto expectOnItsCell = [&](Monster* m, const std::string& when) {
    ASSERT_NE(m->GetCell(), nullptr) << when;
    eng::Vec2 cell = EffectComponent::ToVec2(m->GetCell()->GetWorldPos());
    std::vector<const EffectBase*> shown;
    if (m->GetEffect()) shown.push_back(m->GetEffect());
    for (Buff* b : m->buffs)
      if (b->GetEffect()) shown.push_back(b->GetEffect());
    EXPECT_FALSE(shown.empty()) << when << ": monster " << m->id << " shows nothing";
    for (const EffectBase* e : shown) {
      eng::Vec2 at = drawnAt(e);
      EXPECT_NEAR(at.x, cell.x, 0.01f) << when << ": " << e->path;
      EXPECT_NEAR(at.y, cell.y, 0.01f) << when << ": " << e->path;
    }
  };
  auto findMonster = [](int id) -> Monster* {
    for (Cell* c : TheRoom().AllCells(true))
      if (c->GetMonster() && c->GetMonster()->id == id) return c->GetMonster();
    return nullptr;
  };

  // The step boss comes through the door.
  TheRoom().SummonStepBoss();
  Play("wait 2\nready\n");
  Monster* boss = findMonster(UiTools::kDoorMonster);
  ASSERT_NE(boss, nullptr);
  Play("screenshot " + OutputPath("step_boss_aura.png") + "\n");
  expectOnItsCell(boss, "the boss landed");

  // A regenerating troll on an open cell, then both moved to other open cells.
  Cell* trollCell = OpenEmptyCell();
  ASSERT_NE(trollCell, nullptr);
  Monster* troll = Monster::Get(1023);
  TheRoom().PutMonster(trollCell->pos, troll);
  Play("wait 0.5\nready\n");
  expectOnItsCell(troll, "the troll put down");
  for (Monster* m : {boss, troll}) {
    Cell* to = OpenEmptyCell();
    ASSERT_NE(to, nullptr);
    m->MoveTo(m->GetCell(), to, 0.3f, nullptr, nullptr);
    Play("wait 1\nready\n");
    expectOnItsCell(m, "monster " + std::to_string(m->id) + " moved");
  }
  Play("screenshot " + OutputPath("moved_monsters_marks.png") + "\n");
}

// Effects that fly are carried: their flight, not their own length, ends them, and the mover hands them
// back once. The chain bolt's spark flies from monster to monster; the thief's coins fly from the gold
// counter down to it.
TEST_F(EffectLifetimeTest, AFlyingEffectLastsItsWholeFlightAndGoesBackOnce) {
  ASSERT_NO_FATAL_FAILURE(StartInARoom());
  struct Flight {
    std::string path;
    int frames = 0, shown = 0, faded = 0;
  };
  // Frames while the run waits for the flight: the flying effect of the path must be on screen.
  auto watch = [&](const std::string& path) {
    Flight f{path};
    for (int frame = 0; frame < 600 && (frame < 3 || Run().IsBusy()); ++frame) {
      engine->Step(kFrame);
      if (!Run().IsBusy()) break;
      ++f.frames;
      std::vector<EffectComponent*> now = Playing(path);
      if (!now.empty()) ++f.shown;
      for (EffectComponent* e : now) {
        auto* group = e->GetNode().Child(0) ? e->GetNode().Child(0)->GetComponent<eng::CanvasGroup>() : nullptr;
        if (group && group->alpha < 0.5f) ++f.faded;
      }
    }
    return f;
  };
  // Closed cells with monsters: the bolt strikes the first and jumps to the others.
  std::vector<Cell*> closed;
  for (Cell* c : TheRoom().AllCells(false))
    if (!c->IsOpen() && !c->IsWall() && c->IsEmpty() && closed.size() < 3) closed.push_back(c);
  ASSERT_EQ(closed.size(), 3u);
  std::vector<Monster*> struck;
  for (Cell* c : closed) {
    struck.push_back(Monster::Get(1062));
    TheRoom().PutMonster(c->pos, struck.back());
  }
  int hp = struck[0]->GetHp();
  Card* bolt = CardFactory::Get(20300);
  TheHero().SetSlot(0, bolt);
  ASSERT_TRUE(bolt->CanUse(closed[0], false));
  bolt->SetTargetCell(closed[0]);
  ASSERT_TRUE(bolt->Use());
  const std::string spark = SkillTable::GetById(20300).effects.at(0);
  // The spark flies its three legs (0.3 s each and 0.3 s at each monster), then goes back.
  int frames = 0;
  for (; frames < 600 && !Playing(spark).empty(); ++frames) engine->Step(kFrame);
  EXPECT_GT(frames, 90) << "the spark went before the chain ended";
  EXPECT_TRUE(Monster::IsPooled(struck[0]) || struck[0]->GetHp() < hp) << "the first one struck";
  watch(spark);
  EXPECT_TRUE(Playing(spark).empty());

  // The thief takes gold with its announced attack and the coins fly to it.
  Cell* home = OpenEmptyCell();
  ASSERT_NE(home, nullptr);
  Monster* thief = Monster::Get(1062);
  TheRoom().PutMonster(home->pos, thief);
  ASSERT_NE(thief->AddAbility(10011), nullptr);
  Run().SetGold(200);
  Run().EnqueueAction(std::make_shared<MonsterAttackAction>(thief, true, false));
  engine->Step(kFrame);
  const std::string coins = SkillTable::GetById(10011).effects.at(0);
  Flight theft = watch(coins);
  EXPECT_LT(Run().GetGold(), 200);
  EXPECT_GT(theft.shown, 20);
  EXPECT_EQ(theft.faded, 0) << "the stolen coins faded on their way";
  EXPECT_TRUE(Playing(coins).empty());
}

class EveryCardTest : public EffectLifetimeTest {
 protected:
  void SetUp() override {
    // A quarter of the reference size: the many frames of uses stay cheap to draw.
    width = 188;
    height = 334;
    EffectLifetimeTest::SetUp();
  }
};

// Every prop and every skill, used in rooms of the real scene: once a room is left, none of the effects
// played in it is still playing (the next room's monsters show their own).
TEST_F(EveryCardTest, NoEffectOfAnyPropOrSkillOutlivesItsRoom) {
  ASSERT_NO_FATAL_FAILURE(StartInARoom());
  // Ten times the pace: the same uses in fewer frames.
  Play("speed 10\n");
  std::vector<int> ids;
  for (const SkillRow& row : SkillTable::Rows()) {
    int id = row.id;
    CardHolderKind family = CardFactory::FamilyOf(id);
    // The way out and the shop open pages of their own.
    if (id == UiTools::kExitCard || id == UiTools::kShopCard) continue;
    if (family == CardHolderKind::eHero || family == CardHolderKind::eProps) ids.push_back(id);
  }
  ASSERT_GT(ids.size(), 150u);
  auto tidy = [&] {
    dungeon::Hero& hero = TheHero();
    hero.SetMaxHp(9999);
    hero.SetHp(9999);
    Run().steps.SetValue(Run().steps.GetMax());
    if (App::Instance()->pageLevelUp->IsOpen()) Play("wait 0.5\ntap 0 30\n");
    // Room to lay a card, monsters in sight and hidden, and closed cells to open.
    std::vector<Cell*> cells = TheRoom().AllCells(false);
    int openEmpty = 0, seen = 0, hidden = 0, closedEmpty = 0;
    for (Cell* c : cells) {
      Monster* m = c->GetMonster();
      if (c->IsOpen() && c->IsEmpty()) ++openEmpty;
      if (m && m->IsEnemy()) ++(c->IsOpen() ? seen : hidden);
      if (!c->IsOpen() && c->IsEmpty()) ++closedEmpty;
    }
    for (Cell* c : cells) {
      if (openEmpty >= 4) break;
      if (Card* card = c->HeldCard(); card && c->IsOpen() && !c->GetMonster()) {
        TheRoom().PutCard(c, nullptr);
        card->OnRemove();
        CardFactory::Recycle(card);
        ++openEmpty;
      }
    }
    for (Cell* c : cells)
      if (c->IsEmpty() && !c->IsWall()) {
        if (c->IsOpen() && seen < 2 && openEmpty > 2) {
          TheRoom().PutMonster(c->pos, Monster::Get(1062));
          ++seen;
          --openEmpty;
        } else if (c->IsOpen() && closedEmpty < 6 && openEmpty > 2) {
          TheRoom().CloseCell(c);
          c->SetReachable(true);
          ++closedEmpty;
          --openEmpty;
        } else if (!c->IsOpen() && hidden < 2 && closedEmpty > 3) {
          TheRoom().PutMonster(c->pos, Monster::Get(1062));
          ++hidden;
          --closedEmpty;
        }
      }
  };
  int used = 0, rooms = 0;
  std::map<const EffectComponent*, int> startedBy;
  auto report = [&](const std::vector<EffectComponent*>& effects) {
    std::ostringstream out;
    for (EffectComponent* e : effects) out << e->path << " (" << startedBy[e] << ") ";
    return out.str();
  };
  for (std::size_t i = 0; i < ids.size(); ++i) {
    int id = ids[i];
    tidy();
    Card* card = CardFactory::Get(id);
    ASSERT_NE(card, nullptr) << id;
    if (CardFactory::FamilyOf(id) == CardHolderKind::eProps) {
      Cell* at = OpenEmptyCell();
      ASSERT_NE(at, nullptr) << id;
      TheRoom().PutCard(at->pos, card);
    } else {
      TheHero().SetSlot(0, card);
    }
    if (card->needTarget) {
      for (Cell* c : TheRoom().AllCells(false))
        if (c != card->GetCell() && card->CanUse(c, false)) {
          card->SetTargetCell(c);
          break;
        }
    }
    std::vector<EffectComponent*> before = Playing();
    if (card->IsUsable() && card->Use()) {
      ++used;
    } else if (auto* prop = dynamic_cast<PropCard*>(card); prop && prop->GetCell()) {
      // A prop the player does not use is set off by a monster next to it (a trap).
      Cell* next = nullptr;
      for (Cell* c : prop->GetCell()->GetRoundNeighbours())
        if (!next && c->IsEmpty() && !c->IsWall()) next = c;
      if (next) {
        Monster* m = Monster::Get(1062);
        TheRoom().PutMonster(next->pos, m);
        prop->OnMonsterMoved(m, next);
        ++used;
      }
    }
    Settle();
    ASSERT_FALSE(Run().IsBusy()) << "the use of " << id << " never ended";
    // With a skill held, a blow at a monster in sight, through the pointer: the skills that answer blows
    // and hits act.
    if (CardFactory::FamilyOf(id) == CardHolderKind::eHero)
      for (Cell* c : TheRoom().AllCells(false))
      if (Monster* m = c->GetMonster(); m && c->IsOpen() && m->IsEnemy() && !m->IsDead()) {
        Play("tap cell " + std::to_string(c->pos.x) + " " + std::to_string(c->pos.y) + "\n");
        break;
      }
    ASSERT_FALSE(Run().IsBusy()) << "the round after " << id << " never ended";
    // Which card's use started an effect, for the report.
    for (EffectComponent* e : Playing())
      if (std::find(before.begin(), before.end(), e) == before.end()) startedBy[e] = id;
    // Leave after every few cards: the effects of each room are counted after it.
    if (i % 40 == 39 || i + 1 == ids.size()) {
      ASSERT_NO_FATAL_FAILURE(LeaveTheRoom());
      ++rooms;
      std::vector<EffectComponent*> left = NotTheMonsters(Playing());
      EXPECT_TRUE(left.empty()) << "after the room of the cards up to " << id << ": " << report(left);
      Play("tap cell 3 3\nwait 1.5\nready\n");
    }
  }
  EXPECT_GT(used, 110);
  EXPECT_GE(rooms, 4);
  Play("speed 1\n");
}

}  // namespace
