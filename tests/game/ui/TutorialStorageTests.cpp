#include <gtest/gtest.h>

#include "core/Player.h"
#include "scene/Scene.h"
#include "ui/TutorialStorage.h"

namespace {

using UserInterface::TutorialStep;
using UserInterface::TutorialStorage;
using UserInterface::TutorialType;

TEST(TutorialStorageTest, FinishedOnceTheCounterReachesTheStepCount) {
  const TutorialStorage storage({TutorialStep(TutorialType::OpenHex, {2, 0}, {}, 0),
                                 TutorialStep(TutorialType::Upgrade, {0, 0}, {}, 0)});
  EXPECT_FALSE(storage.IsTutorialFinished(0));
  EXPECT_FALSE(storage.IsTutorialFinished(1));
  EXPECT_TRUE(storage.IsTutorialFinished(2));
  EXPECT_TRUE(storage.IsTutorialFinished(7));
  EXPECT_FALSE(storage.IsTutorialFinished(-1));
  EXPECT_TRUE(TutorialStorage().IsTutorialFinished(0));  // no steps: nothing to do

  Common::Player player;
  EXPECT_FALSE(storage.IsTutorialFinished(player));
  player.FinishTutorialStep();
  player.FinishTutorialStep();
  EXPECT_TRUE(storage.IsTutorialFinished(player));
  EXPECT_FALSE(storage.IsTutorialFinished());  // no save-game holder linked
}

TEST(TutorialStorageTest, TargetReadsNullOnceItsObjectIsGone) {
  TutorialStorage storage;
  EXPECT_EQ(storage.TutorialTarget(), nullptr);
  engine::Scene scene;
  engine::SceneObject& ring = scene.CreateObject("ring");
  storage.SetTutorialTarget(&ring);
  EXPECT_EQ(storage.TutorialTarget(), &ring);
  scene.Destroy(ring);
  scene.Step(0.016f);
  EXPECT_EQ(storage.TutorialTarget(), nullptr);
}

}  // namespace
