#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

using engine::ComponentList;
using engine::Scene;
using Journal = std::vector<std::string>;

struct Quiet : engine::Component {};

struct Ticker : engine::Component {
  // Must be set before the first step, because Update uses it unchecked.
  Journal* journal = nullptr;
  std::string name;
  void Update() override { journal->push_back(name); }
};

// Overrides through a base of its own: still called.
struct Base : engine::Component {
  Journal* journal = nullptr;
  void LateUpdate() override { journal->push_back("late"); }
};
struct Derived : Base {};

// Overrides nothing; only pooled (inactive) instances exist until one live one runs.
struct Pooled : engine::Component {};

// Turns a ticker on from inside its own Update.
struct Switcher : engine::Component {
  engine::Component* target = nullptr;
  void Update() override { target->SetEnabled(true); }
};

Ticker& AddTicker(Scene& scene, Journal& j, std::string name) {
  auto& t = scene.CreateObject(name).AddComponent<Ticker>();
  t.journal = &j;
  // Moved only now, after the object has been created from the same string.
  t.name = std::move(name);
  return t;
}

// Three quiet components, one ticker and one derived make five in the full list. After a step, the
// Update list holds the ticker alone, and the LateUpdate list holds the derived one, whose
// override sits in its base class.
TEST(FramePhaseLists, OnlyClassesThatOverrideACallAreListedForIt) {
  Journal j;
  Scene scene;
  for (int i = 0; i < 3; ++i) {
    scene.CreateObject("quiet").AddComponent<Quiet>();
  }
  AddTicker(scene, j, "a");
  scene.CreateObject("derived").AddComponent<Derived>().journal = &j;
  scene.Step(0.02f);
  EXPECT_EQ(j, (Journal{"a", "late"}));
  EXPECT_EQ(scene.ListedFor(ComponentList::kAll), 5u);
  EXPECT_EQ(scene.ListedFor(ComponentList::kUpdate), 1u);
  EXPECT_EQ(scene.ListedFor(ComponentList::kLateUpdate), 1u);
  EXPECT_EQ(scene.ListedFor(ComponentList::kFixedUpdate), 0u);

  // Known classes are left out from the start.
  scene.CreateObject("quiet").AddComponent<Quiet>();
  scene.CreateObject("derived").AddComponent<Derived>().journal = &j;
  // Read without another step: the new quiet component was never put on the list, while the new
  // derived one raises the LateUpdate count at once.
  EXPECT_EQ(scene.ListedFor(ComponentList::kUpdate), 1u);
  EXPECT_EQ(scene.ListedFor(ComponentList::kLateUpdate), 2u);
}

// The first step after the changes runs a, b, c, d, e and the second a, c, d, e. Removing b must
// close the gap without moving a later component into its place, and the quiet ones in between
// must not disturb the order.
TEST(FramePhaseLists, UpdatesKeepTheOrderComponentsWereAddedInAsTheyComeAndGo) {
  Journal j;
  Scene scene;
  AddTicker(scene, j, "a");
  scene.CreateObject("quiet").AddComponent<Quiet>();
  Ticker& b = AddTicker(scene, j, "b");
  AddTicker(scene, j, "c");
  scene.Step(0.01f);
  scene.Destroy(b.Owner());
  AddTicker(scene, j, "d");
  scene.CreateObject("quiet").AddComponent<Quiet>();
  AddTicker(scene, j, "e");
  j.clear();
  scene.Step(0.01f);  // b still steps in the frame it is destroyed in
  scene.Step(0.01f);
  EXPECT_EQ(j, (Journal{"a", "b", "c", "d", "e", "a", "c", "d", "e"}));
}

// A class learnt not to override a call leaves that list with every instance, in every scene:
// pooled and inactive ones would never run the base version themselves.
TEST(FramePhaseLists, PooledInstancesLeaveTheListsWithTheirClass) {
  Scene scene;
  Scene other;
  for (int i = 0; i < 4; ++i) {
    scene.CreateObject("pooled").AddComponent<Pooled>().Owner().SetActive(false);
  }
  other.CreateObject("pooled").AddComponent<Pooled>().Owner().SetActive(false);
  ASSERT_EQ(scene.ListedFor(ComponentList::kUpdate), 4u);
  scene.CreateObject("live").AddComponent<Pooled>();
  scene.Step(0.02f);
  for (const ComponentList::Id list :
       {ComponentList::kFixedUpdate, ComponentList::kUpdate, ComponentList::kLateUpdate}) {
    EXPECT_EQ(scene.ListedFor(list), 0u) << "list " << static_cast<int>(list);
    EXPECT_EQ(other.ListedFor(list), 0u) << "list " << static_cast<int>(list);
  }
  EXPECT_EQ(scene.ListedFor(ComponentList::kAll), 5u);
}

// A component switched off and on keeps its place; one switched on by an earlier Update of the
// same frame runs in that frame.
TEST(FramePhaseLists, SwitchedComponentsKeepTheirPlace) {
  Journal j;
  Scene scene;
  auto& switcher = scene.CreateObject("switch").AddComponent<Switcher>();
  switcher.SetEnabled(false);
  AddTicker(scene, j, "a");
  Ticker& b = AddTicker(scene, j, "b");
  AddTicker(scene, j, "c");
  scene.Step(0.01f);
  b.SetEnabled(false);
  scene.Step(0.01f);
  b.Owner().SetActive(false);
  b.SetEnabled(true);
  scene.Step(0.01f);
  b.Owner().SetActive(true);
  scene.Step(0.01f);
  b.SetEnabled(false);
  switcher.target = &b;
  switcher.SetEnabled(true);
  scene.Step(0.01f);
  EXPECT_EQ(j, (Journal{"a", "b", "c", "a", "c", "a", "c", "a", "b", "c", "a", "b", "c"}));
}

}  // namespace
