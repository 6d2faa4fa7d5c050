// The active scene: where static access points lead, and whose random source and repeated
// warnings are the current ones. Two scenes alive at once, or made one after another, keep
// apart what each of them draws, warns and keeps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/Scene.h"

namespace {

using engine::PerScene;
using engine::Random;
using engine::Scene;

// Notes, in every frame, which scene is active and what the game's random source gives.
class Witness : public engine::Component {
 public:
  std::vector<Scene*> active;
  std::vector<uint32_t> draws;

 protected:
  void Awake() override { active.push_back(Scene::Active()); }
  void Update() override {
    active.push_back(Scene::Active());
    draws.push_back(Random::Global().NextUInt());
  }
};

Witness& AddWitness(Scene& scene) {
  Witness* witness = nullptr;
  scene.Build("Witness",
              [&](engine::SceneObject& root) { witness = &root.AddComponent<Witness>(); });
  return *witness;
}

std::vector<uint32_t> Draws(int count) {
  std::vector<uint32_t> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(Random::Global().NextUInt());
  }
  return draws;
}

TEST(ActiveScene, IsTheSceneAtWorkOrElseTheNewestAlive) {
  ASSERT_EQ(Scene::Active(), nullptr);
  auto first = std::make_unique<Scene>();
  Witness& witness = AddWitness(*first);
  auto second = std::make_unique<Scene>();
  EXPECT_EQ(Scene::Active(), second.get());

  first->Step(0.1f);  // the older scene's frame leads to the older scene
  EXPECT_EQ(witness.active, (std::vector<Scene*>{first.get(), first.get()}));
  EXPECT_EQ(Scene::Active(), second.get());

  second.reset();
  EXPECT_EQ(Scene::Active(), first.get());
  first.reset();
  EXPECT_EQ(Scene::Active(), nullptr);
}

TEST(ActiveScene, EachSceneDrawsFromItsOwnSourceStartedWhereTheProcessStood) {
  Random::Global().Seed(42);  // no scene yet: the process's own source
  std::vector<uint32_t> firstDraws;
  {
    Scene first;
    firstDraws = Draws(3);
    Scene interloper;  // a second scene alive meanwhile draws from a source of its own
    EXPECT_EQ(Draws(3), firstDraws);
  }
  // The scenes' draws left the process's source where the seed put it.
  Scene later;
  EXPECT_EQ(Draws(3), firstDraws);
}

TEST(ActiveScene, AFramesDrawsGoToItsOwnSceneWhileAnotherLives) {
  Random::Global().Seed(9);
  std::vector<uint32_t> alone;
  {
    Scene scene;
    Witness& witness = AddWitness(scene);
    scene.Step(0.1f);
    scene.Step(0.1f);
    alone = witness.draws;
  }
  Scene scene;
  Witness& witness = AddWitness(scene);
  Scene other;
  Draws(5);  // the newest scene's draws
  scene.Step(0.1f);
  other.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(witness.draws, alone);
}

TEST(ActiveScene, AWarningWrittenOnceInOneSceneIsWrittenAgainInTheNext) {
  engine::LogCapture log;
  for (int session = 0; session < 2; ++session) {
    Scene scene;
    engine::Log::WarningOnce("the catalogue is empty");
    engine::Log::WarningOnce("the catalogue is empty");
  }
  EXPECT_EQ(log.Count("the catalogue is empty"), 2u);
}

TEST(ActiveScene, PerSceneStateIsEachScenesAndGoesWithIt) {
  PerScene<int>::Active() = 5;  // outside every scene
  {
    Scene first;
    Scene second;
    PerScene<int>::Of(first) = 1;
    EXPECT_EQ(PerScene<int>::Active(), 0);  // the newest scene's, made fresh
    PerScene<int>::Active() = 2;
    EXPECT_EQ(PerScene<int>::Of(first), 1);
    EXPECT_EQ(PerScene<int>::Of(second), 2);
  }
  EXPECT_EQ(PerScene<int>::Active(), 5);  // what code outside every scene keeps
  PerScene<int>::Active() = 0;
  Scene next;
  EXPECT_EQ(PerScene<int>::Of(next), 0);
}

}  // namespace
