/*
 * Runs coroutines on a scene's components and checks when they start, resume and stop.
 * StartRoutine runs the body up to its first suspension, and later resumes happen inside
 * Scene::Step according to the kind of wait. The tests therefore count resumes against frames of
 * known length. Stopping by handle or destroying the owner ends a routine early and releases what
 * its frame holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Routine;
using engine::Scene;
using engine::Wait;

struct Host : engine::Component {};

// The wait is copied into the coroutine's frame and awaited again on each turn, starting a fresh
// wait every time. The counter is a reference, so it must outlive the last resume.
Routine Waiter(Wait wait, int& resumed) {
  for (;;) {
    co_await wait;
    ++resumed;
  }
}

TEST(Routine, RunsToItsFirstWaitInsideTheStartCall) {
  Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  std::vector<std::string> log;
  // The journal is a parameter and not a capture: captures live in the lambda object, not in the
  // coroutine's frame, and would dangle if the lambda went first.
  auto routine = [](std::vector<std::string>& out) -> Routine {
    out.push_back("begin");
    co_await Wait::NextFrame();
    out.push_back("after");
  };
  engine::RoutineHandle handle = host.StartRoutine(routine(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(scene.Routines().IsRunning(handle));
  scene.Step(0.01f);
  EXPECT_EQ(log.back(), "after");
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

// With no suspension the body finishes before StartRoutine returns, so the returned handle already
// names a routine that is not running.
TEST(Routine, RoutineWithoutWaitEndsInsideTheStartCall) {
  Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  int runs = 0;
  auto routine = [](int& n) -> Routine {
    ++n;
    co_return;
  };
  engine::RoutineHandle handle = host.StartRoutine(routine(runs));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

// Fifty frames of 0.01 s make 0.5 s of real time and no game time. A real wait of 0.1 s thus ends
// 5 times and a frame wait 50 times, while game seconds and physics steps stay at 0.
TEST(Routine, TimeScaleZeroFreezesGameWaitsNotRealOnes) {
  struct Case {
    Wait wait;
    int expectedWhileFrozen;
  };
  const Case cases[] = {
      {Wait::Seconds(0.1f), 0},
      {Wait::RealSeconds(0.1f), 5},
      {Wait::NextFrame(), 50},
      {Wait::NextPhysicsStep(), 0},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto& host = scene.CreateObject("o").AddComponent<Host>();
    int resumed = 0;
    host.StartRoutine(Waiter(c.wait, resumed));
    scene.GetTime().SetTimeScale(0);
    for (int i = 0; i < 50; ++i) {
      scene.Step(0.01f);
    }
    EXPECT_EQ(resumed, c.expectedWhileFrozen) << static_cast<int>(c.wait.kind);
    scene.GetTime().SetTimeScale(1);
    // Counts differ between the kinds by now, so the check after unfreezing is for growth from
    // here.
    const int before = resumed;
    for (int i = 0; i < 50; ++i) {
      scene.Step(0.01f);
    }
    EXPECT_GT(resumed, before) << "runs again once time flows";
  }
}

TEST(Routine, SecondsWaitEndsOnTheFirstFrameAtOrPastItsTime) {
  Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  int resumed = 0;
  const Wait tick = Wait::Seconds(0.2f);  // built once, awaited many times
  host.StartRoutine(Waiter(tick, resumed));
  for (int frame = 1; frame <= 100; ++frame) {
    scene.Step(0.01f);
    // Integer division gives the expected count: 0 up to frame 19, 1 from frame 20, 5 at frame
    // 100. Checking each frame catches a wait that ends early as well as one that drifts late.
    EXPECT_EQ(resumed, frame / 20) << "frame " << frame;
  }
}

// One frame of 0.1 s holds five physics steps of 0.02 s, and the routine resumes in each of them,
// not once for the frame.
TEST(Routine, PhysicsWaitResumesOncePerStep) {
  Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  int resumed = 0;
  host.StartRoutine(Waiter(Wait::NextPhysicsStep(), resumed));
  scene.Step(0.1f);
  EXPECT_EQ(resumed, 5);
}

TEST(Routine, StopByHandleAndStopItself) {
  Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  int resumed = 0;
  engine::RoutineHandle handle = host.StartRoutine(Waiter(Wait::NextFrame(), resumed));
  scene.Step(0.01f);
  host.StopRoutine(handle);
  // StopRoutine also clears the caller's handle.
  EXPECT_TRUE(handle.Empty());
  scene.Step(0.01f);
  EXPECT_EQ(resumed, 1);

  struct Self : engine::Component {
    engine::RoutineHandle handle;
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        // Stops on the second pass because the first runs inside StartRoutine, before the returned
        // handle has been stored in the member.
        if (steps == 2) {
          StopRoutine(handle);  // ends at its next suspension
        }
        co_await Wait::NextFrame();
      }
    }
  };
  auto& self = scene.CreateObject("self").AddComponent<Self>();
  self.handle = self.StartRoutine(self.Run());
  for (int i = 0; i < 5; ++i) {
    scene.Step(0.01f);
  }
  // One pass came from the start call and one from the first frame; the other four frames add
  // nothing.
  EXPECT_EQ(self.steps, 2);
}

TEST(Routine, DestroyingTheOwnerStopsItsRoutinesAndFreesTheirLocals) {
  Scene scene;
  auto& object = scene.CreateObject("o");
  auto& host = object.AddComponent<Host>();
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  // The pointer is taken by value, so the coroutine's frame owns it. After the move below it is
  // the sole owner, and the weak pointer expires exactly when the frame is freed.
  auto holder = [](std::shared_ptr<int> keep) -> Routine {
    for (;;) {
      ++*keep;
      co_await Wait::NextFrame();
    }
  };
  host.StartRoutine(holder(std::move(alive)));
  scene.Step(0.01f);
  EXPECT_FALSE(watch.expired());
  scene.Destroy(object);
  // The owner goes at the end of this frame, and its routines go with it.
  scene.Step(0.01f);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST(Routine, WaitsEndingInTheSameFrameResumeInStartOrderAfterSlotReuse) {
  // The first run ends and frees its slot; the last one started takes it over. Slot order
  // would now resume the last before the others.
  struct Case {
    const char* what;
    Wait wait;
    // Long enough for the wait to end within a single step of the scene.
    float dt;
  };
  const Case cases[] = {
      {"next frame", Wait::NextFrame(), 0.01f},
      {"seconds of game time", Wait::Seconds(0.05f), 0.05f},
      {"next physics step", Wait::NextPhysicsStep(), 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    auto& host = scene.CreateObject("o").AddComponent<Host>();
    std::vector<std::string> order;
    // Name and wait are taken by value because the arguments are temporaries that are gone before
    // the resume.
    auto run = [](Wait wait, std::string name, std::vector<std::string>& out) -> Routine {
      co_await wait;
      out.push_back(name);
    };
    engine::RoutineHandle first = host.StartRoutine(run(c.wait, "first", order));
    host.StartRoutine(run(c.wait, "second", order));
    host.StartRoutine(run(c.wait, "third", order));
    host.StopRoutine(first);
    host.StartRoutine(run(c.wait, "fourth", order));
    scene.Step(c.dt);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "fourth"}));
  }
}

}  // namespace
