#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenShake.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Gradient;

// How a looping tween starts its next pass: from the start again, back the way it came, or from
// where the last pass ended (each pass adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns the shortest way (never more than 180°); FastBeyond360 runs through the Euler angles
// as given, so (0, 720, 0) spins twice.
enum class RotateMode { Fast, FastBeyond360 };

enum class Axis { X, Y, Z };

// One running tween: what it drives, its timing and its values. The tween engine keeps these in
// a pool and hands out TweenHandles; game code never holds one directly.
struct Tween {
  using Getter = InlineFunction<glm::vec4(), 48>;
  using Setter = InlineFunction<void(const glm::vec4&), 48>;
  static constexpr uint32_t kNoSequence = UINT32_MAX;
  static constexpr uint32_t kNoGradient = UINT32_MAX;

  enum class State : uint8_t { Free, Active, Dead };
  // How values are computed.
  enum class Kind : uint8_t { Value, Quaternion, Jump, Shake, Gradient, Delay };
  // Where they go.
  enum class Property : uint8_t {
    None,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    VisualColor,
    Custom
  };

  // Reads the start value (and the end, when relative). Called once, when the delay is over.
  void Startup();
  // Writes the value at `position` seconds after the delay (loops included, clamped to the end).
  void Apply(float position, const Gradient* gradients);
  // Total length after the delay; negative for endless loops.
  float TotalDuration() const { return loops < 0 ? -1.0f : duration * static_cast<float>(loops); }
  bool SubjectAlive() const { return target.Alive(); }
  // Back to a free slot's defaults (releases what the callables hold).
  void Clear();

  uint32_t generation = 0;
  State state = State::Free;
  Kind kind = Kind::Value;
  Property property = Property::None;
  uint8_t axisMask = 0x7;  // which of x, y, z a vector property tween writes
  Ease ease = Easing::kDefault;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool relative = false;
  bool hasFrom = false;
  bool started = false;
  bool beyond360 = false;  // Value kind on a rotation: the values are Euler angles
  int loops = 1;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // seconds stepped, delay included
  uint32_t sequence = kNoSequence;
  uint32_t gradient = kNoGradient;
  TweenTarget target;
  void* subject = nullptr;  // the scene object or visual a built-in property writes to
  glm::vec4 from{0, 0, 0, 0};
  glm::vec4 to{0, 0, 0, 0};
  float jumpPower = 0;
  int jumpCount = 1;
  TweenShake shake;
  Getter getter;
  Setter setter;
  TweenCallback onComplete;

 private:
  glm::vec4 Read() const;
  void Write(const glm::vec4& value);
  void WriteMasked(const glm::vec4& value);
  void ApplyShake(float tau);
  void ApplyJump(float eased, float loop);
};

}  // namespace engine
