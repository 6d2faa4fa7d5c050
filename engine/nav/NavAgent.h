#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

// Walks its scene object over the scene's navigation surface (NavWorld), steering round other
// agents. While enabled it belongs to the crowd: it is placed on the surface point nearest to its
// object in the next navigation step (and again whenever something else moves the object), and
// from then on the crowd moves the object and, with `updateRotation`, turns it toward where it
// goes. Disabling the component takes it out of the crowd and forgets its destination, so the
// object can be moved and turned freely.
class NavAgent : public Component {
 public:
  // Velocity-sampling avoidance of other agents, on top of the separation, overlap resolution,
  // making way and stepping aside every agent has (see NavWorld). Sampled only in a step where a
  // neighbour is on a collision course; off by default.
  enum class Avoidance { None, Low, Medium, High };

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  Avoidance GetAvoidance() const { return avoidance_; }
  void SetAvoidance(Avoidance avoidance);
  uint16_t AreaMask() const { return areaMask_; }
  void SetAreaMask(uint16_t mask);

  // Within this distance of the destination the agent brakes and counts as arrived.
  float stoppingDistance = 0;
  // Degrees per second the object turns toward its travel; off: the rotation is left alone.
  float angularSpeed = 120;
  bool updateRotation = true;

  // A destination this close to the one the agent already walks to keeps the path it has.
  static constexpr float kReplanDistance = 0.25f;

  // Asks for a path to the surface point nearest `destination`. False when the agent is on a
  // surface and nothing of it lies within the world's destination range; before the agent is
  // placed the request waits and answers true. Calling it every frame is fine: a destination
  // within kReplanDistance of the present one changes nothing.
  bool SetDestination(const glm::vec3& destination);
  const glm::vec3& Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent brakes to a stop.
  void ResetPath();
  // A stopped agent brakes and stays; its destination is kept and taken up again when resumed.
  void SetStopped(bool stopped);
  bool IsStopped() const { return stopped_; }
  // Moves the object to `position` and the agent with it, keeping the destination.
  void Warp(const glm::vec3& position);

  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
  // What the agent moved in the last navigation step over the step's time, pushes included,
  // capped at its speed (zero when it is not on the surface).
  const glm::vec3& Velocity() const { return velocity_; }
  // Along the path to the destination; 0 without one.
  float RemainingDistance() const { return remainingDistance_; }
  // Has a destination and is within stoppingDistance of it.
  bool Arrived() const { return arrived_; }
  // Crowd steps in which this agent made its costly decisions; a far agent makes them in one step
  // of NavWorld::Settings::farStepInterval.
  uint32_t DecisionSteps() const { return decisionSteps_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float radius_ = 0.4f;
  float height_ = 2;
  Avoidance avoidance_ = Avoidance::None;
  uint16_t areaMask_ = 0xffff;

  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  glm::vec3 destination_{0, 0, 0};
  glm::vec3 velocity_{0, 0, 0};
  glm::vec3 placedAt_{0, 0, 0};
  float remainingDistance_ = 0;
  float stalledFor_ = 0;    // seconds held up while wanting to walk
  float sidestepLeft_ = 0;  // seconds left of a step aside; 0: walking its path
  uint32_t decisionSteps_ = 0;
  bool makingWay_ = false;  // standing, and stepping out of someone's way
  bool hasDestination_ = false;
  bool targetPending_ = false;
  bool paramsDirty_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  bool braking_ = false;
  bool warnedOffSurface_ = false;
};

}  // namespace engine
