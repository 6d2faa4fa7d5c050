/*
 * Turns a VisualCollector's particle lists into screen-facing discs, with one shared four-corner
 * strip drawn once per particle. Init builds the program and the vertex array and must succeed
 * before Draw. Draw works out the screen's axes in world space, then hands each non-empty list to
 * DrawList, which refills the one instance buffer both lists share. The covering particles go
 * first and the glowing ones are added on top.
 */
#include "app/client/ParticleRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (iPositionSize.w * 0.5);
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A bright core fading to a soft rim.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  if (d > 1.0) discard;
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  vec3 core = mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.45, d)));
  fragColor = vec4(core, a);
}
)";

// The world direction that moves a point along the screen's axis `axis`.
glm::vec3 ScreenAxis(const glm::mat4& inverseViewProjection, int axis) {
  // With w at 0 the matrix's translation drops out, leaving a direction. It is normalized because
  // the inverse also undoes the projection's scale: a view 40 units wide would give a vector of
  // length 20.
  glm::vec4 direction(0);
  direction[axis] = 1;
  return glm::normalize(glm::vec3(inverseViewProjection * direction));
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &corners_);
}

bool ParticleRenderer::Init() {
  if (!program_.Build("particles", kVertex, kFragment)) {
    return false;
  }
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so the corners must still be bound
  // here and the instance buffer only afterwards.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  constexpr GLsizei kStride = sizeof(VisualCollector::Particle);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(
      1, 4, GL_FLOAT, GL_FALSE, kStride,
      reinterpret_cast<const void*>(offsetof(VisualCollector::Particle, positionSize)));
  // A divisor of 1 steps the attribute once per particle rather than once per corner.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(VisualCollector::Particle, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

int ParticleRenderer::Draw(const VisualCollector& visuals, const glm::mat4& viewProjection) {
  if (visuals.Particles().empty() && visuals.Glows().empty()) {
    return 0;
  }
  const glm::mat4 inverse = glm::inverse(viewProjection);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  const glm::vec3 right = ScreenAxis(inverse, 0);
  const glm::vec3 up = ScreenAxis(inverse, 1);
  glUniform3f(program_.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(program_.Uniform("uUp"), up.x, up.y, up.z);
  glBindVertexArray(vao_);
  int calls = 0;
  if (!visuals.Particles().empty()) {
    DrawList(visuals.Particles());
    ++calls;
  }
  if (!visuals.Glows().empty()) {
    // Adding onto the picture gives the same sum in whatever order the glows come, so they need no
    // sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawList(visuals.Glows());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

void ParticleRenderer::DrawList(const std::vector<VisualCollector::Particle>& particles) {
  const size_t bytes = particles.size() * sizeof(VisualCollector::Particle);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Capacity in bytes never shrinks and at least doubles when exceeded: from 1000, a need of 800
  // keeps 1000, 1200 gives 2000 and 5000 gives 5000.
  capacity_ = std::max(bytes, capacity_ * (bytes > capacity_ ? 2 : 1));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particles.data());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
}
