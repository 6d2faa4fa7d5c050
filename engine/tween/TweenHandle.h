#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// A reference to a tween made by the TweenManager, for setting it up and stopping it. Once the
// tween has completed or been killed the handle reads as inactive and every call on it does
// nothing. Setters return the handle so they chain: tweens.Scale(o, 0, 1).SetEase(Ease::InBack).
// Start values, delay and relative mode are read when the delay is over; changing them after
// the tween has started has no effect. A handle must not outlive its scene.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const { return Get() != nullptr; }
  TweenHandle& SetEase(Ease ease);
  // `loops` passes in all (-1: endless).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  // Run on real time: unaffected by the time scale.
  TweenHandle& SetRealTime(bool realTime = true);
  // The end value is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& SetTarget(const TweenTarget& target);
  // Starts from this value instead of the present one (rotations take Euler angles).
  TweenHandle& From(float value);
  TweenHandle& From(const glm::vec2& value);
  TweenHandle& From(const glm::vec3& value);
  TweenHandle& From(const glm::vec4& value);
  TweenHandle& From(const Color& value);
  template <typename F>
  TweenHandle& OnComplete(F&& callback) {
    if (Tween* tween = Get()) {
      tween->onComplete = std::forward<F>(callback);
    }
    return *this;
  }
  // Stops the tween; with `complete`, first jumps to its end value and runs its completion
  // (endless loops have no end: they are only stopped).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  float Duration() const;
  float Elapsed() const;

 private:
  friend class TweenManager;
  friend class SequenceHandle;

  TweenHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  Tween* Get() const;
  TweenHandle& SetFrom(const glm::vec4& value);

  TweenManager* manager_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
