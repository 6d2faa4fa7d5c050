#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/client/VisualCollector.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// Where the picture is taken from: the scene's camera (the first active one, its aspect kept to
// the window's), or, in a scene without one, a fixed orthographic view from the south looking
// down on the island at an angle.
struct RenderView {
  glm::mat4 viewProjection{1};
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 focus{0, 0, 0};  // where the view's centre meets the ground: the listener's place
  bool fromCamera = false;

  static constexpr float kFallbackPitch = 52;  // degrees below the horizon

  // The scene's first active, enabled camera, or null.
  static engine::Camera* FindCamera(const engine::Scene& scene);
  static RenderView Make(const engine::Scene& scene, float aspect,
                         const VisualCollector::Bounds& island);
  static RenderView Fallback(float aspect, const VisualCollector::Bounds& island);
};
