/*
 * Checks the lists a scene keeps so that a frame call visits just the components whose class
 * overrides it. The tests read the list sizes and also journal the calls, since a short list is of
 * use only if nothing that should run is missed. Components coming and going must leave the order
 * of the rest unchanged.
 */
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

}  // namespace
