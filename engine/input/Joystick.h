#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

class JoystickInput;

// An on-screen joystick: a round background with a handle the finger drags, giving a 2D
// direction of length at most 1 (x right, y up on the screen). While enabled it takes pointer
// events and key/stick axes from the scene's JoystickInput. Positions are screen pixels with y
// growing downward, as windows report them; the background's centre and radius say where the
// control is drawn. A direction shorter than `deadZone` reads as zero, a longer one than 1 is cut
// to 1. A pointer that holds the joystick wins over the key/stick axis.
class Joystick : public Component {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };
  struct Rect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    bool Contains(const glm::vec2& p) const {
      return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  };

  // Settings.
  float handleRange = 1;  // how far the drawn handle travels, in background radii
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;  // snap each axis to -1, 0 or 1
  bool snapY = false;
  glm::vec2 backgroundCenter{160, 560};
  float backgroundRadius = 80;
  Rect touchArea;  // where a finger may take the joystick; empty: anywhere

  // The joystick's output.
  glm::vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }

  // For drawing: the handle's offset from the background centre in pixels (y down), and whether
  // the background is shown.
  glm::vec2 HandleOffset() const;
  bool BackgroundVisible() const { return backgroundVisible_; }
  bool IsHeld() const { return pointer_ >= 0; }

  // Pointer events, routed here by JoystickInput. PointerDown answers whether this joystick took
  // the pointer.
  bool PointerDown(int pointer, const glm::vec2& position);
  void PointerMove(int pointer, const glm::vec2& position);
  void PointerUp(int pointer, const glm::vec2& position);
  // The key/stick direction; its length is cut to 1.
  void SetAxis(const glm::vec2& axis);

 protected:
  // Variants hook in here: a finger came down on the control (before the first drag is applied)
  // and a finger left it (after the input went back to zero).
  virtual void OnPointerDown(const glm::vec2& /*position*/) {}
  virtual void OnPointerUp() {}
  // The input goes back to zero and the handle to the centre; a finger holding the joystick
  // keeps it and moves it again with its next drag.
  void ResetInput();
  void SetBackgroundVisible(bool visible) { backgroundVisible_ = visible; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Drag(const glm::vec2& position);
  glm::vec2 Shape(glm::vec2 raw) const;
  float Snap(float value, const glm::vec2& input, AxisOptions axis) const;

  JoystickInput* input_ = nullptr;
  glm::vec2 pointerInput_{0, 0};
  glm::vec2 axis_{0, 0};
  int pointer_ = -1;
  bool backgroundVisible_ = true;
};

}  // namespace engine
