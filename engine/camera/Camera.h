#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The camera that renders the scene, at its object's place, looking along the object's forward
// (+Z) with the object's up. The world follows the editor's convention: +X right, +Y up, +Z
// forward as seen through an unturned camera. OpenGL looks down -Z, so View() mirrors z: a
// triangle wound counter-clockwise in the world is clockwise on the screen (front faces are
// clockwise for a renderer using these matrices).
class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 10;  // half the height of the view, world units
  // Half the width an orthographic view shows at least, world units (0: no least): on a screen
  // narrower than orthographicSize * aspect allows, the view shows more height instead, so an
  // upright phone sees as much of the world across as it would turned.
  float leastHalfWidth = 0;
  float fieldOfView = 60;  // vertical, degrees, when not orthographic
  float nearClip = 0.3f;
  float farClip = 1000;
  float aspect = 16.0f / 9.0f;  // width / height of the screen; the client keeps it up to date

  // Half the height an orthographic view shows: orthographicSize, or more where leastHalfWidth
  // asks for it at this aspect.
  float HalfHeight() const;
  // World to camera space (OpenGL: the camera looks down -Z).
  glm::mat4 View() const;
  // Camera space to OpenGL clip space (depth -1..1).
  glm::mat4 Projection() const;
  glm::mat4 ViewProjection() const { return Projection() * View(); }
  // Viewport position of a world point: x and y in 0..1 from the lower left, z the distance in
  // front of the camera.
  glm::vec3 WorldToViewport(const glm::vec3& world) const;
  // The inverse: the world point at viewport (x, y), z in front of the camera.
  glm::vec3 ViewportToWorld(const glm::vec3& viewport) const;
};

}  // namespace engine
