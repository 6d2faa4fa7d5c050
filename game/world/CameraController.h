#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine
namespace Common {
class DependencyContainer;
}

namespace Environment {

// Publishes the main camera and the world UI anchor, points the hero camera at the hero and the
// area camera at the castle when a level starts, and zooms the hero camera in for invasions and
// out for periods and the tutorial. Which virtual camera is live, blends and damping are the rig's
// own settings (VirtualCamera priorities, CameraBrain blend time).
class CameraController : public engine::Component {
 public:
  // Set up before the camera controller is created.
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::SceneObject> worldUITarget;
  engine::Ref<engine::VirtualCamera> playerCamera;
  engine::Ref<engine::VirtualCamera> areaCamera;
  float periodCamSize = 12;
  float invasionCamSize = 10;

  engine::Camera* GetMainCamera() const { return mainCamera.Get(); }

  void LevelStartReaction();
  void StartPeriodReaction();
  void StartInvasionReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Environment
