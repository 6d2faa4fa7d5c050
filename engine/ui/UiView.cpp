/*
 * Builds the camera matrices for canvases placed in the world; the view matrix stands right of the
 * projection, so a point reaches eye space first.
 */
#include "engine/ui/UiView.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 UiView::CameraViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
  // OpenGL's eye space looks down -Z, the camera object down its +Z: flip z after the inverse.
  const glm::mat4 world = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(world);
}

UiView UiView::Orthographic(const glm::vec3& position, const glm::quat& rotation, float halfHeight,
                            glm::vec2 screenSize, float nearPlane, float farPlane) {
  UiView view;
  view.screenSize = screenSize;
  // A height under one pixel counts as one, which avoids dividing by zero. At 1920 by 1080 with
  // halfHeight 5, about 8.89 units show on each side.
  const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
  const glm::mat4 projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight,
                                          halfHeight, nearPlane, farPlane);
  view.viewProjection = projection * CameraViewMatrix(position, rotation);
  view.cameraRotation = rotation;
  return view;
}

}  // namespace engine
