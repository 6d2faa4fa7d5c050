#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "game/effects/UpgradeShake.h"
#include "tests/support/StepScene.h"

namespace {

using Effects::UpgradeShake;

// A building's scale moves during its upgrade shake and rests on its scale afterwards, also when
// the next upgrade comes before the shake is over.
TEST(UpgradeShake, ShakesTheScaleAndRestsOnItEvenWhenUpgradesComeQuickly) {
  engine::Scene scene;
  engine::SceneObject& building = scene.CreateObject("Castle");
  building.SetLocalScale({2, 2, 2});
  engine::TweenHandle shake;

  UpgradeShake::Play(building, shake);
  EXPECT_FLOAT_EQ(shake.Duration(), 0.2f);
  float furthest = 0;
  for (int i = 0; i < 5; ++i) {
    scene.Step(0.02f);
    furthest = std::max(furthest, glm::length(building.LocalScale() - glm::vec3(2)));
  }
  EXPECT_GT(furthest, 0.05f);

  UpgradeShake::Play(building, shake);  // mid-shake: the first one ends on the resting scale
  testsupport::StepFor(scene, 0.5f, 0.02f);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(building.LocalScale(), glm::vec3(2));
}

}  // namespace
