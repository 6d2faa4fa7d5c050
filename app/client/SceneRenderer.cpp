#include "app/client/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <string_view>

namespace {

// Every face is flat, so the light a face takes from the sun and the sky is the same at each of
// its corners: it is worked out here, once a corner, and the fragments only add what varies
// across a face (the faked occlusion near the ground, and the sun's shadow map when it is on).
// A sun from the south-west and a sky/ground ambient. vRim above 0 outlines a shape with a light
// rim where it turns away from the camera; below 0 the shape glows by its own light. uTint
// colours the whole scene: the day's light or the invasion's. Sides near the ground darken
// (occlusion faked by height, for whatever stands on the island: uGroundShade is 0 for the tiles
// themselves and flat marks).
constexpr const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uToCamera;
uniform vec3 uTint;
uniform float uGroundShade;
out vec4 vLit;     // rgb: the colour lit by sky and sun (the part occlusion darkens); a: alpha
out vec3 vAdded;   // rim light and glow, which occlusion leaves alone
out vec2 vShade;   // x: how much the face darkens near the ground; y: the world height
#ifdef SUN_SHADOW
uniform mat4 uLightViewProjection;
out vec3 vSunlit;  // the sun's share of vLit, taken away where the shadow map is in shade
out vec4 vLight;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 size = iSize.xyz;
  float round = min(size.x, size.z);
  float capsule = abs(aCap);
  vec3 local = aPosition * size;
  local.y = mix(local.y, aPosition.y * round + aCap * max(size.y - round, 0.0) * 0.5, capsule);
  vec3 normalScale = max(vec3(size.x, mix(size.y, round, capsule), size.z), vec3(1e-4));
  vec4 world = model * vec4(local, 1.0);
  vec3 n = normalize(mat3(model) * (aNormal / normalScale));
  float glow = max(-iSize.w, 0.0);
  vec3 sky = vec3(0.62, 0.68, 0.78);
  vec3 ground = vec3(0.34, 0.30, 0.27);
  vec3 lit = iColor.rgb * uTint * (1.0 - glow);
  vec3 ambient = lit * mix(ground, sky, n.y * 0.5 + 0.5) * 0.75;
  vec3 sun = lit * vec3(1.0, 0.95, 0.85) * (max(dot(n, uSunDirection), 0.0) * 0.62);
  float rim = max(iSize.w, 0.0) * pow(1.0 - max(dot(n, uToCamera), 0.0), 2.0);
  vAdded = vec3(1.0, 0.95, 0.82) * (rim * 0.55 * (1.0 - glow)) + iColor.rgb * (1.15 * glow);
  vShade = vec2(uGroundShade * (1.0 - max(n.y, 0.0)) * 0.42, world.y);
#ifdef SUN_SHADOW
  vLit = vec4(ambient + sun * 0.18, iColor.a);
  vSunlit = sun * 0.82;
  vLight = uLightViewProjection * world;
#else
  vLit = vec4(ambient + sun, iColor.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

// With the shadow map on, what the sun cannot see from its side keeps only a little of its
// sunlight (one filtered tap: 2x2 samples compared in the hardware's way).
constexpr const char* kShapeFragment = R"(#version 330 core
in vec4 vLit;
in vec3 vAdded;
in vec2 vShade;
#ifdef SUN_SHADOW
in vec3 vSunlit;
in vec4 vLight;
uniform highp sampler2DShadow uShadowMap;
float SunSeen() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) {
    return 1.0;
  }
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
}
#endif
out vec4 fragColor;
void main() {
  float occlusion = 1.0 - vShade.x * (1.0 - smoothstep(0.0, 0.9, vShade.y));
  vec3 lit = vLit.rgb;
#ifdef SUN_SHADOW
  lit += vSunlit * SunSeen();
#endif
  fragColor = vec4(lit * occlusion + vAdded, vLit.a);
}
)";

// The shadow map keeps only depth.
constexpr const char* kCasterFragment = R"(#version 330 core
void main() {}
)";

// The quad lies flat in the world's xz plane at the centre's height. Its corners run from -1 to 1,
// so it is two radii wide.
constexpr const char* kBlobVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreRadius;
layout(location = 2) in float iAlpha;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
  vec3 world = iCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCentreRadius.w;
  vCorner = aCorner;
  vAlpha = iAlpha;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength out to 0.35 of the radius, fading to nothing at the rim; the quad's corners lie
// past 1 and so come out fully transparent.
constexpr const char* kBlobFragment = R"(#version 330 core
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, d));
  fragColor = vec4(0.02, 0.03, 0.08, a);
}
)";

constexpr const char* kSeaVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec4 uArea;  // centre x, z, half size, height
out vec2 vWorld;
void main() {
  vec2 xz = uArea.xy + aCorner * uArea.z;
  vWorld = xz;
  gl_Position = uViewProjection * vec4(xz.x, uArea.w, xz.y, 1.0);
}
)";

// Two swells crossing, small ripples riding on them and bright crests where they meet, all
// moving; a lighter band near the island. The waves are parabolas joined into a sine's shape
// (within 6% of it): a software renderer pays for every sine of every pixel of sea.
constexpr const char* kSeaFragment = R"(#version 330 core
in vec2 vWorld;
uniform vec3 uSeaColor;
uniform vec2 uIslandCentre;
uniform float uTime;
uniform vec3 uTint;
out vec4 fragColor;
float Wave(float x) {
  float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;  // -1..1 over one turn, 0 where sin is
  return 4.0 * t * (1.0 - abs(t));
}
void main() {
  float swellA = Wave(dot(vWorld, vec2(0.50, 0.22)) + uTime * 1.1);
  float swellB = Wave(dot(vWorld, vec2(-0.24, 0.46)) - uTime * 0.8);
  float ripple = Wave(dot(vWorld, vec2(1.9, 1.3)) + uTime * 2.6) *
                 Wave(dot(vWorld, vec2(-1.2, 2.1)) - uTime * 2.1);
  float wave = 0.5 * (swellA + swellB);
  float crest = smoothstep(0.86, 1.0, wave + 0.2 * ripple);
  float shore = clamp(1.0 - length(vWorld - uIslandCentre) / 60.0, 0.0, 1.0);
  vec3 color = uSeaColor * (0.93 + 0.06 * wave + 0.03 * ripple) + vec3(0.05, 0.09, 0.08) * shore;
  color = mix(color, vec3(0.78, 0.88, 0.94), crest * 0.16);
  fragColor = vec4(color * uTint, 1.0);
}
)";

const engine::Visual::Shape kShapes[ShapeMeshes::kShapeCount] = {
    engine::Visual::Shape::HexPrism, engine::Visual::Shape::Box,    engine::Visual::Shape::Cylinder,
    engine::Visual::Shape::Cone,     engine::Visual::Shape::Sphere, engine::Visual::Shape::Capsule,
    engine::Visual::Shape::Quad,     engine::Visual::Shape::Wedge,  engine::Visual::Shape::Torus,
    engine::Visual::Shape::Arch};

// Opaque shapes in the order they are drawn: what stands on the island first, then the tiles and
// the flat marks on them, so the ground hidden behind buildings and units fails the depth test
// before it is shaded.
const engine::Visual::Shape kOpaqueOrder[ShapeMeshes::kShapeCount] = {
    engine::Visual::Shape::Box,    engine::Visual::Shape::Cylinder, engine::Visual::Shape::Cone,
    engine::Visual::Shape::Sphere, engine::Visual::Shape::Capsule,  engine::Visual::Shape::Wedge,
    engine::Visual::Shape::Torus,  engine::Visual::Shape::Arch,     engine::Visual::Shape::HexPrism,
    engine::Visual::Shape::Quad};

// The shape shaders with the sun's shadow map: the define goes after the version line.
std::string WithSunShadow(std::string_view source) {
  const size_t lineEnd = source.find('\n') + 1;
  std::string out(source.substr(0, lineEnd));
  out.append("#define SUN_SHADOW\n").append(source.substr(lineEnd));
  return out;
}

// Describes one per-instance float attribute of the vertex array and the array buffer bound at the
// time; both must be bound first. Stride and offset are in bytes.
void InstanceAttribute(GLuint location, GLint components, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, 1);
}

void DeleteBatch(GLuint& vao, GLuint& buffer) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &buffer);
  vao = buffer = 0;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (Mesh& mesh : meshes_) {
    DeleteBatch(mesh.opaque.vao, mesh.opaque.instances);
    DeleteBatch(mesh.clear.vao, mesh.clear.instances);
    DeleteBatch(mesh.lowOpaque.vao, mesh.lowOpaque.instances);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.lowVertices);
  }
  DeleteBatch(blobBatch_.vao, blobBatch_.instances);
  glDeleteBuffers(1, &blobCorners_);
  DeleteBatch(seaVao_, seaVertices_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowDepth_);
}

bool SceneRenderer::Init() {
  const std::string sunVertex = WithSunShadow(kShapeVertex);
  const std::string sunFragment = WithSunShadow(kShapeFragment);
  if (!shapes_.Build("shapes", kShapeVertex, kShapeFragment) ||
      !sunShapes_.Build("shapes in the sun's shadow", sunVertex.c_str(), sunFragment.c_str()) ||
      !casters_.Build("shadow casters", kShapeVertex, kCasterFragment) ||
      !blobs_.Build("blobs", kBlobVertex, kBlobFragment) ||
      !sea_.Build("sea", kSeaVertex, kSeaFragment) || !particles_.Init()) {
    return false;
  }
  for (engine::Visual::Shape shape : kShapes) {
    MakeMesh(shape);
  }
  MakeBlobBatch();
  MakeShadowMap();
  return true;
}

void SceneRenderer::MakeShadowMap() {
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  const GLenum none = GL_NONE;  // depth only (glDrawBuffers: in OpenGL ES 3.0 as well)
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  shadowMapReady_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

glm::mat4 SceneRenderer::LightViewProjection(const VisualCollector::Bounds& island) {
  const glm::vec3 centre = (island.min + island.max) * 0.5f;
  const float reach = glm::length(island.max - island.min) * 0.5f + 6.0f;
  const glm::mat4 view =
      glm::lookAt(centre + kSunDirection * (reach * 2), centre, glm::vec3(0, 1, 0));
  return glm::ortho(-reach, reach, -reach, reach, 0.1f, reach * 4) * view;
}

// Everything opaque but the ground itself, seen from the sun, into the shadow map. The instances
// uploaded here are drawn again by the camera's pass without a second upload.
void SceneRenderer::DrawShadowCasters(const VisualCollector& visuals) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
  casters_.Use();
  glUniformMatrix4fv(casters_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
  for (engine::Visual::Shape shape : kShapes) {
    for (const OpaquePart& part : OpaqueParts(shape, visuals)) {
      Upload(*part.batch, part.instances->data(),
             part.instances->size() * sizeof(VisualCollector::Instance));
      if (shape != engine::Visual::Shape::HexPrism && !part.instances->empty()) {
        glBindVertexArray(part.batch->vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, part.count,
                              static_cast<GLsizei>(part.instances->size()));
        ++stats_.drawCalls;
      }
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

GLuint SceneRenderer::MakeVertices(engine::Visual::Shape shape, ShapeMeshes::Detail detail,
                                   GLsizei& count) {
  const std::vector<ShapeMeshes::Vertex> vertices = ShapeMeshes::Build(shape, detail);
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeMeshes::Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  count = static_cast<GLsizei>(vertices.size());
  return buffer;
}

void SceneRenderer::MakeMesh(engine::Visual::Shape shape) {
  Mesh& mesh = meshes_[static_cast<size_t>(shape)];
  mesh.vertices = MakeVertices(shape, ShapeMeshes::Detail::Full, mesh.count);
  MakeBatch(mesh.vertices, mesh.opaque);
  MakeBatch(mesh.vertices, mesh.clear);
  if (ShapeMeshes::HasLowDetail(shape)) {
    mesh.lowVertices = MakeVertices(shape, ShapeMeshes::Detail::Low, mesh.lowCount);
    MakeBatch(mesh.lowVertices, mesh.lowOpaque);
  }
}

void SceneRenderer::MakeBatch(GLuint vertices, Batch& batch) {
  glGenVertexArrays(1, &batch.vao);
  glBindVertexArray(batch.vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  constexpr size_t kVertex = sizeof(ShapeMeshes::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertex, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertex,
                        reinterpret_cast<const void*>(offsetof(ShapeMeshes::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, kVertex,
                        reinterpret_cast<const void*>(offsetof(ShapeMeshes::Vertex, cap)));
  glGenBuffers(1, &batch.instances);
  glBindBuffer(GL_ARRAY_BUFFER, batch.instances);
  constexpr size_t kInstance = sizeof(VisualCollector::Instance);
  for (GLuint column = 0; column < 4; ++column) {
    InstanceAttribute(3 + column, 4, kInstance,
                      offsetof(VisualCollector::Instance, model) + column * sizeof(glm::vec4));
  }
  InstanceAttribute(7, 4, kInstance, offsetof(VisualCollector::Instance, size));
  InstanceAttribute(8, 4, kInstance, offsetof(VisualCollector::Instance, color));
  glBindVertexArray(0);
}

void SceneRenderer::MakeBlobBatch() {
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &blobCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, blobCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glGenVertexArrays(1, &blobBatch_.vao);
  glBindVertexArray(blobBatch_.vao);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &blobBatch_.instances);
  glBindBuffer(GL_ARRAY_BUFFER, blobBatch_.instances);
  constexpr size_t kBlob = sizeof(VisualCollector::Blob);
  InstanceAttribute(1, 4, kBlob, offsetof(VisualCollector::Blob, centreRadius));
  InstanceAttribute(2, 1, kBlob, offsetof(VisualCollector::Blob, alpha));
  // The sea uses the same four corners.
  glGenVertexArrays(1, &seaVao_);
  glBindVertexArray(seaVao_);
  // The array buffer bound at this point is the blobs' instance buffer, so the corners must be
  // bound again before the sea's pointer is set.
  glBindBuffer(GL_ARRAY_BUFFER, blobCorners_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

// Fills the batch's buffer and leaves it bound. The capacity only grows, at least doubling, so a
// slowly rising count does not resize it every frame; just the first `bytes` bytes hold data.
void SceneRenderer::Upload(Batch& batch, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, batch.instances);
  if (bytes > batch.capacity) {
    batch.capacity = std::max(bytes, batch.capacity * 2);
  }
  // Fresh storage each frame, so the driver need not wait for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SceneRenderer::SplitByDetail(const VisualCollector& visuals, float pixelsPerUnit) {
  for (engine::Visual::Shape shape : kShapes) {
    if (ShapeMeshes::HasLowDetail(shape)) {
      details_[static_cast<size_t>(shape)].Split(visuals.Opaque(shape), pixelsPerUnit);
    }
  }
}

std::array<SceneRenderer::OpaquePart, 2> SceneRenderer::OpaqueParts(
    engine::Visual::Shape shape, const VisualCollector& visuals) {
  Mesh& mesh = meshes_[static_cast<size_t>(shape)];
  if (!ShapeMeshes::HasLowDetail(shape)) {
    return {OpaquePart{&mesh.opaque, mesh.count, &visuals.Opaque(shape)},
            OpaquePart{&mesh.lowOpaque, 0, &noInstances_}};
  }
  const DetailSplit& split = details_[static_cast<size_t>(shape)];
  return {OpaquePart{&mesh.opaque, mesh.count, &split.Full()},
          OpaquePart{&mesh.lowOpaque, mesh.lowCount, &split.Low()}};
}

void SceneRenderer::Draw(Batch& batch, GLsizei count,
                         const std::vector<VisualCollector::Instance>& instances, bool uploaded) {
  if (instances.empty()) {
    return;
  }
  if (!uploaded) {
    Upload(batch, instances.data(), instances.size() * sizeof(VisualCollector::Instance));
  }
  glBindVertexArray(batch.vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, count, static_cast<GLsizei>(instances.size()));
  ++stats_.drawCalls;
  stats_.instances += instances.size();
}

void SceneRenderer::DrawBlobs(const std::vector<VisualCollector::Blob>& blobs) {
  if (blobs.empty()) {
    return;
  }
  blobs_.Use();
  glUniformMatrix4fv(blobs_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection_));
  Upload(blobBatch_, blobs.data(), blobs.size() * sizeof(VisualCollector::Blob));
  glBindVertexArray(blobBatch_.vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs.size()));
  ++stats_.drawCalls;
  stats_.blobs = blobs.size();
}

void SceneRenderer::DrawSea(const VisualCollector& visuals, float seconds) {
  const VisualCollector::Bounds& island = visuals.GroundBounds();
  if (island.empty) {
    return;
  }
  const glm::vec3 centre = (island.min + island.max) * 0.5f;
  const float level = island.seaLevel;
  const float half = std::max(island.max.x - island.min.x, island.max.z - island.min.z) + 400.0f;
  sea_.Use();
  glUniformMatrix4fv(sea_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform4f(sea_.Uniform("uArea"), centre.x, centre.z, half, level);
  glUniform3f(sea_.Uniform("uSeaColor"), kSeaColor.x, kSeaColor.y, kSeaColor.z);
  glUniform2f(sea_.Uniform("uIslandCentre"), centre.x, centre.z);
  glUniform1f(sea_.Uniform("uTime"), seconds);
  glUniform3f(sea_.Uniform("uTint"), tint_.x, tint_.y, tint_.z);
  glBindVertexArray(seaVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats_.drawCalls;
}

void SceneRenderer::SetShapeLight(const GlProgram& program, const glm::mat4& viewProjection) {
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3f(program.Uniform("uSunDirection"), kSunDirection.x, kSunDirection.y, kSunDirection.z);
  // Depth grows along the third column of the inverse view-projection (an orthographic view):
  // towards the camera is minus that.
  const glm::vec3 toCamera = -glm::normalize(glm::vec3(glm::inverse(viewProjection)[2]));
  glUniform3f(program.Uniform("uToCamera"), toCamera.x, toCamera.y, toCamera.z);
  glUniform3f(program.Uniform("uTint"), tint_.x, tint_.y, tint_.z);
}

void SceneRenderer::Render(const VisualCollector& visuals, const glm::mat4& viewProjection,
                           glm::ivec2 viewport, float seconds) {
  stats_ = {};
  viewProjection_ = viewProjection;
  SplitByDetail(visuals, DetailSplit::PixelsPerUnit(viewProjection, viewport));
  const bool shadowMap = shadows_ && shadowMapReady_ && !visuals.GroundBounds().empty;
  if (shadowMap) {
    lightViewProjection_ = LightViewProjection(visuals.GroundBounds());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    DrawShadowCasters(visuals);
  }
  glViewport(0, 0, viewport.x, viewport.y);
  glClearColor(kSeaColor.x * 0.92f * tint_.x, kSeaColor.y * 0.92f * tint_.y,
               kSeaColor.z * 0.92f * tint_.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  // The camera mirrors z, so faces wound counter-clockwise in the world are clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const GlProgram& opaque = shadowMap ? sunShapes_ : shapes_;
  SetShapeLight(opaque, viewProjection);
  if (shadowMap) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glUniform1i(opaque.Uniform("uShadowMap"), 0);
    glUniformMatrix4fv(opaque.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
  }
  for (engine::Visual::Shape shape : kOpaqueOrder) {
    if (shape == engine::Visual::Shape::Quad) {
      glDisable(GL_CULL_FACE);
    }
    // The tiles and flat marks are the ground itself: nothing shades them from below.
    const bool ground =
        shape == engine::Visual::Shape::HexPrism || shape == engine::Visual::Shape::Quad;
    glUniform1f(opaque.Uniform("uGroundShade"), ground ? 0.0f : 1.0f);
    for (const OpaquePart& part : OpaqueParts(shape, visuals)) {
      Draw(*part.batch, part.count, *part.instances, shadowMap);
    }
    glEnable(GL_CULL_FACE);
  }

  // The sea after the island: only what the tiles leave uncovered is shaded. Nothing drawn later
  // needs its depth.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  DrawSea(visuals, seconds);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  glDisable(GL_CULL_FACE);
  if (!shadowMap) {
    DrawBlobs(visuals.Blobs());  // the shadow map has them already
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // See-through things, sorted far to near by the collector, blended over what lies behind.
  SetShapeLight(shapes_, viewProjection);
  glUniform1f(shapes_.Uniform("uGroundShade"), 0.0f);
  glEnable(GL_CULL_FACE);
  for (engine::Visual::Shape shape : kShapes) {
    Mesh& mesh = meshes_[static_cast<size_t>(shape)];
    Draw(mesh.clear, mesh.count, visuals.Translucent(shape));
  }
  glDisable(GL_CULL_FACE);
  stats_.drawCalls += particles_.Draw(visuals, viewProjection);
  stats_.particles = visuals.Particles().size() + visuals.Glows().size();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}
