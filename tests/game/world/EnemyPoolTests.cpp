/*
 * Checks how EnemyPool hands out enemies made from scene templates and takes them back. An enemy
 * is free again once its object is inactive, and it is reused only for the template name it was
 * made from. The tests switch objects off or destroy them, call Take again and compare pointers,
 * pool size and the container's children to tell a reused copy from a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/enemy/EnemyStorage.h"
#include "game/world/EnemyPool.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::EnemyPool;
using Environment::WorldEnemy;
using testisland::EnemyKind;
using testisland::TestEnemy;

// Two enemy templates, and one that makes no enemy, under one container.
class EnemyPoolTest : public testing::Test {
 protected:
  // Both enemy templates build the same component, so only the template name can tell a Lizard
  // from a Golem.
  void SetUp() override {
    for (const char* name : {"Lizard", "Golem"}) {
      scene.Templates().Add(name,
                            [](engine::SceneObject& root) { root.AddComponent<TestEnemy>(); });
    }
    scene.Templates().Add("Rock", [](engine::SceneObject&) {});
  }
  // The name is made afresh for every call, the way a caller's own string may go right after.
  WorldEnemy* Take(const char* name, glm::vec3 at = {1, 0, 2}) {
    return pool.Take(scene, &container, std::string(name), at);
  }

  engine::LogCapture log;
  engine::Scene scene;
  engine::SceneObject& container = scene.CreateObject("Enemies");
  EnemyPool pool;
};

TEST_F(EnemyPoolTest, AnEnemyThatLeftTheFieldComesBackForItsOwnTemplateOnly) {
  WorldEnemy* lizard = Take("Lizard");
  ASSERT_NE(lizard, nullptr);
  EXPECT_TRUE(lizard->pooled);
  EXPECT_EQ(lizard->Owner().Parent(), &container);
  EXPECT_NE(Take("Lizard"), lizard) << "still in the field: a new copy";

  lizard->Owner().SetActive(false);
  // The turn is left on the waiting enemy on purpose: reuse has to bring it back to the identity
  // rotation checked below, as well as move and activate it.
  lizard->Owner().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  WorldEnemy* golem = Take("Golem");
  EXPECT_NE(golem, lizard) << "another template never takes it";
  EXPECT_EQ(Take("Lizard", {5, 0, 5}), lizard);
  EXPECT_TRUE(lizard->Owner().ActiveSelf());
  EXPECT_EQ(lizard->Owner().Position(), glm::vec3(5, 0, 5));
  EXPECT_EQ(lizard->Owner().Rotation(), glm::quat(1, 0, 0, 0));
  // Four enemies were handed out after the first Lizard's call is counted: two Lizards, one Golem
  // and one reuse, which leaves three in the pool.
  EXPECT_EQ(pool.Size(), 3u);
}

TEST_F(EnemyPoolTest, ADestroyedEnemyIsNeverHandedOutAndMakesRoom) {
  WorldEnemy* first = Take("Lizard");
  ASSERT_NE(first, nullptr);
  first->Owner().SetActive(false);
  scene.Destroy(first->Owner());
  scene.FlushDestroyed();
  WorldEnemy* next = Take("Lizard");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->Owner().ActiveSelf());
  // The destroyed Lizard's entry is gone and only the new one counts, so the size is 1 and not 2.
  EXPECT_EQ(pool.Size(), 1u);
}

TEST_F(EnemyPoolTest, UnknownTemplatesAndTemplatesWithoutAnEnemyMakeNothing) {
  EXPECT_EQ(Take("Dragon"), nullptr);
  EXPECT_EQ(Take("Dragon"), nullptr);
  // The bound is "at most one" because the message comes once a run: an earlier request for Dragon
  // in the same run would leave this log without it.
  EXPECT_LE(log.Count("no enemy template Dragon"), 1u);  // once a run
  EXPECT_EQ(Take("Rock"), nullptr);
  EXPECT_TRUE(log.Contains("the enemy template Rock has no enemy component"));
  // Destruction is deferred, so the flush comes before counting children; a discarded Rock copy
  // would otherwise still be under the container.
  scene.FlushDestroyed();
  EXPECT_EQ(container.ChildCount(), 0u);
  EXPECT_EQ(pool.Size(), 0u);
}

TEST_F(EnemyPoolTest, PrewarmingMakesEachTemplateAheadOnceAndOutOfSight) {
  // The two entries share one enemy type and differ only in name, so prewarming has to go by
  // template.
  const Enemy::EnemyStorage catalogue({EnemyKind(Enemy::EnemyType::Lizard, "Lizard"),
                                       EnemyKind(Enemy::EnemyType::Lizard, "Golem")});
  pool.Prewarm(scene, &container, &catalogue, 2);
  // The second call adds nothing: 2 templates with 2 copies each make 4 children, not 8.
  pool.Prewarm(scene, &container, &catalogue, 2);
  EXPECT_TRUE(pool.Prewarmed());
  ASSERT_EQ(container.ChildCount(), 4u);
  for (size_t i = 0; i < container.ChildCount(); ++i) {
    EXPECT_FALSE(container.Child(i).ActiveSelf());
  }
  WorldEnemy* golem = Take("Golem");
  ASSERT_NE(golem, nullptr);
  // Copies are made template by template in catalogue order: children 0 and 1 are Lizards, 2 and 3
  // are Golems.
  EXPECT_EQ(&golem->Owner(), &container.Child(2)) << "the first waiting Golem";
  EXPECT_EQ(container.ChildCount(), 4u);
}

}  // namespace
