/*
 * Steps a small scene and checks which trigger enter and exit calls its colliders receive. A test
 * moves or changes objects, runs a physics step, then reads the events that Contacts recorded. All
 * but the last test share World, which holds a trigger box at the origin and a solid sphere that
 * starts clear of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Collider;
using engine::Scene;
using engine::SceneObject;

// Keeps each call as text with the other object's tag, so one vector comparison checks partner,
// order and count together.
struct Contacts : engine::Component {
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override {
    events.push_back("enter " + other.Owner().Tag());
  }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Owner().Tag()); }
};

struct World {
  Scene scene;
  SceneObject& zone = scene.CreateObject("zone");
  SceneObject& hero = scene.CreateObject("hero");
  Contacts* zoneContacts;
  Contacts* heroContacts;
  World() {
    zone.SetTag("PaymentZone");
    hero.SetTag("Player");
    // The size is the full extent: the box reaches 1 from its centre along x and z, while the hero
    // starts 5 away.
    Collider::AddBox(zone, {2, 1, 2}, true);
    zoneContacts = &zone.AddComponent<Contacts>();
    Collider::AddSphere(hero, 0.5f, false);
    heroContacts = &hero.AddComponent<Contacts>();
    hero.SetPosition({5, 0, 0});
  }
  void Physics() { scene.Step(0.02f); }
};

TEST(Trigger, EnterAndLeaveReachBothSides) {
  World w;
  w.Physics();
  EXPECT_TRUE(w.zoneContacts->events.empty());
  w.hero.SetPosition({1.4f, 0, 0});  // sphere reaches the box face at x = 1
  w.Physics();
  // The second step, with nothing moved, shows that a lasting contact is not reported again.
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events, (std::vector<std::string>{"enter Player"}));
  EXPECT_EQ(w.heroContacts->events, (std::vector<std::string>{"enter PaymentZone"}));
  // At 1.6 the sphere of radius 0.5 ends at 1.1, just clear of the face at 1; at 1.4 it reached
  // 0.9.
  w.hero.SetPosition({1.6f, 0, 0});
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events.back(), "exit Player");
  EXPECT_EQ(w.heroContacts->events.back(), "exit PaymentZone");
}

TEST(Trigger, AStillZoneIsMeasuredOnceAndAgainWhenItOrItsParentMovesOrChangesShape) {
  using Move = void (*)(World&);
  struct Case {
    const char* what;
    Move move;
  };
  const Case cases[] = {
      {"the zone moves",
       [](World& w) {
         w.zone.SetPosition({6, 0, 0});
       }},
      {"a parent of the zone moves",
       [](World& w) {
         SceneObject& holder = w.scene.CreateObject("holder");
         w.zone.SetParent(&holder);
         // This step runs with the zone under its new parent but still out of reach, so the entry
         // afterwards can come only from the holder's move.
         w.Physics();
         holder.SetLocalPosition({6, 0, 0});
       }},
      {"the zone's box changes",
       [](World& w) {
         w.zone.GetComponent<Collider>()->SetCenter({6, 0, 0});
       }},
      {"the zone grows",
       [](World& w) {
         w.zone.GetComponent<Collider>()->SetSize({10, 1, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // A visit and a departure come first while the zone stays still; the last event is then an
    // exit, so a final enter must be new.
    w.hero.SetPosition({0, 0, 0});
    w.Physics();
    w.hero.SetPosition({5, 0, 0});
    w.Physics();
    ASSERT_EQ(w.heroContacts->events,
              (std::vector<std::string>{"enter PaymentZone", "exit PaymentZone"}));
    c.move(w);
    w.Physics();
    EXPECT_EQ(w.heroContacts->events.back(), "enter PaymentZone");
  }
}

TEST(Trigger, RotatedBoxUsesItsOwnAxes) {
  World w;
  w.zone.SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  // Turned by 45 degrees, the box has a face 1 from its centre towards the hero. The hero is 1.70
  // away, a gap of 0.70 against a radius of 0.5; unturned, the corner at (1, 1) would be only 0.28
  // off. At 0.9 the gap falls to 0.27.
  w.hero.SetPosition({1.2f, 0, 1.2f});  // outside the box's corner once it is turned
  w.Physics();
  EXPECT_TRUE(w.zoneContacts->events.empty());
  w.hero.SetPosition({0.9f, 0, 0.9f});
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events.size(), 1u);
}

TEST(Trigger, DisabledOrInactiveTakesPartInNothing) {
  World w;
  w.hero.SetPosition({0, 0, 0});
  w.Physics();
  ASSERT_EQ(w.zoneContacts->events.size(), 1u);
  w.zone.GetComponent<Collider>()->SetEnabled(false);
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events.size(), 1u) << "no exit for a collider that stopped taking part";
  w.zone.GetComponent<Collider>()->SetEnabled(true);
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events.back(), "enter Player") << "back in: a new contact";
  w.hero.SetActive(false);
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events.size(), 2u);
}

// Only colliders taking part are walked each step: a pool of inactive ones costs nothing, and
// each comes back into the walk (and its contacts) when it is active again.
TEST(Trigger, PooledCollidersAreLeftOutOfTheStep) {
  World w;
  std::vector<SceneObject*> pool;
  for (int i = 0; i < 6; ++i) {
    SceneObject& shell = w.scene.CreateObject("shell");
    shell.SetTag("Shell");
    // The shells lie at the origin inside the zone, so one taking part would show as a contact.
    Collider::AddSphere(shell, 0.2f, true);
    shell.SetActive(false);
    pool.push_back(&shell);
  }
  engine::PhysicsWorld& physics = w.scene.Service<engine::PhysicsWorld>();
  w.Physics();
  EXPECT_EQ(physics.TakingPart(), 2u);
  pool[3]->SetActive(true);
  w.Physics();
  EXPECT_EQ(physics.TakingPart(), 3u);
  EXPECT_EQ(w.zoneContacts->events, (std::vector<std::string>{"enter Shell"}));
  pool[3]->SetActive(false);
  w.scene.Destroy(*pool[4]);
  w.Physics();
  EXPECT_EQ(physics.TakingPart(), 2u);
  EXPECT_EQ(w.zoneContacts->events.size(), 1u);
}

TEST(Trigger, TwoSolidCollidersMakeNoContact) {
  World w;
  // With the zone no longer a trigger neither side is one, so a full overlap stays silent.
  w.zone.GetComponent<Collider>()->SetTrigger(false);
  w.hero.SetPosition({0, 0, 0});
  w.Physics();
  EXPECT_TRUE(w.zoneContacts->events.empty());
}

TEST(Trigger, DestroyedColliderLeavesWithoutACall) {
  World w;
  w.hero.SetPosition({0, 0, 0});
  w.Physics();
  w.scene.Destroy(w.hero);
  w.Physics();
  w.Physics();
  EXPECT_EQ(w.zoneContacts->events, (std::vector<std::string>{"enter Player"}));
  EXPECT_EQ(w.scene.Service<engine::PhysicsWorld>().ContactCount(), 0u);
}

TEST(Trigger, ManyCollidersOnlyTouchingPairsReport) {
  Scene scene;
  std::vector<Contacts*> contacts;
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = scene.CreateObject("o" + std::to_string(i));
    // Two spheres touch within 1 + 1 = 2: neighbours at 1.5 do, the next but one at 3 does not.
    // Fifty in a row give 49 pairs, so an end sphere gets one event and an inner one two.
    o.SetPosition({static_cast<float>(i) * 1.5f, 0, 0});
    Collider::AddSphere(o, 1.0f, true);
    contacts.push_back(&o.AddComponent<Contacts>());
  }
  scene.Step(0.02f);
  EXPECT_EQ(scene.Service<engine::PhysicsWorld>().ContactCount(),
            49u);  // each with its neighbour only
  EXPECT_EQ(contacts[0]->events.size(), 1u);
  EXPECT_EQ(contacts[10]->events.size(), 2u);
}

}  // namespace
