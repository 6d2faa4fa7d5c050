#pragma once

namespace engine {

class Time;

// A service the scene steps once per frame at a fixed place in the frame (see Scene::Step).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void StepFrame(const Time& time) = 0;
};

// Where a FrameSystem runs in the frame.
enum class FramePhase {
  PhysicsStep,   // in each physics step, after the components' FixedUpdate (trigger contacts)
  AfterPhysics,  // after the physics steps, before the per-frame steps (navigation agents)
  Tweens,        // after the timed routines, before the late per-frame steps
  Count
};

}  // namespace engine
