#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/effects/ScaleShake.h"
#include "tests/support/StepScene.h"

namespace {

using Effects::ScaleShake;

// A building's scale moves during its upgrade shake and rests on its scale afterwards, also when
// the next upgrade comes before the shake is over.
TEST(ScaleShake, ABuildingShakesItsScaleAndRestsOnItEvenWhenUpgradesComeQuickly) {
  engine::Scene scene;
  engine::SceneObject& building = scene.CreateObject("Castle");
  building.SetLocalScale({2, 2, 2});
  auto& tweens = scene.Service<engine::TweenManager>();

  ScaleShake::Building(building, 0.2f);
  EXPECT_TRUE(tweens.IsTweening(building));
  float furthest = 0;
  for (int i = 0; i < 5; ++i) {
    scene.Step(0.02f);
    furthest = std::max(furthest, glm::length(building.LocalScale() - glm::vec3(2)));
  }
  EXPECT_GT(furthest, 0.05f);

  ScaleShake::Building(building, 0.2f);  // mid-shake: the first one ends on the resting scale
  testsupport::StepFor(scene, 0.19f, 0.02f);
  EXPECT_TRUE(tweens.IsTweening(building)) << "the second shake runs its full time";
  testsupport::StepFor(scene, 0.3f, 0.02f);
  EXPECT_FALSE(tweens.IsTweening(building));
  EXPECT_EQ(building.LocalScale(), glm::vec3(2));
}

}  // namespace
