// What the game sounds like, counted through a fake sound output: the effects that play with their
// sound, the drag of a card or skill, pages that sound as they open, and the plays of a short run
// played by script.
#include <cstdio>
#include <map>
#include <string>

#include "loop_fixture.h"
#include "run/cell.h"
#include "support/fake_audio.h"
#include "ui/run/script_player.h"

using namespace dungeon;

namespace {

class SoundsTest : public GameSceneTest {
 protected:
  // The game as it starts, with its sound going to the fake output from the start page on.
  void LaunchWithFakeSound() {
    ASSERT_NO_FATAL_FAILURE(LaunchReturningPlayer());
    audio.AddShippedClips(0.15f);
    audio.loadsFinishAtOnce = true;
    AudioManager::ResetForTests();
    AudioManager::Init(&audio);
  }
  int Played(const std::string& name) const {
    auto it = audio.played.find(name);
    return it == audio.played.end() ? 0 : it->second;
  }
  std::string Report() const {
    std::string line;
    for (auto& [name, count] : audio.played) line += name + " " + std::to_string(count) + ", ";
    return line;
  }
  // Plays script lines, each one checked.
  void Play(const std::string& lines) {
    std::string error;
    ASSERT_TRUE(player.Load(lines, error)) << error;
    for (const auto& step : player.Steps()) report += player.PlayStep(*engine, step) + "\n";
  }

  fake::AudioBackend audio;
  ScriptPlayer player;
  std::string report;
};

// Each effect plays its own sound once when played with it, and none without.
TEST_F(SoundsTest, EffectsPlayTheirSoundWhenPlayedWithIt) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithFakeSound());
  struct Case {
    const char* effect;
    const char* sound;
  };
  for (const Case& c : {Case{"Effect/prefabe/FX_Com_Attack.prefab", "UI_AttackMonster"},
                        Case{"Effect/prefabe/FX_Com_Dead.prefab", "UI_MonsterDeath"},
                        Case{"Effect/prefabe/FX_Com_BossDead.prefab", "UI_MonsterDeath"},
                        Case{"Effect/prefabe/FX_UI_SkillUnlock.prefab", "UI_TheLock"},
                        Case{"Effect/prefabe/FX_Skill_Magic.prefab", "UI_Skill_book"},
                        Case{"Effect/prefabe/FX_UI_Cure.prefab", "UI_HpRecovery"},
                        Case{"Effect/prefabe/FX_Com_Dust.prefab", "UI_TurnBack"},
                        Case{"Effect/tag.prefab", "UI_Tab"},
                        Case{"Effect/prefabe/FX_Com_TagCancel.prefab", "UI_Tab"},
                        Case{"Effect/SkillCdAnim.prefab", "UI_slot"},
                        Case{"Effect/prefabe/FX_UI_SkillReback.prefab", "UI_slot"},
                        Case{"Effect/prefabe/FX_UI_GoldTrail.prefab", "UI_GoldPick"},
                        Case{"Effect/MonstorAttack.prefab", "UI_MonsterAttack"},
                        Case{"Effect/prefabe/FX_UI_LevelUPActivate.prefab", "UI_Props"}}) {
    int before = Played(c.sound);
    IEffect* quiet = EffectPool::Get(c.effect);
    ASSERT_NE(quiet, nullptr) << c.effect;
    quiet->Play(false);
    EXPECT_EQ(Played(c.sound), before) << c.effect;
    IEffect* fx = EffectPool::Get(c.effect);
    fx->Play(true);
    EXPECT_EQ(Played(c.sound), before + 1) << c.effect;
    StepSeconds(1.5f);  // both end and go back; the sound's source is free again
  }
}

// Pages with a sound player that plays as it is enabled sound each time they open.
TEST_F(SoundsTest, PagesWithAnOpeningSoundPlayItEachTimeTheyOpen) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithFakeSound());
  int before = Played("UI_Tab");
  for (int i = 1; i <= 2; ++i) {
    Tap(Start()->btn_rank);
    StepSeconds(0.5f);
    ASSERT_TRUE(TheApp().pageRank->IsOpen());
    EXPECT_EQ(Played("UI_Tab"), before + i);
    Tap(Find(dynamic_cast<Page*>(TheApp().pageRank), "btn_close"));
    StepSeconds(0.3f);
  }
}

// A short run by script: open tiles, strike what shows, drag what lies open. The counts per sound
// are printed for the record; the sounds the run's moves call for are there.
TEST_F(SoundsTest, AShortScriptedRunSoundsItsTilesBlowsDeathsAndDrags) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithFakeSound());
  // The room shows what it holds until the first lift of a finger deals it; then four times the pace.
  ASSERT_NO_FATAL_FAILURE(Play("start 1001 3\nready 20\ntap cell 3 3\nwait 3\nready 20\nspeed 4\n"));
  int attacks = 0, drags = 0, kills = 0;
  for (int move = 0; move < 40 && Run() && !Run()->hero->isDead; ++move) {
    // The level-up page a few opened tiles bring is answered with its first raise.
    if (TheApp().pageLevelUp->IsOpen()) {
      ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\ntap 0 30\n"));
      continue;
    }
    Room& room = RunManager::GetRoom();
    std::string line;
    for (int y = 0; y < Room::Height && line.empty(); ++y)
      for (int x = 0; x < Room::Width && line.empty(); ++x) {
        Cell* c = room.GetCell(x, y);
        if (c->IsOpen() && c->GetMonster() && c->GetMonster()->IsEnemy() && !c->GetMonster()->IsDead()) {
          line = "tap cell " + std::to_string(x) + " " + std::to_string(y);
          ++attacks;
        }
      }
    for (int y = 0; y < Room::Height && line.empty(); ++y)
      for (int x = 0; x < Room::Width && line.empty(); ++x) {
        Cell* c = room.GetCell(x, y);
        if (!c->IsOpen() && !c->IsWall() && c->CanOpen()) line = "tap cell " + std::to_string(x) + " " + std::to_string(y);
      }
    if (line.empty()) break;
    int monsters = 0;
    for (int y = 0; y < Room::Height; ++y)
      for (int x = 0; x < Room::Width; ++x)
        if (Monster* m = room.GetCell(x, y)->GetMonster(); m && m->IsEnemy()) ++monsters;
    ASSERT_NO_FATAL_FAILURE(Play(line + "\nready 20\n"));
    int left = 0;
    for (int y = 0; y < Room::Height; ++y)
      for (int x = 0; x < Room::Width; ++x)
        if (Monster* m = room.GetCell(x, y)->GetMonster(); m && m->IsEnemy()) ++left;
    if (left < monsters) kills += monsters - left;
  }
  // A card lying open is picked up and let go over the board (it comes back).
  Room& room = RunManager::GetRoom();
  for (int y = 0; y < Room::Height && !drags; ++y)
    for (int x = 0; x < Room::Width && !drags; ++x) {
      Cell* c = room.GetCell(x, y);
      if (c->IsOpen() && c->HeldCard() && !c->GetMonster() && c->HeldCard()->ConfigId() != UiTools::kExitCard) {
        int nx = x > 0 ? x - 1 : x + 1;
        ASSERT_NO_FATAL_FAILURE(Play("drag cell " + std::to_string(x) + " " + std::to_string(y) + " cell " +
                                     std::to_string(nx) + " " + std::to_string(y) + " 0.4\n"));
        ++drags;
      }
    }
  eng::Clock().SetTimeScale(1);
  std::printf("sounds of the scripted run (%d blows, %d kills, %d drags): %s\n", attacks, kills, drags,
              Report().c_str());
  std::printf("%s", report.c_str());
  EXPECT_GT(Played("UI_TurnBack"), 0) << report;
  EXPECT_GT(Played("bgm2"), 0) << "the run's music";
  EXPECT_EQ(Played("UI_AttackMonster") > 0, attacks > 0) << report;
  EXPECT_EQ(Played("UI_MonsterDeath") > 0, kills > 0) << report;
  EXPECT_EQ(Played("UI_DragSkill") > 0, drags > 0) << report;
  EXPECT_GT(attacks + drags, 0) << "the run did something besides opening tiles";
}

}  // namespace
