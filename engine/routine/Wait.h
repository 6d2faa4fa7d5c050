#pragma once

namespace engine {

enum class WaitKind { NextFrame, NextPhysicsStep, GameSeconds, RealSeconds };

// What a timed routine waits for. A value can be built once (from an editor value) and awaited
// any number of times: `co_await tickWait;`.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  float seconds = 0;

  static constexpr Wait NextFrame() { return {WaitKind::NextFrame, 0}; }
  static constexpr Wait NextPhysicsStep() { return {WaitKind::NextPhysicsStep, 0}; }
  // Seconds of game time: frozen while the time scale is 0.
  static constexpr Wait Seconds(float s) { return {WaitKind::GameSeconds, s}; }
  // Seconds of real time: runs whatever the time scale.
  static constexpr Wait RealSeconds(float s) { return {WaitKind::RealSeconds, s}; }
};

}  // namespace engine
