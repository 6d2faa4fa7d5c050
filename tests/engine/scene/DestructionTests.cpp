/*
 * Checks what happens to objects and their components when they are destroyed, either one by one
 * or with the whole scene. Destroy marks an object, and the end of the frame or a flush between
 * frames removes it with whatever is below it at that time. Children's handlers run before their
 * parent's. The tests change the hierarchy before or inside those handlers and then look at
 * journals, weak references and the root count, which show whether an object went, stayed or was
 * called twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/support/Journal.h"

namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

// Runs a piece of code from its OnDestroy (teardown and deferred destruction both call it).
struct OnDestroyHook : engine::Component {
  // Whatever the function captures must outlive the object, since it is called as late as the
  // scene's own destruction.
  std::function<void()> run;
  explicit OnDestroyHook(std::function<void()> fn) : run(std::move(fn)) {}
  void OnDestroy() override { run(); }
};

// Counts its frames, so a test sees whether an object is still being stepped.
struct FrameCounter : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

// All four actions must leave the same journal. Objects made during teardown get no Awake, so no
// "late" entry appears, and moved objects get their OnDisable and OnDestroy exactly once. The
// child's calls are already over when the root's handler moves it.
TEST(SceneTeardown, HandlersThatMakeOrMoveObjectsAreSafeAndWhatTheyMakeIsNeverCreated) {
  using Act = std::function<void(Scene&, SceneObject & root, Journal&)>;
  struct Case {
    const char* what;
    Act onDestroy;
  };
  const Case cases[] = {
      {"a top-level object made while the scene goes",
       [](Scene& scene, SceneObject&, Journal& j) {
         scene.CreateObject("late").AddComponent<JournalProbe>("late", j);
       }},
      {"a child made under the object that goes",
       [](Scene& scene, SceneObject& root, Journal& j) {
         scene.CreateObject("late", &root).AddComponent<JournalProbe>("late", j);
       }},
      {"its child moved to the top level",
       [](Scene&, SceneObject& root, Journal&) { root.Child(0).SetParent(nullptr); }},
      {"another top-level object moved under a third",
       [](Scene& scene, SceneObject&, Journal&) {
         scene.Find("other")->SetParent(scene.Find("third"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared outside the inner block so that it is still there when the scene's destructor makes
    // the probes write to it.
    Journal j;
    {
      Scene scene;
      SceneObject& root = scene.CreateObject("root");
      scene.CreateObject("child", &root).AddComponent<JournalProbe>("child", j);
      Scene* s = &scene;
      SceneObject* r = &root;
      root.AddComponent<OnDestroyHook>([&j, s, r, &c] {
        // The hook writes this entry itself and has no OnDisable, which is why the root shows a
        // single line in the expected journal.
        j.push_back("root:OnDestroy");
        c.onDestroy(*s, *r, j);
      });
      scene.CreateObject("other").AddComponent<JournalProbe>("other", j);
      scene.CreateObject("third").AddComponent<JournalProbe>("third", j);
      scene.CreateObject("fourth");  // the top-level list is full: one more moves it in memory
      // Drops the Awake and OnEnable entries of the setup, leaving just the teardown.
      j.clear();
    }
    EXPECT_EQ(j, (Journal{"child:OnDisable", "child:OnDestroy", "root:OnDestroy", "other:OnDisable",
                          "other:OnDestroy", "third:OnDisable", "third:OnDestroy"}));
  }
}

// A mark on the parent covers the child only while the child is below it: moving out lifts it and
// moving back restores it. A child that was marked itself goes wherever it is moved, as the last
// case shows.
TEST(SceneDestruction, WhatGoesFollowsTheHierarchyWhenTheFrameEnds) {
  struct Case {
    const char* what;
    std::function<void(Scene&, SceneObject& parent, SceneObject& child)> act;
    bool childGoes;
  };
  const Case cases[] = {
      {"destroy the parent, then move the child out",
       [](Scene& s, SceneObject& p, SceneObject& c) {
         s.Destroy(p);
         c.SetParent(nullptr);
       },
       false},
      {"move the child out, then destroy the parent",
       [](Scene& s, SceneObject& p, SceneObject& c) {
         c.SetParent(nullptr);
         s.Destroy(p);
       },
       false},
      {"destroy the parent, then move the child elsewhere and back",
       [](Scene& s, SceneObject& p, SceneObject& c) {
         s.Destroy(p);
         c.SetParent(nullptr);
         c.SetParent(&p);
       },
       true},
      {"destroy the child and the parent, then move the child out",
       [](Scene& s, SceneObject& p, SceneObject& c) {
         s.Destroy(c);
         s.Destroy(p);
         c.SetParent(nullptr);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    auto& counter = child.AddComponent<FrameCounter>();
    Ref<SceneObject> childRef(child);
    Ref<SceneObject> parentRef(parent);
    scene.Step(0.01f);
    c.act(scene, parent, child);
    // Both objects still exist here, as removal waits for the next step, so the references may be
    // used.
    EXPECT_EQ(child.IsDestroyed(), c.childGoes);
    scene.Step(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(!childRef, c.childGoes);
    // The counter belongs to the child, so it may be read only if the child survived.
    if (!c.childGoes) {
      const int before = counter.updates;
      scene.Step(0.01f);
      // Exactly one more update shows that the survivor is still stepped, and not listed twice.
      EXPECT_EQ(counter.updates, before + 1);
      scene.Destroy(child);  // a second Destroy of the survivor works
      scene.Step(0.01f);
      EXPECT_FALSE(childRef);
    }
  }
}

// The moved object is never passed to Destroy; it counts as destroyed from the moment it is
// attached, and goes at the end of the frame.
TEST(SceneDestruction, AnObjectMovedUnderADestroyedParentGoesWithIt) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& other = scene.CreateObject("other");
  Ref<SceneObject> otherRef(other);
  scene.Destroy(parent);
  EXPECT_FALSE(other.IsDestroyed());
  other.SetParent(&parent);
  EXPECT_TRUE(other.IsDestroyed());
  scene.Step(0.01f);
  EXPECT_FALSE(otherRef);
}

TEST(SceneDestruction, AChildCannotLeaveWhileItsDestructionRuns) {
  // A parent's OnDestroy comes after its children's: moving one out then would keep an object
  // whose components are already destroyed. It stays and goes with the parent.
  Journal j;
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<JournalProbe>("child", j);
  Ref<SceneObject> childRef(child);
  SceneObject* c = &child;
  // The child's memory is still valid here because the parent and its children are freed only
  // after the handlers. The move is refused with a log message.
  parent.AddComponent<OnDestroyHook>([c] { c->SetParent(nullptr); });
  engine::LogCapture log;
  scene.Destroy(parent);
  scene.Step(0.01f);
  EXPECT_FALSE(childRef);
  // Zero roots shows that the child was not left behind in the top-level list.
  EXPECT_EQ(scene.RootCount(), 0u);
  EXPECT_EQ(log.Count("\"child\" is being destroyed"), 1u);
}

// Unlike in scene teardown, an object made here is brought fully to life, with Awake and OnEnable,
// and then taken down in the same pass. Its calls stay paired, and nothing is left over at the top
// level.
TEST(SceneDestruction, ObjectsMadeUnderAGoingObjectByItsHandlersGoWithIt) {
  Journal j;
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  Scene* s = &scene;
  SceneObject* p = &parent;
  parent.AddComponent<OnDestroyHook>(
      [s, p, &j] { s->CreateObject("late", p).AddComponent<JournalProbe>("late", j); });
  scene.Destroy(parent);
  scene.Step(0.01f);
  EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable", "late:OnDisable", "late:OnDestroy"}));
  EXPECT_EQ(scene.RootCount(), 0u);
}

// A flush inside Update would free objects that the frame is still walking over. With assertions
// on, the call ends the process; without them it is logged and ignored, and the destroyed object
// goes at the end of the frame as usual.
TEST(SceneDestruction, FlushingDuringAFrameIsRefused) {
  struct Flusher : engine::Component {
    void Update() override {
      GetScene().Destroy(Owner());
      GetScene().FlushDestroyed();
    }
  };
  Scene scene;
  scene.CreateObject("a").AddComponent<Flusher>();
  auto& later = scene.CreateObject("b").AddComponent<FrameCounter>();
#ifndef NDEBUG
  // The death check runs the step in a child process, so this process never steps the scene and
  // the counter stays unused.
  EXPECT_DEATH(scene.Step(0.01f), "FlushDestroyed called during a frame");
  (void)later;
#else
  engine::LogCapture log;
  scene.Step(0.01f);
  EXPECT_EQ(later.updates, 1);  // the frame's walk went on
  EXPECT_EQ(scene.Find("a"), nullptr);
  EXPECT_EQ(log.Count("FlushDestroyed called during a frame"), 1u);
#endif
}

// With no walk in progress the flush removes the object without a step.
TEST(SceneDestruction, FlushingBetweenFramesDestroysAtOnce) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  Ref<SceneObject> ref(o);
  scene.Destroy(o);
  scene.FlushDestroyed();
  EXPECT_FALSE(ref);
}

}  // namespace
