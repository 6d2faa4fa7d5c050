#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/Footprint.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class NavAgent;
class Scene;

// The scene's navigation: a walkable surface built (with Recast) from triangles the game gives,
// path queries and nearest-point sampling on it (Detour), and the crowd that moves every enabled
// NavAgent (DetourCrowd). One per scene (Scene::Service<NavWorld>()); it steps the crowd in
// FramePhase::AfterPhysics, so agents have moved before the frame's Update.
//
// Areas: each triangle carries an area from 1 to 16; an agent, a query or a sample walks only the
// areas in its mask (bit area-1). The surface keeps an agent's radius away from its outline and
// from every footprint. Building again (the level changed) keeps every agent and its destination.
class NavWorld : public FrameSystem {
 public:
  static constexpr uint16_t kAllAreas = 0xffff;
  static constexpr int kMaxArea = 16;

  struct Source {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;  // three vertex indices each
    std::vector<uint8_t> areas;       // one per triangle, 1..16; empty: all area 1
    std::vector<Footprint> footprints;
  };

  struct Settings {
    float cellSize = 0.2f;     // voxel size across, world units
    float cellHeight = 0.1f;   // voxel size up
    float agentRadius = 0.4f;  // how far the surface keeps from edges and footprints
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
    int maxAgents = 512;  // crowd capacity; agents past it wait (said once) for a place
    float maxAgentRadius = 0.6f;
    float placementRange = 2.0f;     // how far from the surface an agent may be placed
    float destinationRange = 12.0f;  // how far from the surface a destination is looked for
  };

  enum class PathResult { None, Partial, Complete };

  explicit NavWorld(Scene& scene);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Builds the surface. Bad input (no triangles, an index out of range, an area outside 1..16,
  // a coordinate that is not finite) or a surface with no walkable place is reported with one log
  // line and returns false; the previous surface and the agents stay as they were.
  bool Build(const Source& source);
  bool Build(const Source& source, const Settings& settings);
  void Clear();
  bool HasSurface() const;
  const Settings& GetSettings() const { return settings_; }
  int PolygonCount() const;

  // The nearest point of the surface within `maxDistance` of `point`; false when there is none.
  bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit,
                      uint16_t areaMask = kAllAreas) const;
  // The corners of the shortest path between the surface points nearest to `from` and `to`.
  // Partial: `to` cannot be reached and the path ends as near to it as the surface allows.
  PathResult FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                      uint16_t areaMask = kAllAreas) const;

  // Agents; called by NavAgent when it is enabled and disabled.
  void Register(NavAgent* agent);
  void Unregister(NavAgent* agent);
  size_t AgentCount() const { return agents_.size(); }

  void StepFrame(const Time& time) override;

 private:
  friend class NavAgent;
  struct Detour;

  void PlaceAgents();
  bool PlaceAgent(NavAgent& agent);
  void RemoveFromCrowd(NavAgent& agent);
  void SyncAgent(NavAgent& agent);
  bool SendTarget(NavAgent& agent);
  void StopInPlace(NavAgent& agent);
  void ReadBack(NavAgent& agent, float dt);
  int FilterFor(uint16_t areaMask);
  void ApplyParams(NavAgent& agent);

  Scene& scene_;
  Settings settings_;
  std::unique_ptr<Detour> detour_;
  std::vector<NavAgent*> agents_;
  uint16_t filterMasks_[16] = {};
  int filterCount_ = 0;
  bool reportedFull_ = false;
};

}  // namespace engine
