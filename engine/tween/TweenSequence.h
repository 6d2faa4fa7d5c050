#pragma once

#include <cstdint>
#include <vector>

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// A timeline of tweens and callbacks played as one: each item starts at a time on the timeline;
// the sequence runs them as its playhead passes, loops by starting over, and completes when the
// playhead reaches its end. The tween engine keeps these in a pool and hands out
// SequenceHandles.
struct TweenSequence {
  static constexpr uint32_t kNoTween = UINT32_MAX;
  static constexpr size_t kItemsReserved = 16;

  enum class State : uint8_t { Free, Active, Dead };

  struct Item {
    float start = 0;
    float length = 0;           // the tween's delay and all its loops; 0 for a callback
    uint32_t tween = kNoTween;  // slot of the tween, or kNoTween for a callback
    TweenCallback callback;     // callback items only
    bool reached = false;       // this pass: the playhead got to the item
    bool done = false;          // this pass: the item ran to its end (or fired)
  };

  // The end of the timeline: the latest item end or appended interval.
  float Duration() const { return duration; }
  float TotalDuration() const { return loops < 0 ? -1.0f : duration * static_cast<float>(loops); }
  void Clear();

  uint32_t generation = 0;
  State state = State::Free;
  bool realTime = false;
  bool started = false;  // the playhead has moved: no more items can be added
  int loops = 1;
  int pass = 0;  // the pass the playhead is in
  float duration = 0;
  float lastStart = 0;  // where the last added item starts (Join puts the next one there)
  float elapsed = 0;
  TweenTarget target;
  std::vector<Item> items;
  TweenCallback onComplete;
};

}  // namespace engine
