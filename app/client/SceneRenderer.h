#pragma once

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/client/DetailSplit.h"
#include "app/client/Gl.h"
#include "app/client/GlProgram.h"
#include "app/client/ParticleRenderer.h"
#include "app/client/ShapeMeshes.h"
#include "app/client/VisualCollector.h"

// Draws what a VisualCollector gathered: one instanced draw per shape for the opaque instances,
// one for the blob shadows (or, with the shadow map, one per shape seen from the sun), one per
// shape that has see-through instances, so the number of draw calls does not grow with the
// number of objects. A sun with a shadow map and a sky/ground ambient over flat faces. Needs a
// current OpenGL 3.3 core context.
class SceneRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    size_t instances = 0;
    size_t blobs = 0;
    size_t particles = 0;
  };

  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False (with a log line) when the shaders cannot be built.
  bool Init();
  void Render(const VisualCollector& visuals, const glm::mat4& viewProjection, glm::ivec2 viewport,
              float seconds);
  const Stats& LastStats() const { return stats_; }
  // The colour the lit scene is multiplied by from the next Render on (engine::SceneLight).
  void SetTint(const glm::vec3& tint) { tint_ = tint; }
  // The sun's shadow map (on by default); off, blob shadows lie under the shadow casters.
  void SetShadows(bool on) { shadows_ = on; }

  static constexpr glm::vec3 kSeaColor{0.16f, 0.46f, 0.62f};
  // Towards the sun, from the south-west and high.
  static constexpr glm::vec3 kSunDirection{-0.38f, 0.82f, -0.43f};

 private:
  struct Batch {
    GLuint vao = 0;
    GLuint instances = 0;
    size_t capacity = 0;
  };
  struct Mesh {
    GLuint vertices = 0;
    GLsizei count = 0;
    Batch opaque;
    Batch clear;
    // The low-detail mesh of a round shape (ShapeMeshes::HasLowDetail) and its opaque batch.
    GLuint lowVertices = 0;
    GLsizei lowCount = 0;
    Batch lowOpaque;
  };

  void MakeMesh(engine::Visual::Shape shape);
  static GLuint MakeVertices(engine::Visual::Shape shape, ShapeMeshes::Detail detail,
                             GLsizei& count);
  static void MakeBatch(GLuint vertices, Batch& batch);
  // A shape's opaque instances drawn with one mesh: its batch, vertex count and instances.
  struct OpaquePart {
    Batch* batch;
    GLsizei count;
    const std::vector<VisualCollector::Instance>* instances;
  };
  // Parts the opaque instances of the round shapes by the size they are drawn at.
  void SplitByDetail(const VisualCollector& visuals, float pixelsPerUnit);
  // A shape's opaque instances at full detail and at low (none for most shapes), after
  // SplitByDetail.
  std::array<OpaquePart, 2> OpaqueParts(engine::Visual::Shape shape,
                                        const VisualCollector& visuals);
  void MakeBlobBatch();
  // `uploaded`: the batch already holds these instances (the shadow pass sent them).
  void Draw(Batch& batch, GLsizei count, const std::vector<VisualCollector::Instance>& instances,
            bool uploaded = false);
  void MakeShadowMap();
  void DrawShadowCasters(const VisualCollector& visuals);
  static glm::mat4 LightViewProjection(const VisualCollector::Bounds& island);
  void DrawBlobs(const std::vector<VisualCollector::Blob>& blobs);
  void DrawSea(const VisualCollector& visuals, float seconds);
  // Uses `program` and gives it the view and the light.
  void SetShapeLight(const GlProgram& program, const glm::mat4& viewProjection);
  static void Upload(Batch& batch, const void* data, size_t bytes);

  static constexpr GLsizei kShadowSize = 2048;

  GlProgram shapes_;
  GlProgram sunShapes_;  // with the sun's shadow map
  GlProgram casters_;
  GlProgram blobs_;
  GlProgram sea_;
  ParticleRenderer particles_;
  std::array<Mesh, ShapeMeshes::kShapeCount> meshes_{};
  std::array<DetailSplit, ShapeMeshes::kShapeCount> details_;
  const std::vector<VisualCollector::Instance> noInstances_;
  GLuint blobCorners_ = 0;
  Batch blobBatch_;
  GLuint seaVao_ = 0;
  GLuint seaVertices_ = 0;
  glm::mat4 viewProjection_{1};
  glm::vec3 tint_{1, 1, 1};
  bool shadows_ = true;
  bool shadowMapReady_ = false;
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowDepth_ = 0;
  glm::mat4 lightViewProjection_{1};
  Stats stats_;
};
