#pragma once
// A run on the shipped tables with every interface faked and a clock the test drives: each frame ticks
// the run, delivers the messages and advances the timers, in the order of the game's frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "run/card.h"
#include "run/card_factory.h"
#include "cards/families.h"
#include "data/player_profile.h"
#include "data/tables.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "run/buff_factory.h"
#include "run/cell.h"
#include "run/effect_pool.h"
#include "run/hero.h"
#include "run/monster.h"
#include "run/room.h"
#include "run/run_manager.h"
#include "run/run_core_host.h"
#include "shell/app.h"
#include "shell/frame.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "support/fake_audio.h"
#include "support/fake_run.h"
#include "support/fake_shell.h"

namespace dungeon {

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = eng::ResourceRoot();
    eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
    eng::SetPrefs(std::make_unique<eng::MemoryPrefs>());
    ResetAll();
    auto errors = LoadAllTables();
    ASSERT_TRUE(errors.empty()) << errors.front().Message();
    PlayerProfile::GetInstance().SetNewPlayer(false);
    // Fresh seeds (each next room, each cover) come in a fixed order, so every run of a test is the same.
    RunManager::SetSeedSourceForTests([next = 1000]() mutable { return next++; });
    RunView::SetGamePage(&game);
    RunView::SetScenePage(&scene);
    RunView::SetGameShopPage(&shop);
    RunView::SetServices(&services);
    EffectPool::SetHost(&effects);
    AudioManager::Init(&audio);
    app.platform = &platform;
    app.runHost = &host;
    app.effectPool = &EffectPool::Shared();
    app.pageDie = &pageDie;
    app.loadTables = nullptr;  // loaded above
    ASSERT_TRUE(app.Start());
  }

  void TearDown() override {
    RunManager::EndRun();
    ResetAll();
    eng::SetResourceRoot(previousRoot_);
  }

  // A new endless run of the hero on that difficulty level, seeded.
  RunManager& StartRun(int heroId = 1001, int level = 0, int seed = 1234) {
    RunManager& run = RunManager::Create(heroId, level);
    run.SetRandomSeed(seed);
    return run;
  }
  RunManager& Run() { return *RunManager::current(); }
  Hero& TheHero() { return *Run().hero; }
  Room& TheRoom() { return RunManager::GetRoom(); }
  Cell& At(int x, int y) { return *TheRoom().GetCell(x, y); }

  // One frame of the game: the run's tick, the frame callbacks (message delivery), the timers.
  void Frame(float dt = 1.0f / 60) { RunShellFrame(app, dt); }
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
  }

  Monster* PlaceMonster(int id, int x, int y, bool open = true) {
    Monster* m = Monster::Get(id);
    TheRoom().PutMonster(GridPos{x, y}, m);
    if (open) At(x, y).SetOpen(true);
    return m;
  }
  Card* PlaceCard(int id, int x, int y, bool open = true) {
    Card* c = CardFactory::Get(id);
    TheRoom().PutCard(GridPos{x, y}, c);
    if (open) At(x, y).SetOpen(true);
    return c;
  }

  // The open cells whose number is not the count of the dangers around them, as "(x,y) shows a of b; ",
  // or "" when every number is right.
  std::string WrongNumbers() {
    std::string out;
    TheRoom().ForEachCell([&](Cell* c) {
      int dangers = TheRoom().CountDangerAround(c);
      if (c->IsOpen() && c->GetShownValue() != dangers)
        out += "(" + std::to_string(c->pos.x) + "," + std::to_string(c->pos.y) + ") shows " +
               std::to_string(c->GetShownValue()) + " of " + std::to_string(dangers) + "; ";
    });
    return out;
  }

  fake::EventLog events;
  fake::Platform platform{&events};
  fake::Page pageDie{"pageDie", &events};
  RunCoreHost host;
  App app;
  fake::GamePage game;
  fake::ScenePage scene;
  fake::GameShopPage shop;
  fake::RunServices services;
  fake::EffectHost effects;
  fake::AudioBackend audio;

 private:
  static void ResetAll() {
    RunManager::EndRun();
    RunManager::GetRoom().ClearCells();
    ResetAllTables();
    PlayerProfile::ResetForTests();
    App::ResetForTests();
    TimerUtil::ResetForTests();
    AudioManager::ResetForTests();
    CardFactory::ResetForTests();
    BuffFactory::ResetForTests();
    Monster::ResetForTests();
    Hero::ResetForTests();
    EffectPool::ResetForTests();
    RunView::ResetForTests();
    RunManager::SetSeedSourceForTests(nullptr);
    eng::GameRandom().Seed(1);
  }

  std::filesystem::path previousRoot_;
};

}  // namespace dungeon
