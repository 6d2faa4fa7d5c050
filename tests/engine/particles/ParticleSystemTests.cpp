#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ParticleEmitter;
using engine::ParticleSystem;

ParticleEmitter Sparks() {
  ParticleEmitter e;
  e.count = 40;
  e.lifetime = {0.2f, 0.5f};
  e.speed = {2, 4};
  e.spread = 45;
  e.radius = 0.1f;
  e.gravity = 0;
  e.drag = 0;
  e.size = {0.4f, 0.0f};
  e.colour = engine::Gradient(engine::Color{1, 1, 0, 1}, engine::Color{1, 0, 0, 0});
  return e;
}

class ParticleSystemTest : public testing::Test {
 protected:
  ParticleSystem& Make(const ParticleEmitter& emitter, const glm::vec3& at) {
    engine::SceneObject& object = scene.CreateObject("Burst");
    object.SetPosition(at);
    return object.AddComponent<ParticleSystem>(emitter);
  }
  engine::Scene scene;
};

// A burst leaves from its centre within the spread, its particles shrink and fade as they age,
// and the last one is gone after the longest lifetime.
TEST_F(ParticleSystemTest, ABurstFliesOutAgesAndDies) {
  ParticleSystem& burst = Make(Sparks(), {2, 1, 3});
  burst.Play();
  ASSERT_EQ(burst.Particles().size(), 40u);
  for (const auto& p : burst.Particles()) {
    EXPECT_LE(glm::length(p.position - glm::vec3(2, 1, 3)), 0.1f + 1e-4f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2 - 1e-3f);
    EXPECT_LE(speed, 4 + 1e-3f);
    EXPECT_GE(p.velocity.y / speed, std::cos(45 * 3.14159265f / 180) - 1e-3f);
    EXPECT_FLOAT_EQ(p.size, 0.4f);
    EXPECT_FLOAT_EQ(p.color.w, 1);
  }
  scene.Step(0.1f);
  for (const auto& p : burst.Particles()) {
    EXPECT_GT(p.position.y, 1.1f);  // rising, no gravity
    EXPECT_LT(p.size, 0.4f);
    EXPECT_LT(p.color.w, 1);
    EXPECT_NEAR(p.size / 0.4f, p.color.w, 1e-4f);  // both follow the same life
  }
  EXPECT_EQ(scene.Service<engine::ParticleWorld>().LiveSystems(), 1u);
  for (int i = 0; i < 30; ++i) {
    scene.Step(0.02f);
  }
  EXPECT_FALSE(burst.IsAlive());
  EXPECT_EQ(scene.Service<engine::ParticleWorld>().LiveSystems(), 0u);
}

// Bursts run on real time: a game frozen by the time scale still shows them through.
TEST_F(ParticleSystemTest, BurstsMoveWhileGameTimeIsFrozen) {
  ParticleSystem& burst = Make(Sparks(), {0, 0, 0});
  scene.GetTime().SetTimeScale(0);
  burst.Play();
  for (int i = 0; i < 30; ++i) {
    scene.Step(0.02f);
  }
  EXPECT_FALSE(burst.IsAlive());
}

TEST_F(ParticleSystemTest, GravityAndDragBendTheFlight) {
  ParticleEmitter heavy = Sparks();
  heavy.gravity = -20;
  heavy.drag = 2;
  heavy.lifetime = {1, 1};
  ParticleSystem& burst = Make(heavy, {0, 5, 0});
  burst.Play();
  scene.Step(0.05f);
  const float before = burst.Particles()[0].velocity.y;
  for (int i = 0; i < 10; ++i) {
    scene.Step(0.05f);
  }
  EXPECT_LT(burst.Particles()[0].velocity.y, before - 5);
}

// Switching a burst's object off clears it; playing again starts a fresh burst.
TEST_F(ParticleSystemTest, SwitchingOffClearsAndReplayingStartsOver) {
  ParticleSystem& burst = Make(Sparks(), {0, 0, 0});
  burst.Play();
  scene.Step(0.1f);
  burst.Play();
  EXPECT_EQ(burst.Particles().size(), 40u);
  EXPECT_EQ(scene.Service<engine::ParticleWorld>().LiveSystems(), 1u);
  burst.Owner().SetActive(false);
  EXPECT_FALSE(burst.IsAlive());
  EXPECT_EQ(scene.Service<engine::ParticleWorld>().LiveSystems(), 0u);
}

// Where nothing draws (headless), bursts are neither made nor moved, and those alive go.
TEST_F(ParticleSystemTest, AWorldNotSimulatedMakesNoBursts) {
  ParticleSystem& burst = Make(Sparks(), {0, 0, 0});
  burst.Play();
  auto& world = scene.Service<engine::ParticleWorld>();
  ASSERT_EQ(world.LiveSystems(), 1u);
  world.SetSimulated(false);
  EXPECT_EQ(world.LiveSystems(), 0u);
  EXPECT_TRUE(burst.Particles().empty());
  burst.Play();
  scene.Step(0.1f);
  EXPECT_EQ(world.LiveSystems(), 0u);
  EXPECT_FALSE(burst.IsAlive());
  world.SetSimulated(true);
  burst.Play();
  EXPECT_EQ(burst.Particles().size(), 40u);
}

}  // namespace
