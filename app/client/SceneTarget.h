#pragma once

#include <glm/vec2.hpp>

#include "app/client/Gl.h"

// Where the 3D scene is drawn when it is drawn at a lower resolution than the window: an
// offscreen colour and depth buffer of the scaled size, stretched (filtered) onto the window
// afterwards; the UI is then drawn over it at the window's full resolution. At scale 1 the
// scene goes straight to the window and this holds nothing.
class SceneTarget {
 public:
  static constexpr float kScales[] = {1.0f, 0.75f, 0.5f};

  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // The size the scene is drawn at for a window of `drawable` pixels; binds the buffer to draw
  // it in (the window's own at scale 1). False when the buffer cannot be made: the scene then
  // goes to the window (said once).
  glm::ivec2 Begin(glm::ivec2 drawable, float scale);
  // Stretches what was drawn onto the window and leaves the window bound.
  void End(glm::ivec2 drawable);
  // The scale after `scale` in kScales (1 after the last).
  static float Next(float scale);
  static bool Valid(float scale);

 private:
  bool Make(glm::ivec2 size);
  void Release();

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0, 0};
  bool active_ = false;
  bool failed_ = false;
};
