#pragma once

#include <cstdint>

namespace engine {

// The scene's clocks. Game time runs at `timeScale` (0 freezes it) times the play speed; real time
// always runs. The time scale is the game's own (an ad's pause holds it at 0 and gives back what
// it found); the play speed is the watcher's (1, 2, 4, or 0 for paused), kept apart so that
// neither undoes the other: a freeze holds at any speed, and the chosen speed is back when the
// freeze ends.
// During a physics step DeltaTime() is the fixed step, as engines do.
class Time {
 public:
  static constexpr float kFixedDelta = 0.02f;

  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float PlaySpeed() const { return playSpeed_; }
  void SetPlaySpeed(float speed) { playSpeed_ = speed < 0 ? 0 : speed; }
  double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
  double RealTime() const { return realTime_; }
  double FixedTime() const { return fixedTime_; }
  uint64_t FrameCount() const { return frameCount_; }
  uint64_t PhysicsStepCount() const { return physicsSteps_; }
  bool InFixedStep() const { return inFixedStep_; }
  // A frame longer than this (in game time) is cut to it, so one stall cannot run away.
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

 private:
  friend class Scene;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kFixedDelta;
  float timeScale_ = 1;
  float playSpeed_ = 1;
  float maximumDeltaTime_ = 0.1f;
  double gameTime_ = 0;
  double realTime_ = 0;
  double fixedTime_ = 0;
  double physicsAccumulator_ = 0;
  uint64_t frameCount_ = 0;
  uint64_t physicsSteps_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
