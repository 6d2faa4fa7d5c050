/*
 * Checks what a channel does when a subscribed component is destroyed without unsubscribing: the
 * raise skips its handler, drops it and logs one line. The tests share one global channel, so each
 * must leave it empty for the next. The fixture takes the log watch away while its tests run, and
 * the last test keeps the watch in place to see the failure it reports.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Channel;
using Journal = std::vector<std::string>;

// Outlives every scene made here, so a subscription can be left behind by a component that is
// gone.
Channel<int> testAction;

// Subscribes when enabled and, by mistake, never unsubscribes.
struct Forgetful : engine::Component {
  // Null until the test sets it after AddComponent, by which time the handler is already
  // subscribed; set it before the first raise.
  Journal* journal = nullptr;
  void OnEnable() override { testAction.Subscribe<&Forgetful::React>(this); }
  void React(int value) { journal->push_back("forgetful" + std::to_string(value)); }
};

struct Listener {
  Journal* journal;
  void React(int value) { journal->push_back("plain" + std::to_string(value)); }
};

// The test program fails a test that shows a dropped handler; these tests make one on purpose.
class ChannelSafetyNet : public testing::Test {
 protected:
  void SetUp() override {
    // Save the watch before replacing it, or TearDown would have nothing to restore for later
    // tests.
    watch_ = engine::Log::CurrentWatch();
    engine::Log::SetWatch({});
  }
  void TearDown() override {
    engine::Log::SetWatch(watch_);
    testAction.Clear();
  }

 private:
  engine::Log::Sink watch_;
};

TEST_F(ChannelSafetyNet, ARaiseSkipsAndDropsADestroyedSubscriberAndSaysSoOnce) {
  Journal j;
  Listener before{&j};
  Listener after{&j};
  engine::Scene scene;
  testAction.Subscribe<&Listener::React>(&before);
  engine::SceneObject& o = scene.CreateObject("o");
  o.AddComponent<Forgetful>().journal = &j;
  testAction.Subscribe<&Listener::React>(&after);
  testAction.Raise(1);
  EXPECT_EQ(j, (Journal{"plain1", "forgetful1", "plain1"}));

  scene.Destroy(o);
  // The destruction must be complete before the raise, and no scene step runs here to do it.
  scene.FlushDestroyed();
  engine::LogCapture log;
  j.clear();
  testAction.Raise(2);
  // The second raise shows that the handler was removed and not just skipped: the log still holds
  // one line.
  testAction.Raise(3);
  EXPECT_EQ(j, (Journal{"plain2", "plain2", "plain3", "plain3"}));
  EXPECT_EQ(testAction.Count(), 2u);
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  EXPECT_NE(line.find("Forgetful"), std::string::npos) << line;
  // The line also names the source file of the subscription, which is this one.
  EXPECT_NE(line.find("ChannelSafetyNetTests.cpp:"), std::string::npos) << line;
  EXPECT_NE(line.find(engine::ChannelBase::kDroppedHandlerNote), std::string::npos) << line;
}

TEST_F(ChannelSafetyNet, ADroppedHandlerLeavesTheRaiseInProgressAndNestedRaisesIntact) {
  // The dead subscriber sits between two handlers that raise again and subscribe more.
  Journal j;
  engine::Scene scene;
  struct Nester {
    Journal* journal;
    int depth = 0;
    void React(int value) {
      journal->push_back("nester" + std::to_string(value));
      // Only value 1 nests, so the recursion ends at 2. The inner raise sees Late and writes
      // "late2"; the outer one began before Late was added, so there is no "late1".
      if (value == 1) {
        testAction.Subscribe<&Nester::Late>(this);
        testAction.Raise(2);
      }
    }
    void Late(int value) { journal->push_back("late" + std::to_string(value)); }
  } nester{&j};
  engine::SceneObject& o = scene.CreateObject("o");
  testAction.Subscribe<&Nester::React>(&nester);
  o.AddComponent<Forgetful>().journal = &j;
  scene.Destroy(o);
  scene.FlushDestroyed();
  engine::LogCapture log;
  testAction.Raise(1);
  EXPECT_EQ(j, (Journal{"nester1", "nester2", "late2"}));
  // The inner raise meets the dead handler first, and the outer walk passes it afterwards without
  // a second line.
  EXPECT_EQ(log.Lines().size(), 1u);
  j.clear();
  testAction.Raise(4);
  EXPECT_EQ(j, (Journal{"nester4", "late4"}));
}

// A plain TEST, not the fixture, so the test program's own watch stays active.
TEST(ChannelSafetyNetInTests, ADroppedHandlerFailsTheRunningTest) {
  Journal j;
  {
    engine::Scene scene;
    engine::SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Forgetful>().journal = &j;
  }
  EXPECT_NONFATAL_FAILURE(testAction.Raise(1), "Forgetful");
  testAction.Clear();
}

}  // namespace
