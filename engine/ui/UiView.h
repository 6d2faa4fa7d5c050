#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What the UI is laid out against: the window's drawable size in pixels, the player's UI scale
// setting and, for canvases placed in the world, the camera that shows them.
struct UiView {
  glm::vec2 screenSize{1920, 1080};
  float userScale = 1;
  glm::mat4 viewProjection{1};
  glm::quat cameraRotation{1, 0, 0, 0};

  // The view matrix of a camera object: it looks along its forward (+Z) axis with its right (+X)
  // axis to the right of the screen and its up (+Y) axis up.
  static glm::mat4 CameraViewMatrix(const glm::vec3& position, const glm::quat& rotation);
  // A view through an orthographic camera showing `halfHeight` world units above and below the
  // screen's centre.
  static UiView Orthographic(const glm::vec3& position, const glm::quat& rotation, float halfHeight,
                             glm::vec2 screenSize, float nearPlane = 0.1f, float farPlane = 500.0f);
};

}  // namespace engine
