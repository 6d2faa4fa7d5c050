#pragma once

#include <cstdint>
#include <utility>

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class TweenManager;

// A reference to a sequence made by the TweenManager. Items are added before the sequence first
// moves (in the frame it was made); a tween added to a sequence is played by it from then on and
// can no longer be stopped on its own. Once the sequence has completed or been killed the handle
// reads as inactive and every call on it does nothing.
class SequenceHandle {
 public:
  SequenceHandle() = default;

  bool IsActive() const;
  // At the end of the timeline.
  SequenceHandle& Append(TweenHandle tween);
  // Together with the item added last.
  SequenceHandle& Join(TweenHandle tween);
  SequenceHandle& Insert(float time, TweenHandle tween);
  SequenceHandle& AppendInterval(float seconds);
  template <typename F>
  SequenceHandle& AppendCallback(F&& callback) {
    return AddCallback(-1, TweenCallback(std::forward<F>(callback)));
  }
  template <typename F>
  SequenceHandle& InsertCallback(float time, F&& callback) {
    return AddCallback(time < 0 ? 0 : time, TweenCallback(std::forward<F>(callback)));
  }
  // `loops` passes in all (-1: endless); every pass starts over.
  SequenceHandle& SetLoops(int loops);
  SequenceHandle& SetRealTime(bool realTime = true);
  SequenceHandle& SetTarget(const TweenTarget& target);
  template <typename F>
  SequenceHandle& OnComplete(F&& callback) {
    if (TweenSequence* sequence = Get()) {
      sequence->onComplete = std::forward<F>(callback);
    }
    return *this;
  }
  // Stops the sequence and its tweens; with `complete`, first plays it to its end.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  float Duration() const;

 private:
  friend class TweenManager;

  SequenceHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  TweenSequence* Get() const;
  // A sequence that has not moved yet, else nullptr (and a log line).
  TweenSequence* Editable() const;
  SequenceHandle& Add(float start, TweenHandle tween, bool updateCursor);
  SequenceHandle& AddCallback(float time, TweenCallback callback);

  TweenManager* manager_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
