#pragma once

#include <glm/vec2.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiView.h"

namespace testsupport {

// The view the client hands the UI for a screen of `screen` pixels: the scene's camera at that
// aspect. The scene must hold a camera.
inline engine::UiView CameraView(engine::Scene& scene, glm::vec2 screen) {
  engine::Camera& camera = *scene.FindComponent<engine::Camera>();
  camera.aspect = screen.x / screen.y;
  engine::UiView view;
  view.screenSize = screen;
  view.viewProjection = camera.ViewProjection();
  view.cameraRotation = camera.Owner().Rotation();
  return view;
}

}  // namespace testsupport
