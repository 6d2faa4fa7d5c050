#include "engine/nav/NavWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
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

NavWorld::NavWorld(Scene& scene) : scene_(scene) {
  scene_.AddSystem(FramePhase::AfterPhysics, this);
}

NavWorld::~NavWorld() {
  scene_.RemoveSystem(this);
}

bool NavWorld::Build(const Source& source) {
  return Build(source, settings_);
}

bool NavWorld::Build(const Source& source, const Settings& settings) {
  NavMeshBuilder::Data data;
  std::string error;
  if (!NavMeshBuilder::Build(source, settings, data, error)) {
    Log::Error("navigation: surface not built: " + error);
    return false;
  }
  auto detour = std::make_unique<Detour>();
  detour->mesh = dtAllocNavMesh();
  detour->query = dtAllocNavMeshQuery();
  detour->crowd = dtAllocCrowd();
  if (detour->mesh == nullptr ||
      dtStatusFailed(detour->mesh->init(data.bytes, data.size, DT_TILE_FREE_DATA))) {
    NavMeshBuilder::Free(data);
    Log::Error("navigation: surface not built: the navigation data was refused");
    return false;
  }
  if (detour->query == nullptr ||
      dtStatusFailed(detour->query->init(detour->mesh, kMaxQueryNodes)) ||
      detour->crowd == nullptr ||
      !detour->crowd->init(settings.maxAgents, settings.maxAgentRadius, detour->mesh)) {
    Log::Error("navigation: surface not built: the crowd could not be made");
    return false;
  }
  dtObstacleAvoidanceParams avoidance;
  std::memcpy(&avoidance, detour->crowd->getObstacleAvoidanceParams(0), sizeof(avoidance));
  avoidance.velBias = 0.5f;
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

dtCrowdAgentParams MakeParams(const NavAgent& agent, int filter) {
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = agent.Speed();
  p.collisionQueryRange = agent.Radius() * 3.0f;
  p.pathOptimizationRange = agent.Radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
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
  const dtCrowdAgentParams params = MakeParams(agent, filter);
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
}

void NavWorld::ApplyParams(NavAgent& agent) {
  agent.paramsDirty_ = false;
  const dtCrowdAgentParams params = MakeParams(agent, FilterFor(agent.AreaMask()));
  detour_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavWorld::SendTarget(NavAgent& agent) {
  agent.targetPending_ = false;
  agent.braking_ = false;
  agent.arrived_ = false;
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

void NavWorld::ReadBack(NavAgent& agent, float dt) {
  if (agent.crowdIndex_ < 0) {
    agent.velocity_ = {0, 0, 0};
    return;
  }
  dtCrowd& crowd = *detour_->crowd;
  const dtCrowdAgent& ag = *crowd.getAgent(agent.crowdIndex_);
  const glm::vec3 position = ToVec(ag.npos);
  agent.velocity_ = ToVec(ag.vel);
  agent.placedAt_ = position;
  agent.Owner().SetPosition(position);
  if (!agent.hasDestination_) {
    agent.remainingDistance_ = 0;
  } else {
    const bool valid = ag.targetState == DT_CROWDAGENT_TARGET_VALID;
    agent.remainingDistance_ =
        PathRemaining(ag, position, valid ? ToVec(ag.targetPos) : agent.destination_);
    const bool pathKnown =
        valid && ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (pathKnown && !agent.braking_ && !agent.stopped_ &&
        agent.remainingDistance_ <= std::max(agent.stoppingDistance, kArriveEpsilon)) {
      StopInPlace(agent);
      agent.braking_ = true;
      agent.arrived_ = true;
    }
  }
  const glm::vec3 flat(agent.velocity_.x, 0, agent.velocity_.z);
  const float speed = glm::length(flat);
  if (!agent.updateRotation || speed <= kTurnSpeedThreshold) {
    return;
  }
  SceneObject& object = agent.Owner();
  if (glm::dot(object.Forward(), flat / speed) > kFacingCosine) {
    return;  // already facing the way it goes
  }
  object.SetRotation(MathUtil::RotateTowards(object.Rotation(), MathUtil::LookRotation(flat),
                                             agent.angularSpeed * dt));
}

void NavWorld::StepFrame(const Time& time) {
  if (!detour_ || agents_.empty()) {
    return;
  }
  const float dt = time.DeltaTime();
  for (NavAgent* agent : agents_) {
    SyncAgent(*agent);
  }
  if (dt > 0) {
    detour_->crowd->update(dt, nullptr);
  }
  for (NavAgent* agent : agents_) {
    ReadBack(*agent, dt);
  }
}

}  // namespace engine
