#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/support/Journal.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

TEST(Lifecycle, CreatedThenEnabledThenStartedBeforeTheFirstFrame) {
  Journal j;
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  auto& probe = o.AddComponent<JournalProbe>("p", j);
  // Frame calls are journaled only with this flag on; tests that leave it off see just the
  // lifecycle calls.
  probe.recordFrames = true;
  EXPECT_EQ(j, (Journal{"p:Awake", "p:OnEnable"}));
  scene.Step(0.02f);
  EXPECT_EQ(j, (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate", "p:Update",
                        "p:LateUpdate"}));
}

// Instantiate builds the whole tree first, then runs all Awake calls and then all OnEnable calls.
// The peeker is added before its sibling and the child, so it would find neither if components
// were woken as they are added.
TEST(Lifecycle, TemplateComponentsAllExistBeforeAnyAwake) {
  Journal j;
  Scene scene;
  bool sawSibling = false;
  struct Peeker : engine::Component {
    bool* saw;
    explicit Peeker(bool* s) : saw(s) {}
    void Awake() override {
      *saw = Owner().Find("child") != nullptr && Owner().GetComponent<JournalProbe>() != nullptr;
    }
  };
  scene.Templates().Add("unit", [&](SceneObject& root) {
    root.AddComponent<Peeker>(&sawSibling);
    root.AddComponent<JournalProbe>("root", j);
    scene.CreateObject("child", &root).AddComponent<JournalProbe>("child", j);
  });
  // Registering a template only stores the builder; nothing has been made yet.
  EXPECT_TRUE(j.empty());
  scene.Instantiate("unit");
  EXPECT_TRUE(sawSibling);
  EXPECT_EQ(j, (Journal{"root:Awake", "child:Awake", "root:OnEnable", "child:OnEnable"}));
  scene.Step(0.01f);
  EXPECT_EQ(j.back(), "child:Start");
}

TEST(Lifecycle, ObjectMadeDuringAFrameStartsBeforeItsFirstFrameStep) {
  Journal j;
  Scene scene;
  struct Spawner : engine::Component {
    Journal* j;
    JournalProbe* made = nullptr;
    explicit Spawner(Journal* journal) : j(journal) {}
    void Update() override {
      // Makes one object only, so the second frame shows that object's first steps and nothing
      // else.
      if (made == nullptr) {
        made = &GetScene().CreateObject("late").AddComponent<JournalProbe>("late", *j);
        made->recordFrames = true;
      }
    }
  };
  scene.CreateObject("spawner").AddComponent<Spawner>(&j);
  scene.Step(0.02f);
  // Made during Update: created and enabled at once, no frame step in the frame it was made.
  EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable"}));
  // Start comes before the physics step here, so FixedUpdate can rely on it having run.
  scene.Step(0.02f);
  EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable", "late:Start", "late:FixedUpdate",
                        "late:Update", "late:LateUpdate"}));
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
  Journal j;
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  auto& probe = o.AddComponent<JournalProbe>("p", j);
  engine::Ref<SceneObject> objectRef(o);
  engine::Ref<JournalProbe> probeRef(probe);
  scene.Step(0.01f);
  struct Killer : engine::Component {
    SceneObject* victim;
    bool alive = false;
    explicit Killer(SceneObject* v) : victim(v) {}
    // Looks at the victim right after destroying it, while it can still be reached. The pointer is
    // then cleared because it would dangle after this frame.
    void Update() override {
      if (victim != nullptr) {
        GetScene().Destroy(*victim);
        alive = !victim->IsDestroyed() || victim->GetComponent<JournalProbe>() != nullptr;
        victim = nullptr;
      }
    }
  };
  auto& killer = scene.CreateObject("killer").AddComponent<Killer>(&o);
  // Leaves out the victim's start-up calls, so the journal holds only its end.
  j.clear();
  scene.Step(0.01f);
  EXPECT_TRUE(killer.alive);
  EXPECT_EQ(j, (Journal{"p:OnDisable", "p:OnDestroy"}));
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(scene.Find("o"), nullptr);
}

TEST(Lifecycle, DeactivationDisablesEverythingBelowAndStopsTheirRoutines) {
  Journal j;
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  auto& probe = child.AddComponent<JournalProbe>("c", j);
  int ticks = 0;
  auto ticker = [](int& count) -> engine::Routine {
    for (;;) {
      ++count;
      co_await engine::Wait::NextFrame();
    }
  };
  probe.StartRoutine(ticker(ticks));
  scene.Step(0.01f);
  // One tick came from the start call and one from the step.
  EXPECT_EQ(ticks, 2);
  j.clear();
  parent.SetActive(false);
  // The child's own flag is untouched; it is inactive only through its parent, and returns with
  // it.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(j, (Journal{"c:OnDisable"}));
  scene.Step(0.01f);
  parent.SetActive(true);
  scene.Step(0.01f);
  EXPECT_EQ(ticks, 2);  // the routine did not come back with the object
  // Coming back calls OnEnable alone: Awake and Start happen once in a component's life.
  EXPECT_EQ(j, (Journal{"c:OnDisable", "c:OnEnable"}));
}

// A component added below an inactive parent gets no calls, even across a step. Activation then
// delivers Awake and OnEnable immediately, without waiting for a frame.
TEST(Lifecycle, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  Journal j;
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<JournalProbe>("c", j);
  scene.Step(0.01f);
  EXPECT_TRUE(j.empty());
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
}

// Awake and OnEnable have already run when the component is disabled, but Start is held back for
// as long as it stays disabled, and comes in the first step after it is enabled.
TEST(Lifecycle, DisabledComponentIsNotStartedUntilEnabled) {
  Journal j;
  Scene scene;
  auto& probe = scene.CreateObject("o").AddComponent<JournalProbe>("p", j);
  probe.SetEnabled(false);
  scene.Step(0.01f);
  EXPECT_EQ(j, (Journal{"p:Awake", "p:OnEnable", "p:OnDisable"}));
  probe.SetEnabled(true);
  scene.Step(0.01f);
  EXPECT_EQ(j.back(), "p:Start");
}

TEST(Lifecycle, PauseAndQuitReachActiveObjectsOnly) {
  Journal j;
  Scene scene;
  scene.CreateObject("a").AddComponent<JournalProbe>("a", j);
  SceneObject& b = scene.CreateObject("b");
  b.AddComponent<JournalProbe>("b", j);
  b.SetActive(false);
  // Also drops the OnDisable that deactivating the second object has just caused.
  j.clear();
  scene.ApplicationPause(true);
  scene.ApplicationPause(false);
  scene.ApplicationQuit();
  EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:Quit"}));
}

// Teardown goes from the bottom up, and a component is disabled before it is destroyed. The
// journal lives outside the block because it is written while the scene is being destroyed.
TEST(Lifecycle, SceneTeardownDisablesAndDestroysEverything) {
  Journal j;
  {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    root.AddComponent<JournalProbe>("root", j);
    scene.CreateObject("child", &root).AddComponent<JournalProbe>("child", j);
    j.clear();
  }
  EXPECT_EQ(j, (Journal{"child:OnDisable", "child:OnDestroy", "root:OnDisable", "root:OnDestroy"}));
}

TEST(Lifecycle, FrameOrderIsFixed) {
  Journal j;
  Scene scene;
  struct Stepper : engine::FrameSystem {
    Journal* j;
    explicit Stepper(Journal* journal) : FrameSystem(engine::FramePlaces::kTweens), j(journal) {}
    void StepFrame(const engine::Time&) override { j->push_back("tweens"); }
  } tweens(&j);
  scene.AddSystem(tweens);
  auto& probe = scene.CreateObject("o").AddComponent<JournalProbe>("p", j);
  probe.recordFrames = true;
  auto routine = [](Journal& journal) -> engine::Routine {
    for (;;) {
      co_await engine::Wait::NextFrame();
      journal.push_back("routine");
    }
  };
  probe.StartRoutine(routine(j));
  scene.Step(0.02f);
  j.clear();
  scene.Step(0.02f);
  EXPECT_EQ(j, (Journal{"p:FixedUpdate", "p:Update", "routine", "tweens", "p:LateUpdate"}));
}

TEST(Lifecycle, ASystemAddedDuringItsPhaseStepsFromTheNextFrame) {
  Scene scene;
  struct Counter : engine::FrameSystem {
    explicit Counter(int rank) : FrameSystem({engine::FramePhase::Tweens, rank}) {}
    int steps = 0;
    void StepFrame(const engine::Time&) override { ++steps; }
  };
  // Adds many systems while the pass walks the list, ahead of itself and behind.
  struct Adder : engine::FrameSystem {
    Adder() : FrameSystem({engine::FramePhase::Tweens, 32}) {}
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Counter>> made;
    void StepFrame(const engine::Time&) override {
      for (int i = made.empty() ? 0 : 64; i < 64; ++i) {
        made.push_back(std::make_unique<Counter>(i < 32 ? i : i + 1));
        scene->AddSystem(*made.back());
      }
    }
  } adder;
  adder.scene = &scene;
  scene.AddSystem(adder);
  scene.Step(0.02f);
  ASSERT_EQ(adder.made.size(), 64u);
  EXPECT_EQ(adder.made[0]->steps, 0);
  scene.Step(0.02f);
  EXPECT_EQ(adder.made[63]->steps, 1);
  for (const auto& counter : adder.made) {
    EXPECT_EQ(counter->steps, 1);
    scene.RemoveSystem(*counter);
  }
  scene.RemoveSystem(adder);
}

TEST(Lifecycle, PhysicsStepsCatchUpAfterALongFrameUpToTheCap) {
  Scene scene;
  struct Counter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& counter = scene.CreateObject("o").AddComponent<Counter>();
  // Raised so that the one-second frame below is not shortened before it reaches the physics
  // steps.
  scene.GetTime().SetMaximumDeltaTime(1.0f);
  scene.Step(0.1f);
  EXPECT_EQ(counter.steps, 5);
  scene.Step(1.0f);
  EXPECT_EQ(counter.steps, 5 + Scene::kMaxPhysicsSteps);
  scene.GetTime().SetTimeScale(0);
  // No game time is added at scale 0, so this step can come only from time carried over from the
  // long frame. The next frame finds nothing left.
  scene.Step(0.1f);
  EXPECT_EQ(counter.steps, 5 + Scene::kMaxPhysicsSteps + 1);  // at most one carried step left over
  scene.Step(0.1f);
  EXPECT_EQ(counter.steps, 5 + Scene::kMaxPhysicsSteps + 1);
}

// The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0)
// and moved by the parent to (12, 0, 0). Setting a world position goes the other way: the world
// origin becomes local (0, 0, -5).
TEST(Transform, WorldAndLocalAgree) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  const glm::vec3 world = child.Position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  child.SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(child.Position()), 0, 1e-4);
  child.SetParent(nullptr);  // keeps its place in the world
  EXPECT_NEAR(glm::length(child.Position()), 0, 1e-4);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_EQ(scene.Find("child"), &child);
}

// The first target is 4 ahead along z and the second 4 away along -x. Turning between them is
// about the vertical axis, so up stays at +y.
TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  o.SetPosition({1, 0, 1});
  o.LookAt({1, 0, 5});
  EXPECT_NEAR(o.Forward().z, 1, 1e-5);
  o.LookAt({-3, 0, 1});
  EXPECT_NEAR(o.Forward().x, -1, 1e-5);
  EXPECT_NEAR(o.Up().y, 1, 1e-5);
}

// A path is followed child by child from the object it starts at, so "Head" alone is not found
// from the root. FindInDescendants and the scene's own Find look deeper than the first level.
TEST(Transform, FindByPath) {
  Scene scene;
  SceneObject& root = scene.CreateObject("root");
  SceneObject& body = scene.CreateObject("Body", &root);
  SceneObject& head = scene.CreateObject("Head", &body);
  EXPECT_EQ(root.Find("Body/Head"), &head);
  EXPECT_EQ(root.Find("Head"), nullptr);
  EXPECT_EQ(root.FindInDescendants("Head"), &head);
  EXPECT_EQ(scene.Find("Head"), &head);
}

}  // namespace
