/*
 * Carries out the calls game code makes on a tween it holds by slot and generation. Each method
 * first resolves the tween through Get, and a stale or default handle makes the call do nothing or
 * return 0. Settings that Startup consumes are refused once the tween has started, and loops,
 * delay and stopping are refused once a sequence owns it.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// The pointer is looked up again on each call and should not be kept, because the slot can be
// given to another tween later.
Tween* TweenHandle::Get() const {
  return manager_ != nullptr ? manager_->FindTween(slot_, generation_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* tween = Get()) {
    tween->ease = ease;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* tween = Get()) {
    if (tween->sequence != Tween::kNoSequence) {
      Log::Warning("tweens: a tween's loops cannot change once it is in a sequence");
      return *this;
    }
    // Any negative count becomes -1, and 0 becomes a single pass.
    tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    tween->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* tween = Get();
      tween != nullptr && !tween->started && tween->sequence == Tween::kNoSequence) {
    tween->delay = seconds > 0 ? seconds : 0.0f;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
  if (Tween* tween = Get()) {
    // For a tween in a sequence this has no effect on its speed: StepFrame picks the clock from
    // the sequence.
    tween->realTime = realTime;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tween* tween = Get(); tween != nullptr && !tween->started) {
    tween->relative = relative;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const TweenTarget& target) {
  if (Tween* tween = Get()) {
    if (tween->property == Tween::Property::Custom || tween->property == Tween::Property::None) {
      tween->target = target;
      // The manager finds tweens by key, so the index must move together with the target.
      manager_->Retarget(manager_->activeTweens_, manager_->tweenIndex_, slot_, target);
    } else {
      Log::Warning("tweens: a transform or visual tween keeps the object it drives as its target");
    }
  }
  return *this;
}

TweenHandle& TweenHandle::SetFrom(const glm::vec4& value) {
  if (Tween* tween = Get(); tween != nullptr && !tween->started) {
    tween->from = value;
    // Tells Startup to skip reading the present value; a relative end is then measured from this
    // one.
    tween->hasFrom = true;
  }
  return *this;
}

// Every component, so an axis tween or a uniform scale starts from it too.
TweenHandle& TweenHandle::From(float value) {
  return SetFrom(glm::vec4(value));
}
TweenHandle& TweenHandle::From(const glm::vec2& value) {
  return SetFrom(TweenValue<glm::vec2>::Pack(value));
}
TweenHandle& TweenHandle::From(const glm::vec3& value) {
  const Tween* tween = Get();
  const bool rotation = tween != nullptr && (tween->property == Tween::Property::Rotation ||
                                             tween->property == Tween::Property::LocalRotation);
  // FastBeyond360 rotations are of Value kind and keep the Euler angles as they are.
  if (rotation && tween->kind != Tween::Kind::Value) {
    const glm::quat q = MathUtil::Euler(value);  // Euler angles in, quaternion kept
    return SetFrom({q.x, q.y, q.z, q.w});
  }
  return SetFrom(TweenValue<glm::vec3>::Pack(value));
}
TweenHandle& TweenHandle::From(const glm::vec4& value) {
  return SetFrom(value);
}
TweenHandle& TweenHandle::From(const Color& value) {
  return SetFrom(TweenValue<Color>::Pack(value));
}

void TweenHandle::Kill(bool complete) {
  Tween* tween = Get();
  if (tween == nullptr) {
    return;
  }
  if (tween->sequence != Tween::kNoSequence) {
    Log::Warning("tweens: a tween in a sequence stops with its sequence, not on its own");
    return;
  }
  // Holds off Compact while the final value is written and the completion runs, since either may
  // call back into the manager.
  ++manager_->busy_;
  manager_->KillTween(slot_, complete);
  --manager_->busy_;
}

float TweenHandle::Duration() const {
  const Tween* tween = Get();
  // Leaves out the delay, and is negative for endless loops.
  return tween != nullptr ? tween->TotalDuration() : 0.0f;
}

float TweenHandle::Elapsed() const {
  const Tween* tween = Get();
  // Includes the delay. For endless restart and yoyo tweens Advance wraps this clock, so it can go
  // down.
  return tween != nullptr ? tween->elapsed : 0.0f;
}

}  // namespace engine
