/*
 * Turns the owner's pose and the lens fields into view and projection matrices, and maps single
 * points between world and viewport. WorldToViewport runs a point through both matrices;
 * ViewportToWorld undoes the projection by hand and then applies the inverted view. Nothing is
 * cached, so each call reads the pose and fields as they are.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

glm::mat4 Camera::View() const {
  const SceneObject& object = Owner();
  const glm::vec3 eye = object.Position();
  const glm::vec3 right = object.Right();
  const glm::vec3 up = object.Up();
  const glm::vec3 back = -object.Forward();
  glm::mat4 view(1.0f);
  for (int column = 0; column < 3; ++column) {
    // glm indexes by column first, so the axes land in the rows: the transpose of a pure rotation
    // is its inverse.
    view[column][0] = right[column];
    view[column][1] = up[column];
    view[column][2] = back[column];
  }
  // The eye measured along each axis and negated, which puts the eye itself at the origin.
  view[3][0] = -glm::dot(right, eye);
  view[3][1] = -glm::dot(up, eye);
  view[3][2] = -glm::dot(back, eye);
  return view;
}

namespace {

float SafeAspect(float aspect) {
  return aspect > 1e-4f ? aspect : 1e-4f;
}

}  // namespace

float Camera::HalfHeight() const {
  // With orthographicSize 10, leastHalfWidth 10 and aspect 0.5 this gives 20, and 20 * 0.5 is the
  // 10 asked for.
  return std::max(orthographicSize, leastHalfWidth / SafeAspect(aspect));
}

glm::mat4 Camera::Projection() const {
  const float a = SafeAspect(aspect);
  const float zNear = std::max(nearClip, 1e-4f);
  // Far is pushed past near, as equal planes would divide by zero in the projection.
  const float zFar = std::max(farClip, zNear + 1e-3f);
  if (orthographic) {
    const float h = HalfHeight();
    return glm::ortho(-h * a, h * a, -h, h, zNear, zFar);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), a, zNear, zFar);
}

glm::vec3 Camera::WorldToViewport(const glm::vec3& world) const {
  const glm::vec4 view = View() * glm::vec4(world, 1);
  const glm::vec4 clip = Projection() * view;
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorld(const glm::vec3& viewport) const {
  const float ndcX = viewport.x * 2 - 1;
  const float ndcY = viewport.y * 2 - 1;
  const glm::mat4 toWorld = glm::inverse(View());
  glm::vec3 local;
  if (orthographic) {
    const float h = HalfHeight();
    local = {ndcX * h * aspect, ndcY * h, -viewport.z};
  } else {
    // The view widens with distance: at 60 degrees and 10 units ahead, half the height is about
    // 5.77.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    local = {ndcX * halfHeight * aspect, ndcY * halfHeight, -viewport.z};
  }
  return glm::vec3(toWorld * glm::vec4(local, 1));
}

}  // namespace engine
