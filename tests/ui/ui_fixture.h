#pragma once
// The engine tests' headless engine with the in-run interface's components, the effect
// containers and the shell's timer pass run every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/player_profile.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/engine_fixture.h"
#include "engine/prefab.h"
#include "run/effect_pool.h"
#include "run/run_view.h"
#include "shell/app.h"
#include "shell/audio_manager.h"
#include "shell/timer_util.h"
#include "support/fake_audio.h"
#include "ui_support.h"
#include "ui/run/effects/effect_host.h"
#include "shell/sdl/shell_components.h"
#include "ui/run/run_ui_components.h"

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    ResetServices();
    EngineTest::SetUp();
    dungeon::RegisterRunUiComponents();
    dungeon::RegisterShellComponents();  // texts of words carry their LocalizedFont
    engine->AddFrameHook([](float dt) { dungeon::TimerUtil::Update(dt); });
    dungeon::AudioManager::Init(&audio);
    canvas = MakeCanvas("canvas");
    auto* scene = canvas->AddChild(eng::Node::Create("EffectScene"));
    auto* top = canvas->AddChild(eng::Node::Create("EffectTop"));
    dungeon::EffectHost::Instance().sceneCache = scene->Ref();
    dungeon::EffectHost::Instance().topCache = top->Ref();
    dungeon::EffectPool::SetHost(&dungeon::EffectHost::Instance());
  }
  void TearDown() override {
    // Effects and pictures go before the renderer does.
    ResetServices();
    EngineTest::TearDown();
  }
  static void ResetServices() { ResetUiServices(); }

  // Frames until that much game time has passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    double end = eng::Clock().GameTime() + seconds;
    while (eng::Clock().GameTime() + 1e-6 < end) engine->Step(dt);
  }

  dungeon::fake::AudioBackend audio;
  eng::Node* canvas = nullptr;
};
