/*
 * Requests go to the controller through the static PlayParticleAction channel, and the tests then
 * read its effects back through ParticleObjects and BusyCount. The fixture registers one template
 * per look and builds the controller afterwards, because the prepared effects already exist when a
 * test body starts. Time passes when Run steps the scene, so raises in a row share one moment and
 * none of their effects can finish in between.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleController.h"

namespace {

using Effects::ParticleController;
using Effects::ParticleObject;
using Effects::ParticleType;

constexpr float kFrame = 0.02f;

// A controller with two looks: a shell burst lasting 0.5 s and a hit lasting 0.2 s.
class ParticleControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    AddLook("Shell", ParticleType::ProjectileHit, 0.5f);
    AddLook("Hit", ParticleType::EnemyHit, 0.2f);
    scene.Build("Particles", [&](engine::SceneObject& root) {
      controller = &root.AddComponent<ParticleController>();
      controller->particles = {{ParticleType::ProjectileHit, "Shell"},
                               {ParticleType::EnemyHit, "Hit"}};
    });
  }
  void AddLook(const std::string& name, ParticleType type, float duration) {
    engine::ParticleEmitter emitter;
    emitter.count = 8;
    emitter.duration = duration;
    // Particles live from half the duration to all of it, 0.25 to 0.5 s for the shell look.
    emitter.lifetime = {duration * 0.5f, duration};
    // The template keeps this function and runs it after AddLook has returned, so type and emitter
    // are captured by copy.
    scene.Templates().Add(name, [=](engine::SceneObject& root) {
      auto& effect = root.AddComponent<ParticleObject>();
      effect.particleType = type;
      // The particle system sits on a child of the effect's root, so its visibility can be checked
      // apart from the root's.
      effect.particleEffect = root.GetScene()
                                  .CreateObject("Effect", &root)
                                  .AddComponent<engine::ParticleSystem>(emitter);
    });
  }
  void Run(float seconds) {
    // Rounding keeps a quotient that lands just under a whole number from losing a frame: 0.6 s is
    // 30 steps.
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) {
      scene.Step(kFrame);
    }
  }
  size_t CountOf(ParticleType type) const {
    size_t n = 0;
    for (const auto& effect : controller->ParticleObjects()) {
      n += effect->Type() == type ? 1 : 0;
    }
    return n;
  }

  engine::Scene scene;
  ParticleController* controller = nullptr;
};

TEST_F(ParticleControllerTest, TenShellBurstsArePreparedHiddenAndAnEleventhIsMadeAndKept) {
  ASSERT_EQ(CountOf(ParticleType::ProjectileHit), 10u);
  for (const auto& effect : controller->ParticleObjects()) {
    EXPECT_FALSE(effect->IsBusy());
    EXPECT_FALSE(effect->particleEffect->Owner().ActiveInHierarchy());
  }
  // No step runs between the raises, so the eleventh finds all ten prepared effects busy. The
  // index becomes the x position, which is how the new effect at the back is recognised by x = 10.
  for (int i = 0; i < 11; ++i) {
    ParticleController::PlayParticleAction.Raise({static_cast<float>(i), 0, 0},
                                                 ParticleType::ProjectileHit);
  }
  EXPECT_EQ(CountOf(ParticleType::ProjectileHit), 11u);
  EXPECT_EQ(controller->BusyCount(), 11u);
  const ParticleObject& last = *controller->ParticleObjects().back();
  EXPECT_EQ(last.Owner().Position(), glm::vec3(10, 0, 0));
  EXPECT_TRUE(last.particleEffect->Owner().ActiveInHierarchy());
  EXPECT_TRUE(last.particleEffect->IsAlive());

  Run(0.6f);
  EXPECT_EQ(controller->BusyCount(), 0u);
  EXPECT_FALSE(last.particleEffect->Owner().ActiveInHierarchy());
  ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::ProjectileHit);
  EXPECT_EQ(CountOf(ParticleType::ProjectileHit), 11u);  // reused, never shrunk
}

TEST_F(ParticleControllerTest, EachTypeTakesItsOwnEffectsAndFreesThemInRealTime) {
  // With the time scale at 0, an effect counted in scaled time would stay busy for good. The 0.3 s
  // run outlasts the 0.2 s look.
  scene.GetTime().SetTimeScale(0);  // an ad holds the game
  ParticleController::PlayParticleAction.Raise({1, 2, 3}, ParticleType::EnemyHit);
  // Hits are not prepared up front, so this request makes the first one and leaves the shell
  // effects alone.
  EXPECT_EQ(CountOf(ParticleType::EnemyHit), 1u);
  EXPECT_EQ(controller->BusyCount(), 1u);
  Run(0.3f);
  EXPECT_EQ(controller->BusyCount(), 0u);
}

TEST_F(ParticleControllerTest, UnknownAndNoneTypesShowNothingAndAreReportedOnce) {
  engine::LogCapture log;
  ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::None);
  ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::HitWood);
  ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::HitWood);
  // The total is still the ten shell effects: a request without a look must not grow the pool.
  EXPECT_EQ(controller->ParticleObjects().size(), 10u);
  EXPECT_EQ(controller->BusyCount(), 0u);
  EXPECT_EQ(log.Count("no particle effect for \"HitWood\""), 1u);
}

}  // namespace
