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
//
// The crowd, on top of DetourCrowd's steering, separation and overlap resolution:
//   - an agent's velocity is what it really moved in the step (pushes and blocks included, capped
//     at its speed), so an agent held up by others slows down instead of pressing on at full speed;
//   - an agent standing still (arrived, or without a destination) steps sideways out of the way of
//     an agent walking into it, so arrivals do not wall off the ones still coming;
//   - an agent that wants to walk but has hardly moved for kStallSeconds steps to its right for a
//     moment and then plans its path again (two agents meeting head-on pass each other);
//   - velocity sampling (NavAgent::Avoidance) runs only for an agent with a neighbour on a
//     collision course within kAvoidanceHorizon seconds; an agent in the clear walks straight;
//   - level of detail: with a focus set (SetFocus: where the player looks) and
//     Settings::farStepInterval above 1, an agent farther than the focus distance makes its costly
//     decisions (velocity sampling, straightening its corridor by sight and by topology) only in
//     one crowd step of farStepInterval, staggered by its crowd slot; in the steps between it
//     follows its path. Moving, separation, overlap resolution, making way, stepping aside and
//     turning run for every agent every step.
// All of it depends only on the agents' state and the step's delta, so fixed steps give the same
// walk every run.
class NavWorld : public FrameSystem {
 public:
  static constexpr uint16_t kAllAreas = 0xffff;
  static constexpr int kMaxArea = 16;

  struct Source {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;  // three vertex indices each
    std::vector<uint8_t> areas;       // one per triangle, 1..16; empty: all area 1
    std::vector<Footprint> footprints;

    bool operator==(const Source&) const = default;
  };

  struct Settings {
    float cellSize = 0.2f;     // voxel size across, world units
    float cellHeight = 0.1f;   // voxel size up
    float agentRadius = 0.4f;  // how far the surface keeps from edges and footprints
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
    int maxAgents = 512;  // crowd capacity; agents past it wait (said once) for a place
    // The largest agent radius; the crowd's proximity grid has cells of twice this, so an agent
    // lies in at most four cells.
    float maxAgentRadius = 0.6f;
    float placementRange = 2.0f;     // how far from the surface an agent may be placed
    float destinationRange = 12.0f;  // how far from the surface a destination is looked for
    // A far agent (see SetFocus) decides in one crowd step of this many; 1: every step, as a
    // near one. Takes effect from the next step.
    int farStepInterval = 1;

    bool operator==(const Settings&) const = default;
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
  // Builds the surface's data for `source` with the present settings and keeps it, leaving the
  // surface and the crowd as they are: a later Build of the same source and settings takes the
  // kept data instead of building it again (the costly part), so the work can be done ahead,
  // while the game loads. The last surface built is kept the same way. False (one log line) on
  // the input Build refuses.
  bool Prepare(const Source& source);
  void Clear();
  bool HasSurface() const;
  const Settings& GetSettings() const { return settings_; }
  // The settings Build(source) uses from now on; a surface already built keeps its crowd until
  // the next build.
  void SetSettings(const Settings& settings) { settings_ = settings; }
  int PolygonCount() const;
  // Every edge of every polygon of the surface, as pairs of points (for drawing it); the vector
  // is cleared first and keeps its capacity.
  void SurfaceEdges(std::vector<glm::vec3>& segments) const;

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

  // Where the player looks (the camera's target, the hero): agents farther than `nearDistance`
  // from it, across the ground, are far. Without a focus every agent is near.
  void SetFocus(const glm::vec3& point, float nearDistance);
  void ClearFocus() { hasFocus_ = false; }
  bool IsFar(const NavAgent& agent) const;

  void StepFrame(const Time& time) override;

  // An agent moving slower than this share of its speed, while it wants to walk, is held up.
  static constexpr float kStallSpeedShare = 0.1f;
  // After this long held up, an agent steps aside (kSidestepSeconds) and plans its path again.
  static constexpr float kStallSeconds = 0.6f;
  static constexpr float kSidestepSeconds = 0.5f;
  // Velocity sampling looks this far ahead for a collision course.
  static constexpr float kAvoidanceHorizon = 1.0f;

 private:
  friend class NavAgent;
  struct Detour;

  // The data of the last surface built or prepared, and what it was built from.
  struct Kept {
    Source source;
    Settings settings;
    std::vector<unsigned char> bytes;
  };

  bool MakeData(const Source& source, const Settings& settings, unsigned char*& bytes, int& size);
  void PlaceAgents();
  bool PlaceAgent(NavAgent& agent);
  void RemoveFromCrowd(NavAgent& agent);
  void SyncAgent(NavAgent& agent);
  bool SendTarget(NavAgent& agent);
  void StopInPlace(NavAgent& agent);
  void ReadBack(NavAgent& agent, float dt);
  void BeforeStep(NavAgent& agent);
  void AfterStep(NavAgent& agent, float dt);
  void MakeWay(NavAgent& agent);
  bool DecidesThisStep(const NavAgent& agent) const;
  void ChooseAvoidance(const NavAgent& agent);
  void SetCorridorWork(const NavAgent& agent, bool on);
  void TakeRealVelocity(NavAgent& agent, float dt);
  void WatchProgress(NavAgent& agent, float dt);
  bool Sidestep(NavAgent& agent);
  void CheckArrival(NavAgent& agent);
  void Turn(NavAgent& agent, float dt);
  int FilterFor(uint16_t areaMask);
  void ApplyParams(NavAgent& agent);

  Scene& scene_;
  Settings settings_;
  std::unique_ptr<Detour> detour_;
  std::unique_ptr<Kept> kept_;
  std::vector<NavAgent*> agents_;
  std::vector<float> stepStart_;  // each crowd slot's position before the step, x y z
  uint16_t filterMasks_[16] = {};
  int filterCount_ = 0;
  bool reportedFull_ = false;
  bool shortcuts_ = false;  // corridors straightened by sight: the surface has footprints
  bool hasFocus_ = false;
  glm::vec3 focus_{0, 0, 0};
  float nearDistance_ = 0;
  uint32_t stepCount_ = 0;  // crowd steps taken; paces far agents' decisions
};

}  // namespace engine
