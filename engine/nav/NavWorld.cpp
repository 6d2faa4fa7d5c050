#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr float kArriveEpsilon = 0.05f;
constexpr float kMovedEpsilon = 1e-3f;
constexpr float kTurnSpeedThreshold = 0.05f;
constexpr float kFacingCosine = 0.99996f;  // within half a degree

// Neighbours and walls are looked for within this many radii of an agent; it is also the reach
// of separation. In a crush most of the step goes into the proximity grid's queries, whose area
// grows with the square of this: 2.5 radii see a neighbour a quarter radius before it touches.
constexpr float kCollisionQueryRadii = 2.5f;
constexpr float kSeparationWeight = 2.0f;
// How far ahead the corridor is straightened when a later corner comes into view (after a push
// or a step aside), on a surface with footprints cut out; each look is a ray cast, so it is short.
// On open ground (no footprints, as the island's) corridors run straight and the looks find
// nothing: they are left out there, which is about a twelfth of a dense crowd's step.
constexpr float kPathOptimizationRadii = 6.0f;
// A standing agent steps aside from an agent walking into it once the gap between them is
// smaller than the walker's radius (and away from one it overlaps), at up to this share of its
// own speed.
constexpr float kMakeWaySpeedShare = 0.5f;
// The proximity grid's cell, in radii of Settings::maxAgentRadius (Detour makes its cells three
// times the radius it is given). Two radii: an agent lies in at most four cells (the grid holds
// four entries an agent), and a query returns few enough agents that none near is cut off (a
// query keeps 32).
constexpr float kGridCellRadii = 2.0f;
// Velocity sampling: a bias of 0.4 toward the desired velocity leaves room for a sample near
// standstill, so an agent held up can wait instead of veering into its neighbours.
constexpr float kVelocityBias = 0.4f;
// The longest crowd step; a longer frame is split into up to kMaxSteps steps.
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr int kMaxSteps = 4;

float Length2D(const float* v) {
  return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

// Whether `a`, moving with its desired velocity, closes on `b`, moving with its present one, and
// comes within touching distance (plus a margin) within `horizon` seconds.
bool OnCollisionCourse(const dtCrowdAgent& a, const dtCrowdAgent& b, float horizon) {
  const float px = b.npos[0] - a.npos[0];
  const float pz = b.npos[2] - a.npos[2];
  const float wx = a.dvel[0] - b.vel[0];
  const float wz = a.dvel[2] - b.vel[2];
  const float closing = px * wx + pz * wz;
  if (closing <= 0) {
    return false;  // side by side or drawing apart
  }
  const float reach = (a.params.radius + b.params.radius) * 1.25f;
  const float c = px * px + pz * pz - reach * reach;
  const float w2 = wx * wx + wz * wz;
  const float d = closing * closing - w2 * c;
  return c <= 0 || (d >= 0 && closing - std::sqrt(d) < horizon * w2);
}

// Away from a neighbour this agent overlaps; straight away, or when right on top of it in a
// direction of its own (by slot), so two agents at one point part.
void AddSpread(int slot, float dx, float dz, float distance, float weight, float* way) {
  if (distance < kMovedEpsilon) {
    const float angle = 2.39996f * static_cast<float>(slot);  // the golden angle
    dx = std::cos(angle);
    dz = std::sin(angle);
    distance = 1;
  }
  way[0] += dx / distance * weight;
  way[2] += dz / distance * weight;
}

// Across the way of a neighbour walking into this agent from up to one radius off, on the side
// the agent already stands (by slot when right on its line).
void AddStepAside(int slot, const dtCrowdAgent& other, float dx, float dz, float gap, float* way) {
  const float speed = Length2D(other.dvel);
  if (other.targetState != DT_CROWDAGENT_TARGET_VALID ||
      speed <= NavWorld::kStallSpeedShare * other.params.maxSpeed ||
      dx * other.dvel[0] + dz * other.dvel[2] <= 0) {
    return;  // standing, or walking elsewhere
  }
  const float closeness = 1 - gap / other.params.radius;
  if (closeness <= 0) {
    return;
  }
  const float side[2] = {other.dvel[2] / speed, -other.dvel[0] / speed};
  const float offset = side[0] * dx + side[1] * dz;
  const bool flip = std::fabs(offset) < 1e-3f ? (slot & 1) != 0 : offset < 0;
  const float weight = std::min(closeness, 1.0f) * (flip ? -1.0f : 1.0f);
  way[0] += side[0] * weight;
  way[2] += side[1] * weight;
}

void SetUpdateFlags(dtCrowdAgent& ag, unsigned char flags, bool on) {
  if (on) {
    ag.params.updateFlags |= flags;
  } else {
    ag.params.updateFlags &= static_cast<unsigned char>(~flags);
  }
}

glm::vec3 ToVec(const float* v) {
  return {v[0], v[1], v[2]};
}

dtQueryFilter MakeFilter(uint16_t areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(areaMask);
  filter.setExcludeFlags(0);
  return filter;
}

// Remaining path length from `position`: along the corners the crowd steers by, then straight on
// to the target when the corners stop short of it.
float PathRemaining(const dtCrowdAgent& ag, const glm::vec3& position, const glm::vec3& target) {
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) {
    return glm::distance(position, target);
  }
  float total = 0;
  glm::vec3 previous = position;
  for (int i = 0; i < ag.ncorners; ++i) {
    const glm::vec3 corner = ToVec(&ag.cornerVerts[i * 3]);
    total += glm::distance(previous, corner);
    previous = corner;
  }
  if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
    total += glm::distance(previous, target);
  }
  return total;
}

}  // namespace

struct NavWorld::Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;

  Detour() = default;
  Detour(const Detour&) = delete;
  Detour& operator=(const Detour&) = delete;
  ~Detour() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

NavWorld::NavWorld(Scene& scene) : FrameSystem(FramePlaces::kNavigation), scene_(scene) {
  scene_.AddSystem(*this);
}

NavWorld::~NavWorld() {
  scene_.RemoveSystem(*this);
}

bool NavWorld::Build(const Source& source) {
  return Build(source, settings_);
}

// The surface's data for Detour (dtAlloc'ed: the mesh takes it over): a copy of the kept data
// when it was made from the same source and settings, else built now and kept.
bool NavWorld::MakeData(const Source& source, const Settings& settings, unsigned char*& bytes,
                        int& size) {
  if (kept_ == nullptr || kept_->settings != settings || kept_->source != source) {
    NavMeshBuilder::Data data;
    std::string error;
    if (!NavMeshBuilder::Build(source, settings, data, error)) {
      Log::Error("navigation: surface not built: " + error);
      return false;
    }
    if (kept_ == nullptr) {
      kept_ = std::make_unique<Kept>();
    }
    kept_->source = source;
    kept_->settings = settings;
    kept_->bytes.assign(data.bytes, data.bytes + data.size);
    NavMeshBuilder::Free(data);
  }
  size = static_cast<int>(kept_->bytes.size());
  bytes = static_cast<unsigned char*>(dtAlloc(kept_->bytes.size(), DT_ALLOC_PERM));
  if (bytes == nullptr) {
    Log::Error("navigation: surface not built: out of memory");
    return false;
  }
  std::memcpy(bytes, kept_->bytes.data(), kept_->bytes.size());
  return true;
}

bool NavWorld::Prepare(const Source& source) {
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!MakeData(source, settings_, bytes, size)) {
    return false;
  }
  dtFree(bytes);
  return true;
}

bool NavWorld::Build(const Source& source, const Settings& settings) {
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!MakeData(source, settings, bytes, size)) {
    return false;
  }
  auto detour = std::make_unique<Detour>();
  detour->mesh = dtAllocNavMesh();
  detour->query = dtAllocNavMeshQuery();
  detour->crowd = dtAllocCrowd();
  if (detour->mesh == nullptr ||
      dtStatusFailed(detour->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    Log::Error("navigation: surface not built: the navigation data was refused");
    return false;
  }
  if (detour->query == nullptr ||
      dtStatusFailed(detour->query->init(detour->mesh, kMaxQueryNodes)) ||
      detour->crowd == nullptr ||
      !detour->crowd->init(settings.maxAgents, settings.maxAgentRadius * kGridCellRadii / 3.0f,
                           detour->mesh)) {
    Log::Error("navigation: surface not built: the crowd could not be made");
    return false;
  }
  dtObstacleAvoidanceParams avoidance;
  std::memcpy(&avoidance, detour->crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
  avoidance.velBias = kVelocityBias;
  const unsigned char quality[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};  // divisions, rings, depth
  for (int i = 0; i < 3; ++i) {
    avoidance.adaptiveDivs = quality[i][0];
    avoidance.adaptiveRings = quality[i][1];
    avoidance.adaptiveDepth = quality[i][2];
    detour->crowd->setObstacleAvoidanceParams(i, &avoidance);
  }
  // The old crowd goes with the old surface: every agent is placed again where it stands.
  for (NavAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
  }
  detour_ = std::move(detour);
  settings_ = settings;
  shortcuts_ = !source.footprints.empty();
  stepStart_.assign(static_cast<size_t>(settings.maxAgents) * 3, 0.0f);
  filterMasks_[0] = kAllAreas;
  filterCount_ = 1;
  PlaceAgents();
  return true;
}

void NavWorld::Clear() {
  for (NavAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->velocity_ = {0, 0, 0};
  }
  detour_.reset();
}

bool NavWorld::HasSurface() const {
  return detour_ != nullptr;
}

int NavWorld::PolygonCount() const {
  if (!detour_) {
    return 0;
  }
  const dtNavMesh& mesh = *detour_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile != nullptr && tile->header != nullptr) {
      count += tile->header->polyCount;
    }
  }
  return count;
}

void NavWorld::SurfaceEdges(std::vector<glm::vec3>& segments) const {
  segments.clear();
  if (!detour_) {
    return;
  }
  const dtNavMesh& mesh = *detour_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile == nullptr || tile->header == nullptr) {
      continue;
    }
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) {
        continue;
      }
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* a = &tile->verts[poly.verts[v] * 3];
        const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
        segments.emplace_back(a[0], a[1], a[2]);
        segments.emplace_back(b[0], b[1], b[2]);
      }
    }
  }
}

bool NavWorld::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit,
                              uint16_t areaMask) const {
  if (!detour_ || !(maxDistance >= 0)) {
    return false;
  }
  const dtQueryFilter filter = MakeFilter(areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  detour_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest);
  if (ref == 0 || glm::distance(point, ToVec(nearest)) > maxDistance) {
    return false;
  }
  hit = ToVec(nearest);
  return true;
}

NavWorld::PathResult NavWorld::FindPath(const glm::vec3& from, const glm::vec3& to,
                                        std::vector<glm::vec3>& corners, uint16_t areaMask) const {
  corners.clear();
  if (!detour_) {
    return PathResult::None;
  }
  const dtNavMeshQuery& query = *detour_->query;
  const dtQueryFilter filter = MakeFilter(areaMask);
  const float nearRange[3] = {settings_.placementRange, settings_.placementRange,
                              settings_.placementRange};
  const float farRange[3] = {settings_.destinationRange, settings_.destinationRange,
                             settings_.destinationRange};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  query.findNearestPoly(&from.x, nearRange, &filter, &startRef, start);
  query.findNearestPoly(&to.x, farRange, &filter, &endRef, end);
  if (startRef == 0 || endRef == 0) {
    return PathResult::None;
  }
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  query.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
  if (polyCount == 0) {
    return PathResult::None;
  }
  const bool complete = polys[polyCount - 1] == endRef;
  if (!complete) {
    query.closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
  }
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  query.findStraightPath(start, end, polys, polyCount, straight, nullptr, nullptr, &straightCount,
                         kMaxPathPolys);
  for (int i = 0; i < straightCount; ++i) {
    corners.push_back(ToVec(&straight[i * 3]));
  }
  return complete ? PathResult::Complete : PathResult::Partial;
}

void NavWorld::Register(NavAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) {
    agents_.push_back(agent);
  }
  agent->crowdIndex_ = -1;
  agent->warnedOffSurface_ = false;
}

void NavWorld::Unregister(NavAgent* agent) {
  RemoveFromCrowd(*agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

void NavWorld::PlaceAgents() {
  for (NavAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0) {
      PlaceAgent(*agent);
    }
  }
}

int NavWorld::FilterFor(uint16_t areaMask) {
  for (int i = 0; i < filterCount_; ++i) {
    if (filterMasks_[i] == areaMask) {
      return i;
    }
  }
  if (filterCount_ == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    Log::Warning("navigation: too many different area masks; an agent walks every area");
    return 0;
  }
  dtQueryFilter* filter = detour_->crowd->getEditableFilter(filterCount_);
  if (filter == nullptr) {
    return 0;  // out of the crowd's range: cannot happen below its filter count
  }
  filterMasks_[filterCount_] = areaMask;
  filter->setIncludeFlags(areaMask);
  return filterCount_++;
}

namespace {

dtCrowdAgentParams MakeParams(const NavAgent& agent, int filter, bool shortcuts) {
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = agent.Speed();
  p.collisionQueryRange = agent.Radius() * kCollisionQueryRadii;
  p.pathOptimizationRange = agent.Radius() * kPathOptimizationRadii;
  p.separationWeight = kSeparationWeight;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (shortcuts) {
    p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  }
  if (agent.GetAvoidance() != NavAgent::Avoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(static_cast<int>(agent.GetAvoidance()) - 1);
  }
  p.queryFilterType = static_cast<unsigned char>(filter);
  return p;
}

}  // namespace

bool NavWorld::PlaceAgent(NavAgent& agent) {
  if (!detour_) {
    return false;
  }
  const glm::vec3 position = agent.Owner().Position();
  const int filter = FilterFor(agent.AreaMask());
  const float extents[3] = {settings_.placementRange, settings_.placementRange,
                            settings_.placementRange};
  dtPolyRef ref = 0;
  float nearest[3];
  detour_->query->findNearestPoly(&position.x, extents, detour_->crowd->getFilter(filter), &ref,
                                  nearest);
  if (ref == 0) {
    if (!agent.warnedOffSurface_) {
      Log::Warning("navigation: agent \"" + agent.Owner().Name() +
                   "\" is too far from the surface to walk");
      agent.warnedOffSurface_ = true;
    }
    return false;
  }
  const dtCrowdAgentParams params = MakeParams(agent, filter, shortcuts_);
  const int index = detour_->crowd->addAgent(nearest, &params);
  if (index < 0) {
    if (!reportedFull_) {
      reportedFull_ = true;
      Log::Warning("navigation: the crowd is full (" + std::to_string(settings_.maxAgents) +
                   " agents, NavWorld::Settings::maxAgents); \"" + agent.Owner().Name() +
                   "\" and any more wait for a place");
    }
    return false;
  }
  agent.crowdIndex_ = index;
  agent.paramsDirty_ = false;
  agent.placedAt_ = ToVec(nearest);
  agent.Owner().SetPosition(agent.placedAt_);
  agent.targetPending_ = agent.hasDestination_;
  if (agent.stopped_) {
    StopInPlace(agent);
  }
  return true;
}

void NavWorld::RemoveFromCrowd(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && detour_) {
    detour_->crowd->removeAgent(agent.crowdIndex_);
  }
  agent.crowdIndex_ = -1;
  agent.velocity_ = {0, 0, 0};
  agent.stalledFor_ = 0;
  agent.sidestepLeft_ = 0;
  agent.makingWay_ = false;
}

void NavWorld::ApplyParams(NavAgent& agent) {
  agent.paramsDirty_ = false;
  const dtCrowdAgentParams params = MakeParams(agent, FilterFor(agent.AreaMask()), shortcuts_);
  detour_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavWorld::SendTarget(NavAgent& agent) {
  agent.targetPending_ = false;
  agent.braking_ = false;
  agent.arrived_ = false;
  agent.stalledFor_ = 0;
  agent.sidestepLeft_ = 0;
  agent.makingWay_ = false;
  dtCrowd& crowd = *detour_->crowd;
  if (agent.stopped_) {
    agent.targetPending_ = agent.hasDestination_;  // taken up when the agent is resumed
    return true;
  }
  if (!agent.hasDestination_) {
    crowd.resetMoveTarget(agent.crowdIndex_);
    return true;
  }
  const dtCrowdAgent* ag = crowd.getAgent(agent.crowdIndex_);
  const float extents[3] = {settings_.destinationRange, settings_.destinationRange,
                            settings_.destinationRange};
  dtPolyRef ref = 0;
  float nearest[3];
  detour_->query->findNearestPoly(&agent.destination_.x, extents,
                                  crowd.getFilter(ag->params.queryFilterType), &ref, nearest);
  if (ref == 0) {
    crowd.resetMoveTarget(agent.crowdIndex_);
    return false;
  }
  crowd.requestMoveTarget(agent.crowdIndex_, ref, nearest);
  return true;
}

void NavWorld::StopInPlace(NavAgent& agent) {
  const float zero[3] = {0, 0, 0};
  detour_->crowd->requestMoveVelocity(agent.crowdIndex_, zero);
}

void NavWorld::SyncAgent(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 &&
      glm::distance(agent.Owner().Position(), agent.placedAt_) > kMovedEpsilon) {
    RemoveFromCrowd(agent);  // something else moved the object: start again from there
  }
  if (agent.crowdIndex_ < 0 && !PlaceAgent(agent)) {
    return;
  }
  if (agent.paramsDirty_) {
    ApplyParams(agent);
  }
  if (agent.targetPending_) {
    SendTarget(agent);
  }
}

void NavWorld::BeforeStep(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) {
    return;
  }
  const dtCrowdAgent& ag = *detour_->crowd->getAgent(agent.crowdIndex_);
  std::memcpy(&stepStart_[static_cast<size_t>(agent.crowdIndex_) * 3], ag.npos, sizeof(ag.npos));
  MakeWay(agent);
  const bool decides = DecidesThisStep(agent);
  SetCorridorWork(agent, decides);
  if (decides) {
    ++agent.decisionSteps_;
    ChooseAvoidance(agent);
  } else {
    SetUpdateFlags(*detour_->crowd->getEditableAgent(agent.crowdIndex_),
                   DT_CROWD_OBSTACLE_AVOIDANCE, false);
  }
}

void NavWorld::SetFocus(const glm::vec3& point, float nearDistance) {
  hasFocus_ = true;
  focus_ = point;
  nearDistance_ = nearDistance;
}

bool NavWorld::IsFar(const NavAgent& agent) const {
  if (!hasFocus_) {
    return false;
  }
  const glm::vec3 p = agent.crowdIndex_ >= 0 && detour_
                          ? ToVec(detour_->crowd->getAgent(agent.crowdIndex_)->npos)
                          : agent.Owner().Position();
  const float dx = p.x - focus_.x;
  const float dz = p.z - focus_.z;
  return dx * dx + dz * dz > nearDistance_ * nearDistance_;
}

// A near agent decides every step; a far one in every farStepInterval-th, its turn set by its
// crowd slot so the far agents' work spreads evenly over the steps.
bool NavWorld::DecidesThisStep(const NavAgent& agent) const {
  const auto interval = static_cast<uint32_t>(std::max(settings_.farStepInterval, 1));
  if (interval == 1 || !IsFar(agent)) {
    return true;
  }
  return (stepCount_ + static_cast<uint32_t>(agent.crowdIndex_)) % interval == 0;
}

// Straightening the corridor (by sight, and its topology as DetourCrowd paces it) in this step.
void NavWorld::SetCorridorWork(const NavAgent& agent, bool on) {
  unsigned char flags = DT_CROWD_OPTIMIZE_TOPO;
  if (shortcuts_) {
    flags |= DT_CROWD_OPTIMIZE_VIS;
  }
  SetUpdateFlags(*detour_->crowd->getEditableAgent(agent.crowdIndex_), flags, on);
}

// A standing agent moves sideways, off the line of every agent walking into it, and away from
// any agent it overlaps (agents made at one spot spread out).
void NavWorld::MakeWay(NavAgent& agent) {
  if (agent.stopped_ || (agent.hasDestination_ && !agent.braking_)) {
    agent.makingWay_ = false;
    return;
  }
  dtCrowd& crowd = *detour_->crowd;
  const dtCrowdAgent& ag = *crowd.getAgent(agent.crowdIndex_);
  float way[3] = {0, 0, 0};
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent& other = *crowd.getAgent(ag.neis[j].idx);
    if (!other.active) {
      continue;  // left the crowd since the last step
    }
    const float dx = ag.npos[0] - other.npos[0];
    const float dz = ag.npos[2] - other.npos[2];
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float touching = ag.params.radius + other.params.radius;
    if (distance < touching) {
      AddSpread(agent.crowdIndex_, dx, dz, distance, 1 - distance / touching, way);
    } else {
      AddStepAside(agent.crowdIndex_, other, dx, dz, distance - touching, way);
    }
  }
  const float length = Length2D(way);
  if (length <= 0) {
    if (agent.makingWay_) {
      StopInPlace(agent);
      agent.makingWay_ = false;
    }
    return;
  }
  const float speed = ag.params.maxSpeed * kMakeWaySpeedShare / std::max(length, 1.0f);
  way[0] *= speed;
  way[2] *= speed;
  crowd.requestMoveVelocity(agent.crowdIndex_, way);
  agent.makingWay_ = true;
}

// Sampling velocities costs most of a dense crowd's step: only an agent walking its path with a
// neighbour on a collision course does it this step.
void NavWorld::ChooseAvoidance(const NavAgent& agent) {
  if (agent.GetAvoidance() == NavAgent::Avoidance::None) {
    return;
  }
  dtCrowd& crowd = *detour_->crowd;
  dtCrowdAgent& ag = *crowd.getEditableAgent(agent.crowdIndex_);
  bool needed = false;
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    for (int j = 0; j < ag.nneis && !needed; ++j) {
      const dtCrowdAgent& other = *crowd.getAgent(ag.neis[j].idx);
      needed = other.active && OnCollisionCourse(ag, other, kAvoidanceHorizon);
    }
  }
  SetUpdateFlags(ag, DT_CROWD_OBSTACLE_AVOIDANCE, needed);
}

// The velocity the crowd integrated is what the agent meant to do; what it did (pushed back by
// its neighbours, held at a wall) is what it carries into the next step.
void NavWorld::TakeRealVelocity(NavAgent& agent, float dt) {
  dtCrowdAgent& ag = *detour_->crowd->getEditableAgent(agent.crowdIndex_);
  if (ag.state != DT_CROWDAGENT_STATE_WALKING) {
    return;
  }
  const float* start = &stepStart_[static_cast<size_t>(agent.crowdIndex_) * 3];
  float moved[3] = {(ag.npos[0] - start[0]) / dt, 0, (ag.npos[2] - start[2]) / dt};
  const float speed = Length2D(moved);
  if (speed > ag.params.maxSpeed) {
    moved[0] *= ag.params.maxSpeed / speed;
    moved[2] *= ag.params.maxSpeed / speed;
  }
  std::memcpy(ag.vel, moved, sizeof(moved));
}

// An agent held up too long steps aside; at the end of the step it walks its path again,
// planned from where it stands.
void NavWorld::WatchProgress(NavAgent& agent, float dt) {
  if (agent.sidestepLeft_ > 0) {
    agent.sidestepLeft_ -= dt;
    if (agent.sidestepLeft_ <= 0) {
      SendTarget(agent);
    }
    return;
  }
  const dtCrowdAgent& ag = *detour_->crowd->getAgent(agent.crowdIndex_);
  const bool wantsToWalk = agent.hasDestination_ && !agent.stopped_ && !agent.braking_ &&
                           ag.targetState == DT_CROWDAGENT_TARGET_VALID;
  if (!wantsToWalk || Length2D(ag.vel) >= kStallSpeedShare * ag.params.maxSpeed) {
    agent.stalledFor_ = 0;
    return;
  }
  agent.stalledFor_ += dt;
  if (agent.stalledFor_ >= kStallSeconds) {
    agent.stalledFor_ = 0;
    Sidestep(agent);
  }
}

// Two radii to the right of the way ahead and one forward: two agents meeting head-on both step
// to their own right and pass.
bool NavWorld::Sidestep(NavAgent& agent) {
  dtCrowd& crowd = *detour_->crowd;
  const dtCrowdAgent& ag = *crowd.getAgent(agent.crowdIndex_);
  const float* toward = ag.ncorners > 0 ? ag.cornerVerts : ag.targetPos;
  float ahead[3] = {toward[0] - ag.npos[0], 0, toward[2] - ag.npos[2]};
  const float length = Length2D(ahead);
  if (length < kMovedEpsilon) {
    return false;
  }
  const float r = ag.params.radius / length;
  const float aside[3] = {ag.npos[0] + (2 * ahead[2] + ahead[0]) * r, ag.npos[1],
                          ag.npos[2] + (-2 * ahead[0] + ahead[2]) * r};
  const float extents[3] = {ag.params.radius * 2, settings_.agentClimb + ag.params.height,
                            ag.params.radius * 2};
  dtPolyRef ref = 0;
  float nearest[3];
  detour_->query->findNearestPoly(aside, extents, crowd.getFilter(ag.params.queryFilterType), &ref,
                                  nearest);
  if (ref == 0 || !crowd.requestMoveTarget(agent.crowdIndex_, ref, nearest)) {
    return false;
  }
  agent.sidestepLeft_ = kSidestepSeconds;
  return true;
}

void NavWorld::CheckArrival(NavAgent& agent) {
  if (!agent.hasDestination_) {
    agent.remainingDistance_ = 0;
    return;
  }
  const dtCrowdAgent& ag = *detour_->crowd->getAgent(agent.crowdIndex_);
  const glm::vec3 position = ToVec(ag.npos);
  bool pathKnown = false;
  if (agent.sidestepLeft_ > 0) {
    agent.remainingDistance_ = glm::distance(position, agent.destination_);
    pathKnown = true;
  } else {
    const bool valid = ag.targetState == DT_CROWDAGENT_TARGET_VALID;
    agent.remainingDistance_ =
        PathRemaining(ag, position, valid ? ToVec(ag.targetPos) : agent.destination_);
    // No corner left on a valid path: the agent stands on its target.
    pathKnown =
        valid && (ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0);
  }
  if (pathKnown && !agent.braking_ && !agent.stopped_ &&
      agent.remainingDistance_ <= std::max(agent.stoppingDistance, kArriveEpsilon)) {
    StopInPlace(agent);
    agent.sidestepLeft_ = 0;
    agent.braking_ = true;
    agent.arrived_ = true;
  }
}

// Toward the velocity the crowd chose for a walking agent; a standing agent pushed or making way
// keeps its facing.
void NavWorld::Turn(NavAgent& agent, float dt) {
  const dtCrowdAgent& ag = *detour_->crowd->getAgent(agent.crowdIndex_);
  if (!agent.updateRotation || ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
    return;
  }
  const glm::vec3 flat(ag.nvel[0], 0, ag.nvel[2]);
  const float speed = glm::length(flat);
  if (speed <= kTurnSpeedThreshold) {
    return;
  }
  SceneObject& object = agent.Owner();
  if (glm::dot(object.Forward(), flat / speed) > kFacingCosine) {
    return;  // already facing the way it goes
  }
  object.SetRotation(MathUtil::RotateTowards(object.Rotation(), MathUtil::LookRotation(flat),
                                             agent.angularSpeed * dt));
}

void NavWorld::AfterStep(NavAgent& agent, float dt) {
  if (agent.crowdIndex_ >= 0) {
    TakeRealVelocity(agent, dt);
    WatchProgress(agent, dt);
    CheckArrival(agent);
  }
}

void NavWorld::ReadBack(NavAgent& agent, float dt) {
  if (agent.crowdIndex_ < 0) {
    agent.velocity_ = {0, 0, 0};
    return;
  }
  const dtCrowdAgent& ag = *detour_->crowd->getAgent(agent.crowdIndex_);
  const glm::vec3 position = ToVec(ag.npos);
  agent.velocity_ = ToVec(ag.vel);
  agent.placedAt_ = position;
  agent.Owner().SetPosition(position);
  CheckArrival(agent);
  Turn(agent, dt);
}

void NavWorld::StepFrame(const Time& time) {
  if (!detour_ || agents_.empty()) {
    return;
  }
  const float dt = time.DeltaTime();
  for (NavAgent* agent : agents_) {
    SyncAgent(*agent);
  }
  // A long frame is walked in shorter steps, so a run with coarse fixed steps moves its crowd as
  // a smooth frame rate would.
  const int steps = dt > 0 ? std::min(kMaxSteps, static_cast<int>(std::ceil(dt / kMaxStep))) : 0;
  const float step = steps > 0 ? dt / static_cast<float>(steps) : 0;
  for (int i = 0; i < steps; ++i) {
    for (NavAgent* agent : agents_) {
      BeforeStep(*agent);
    }
    detour_->crowd->update(step, nullptr);
    ++stepCount_;
    for (NavAgent* agent : agents_) {
      AfterStep(*agent, step);
    }
  }
  for (NavAgent* agent : agents_) {
    ReadBack(*agent, dt);
  }
}

}  // namespace engine
