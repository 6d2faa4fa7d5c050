/*
 * Turns finger positions and key axes into one direction. Both inputs pass through Shape, which
 * applies the allowed axes, the dead zone and the length limit, and are stored apart; Direction
 * then picks the pointer's value while a finger holds the control, and snaps it if asked. Pointer
 * events count only for the finger that took the joystick, from PointerDown until PointerUp or
 * OnDisable.
 */
#include "engine/input/Joystick.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"

namespace engine {

glm::vec2 Joystick::Direction() const {
  const glm::vec2 input = pointer_ >= 0 ? pointerInput_ : axis_;
  glm::vec2 out = input;
  if (snapX) {
    out.x = Snap(input.x, input, AxisOptions::Horizontal);
  }
  if (snapY) {
    out.y = Snap(input.y, input, AxisOptions::Vertical);
  }
  return out;
}

// Uses the input before snapping, so the handle follows the finger smoothly even when Direction
// jumps between -1, 0 and 1. Negating y returns to screen pixels.
glm::vec2 Joystick::HandleOffset() const {
  const glm::vec2 input = pointer_ >= 0 ? pointerInput_ : axis_;
  const glm::vec2 offset = input * backgroundRadius * handleRange;
  return {offset.x, -offset.y};
}

bool Joystick::PointerDown(int pointer, const glm::vec2& position) {
  if (pointer < 0 || pointer_ >= 0 || (!touchArea.Empty() && !touchArea.Contains(position))) {
    return false;
  }
  pointer_ = pointer;
  // The hook runs before Drag, so a variant that moves backgroundCenter here has the first drag
  // measured from the new centre.
  OnPointerDown(position);
  Drag(position);
  return true;
}

void Joystick::PointerMove(int pointer, const glm::vec2& position) {
  if (pointer >= 0 && pointer == pointer_) {
    Drag(position);
  }
}

void Joystick::PointerUp(int pointer, const glm::vec2& /*position*/) {
  if (pointer < 0 || pointer != pointer_) {
    return;
  }
  pointer_ = -1;
  pointerInput_ = {0, 0};
  OnPointerUp();
}

void Joystick::SetAxis(const glm::vec2& axis) {
  const bool finite = std::isfinite(axis.x) && std::isfinite(axis.y);
  axis_ = finite ? Shape(axis) : glm::vec2(0, 0);
}

void Joystick::ResetInput() {
  pointerInput_ = {0, 0};
  axis_ = {0, 0};
}

// With the centre at (160, 560) and radius 80, a finger at (200, 500) gives (0.5, 0.75): y is
// flipped to point up. The radius floor avoids a division by zero.
void Joystick::Drag(const glm::vec2& position) {
  const float radius = backgroundRadius > 1e-3f ? backgroundRadius : 1e-3f;
  const glm::vec2 raw((position.x - backgroundCenter.x) / radius,
                      (backgroundCenter.y - position.y) / radius);
  pointerInput_ = std::isfinite(raw.x) && std::isfinite(raw.y) ? Shape(raw) : glm::vec2(0, 0);
}

// The unused axis is cleared before measuring, so it counts neither toward the dead zone nor the
// length. Raw (3, 4) becomes (0.6, 0.8) with both axes, but (1, 0) with Horizontal.
glm::vec2 Joystick::Shape(glm::vec2 raw) const {
  if (axisOptions == AxisOptions::Horizontal) {
    raw.y = 0;
  } else if (axisOptions == AxisOptions::Vertical) {
    raw.x = 0;
  }
  const float length = glm::length(raw);
  if (length <= deadZone || length <= 0) {
    return {0, 0};
  }
  return length > 1 ? raw / length : raw;
}

// Input (0.3, 0.9) lies about 18 degrees from up, so x snaps to 0 and y to 1; at 45 degrees both
// axes count.
float Joystick::Snap(float value, const glm::vec2& input, AxisOptions axis) const {
  if (value == 0) {
    return 0;
  }
  if (axisOptions != AxisOptions::Both) {
    return value > 0 ? 1.0f : -1.0f;
  }
  // With both axes free, the angle from straight up decides which axes count.
  const float angle = MathUtil::Angle(glm::vec3(input, 0), glm::vec3(0, 1, 0));
  if (axis == AxisOptions::Horizontal && (angle < 22.5f || angle > 157.5f)) {
    return 0;
  }
  if (axis == AxisOptions::Vertical && angle > 67.5f && angle < 112.5f) {
    return 0;
  }
  return value > 0 ? 1.0f : -1.0f;
}

void Joystick::OnEnable() {
  input_ = &GetScene().Service<JoystickInput>();
  input_->Register(this);
  // Takes over the axis already held, so a joystick enabled while a key is down does not wait for
  // the next SetAxis.
  SetAxis(input_->Axis());
}

void Joystick::OnDisable() {
  pointer_ = -1;
  pointerInput_ = {0, 0};
  axis_ = {0, 0};
  if (input_ != nullptr) {
    input_->Unregister(this);
  }
}

}  // namespace engine
