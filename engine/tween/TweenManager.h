#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/scene/FrameSystem.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TargetIndex.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Scene;
class SceneObject;
class Visual;

// The scene's tween engine: reach it as scene.Service<engine::TweenManager>(). It steps every
// tween once a frame in FramePhase::Tweens (after the timed routines, before LateUpdate), by the
// frame's game time, or by real time for tweens marked so; a time scale of 0 freezes the rest.
//
// Every tween has a target (the scene object it moves, or the target given to the generic
// forms): Kill(target) stops all of them, and a tween whose scene-object or component target has
// been destroyed stops quietly at its next step without touching it. Deactivating an object
// does not stop its tweens.
//
// Start values are read when a tween's delay is over (at its first step), so "set the scale,
// then tween it" works in either order within a frame. A tween made during the tween pass (in a
// completion callback) first moves in the next frame. Duration 0 reaches the end value and
// completes at the first step.
//
// Storage for kDefaultTweens tweens and kDefaultSequences sequences is made up front and reused:
// the steady state allocates nothing. Going past the capacity still works; the first time it
// happens one line is logged.
class TweenManager : public FrameSystem {
 public:
  static constexpr size_t kDefaultTweens = 1500;
  static constexpr size_t kDefaultSequences = 50;
  static constexpr size_t kGradientSlots = 256;

  explicit TweenManager(Scene& scene);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Makes room for that many tweens and sequences at once, now. Never shrinks.
  void SetCapacity(size_t tweens, size_t sequences);
  size_t TweenCapacity() const { return tweenCapacity_; }
  size_t SequenceCapacity() const { return sequenceCapacity_; }
  size_t ActiveTweens() const;
  size_t ActiveSequences() const;

  // Transforms; each has the object as its target.
  TweenHandle Move(SceneObject& object, const glm::vec3& to, float duration);
  TweenHandle LocalMove(SceneObject& object, const glm::vec3& to, float duration);
  TweenHandle MoveAxis(SceneObject& object, Axis axis, float to, float duration);
  TweenHandle LocalMoveAxis(SceneObject& object, Axis axis, float to, float duration);
  TweenHandle Scale(SceneObject& object, float to, float duration);
  TweenHandle Scale(SceneObject& object, const glm::vec3& to, float duration);
  TweenHandle ScaleAxis(SceneObject& object, Axis axis, float to, float duration);
  TweenHandle Rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
  // Hops to `to` (world / local position) in `jumps` arcs of `power` height; ends exactly at `to`.
  TweenHandle Jump(SceneObject& object, const glm::vec3& to, float power, int jumps,
                   float duration);
  TweenHandle LocalJump(SceneObject& object, const glm::vec3& to, float power, int jumps,
                        float duration);
  // Shakes around the present value and ends exactly on it. `vibrato` is runs per second;
  // `randomness` (0..180 degrees) how far each run may turn from straight back.
  TweenHandle ShakeScale(SceneObject& object, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
  TweenHandle ShakeScale(SceneObject& object, float duration, const glm::vec3& strength,
                         int vibrato = 10, float randomness = 90, bool fadeOut = true);
  // Strength in degrees, about the object's local axes.
  TweenHandle ShakeRotation(SceneObject& object, float duration, float strength = 90,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);
  TweenHandle ShakeRotation(SceneObject& object, float duration, const glm::vec3& strength,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);
  TweenHandle ShakePosition(SceneObject& object, float duration, float strength = 1,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);

  // A visual's tint; the visual is the target.
  TweenHandle ColorTo(Visual& visual, const Color& to, float duration);
  TweenHandle GradientColor(Visual& visual, const Gradient& gradient, float duration);

  // Any value through a getter and a setter (fill amounts, slider values, anchored positions,
  // texture offsets, ...): T is float, glm::vec2, glm::vec3, glm::vec4 or Color. The getter is
  // read at the first step; the setter is called every step. Both are kept inline (48 bytes of
  // captures each).
  template <typename T, typename Get, typename Set>
  TweenHandle To(const TweenTarget& target, Get getter, Set setter, const T& to, float duration) {
    TweenHandle handle = MakeCustom(target, TweenValue<T>::Pack(to), duration, Tween::Kind::Value);
    Tween& tween = tweens_[handle.slot_];
    tween.getter = [get = std::move(getter)]() { return TweenValue<T>::Pack(get()); };
    tween.setter = [set = std::move(setter)](const glm::vec4& v) { set(TweenValue<T>::Unpack(v)); };
    return handle;
  }
  // The same from a given start value, with a setter only.
  template <typename T, typename Set>
  TweenHandle FromTo(const TweenTarget& target, Set setter, const T& from, const T& to,
                     float duration) {
    TweenHandle handle = MakeCustom(target, TweenValue<T>::Pack(to), duration, Tween::Kind::Value);
    Tween& tween = tweens_[handle.slot_];
    tween.from = TweenValue<T>::Pack(from);
    tween.hasFrom = true;
    tween.setter = [set = std::move(setter)](const glm::vec4& v) { set(TweenValue<T>::Unpack(v)); };
    return handle;
  }
  // A colour along a gradient (copied: the tween keeps its own), through a setter.
  template <typename Set>
  TweenHandle GradientTo(const TweenTarget& target, const Gradient& gradient, Set setter,
                         float duration) {
    TweenHandle handle = MakeCustom(target, {}, duration, Tween::Kind::Gradient);
    Tween& tween = tweens_[handle.slot_];
    tween.gradient = StoreGradient(gradient);
    tween.setter = [set = std::move(setter)](const glm::vec4& v) {
      set(TweenValue<Color>::Unpack(v));
    };
    return handle;
  }
  // Runs `callback` after `delay` seconds; killed with `target`'s tweens when one is given.
  TweenHandle DelayedCall(float delay, TweenCallback callback, const TweenTarget& target = {});

  SequenceHandle Sequence(const TweenTarget& target = {});

  // Stops every tween and sequence of the target; with `complete`, each first jumps to its end
  // and runs its completion. Returns how many were stopped.
  int Kill(const TweenTarget& target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const TweenTarget& target) const;

  void StepFrame(const Time& time) override;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  // What is running, in order of making, with each target's key beside it so that finding a
  // target's tweens reads one small array.
  struct Active {
    uint32_t slot;
    const void* key;
  };

  TweenHandle Make(Tween::Kind kind, Tween::Property property, SceneObject& object, float duration);
  TweenHandle MakeCustom(const TweenTarget& target, const glm::vec4& to, float duration,
                         Tween::Kind kind);
  TweenHandle MakeShake(SceneObject& object, Tween::Property property, float duration,
                        const glm::vec3& strength, int vibrato, float randomness, bool fadeOut);
  TweenHandle MakeRotate(SceneObject& object, Tween::Property property, const glm::vec3& euler,
                         float duration, RotateMode mode);
  // The count of live tweens or sequences, the capacity it should stay within, and whether its
  // growth past that has been reported.
  struct Growth {
    size_t& live;
    size_t capacity;
    bool& reported;
    const char* what;  // "" for tweens, " sequences"
  };
  // A free slot of `pool` (compacted first when full), counted live; warns once on growth.
  template <typename Pool>
  uint32_t AcquireSlot(Pool& pool, Growth growth, bool& grew);
  uint32_t AcquireTween(const TweenTarget& target);
  void Retarget(std::vector<Active>& list, TargetIndex& index, uint32_t slot,
                const TweenTarget& target);
  // Calls `fn` with each slot on `key`'s list now, in the order they were made (slots added
  // meanwhile are left out).
  template <typename Fn>
  static void ForEachOf(const TargetIndex& index, const void* key, const Fn& fn);
  uint32_t StoreGradient(const Gradient& gradient);
  Tween* FindTween(uint32_t slot, uint32_t generation);
  TweenSequence* FindSequence(uint32_t slot, uint32_t generation);

  // Moves a standalone tween on by `dt`; runs its completion when it ends.
  void Advance(uint32_t slot, float dt);
  // Plays a sequence from its present position by `dt`.
  void AdvanceSequence(uint32_t slot, float dt);
  // Runs every item the playhead has reached in this pass and not finished yet.
  void PlayTo(uint32_t slot, float playhead);
  void RewindPass(uint32_t slot);
  void PlayTweenItem(TweenSequence::Item& item, float playhead);
  void FinishTween(uint32_t slot);
  void FinishSequence(uint32_t slot);
  void KillTween(uint32_t slot, bool complete);
  void KillSequence(uint32_t slot, bool complete);
  void RetireSequence(uint32_t slot);
  // Kills every live standalone tween and every live sequence for which `matches(active, target)`
  // holds; returns how many.
  template <typename Matches>
  int KillWhere(bool complete, const Matches& matches);
  void MarkDead(Tween& tween);
  void ReleaseTween(uint32_t slot);
  // Frees what was killed. Never while a callback may be running.
  void Compact();

  Scene& scene_;
  SlotPool<Tween> tweens_;
  SlotPool<TweenSequence, 16> sequences_;
  std::vector<Gradient> gradients_;
  std::vector<uint32_t> freeGradients_;
  std::vector<Active> activeTweens_;  // what is running, in order of making
  std::vector<Active> activeSequences_;
  TargetIndex tweenIndex_;  // the running tweens and sequences of each target
  TargetIndex sequenceIndex_;
  size_t liveTweens_ = 0;  // made and not yet completed or killed
  size_t liveSequences_ = 0;
  size_t tweenCapacity_ = 0;
  size_t sequenceCapacity_ = 0;
  int busy_ = 0;  // > 0 while stepping or completing: slots are not reused meanwhile
  bool dirty_ = false;
  bool reportedTweenGrowth_ = false;
  bool reportedSequenceGrowth_ = false;
  bool reportedGradientGrowth_ = false;
};

}  // namespace engine
