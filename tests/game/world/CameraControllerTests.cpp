/*
 * Builds a camera rig by hand and checks how CameraController connects it to the game. The
 * controller publishes the main camera and the UI anchor in the DependencyContainer when created,
 * and on level start takes hero and castle from that same container as targets for the virtual
 * cameras. Game phases then change the hero camera's size, and a scene step carries its values
 * over to the main camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/DependencyContainer.h"
#include "game/defence/CastleController.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/CameraController.h"

namespace {

using Common::GameManager;
using Environment::CameraController;

class CameraControllerTest : public testing::Test {
 protected:
  engine::Scene scene;
  Common::DependencyContainer container;
  engine::Camera* camera = nullptr;
  engine::VirtualCamera* heroCamera = nullptr;
  engine::VirtualCamera* areaCamera = nullptr;
  engine::SceneObject* anchor = nullptr;
  CameraController* controller = nullptr;

  void SetUp() override {
    scene.Build("Camera rig", [&](engine::SceneObject& root) {
      engine::SceneObject& main = scene.CreateObject("Main camera", &root);
      camera = &main.AddComponent<engine::Camera>();
      main.AddComponent<engine::CameraBrain>();
      anchor = &scene.CreateObject("World UI target", &main);
      heroCamera = &scene.CreateObject("Hero camera", &root).AddComponent<engine::VirtualCamera>();
      // Keeps the hero camera the live one, which the tests rely on when they read its offset and
      // size from the main camera.
      heroCamera->priority = 20;
      areaCamera = &scene.CreateObject("Area camera", &root).AddComponent<engine::VirtualCamera>();
      controller = &root.AddComponent<CameraController>();
      // The links are made inside the build callback because the controller publishes them by the
      // time Build returns; the first test makes no further call.
      controller->dependencyContainerSO = &container;
      controller->mainCamera = camera;
      controller->worldUITarget = anchor;
      controller->playerCamera = heroCamera;
      controller->areaCamera = areaCamera;
    });
  }
};

TEST_F(CameraControllerTest, PublishesTheCameraAndTheWorldUiAnchorWhenCreated) {
  EXPECT_EQ(container.GetCamera(), &camera->Owner());
  EXPECT_EQ(container.GetWorldUiTarget(), anchor);
}

TEST_F(CameraControllerTest, PointsTheCamerasAtHeroAndCastleWhenTheLevelStarts) {
  engine::SceneObject& castle = scene.CreateObject("Castle");
  castle.SetPosition({3, 0, 4});
  container.SetCastleController(&castle.AddComponent<Castle::CastleController>());
  engine::SceneObject& hero = scene.CreateObject("Hero");
  // Castle and hero must both be in the container before the level start is raised, since that is
  // when the cameras receive their targets.
  container.SetPlayerController(&hero.AddComponent<PlayerCode::PlayerController>());
  GameManager::LevelStartAction.Raise();
  EXPECT_EQ(heroCamera->Follow(), &hero);
  EXPECT_EQ(areaCamera->Follow(), &castle);
  // The hero moves after the targets were set, which shows that the camera tracks the object and
  // not a copied position. One step brings it to the full offset without smoothing.
  hero.SetPosition({-5, 0, 2});
  scene.Step(0.02f);
  EXPECT_EQ(camera->Owner().Position(), glm::vec3(-5, 0, 2) + heroCamera->followOffset);
}

TEST_F(CameraControllerTest, HeroCameraZoomsInForInvasionsAndOutForPeriodsAndTheTutorial) {
  struct Case {
    engine::Channel<>* phase;
    float size;
  };
  // The sizes alternate between 12 and 10, so from the second case on each phase has to change the
  // value; the repeated invasion proves zooming in again after a period.
  const Case cases[] = {{&GameManager::StartTutorialAction, 12},
                        {&GameManager::StartInvasionAction, 10},
                        {&GameManager::StartPeriodAction, 12},
                        {&GameManager::StartInvasionAction, 10}};
  for (const Case& c : cases) {
    c.phase->Raise();
    EXPECT_FLOAT_EQ(heroCamera->orthographicSize, c.size);
    // The virtual camera changes during the raise, but the main camera takes the size over only
    // when the scene steps.
    scene.Step(0.02f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << "the live camera shows it at once";
  }
  heroCamera->orthographicSize = 7;  // set once, when the phase starts: nothing resets it later
  scene.Step(0.02f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
}

TEST_F(CameraControllerTest, ADisabledControllerNoLongerListens) {
  // A value that neither phase uses, so a handler still listening would show up as 10 or 12.
  heroCamera->orthographicSize = 5;
  controller->SetEnabled(false);
  GameManager::StartInvasionAction.Raise();
  GameManager::StartPeriodAction.Raise();
  EXPECT_FLOAT_EQ(heroCamera->orthographicSize, 5);
}

}  // namespace
