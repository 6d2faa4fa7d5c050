/*
 * Lets the scene be drawn into a smaller offscreen buffer and then stretched over the window.
 * Begin picks the size, makes the buffer again when that size changes and binds it; the caller
 * draws at the returned size, then calls End with the same drawable before drawing the UI. When
 * Begin chose the window itself, End does nothing.
 */
#include "app/client/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

SceneTarget::~SceneTarget() {
  Release();
}

// Compares exactly, so the value should come from kScales: 0.75 gives 0.5, while 0.5 or a value
// not in the list gives 1.
float SceneTarget::Next(float scale) {
  for (size_t i = 0; i + 1 < std::size(kScales); ++i) {
    if (scale == kScales[i]) {
      return kScales[i + 1];
    }
  }
  return kScales[0];
}

bool SceneTarget::Valid(float scale) {
  return std::find(std::begin(kScales), std::end(kScales), scale) != std::end(kScales);
}

void SceneTarget::Release() {
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  framebuffer_ = color_ = depth_ = 0;
  size_ = {0, 0};
}

bool SceneTarget::Make(glm::ivec2 size) {
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A half-made target is dropped, so size_ goes back to zero and only ever names a complete
  // buffer.
  if (!complete) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

glm::ivec2 SceneTarget::Begin(glm::ivec2 drawable, float scale) {
  active_ = false;
  if (scale >= 1 || failed_ || drawable.x <= 0 || drawable.y <= 0) {
    return drawable;
  }
  // A 1280 by 720 window at 0.75 gives 960 by 540. The floor of 1 keeps a tiny window from
  // rounding to an empty buffer.
  const glm::ivec2 size(
      std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.x) * scale))),
      std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.y) * scale))));
  if (size != size_ && !Make(size)) {
    // Stays set for this object's lifetime, so the attempt and the warning are not repeated every
    // frame.
    failed_ = true;
    engine::Log::Warning(
        "renderer: cannot draw the scene at a lower resolution; drawing it in full");
    return drawable;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  active_ = true;
  return size_;
}

void SceneTarget::End(glm::ivec2 drawable) {
  if (!active_) {
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Linear filtering is allowed here because only colour is copied; OpenGL demands nearest
  // filtering for depth.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  active_ = false;
}
