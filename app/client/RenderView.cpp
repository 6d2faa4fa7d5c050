/*
 * Chooses the matrix, the position and the ground focus a frame is drawn with. Make searches the
 * scene's roots depth first for a usable camera and copies its view; when there is none, Fallback
 * frames the island's bounds orthographically.
 */
#include "app/client/RenderView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiView.h"

namespace {

// An inactive object hides its whole subtree from the search; a disabled camera on an active
// object does not, and its children are still tried.
engine::Camera* FindIn(engine::SceneObject& object) {
  if (!object.ActiveSelf()) {
    return nullptr;
  }
  if (auto* camera = object.GetComponent<engine::Camera>();
      camera != nullptr && camera->IsActiveAndEnabled()) {
    return camera;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (engine::Camera* found = FindIn(object.Child(i))) {
      return found;
    }
  }
  return nullptr;
}

// Solves position.y + t * forward.y = 0: from height 10 with forward.y -0.5, t is 20. A level or
// rising view would divide by about zero or land behind, so it takes a point 20 units ahead.
glm::vec3 GroundPoint(const glm::vec3& position, const glm::vec3& forward) {
  if (forward.y > -1e-3f) {
    return position + forward * 20.0f;
  }
  return position + forward * (-position.y / forward.y);
}

}  // namespace

engine::Camera* RenderView::FindCamera(const engine::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    if (engine::Camera* camera = FindIn(scene.Root(i))) {
      return camera;
    }
  }
  return nullptr;
}

RenderView RenderView::Make(const engine::Scene& scene, float aspect,
                            const VisualCollector::Bounds& island) {
  engine::Camera* camera = FindCamera(scene);
  if (camera == nullptr) {
    return Fallback(aspect, island);
  }
  // Set before ViewProjection is asked for, so that the matrix fits the window. This changes the
  // scene's own camera.
  camera->aspect = aspect;
  RenderView view;
  view.fromCamera = true;
  view.viewProjection = camera->ViewProjection();
  view.position = camera->Owner().Position();
  view.rotation = camera->Owner().Rotation();
  view.focus = GroundPoint(view.position, camera->Owner().Forward());
  return view;
}

RenderView RenderView::Fallback(float aspect, const VisualCollector::Bounds& island) {
  const glm::vec3 centre = island.empty ? glm::vec3(0) : (island.min + island.max) * 0.5f;
  const glm::vec3 extent = island.empty ? glm::vec3(24, 0, 24) : island.max - island.min;
  // For the empty island's 24 by 24 at aspect 2, the depth needs about 11.5 and the width 7, so
  // the half height is 11.5; at aspect 0.5 the width needs 25 and wins.
  const float pitch = glm::radians(kFallbackPitch);
  // Half the island's depth seen at the pitch, or half its width over the aspect, whichever is
  // more.
  const float halfHeight = std::max(extent.z * std::sin(pitch) * 0.5f + 2.0f,
                                    extent.x / std::max(aspect, 0.1f) * 0.5f + 1.0f);
  RenderView view;
  view.rotation = engine::MathUtil::Euler({kFallbackPitch, 0, 0});
  const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
  // Distance does not change the size in an orthographic view; 60 units back just keeps the island
  // between the near plane at 1 and the far plane at 200.
  view.position = centre - forward * 60.0f;
  view.focus = centre;
  const float a = std::max(aspect, 0.1f);
  const glm::mat4 projection =
      glm::ortho(-halfHeight * a, halfHeight * a, -halfHeight, halfHeight, 1.0f, 200.0f);
  view.viewProjection = projection * engine::UiView::CameraViewMatrix(view.position, view.rotation);
  return view;
}
