#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app.h"
#include "support/fake_shell.h"

using namespace dungeon;

namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetForTests();
    app.runHost = &run;
  }
  void TearDown() override { App::ResetForTests(); }

  struct Counter {
    fake::EventLog* log;
    std::string name;
    void OnFrame(float) { log->push_back(name); }
  };

  fake::EventLog log;
  fake::RunHost run{&log};
  App app;
};

TEST_F(AppTest, FrameRunsTheTickFirstThenCallbacksInOrderEachOnce) {
  Counter first{&log, "first"}, second{&log, "second"};
  App::Register(FrameCallback::Bind(&first, &Counter::OnFrame));
  App::Register(FrameCallback::Bind(&second, &Counter::OnFrame));
  App::Register(FrameCallback::Bind(&first, &Counter::OnFrame));
  app.Update(0.5f);
  EXPECT_EQ(log, (fake::EventLog{"first", "second"})) << "no run: callbacks only";
  log.clear();
  run.hasRun = true;
  app.Update(0.5f);
  EXPECT_EQ(log, (fake::EventLog{"Tick 0.5", "first", "second"}));
}

TEST_F(AppTest, CallbackRegisteredDuringTheWalkStartsNextFrame) {
  Counter late{&log, "late"};
  std::vector<Counter> many;
  for (int i = 0; i < 40; ++i) many.push_back({&log, "x"});
  App::Register(FrameCallback(&app, 1, [&](float) {
    App::Register(FrameCallback::Bind(&late, &Counter::OnFrame));
    for (auto& c : many) App::Register(FrameCallback::Bind(&c, &Counter::OnFrame));
    log.push_back("registrar");
  }));
  app.Update(0);
  EXPECT_EQ(log, (fake::EventLog{"registrar"}));
  log.clear();
  app.Update(0);
  EXPECT_EQ(log.size(), 42u);
  EXPECT_EQ(log[1], "late");
}

}  // namespace
