#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <vector>

#include "app/client/Gl.h"
#include "app/client/GlProgram.h"
#include "app/client/VisualCollector.h"

// Draws the particles a VisualCollector gathered as round, soft-edged sprites facing the camera:
// one instanced draw for those that cover what lies behind, one (adding their light) for those
// that glow. Depth-tested against the scene, never writing depth. Needs a current OpenGL 3.3
// core context.
class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool Init();
  // Expects blending on and depth writes off; leaves blending as see-through blending. Returns
  // the draw calls made.
  int Draw(const VisualCollector& visuals, const glm::mat4& viewProjection);

 private:
  void DrawList(const std::vector<VisualCollector::Particle>& particles);

  GlProgram program_;
  GLuint corners_ = 0;
  GLuint vao_ = 0;
  GLuint instances_ = 0;
  size_t capacity_ = 0;
};
