/*
 * Checks how typed messages travel from Send to their listeners. Send only queues, for the
 * handlers listed at that moment; App::Update later calls them, and the listeners write to a
 * shared log that the tests compare. Each payload type has its own dispatcher, and these take
 * their turns in order of first use. Listeners are held statically, so the fixture calls
 * App::ResetForTests around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "shell/app.h"
#include "shell/frame.h"
#include "shell/message_bus.h"
#include "shell/timer_util.h"
#include "support/fake_shell.h"

using namespace dungeon;

namespace {

using Log = std::vector<std::string>;

struct Listener {
  std::string name;
  Log* log;
  void OnGold(const void*, const MessageArg<int>* arg) {
    // A message sent without an argument arrives with a null arg, which is logged as none.
    log->push_back(name + " gold " + (arg ? std::to_string(arg->GetPayload()) : "none"));
  }
  void OnOther(const void*, const MessageArg<int>*) { log->push_back(name + " other"); }
  // Builds a new handler on each call; handlers bound to the same object and method count as the
  // same one, so a.Gold() can also remove what an earlier a.Gold() added.
  MessageHandler<int> Gold() { return MessageHandler<int>::Bind(this, &Listener::OnGold); }
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { App::ResetForTests(); }
  void TearDown() override { App::ResetForTests(); }
  static void Send(int gold) { MessageBus<int>::Send(MessageType::Gold, nullptr, MessageArg<int>(gold)); }
  App app;
  Log log;
  Listener a{"a", &log}, b{"b", &log};
};

TEST_F(Messages, DeliveredInSendingOrderInTheSameFrameAndDroppedWithoutListeners) {
  Send(1);  // nobody listens: dropped for good
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  app.Update(0.016f);
  EXPECT_TRUE(log.empty());

  Send(2);
  MessageBus<int>::Send(MessageType::Gold, &app);
  Send(3);
  EXPECT_TRUE(log.empty()) << "nothing is called at send time";
  app.Update(0.016f);
  EXPECT_EQ(log, (Log{"a gold 2", "a gold none", "a gold 3"}));
  app.Update(0.016f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Messages, AddingTwiceHoldsOnceAndMovesToTheEnd) {
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  MessageBus<int>::AddListener(MessageType::Gold, b.Gold());
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  // Same method on another object, and another method on the same object, are other handlers.
  MessageBus<int>::AddListener(MessageType::Gold, MessageHandler<int>::Bind(&a, &Listener::OnOther));
  Send(5);
  app.Update(0);
  EXPECT_EQ(log, (Log{"b gold 5", "a gold 5", "a other"}));
}

TEST_F(Messages, RemovalRules) {
  MessageBus<int>::RemoveListener(MessageType::Revive, a.Gold());  // type never added
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  MessageBus<int>::RemoveListener(MessageType::Gold, b.Gold());  // not in the list
  Send(1);
  // Removed after the send, before delivery: still receives that message, not later ones.
  MessageBus<int>::RemoveListener(MessageType::Gold, a.Gold());
  // Added after the send: does not receive it.
  MessageBus<int>::AddListener(MessageType::Gold, b.Gold());
  app.Update(0);
  EXPECT_EQ(log, (Log{"a gold 1"}));
  Send(2);
  app.Update(0);
  EXPECT_EQ(log, (Log{"a gold 1", "b gold 2"}));
}

TEST_F(Messages, HandlerThatSendsOrThrowsDuringDelivery) {
  int echoes = 0;
  // A lambda has no object and method to bind, so the pointer and number are passed in by hand.
  MessageBus<int>::AddListener(MessageType::Gold, MessageHandler<int>(&log, 1, [&](const void*, const MessageArg<int>* arg) {
                                 // Only the first message has a positive payload, so the zeros
                                 // sent below cause no further sends or throws.
                                 if (arg->GetPayload() > 0) {
                                   ++echoes;
                                   for (int i = 0; i < 50; ++i) Send(0);  // grows the queue while it is walked
                                   throw std::runtime_error("boom");
                                 }
                               }));
  MessageBus<int>::AddListener(MessageType::Gold, b.Gold());
  Send(1);
  eng::LogCapture capture;
  app.Update(0);
  EXPECT_TRUE(capture.HasError("message handler failed: boom"));
  EXPECT_EQ(echoes, 1);
  EXPECT_EQ(log, (Log{"b gold 1"})) << "the next handler still runs";
  app.Update(0);
  // b has one line from the first frame and 50 from this one; the zeros were queued before the
  // throw and survive it.
  EXPECT_EQ(log.size(), 51u) << "messages sent during delivery arrive once, next frame";
  app.Update(0);
  EXPECT_EQ(log.size(), 51u);
}

TEST_F(Messages, DispatchersDeliverInTheOrderOfFirstUse) {
  struct Hero {};
  Hero hero;
  MessageBus<Hero*>::AddListener(MessageType::HeroLevelUp,
                                 MessageHandler<Hero*>(&log, 2, [&](const void* sender, const MessageArg<Hero*>*) {
                                   EXPECT_EQ(sender, &hero);
                                   log.push_back("level up");
                                 }));
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  // Gold is sent first, but the Hero* dispatcher was used first, by AddListener above, so its
  // message is delivered ahead: sending order holds within a payload type, not across types.
  Send(7);
  MessageBus<Hero*>::Send(MessageType::HeroLevelUp, &hero);
  app.Update(0);
  EXPECT_EQ(log, (Log{"level up", "a gold 7"}));
}

TEST_F(Messages, OneShellFrameDeliversWhatTheRunSentAndLeavesTimerMessagesForTheNext) {
  struct SendingRun : fake::RunHost {
    using fake::RunHost::RunHost;
    void Tick(float) override { Send(1); }
  } run{nullptr};
  run.hasRun = true;
  app.runHost = &run;
  MessageBus<int>::AddListener(MessageType::Gold, a.Gold());
  TimerUtil::ResetForTests();
  TimerUtil::SetTimeOut(0, [](float) { Send(2); });
  // The run ticks before the bus delivers and the timers fire after it, so 1 arrives in this frame
  // and 2 stays queued.
  RunShellFrame(app, 0.016f);
  EXPECT_EQ(log, (Log{"a gold 1"}));
  // Without a run nothing new is sent, so the second frame delivers just the timer's message.
  run.hasRun = false;
  RunShellFrame(app, 0.016f);
  EXPECT_EQ(log, (Log{"a gold 1", "a gold 2"}));
  TimerUtil::ResetForTests();
}

}  // namespace
