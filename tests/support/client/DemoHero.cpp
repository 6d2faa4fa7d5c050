/*
 * Each frame turns the joystick's direction into a step along the ground, holds the result inside
 * a circle round the origin, and then turns and bobs the body. Without a joystick, or with it at
 * rest, nothing changes.
 */
#include "tests/support/client/DemoHero.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/scene/SceneObject.h"

void DemoHero::SetJoystick(engine::Joystick* joystick) {
  joystick_.Reset(joystick);
}

void DemoHero::SetBody(engine::SceneObject* body) {
  body_.Reset(body);
}

void DemoHero::Update() {
  const engine::Joystick* joystick = joystick_.Get();
  if (joystick == nullptr) {
    return;
  }
  const glm::vec2 d = joystick->Direction();
  // Normalizing below needs a non-zero length; past this threshold tilt no longer affects speed.
  if (glm::length(d) < 1e-3f) {
    return;
  }
  const glm::vec3 move = glm::normalize(glm::vec3(d.x, 0, d.y));
  engine::SceneObject& self = Owner();
  glm::vec3 next = self.Position() + move * speed * GetTime().DeltaTime();
  const glm::vec2 flat{next.x, next.z};
  if (glm::length(flat) > islandRadius) {
    const glm::vec2 edge = glm::normalize(flat) * islandRadius;
    next = {edge.x, next.y, edge.y};
  }
  self.SetPosition(next);
  if (engine::SceneObject* body = body_.Get()) {
    body->SetRotation(engine::MathUtil::RotateTowards(
        body->Rotation(), engine::MathUtil::LookRotation(move), 540 * GetTime().DeltaTime()));
    stride_ += GetTime().DeltaTime() * 14;
    // The absolute sine makes every half wave a hop, about 4.5 a second.
    body->SetLocalPosition({0, std::abs(std::sin(stride_)) * 0.12f, 0});
  }
}
