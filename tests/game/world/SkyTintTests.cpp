/*
 * Checks the colour SkyTint computes between day and invasion, including a blend factor past 1,
 * which stays at the invasion's colour, and that a stepped scene receives the tint through its
 * SceneLight service.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLight.h"
#include "game/world/SkyTint.h"
#include "tests/support/StepScene.h"

namespace {

TEST(SkyTintTest, BlendsFromTheDaysLightToTheInvasions) {
  Environment::SkyTint tint;
  tint.day = {1, 0.98f, 0.94f, 1};
  tint.invasion = {0.7f, 0.5f, 0.48f, 1};
  EXPECT_EQ(tint.At(0), tint.day);
  EXPECT_EQ(tint.At(1), tint.invasion);
  EXPECT_EQ(tint.At(3), tint.invasion);
  // Halfway is the mean of each channel: red (1 + 0.7) / 2 = 0.85, blue (0.94 + 0.48) / 2 = 0.71.
  const engine::Color half = tint.At(0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.85f);
  EXPECT_FLOAT_EQ(half.b, 0.71f);
}

// Without an island (no invasion can run) the scene keeps the day's light.
TEST(SkyTintTest, LightsTheSceneWithTheDayWithoutAnInvasion) {
  engine::Scene scene;
  auto& tint = scene.CreateObject("World").AddComponent<Environment::SkyTint>();
  tint.day = {0.9f, 0.9f, 0.8f, 1};
  tint.invasion = {0.5f, 0.2f, 0.2f, 1};
  testsupport::StepFor(scene, 0.5f, 0.02f);
  EXPECT_EQ(scene.Service<engine::SceneLight>().tint, tint.day);
}

}  // namespace
