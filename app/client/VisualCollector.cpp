#include "app/client/VisualCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"

namespace {

// Reads right to left: a point is scaled first, then rotated, then moved, so the position is not
// affected by the object's own scale.
glm::mat4 LocalMatrix(const engine::SceneObject& object) {
  return glm::translate(glm::mat4(1), object.LocalPosition()) *
         glm::mat4_cast(object.LocalRotation()) * glm::scale(glm::mat4(1), object.LocalScale());
}

}  // namespace

void VisualCollector::Collect(const engine::Scene& scene) {
  for (auto& list : opaque_) {
    list.clear();
  }
  for (auto& list : clear_) {
    list.clear();
  }
  casters_.clear();
  particles_.clear();
  glows_.clear();
  ground_.Clear();
  groundBounds_ = {};
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    Visit(scene.Root(i), glm::mat4(1));
  }
  // Blobs ask the map for heights, so this must follow the whole walk and precede MakeBlobs.
  ground_.Build();
  MakeBlobs();
}

void VisualCollector::Visit(const engine::SceneObject& object, const glm::mat4& parent) {
  // Returning here drops the children too, so an inactive parent hides its whole subtree.
  if (!object.ActiveSelf()) {
    return;
  }
  const glm::mat4 world = parent * LocalMatrix(object);
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const auto* visual = dynamic_cast<const engine::Visual*>(&object.ComponentAt(i));
    if (visual != nullptr && visual->visible && visual->IsActiveAndEnabled()) {
      AddVisual(*visual, world);
    } else if (const auto* burst =
                   dynamic_cast<const engine::ParticleSystem*>(&object.ComponentAt(i));
               burst != nullptr && burst->IsActiveAndEnabled()) {
      AddParticles(*burst);
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    Visit(object.Child(i), world);
  }
}

void VisualCollector::AddVisual(const engine::Visual& visual, const glm::mat4& world) {
  const glm::mat4 model = glm::translate(world, visual.offset);
  const engine::Color& c = visual.color;
  if (c.a <= 0.001f) {
    return;
  }
  const Instance instance{model,
                          glm::vec4(visual.size, visual.glow > 0 ? -visual.glow : visual.rim),
                          glm::vec4(c.r, c.g, c.b, c.a)};
  (c.a < 0.999f ? clear_ : opaque_)[Index(visual.shape)].push_back(instance);
  const glm::vec3 extent =
      glm::vec3(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                glm::length(glm::vec3(model[2]))) *
      visual.size;
  const glm::vec3 centre = glm::vec3(model[3]);
  if (visual.shape == engine::Visual::Shape::HexPrism) {
    ground_.AddPrism(model, visual.size);
    const glm::vec3 lo = centre - extent * 0.5f;
    const glm::vec3 hi = centre + extent * 0.5f;
    const float waterLine = lo.y + extent.y * 0.45f;
    groundBounds_.seaLevel =
        groundBounds_.empty ? waterLine : std::min(groundBounds_.seaLevel, waterLine);
    groundBounds_.min = groundBounds_.empty ? lo : glm::min(groundBounds_.min, lo);
    groundBounds_.max = groundBounds_.empty ? hi : glm::max(groundBounds_.max, hi);
    groundBounds_.empty = false;
  } else if (visual.castsShadow && visual.shape != engine::Visual::Shape::Quad) {
    casters_.push_back({centre, extent});
  }
}

// Particles live in world space: no matrix of the object applies.
void VisualCollector::AddParticles(const engine::ParticleSystem& system) {
  std::vector<Particle>& list = system.Emitter().additive ? glows_ : particles_;
  for (const engine::ParticleSystem::Particle& p : system.Particles()) {
    // Skips sprites too faint or too small to see.
    if (p.color.w > 0.004f && p.size > 0.001f) {
      list.push_back({glm::vec4(p.position, p.size), p.color});
    }
  }
}

void VisualCollector::MakeBlobs() {
  blobs_.clear();
  blobOrder_.clear();
  const auto cell = [](float v) {
    return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v / kBlobCell)));
  };
  for (const Caster& caster : casters_) {
    const float bottom = caster.centre.y - caster.extent.y * 0.5f;
    const float ground = ground_.HeightAt(caster.centre.x, caster.centre.z);
    if (ground == GroundMap::kNoGround || bottom < ground - 0.25f) {
      continue;  // off the island, or sunk into the tile: nothing to fall on
    }
    const float height = std::max(0.0f, bottom - ground);
    const float fade = std::clamp(1.0f - height / 8.0f, 0.2f, 1.0f);
    const float radius =
        0.72f * std::max(caster.extent.x, caster.extent.z) * (1.0f + height * 0.04f) + 0.12f;
    // The sun stands to the south-west: shadows lean a little to the north-east, more for tall
    // and high things.
    const float lean = 0.18f * std::min(caster.extent.y * 0.5f + height, 3.0f);
    // Where the caster stands (not where its shadow leans to) says which blobs are one.
    const uint64_t key = (uint64_t{cell(caster.centre.x)} << 32) | cell(caster.centre.z);
    blobOrder_.push_back({key, static_cast<uint32_t>(blobs_.size())});
    blobs_.push_back(
        {glm::vec4(caster.centre.x + lean, ground + 0.02f, caster.centre.z + lean * 0.9f, radius),
         0.5f * fade});
  }
  MergeBlobs();
}

// The parts of one unit or one tower stand on top of one another: their blobs would be drawn
// one over another, each blended. Blobs of casters standing in one cell of kBlobCell become one,
// as wide as they reach and as dark as they were together (up to kMergedBlobAlpha).
void VisualCollector::MergeBlobs() {
  std::sort(blobOrder_.begin(), blobOrder_.end());
  merged_.clear();
  for (size_t run = 0; run < blobOrder_.size();) {
    size_t end = run;
    size_t widest = blobOrder_[run].second;
    while (end < blobOrder_.size() && blobOrder_[end].first == blobOrder_[run].first) {
      if (blobs_[blobOrder_[end].second].centreRadius.w > blobs_[widest].centreRadius.w) {
        widest = blobOrder_[end].second;
      }
      ++end;
    }
    // The blob lies where its parts' shadows lie, each counted by how much shadow it makes, so a
    // tower's still leans away from the sun.
    glm::vec2 centre(0);
    float weight = 0;
    float light = 1;  // how much of the ground's light all of them together let through
    for (size_t i = run; i < end; ++i) {
      const Blob& part = blobs_[blobOrder_[i].second];
      const float w = part.alpha * part.centreRadius.w * part.centreRadius.w;
      centre += w * glm::vec2(part.centreRadius.x, part.centreRadius.z);
      weight += w;
      light *= 1 - part.alpha;
    }
    Blob blob = blobs_[widest];
    if (weight > 0) {
      blob.centreRadius.x = centre.x / weight;
      blob.centreRadius.z = centre.y / weight;
    }
    for (size_t i = run; i < end; ++i) {
      const Blob& part = blobs_[blobOrder_[i].second];
      const float apart = glm::length(glm::vec2(part.centreRadius.x - blob.centreRadius.x,
                                                part.centreRadius.z - blob.centreRadius.z));
      blob.centreRadius.w = std::max(blob.centreRadius.w, part.centreRadius.w + apart * 0.5f);
    }
    blob.alpha = std::min(1 - light, kMergedBlobAlpha);
    merged_.push_back(blob);
    run = end;
  }
  blobs_.swap(merged_);
}

void VisualCollector::SortTranslucent(const glm::vec3& viewForward) {
  for (auto& list : clear_) {
    std::sort(list.begin(), list.end(), [&](const Instance& a, const Instance& b) {
      // The camera position would shift both sides equally, so it can be left out. Order holds
      // within one shape's list, not between shapes.
      return glm::dot(glm::vec3(a.model[3]), viewForward) >
             glm::dot(glm::vec3(b.model[3]), viewForward);
    });
  }
}

size_t VisualCollector::InstanceCount() const {
  size_t count = 0;
  for (size_t i = 0; i < opaque_.size(); ++i) {
    count += opaque_[i].size() + clear_[i].size();
  }
  return count;
}
