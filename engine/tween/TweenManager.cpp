/*
 * Runs timed changes on scene objects, visuals and custom values, along with sequences that play
 * tweens and callbacks on a shared timeline. Factory methods take a slot from a pool, fill in the
 * record and hand back a handle of slot and generation. StepFrame then advances free-standing
 * tweens first and sequences second. Ending something only marks its record dead; Compact later
 * unlinks it and frees the slot. The busy_ counter holds Compact off while callbacks or loops run,
 * so records and list entries stay where they are until the outermost pass is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"

namespace engine {

namespace {

// Bounds the work when a step is far longer than a sequence: once the pass index in
// AdvanceSequence reaches this, the remaining time is cut below one duration instead of being
// played pass by pass.
constexpr int kMaxPassesPerStep = 64;

// Tween values travel as vec4 whatever they drive; three-component values leave w at 0.
glm::vec4 Pack3(const glm::vec3& v) {
  return {v.x, v.y, v.z, 0};
}

// Negative durations become 0, and so does NaN, because the comparison is false for it. Advance
// finishes a zero-length tween on its first step after the delay.
float SafeDuration(float seconds) {
  return seconds > 0 ? seconds : 0.0f;
}

}  // namespace

// Storage is sized before AddSystem, so the manager is ready to be stepped as soon as the scene
// knows it. The scene is held by reference and used again in the destructor, so it must outlive
// the manager.
TweenManager::TweenManager(Scene& scene) : FrameSystem(FramePlaces::kTweens), scene_(scene) {
  SetCapacity(kDefaultTweens, kDefaultSequences);
  gradients_.reserve(kGradientSlots);
  freeGradients_.reserve(kGradientSlots);
  scene_.AddSystem(*this);
}

TweenManager::~TweenManager() {
  scene_.RemoveSystem(*this);
}

// Capacities only go up; a smaller request changes nothing. Pools grow in whole blocks of 256, so
// asking for 300 tweens gives 512 slots. The lists and indexes are sized from that real capacity,
// while the growth warning still compares against the 300 asked for.
void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  tweenCapacity_ = std::max(tweenCapacity_, tweens);
  sequenceCapacity_ = std::max(sequenceCapacity_, sequences);
  tweens_.Reserve(tweenCapacity_);
  sequences_.Reserve(sequenceCapacity_);
  // Item storage is reserved per slot in advance, so filling a sequence of ordinary length does
  // not allocate in the middle of a frame.
  for (uint32_t slot = 0; slot < sequences_.Capacity(); ++slot) {
    sequences_[slot].items.reserve(TweenSequence::kItemsReserved);
  }
  activeTweens_.reserve(tweens_.Capacity());
  activeSequences_.reserve(sequences_.Capacity());
  tweenIndex_.Reserve(tweens_.Capacity());
  sequenceIndex_.Reserve(sequences_.Capacity());
}

// Counts by state because dead entries stay on the list until Compact. Tweens owned by sequences
// and delayed calls are included.
size_t TweenManager::ActiveTweens() const {
  return static_cast<size_t>(std::count_if(
      activeTweens_.begin(), activeTweens_.end(),
      [&](const Active& a) { return tweens_[a.slot].state == Tween::State::Active; }));
}

size_t TweenManager::ActiveSequences() const {
  return static_cast<size_t>(std::count_if(
      activeSequences_.begin(), activeSequences_.end(),
      [&](const Active& a) { return sequences_[a.slot].state == TweenSequence::State::Active; }));
}

// ---- making tweens ----

template <typename Pool>
uint32_t TweenManager::AcquireSlot(Pool& pool, Growth growth, bool& grew) {
  // Dead records still occupy slots, so a full pool may hold reusable ones. While busy_ is above
  // zero they cannot be freed, since a caller further up may be running a callback stored in one,
  // and the pool grows instead.
  if (dirty_ && busy_ == 0 && pool.Used() == pool.Capacity()) {
    Compact();  // reuse what was killed since the last frame before growing
  }
  const uint32_t slot = pool.Acquire(grew);
  // The live count drops when a record dies, not when its slot is freed, so it measures what is
  // really running. The flag limits the warning to one per pool.
  if (++growth.live > growth.capacity && !growth.reported) {
    growth.reported = true;
    Log::Warning("tweens: more than " + std::to_string(growth.capacity) + growth.what +
                 " running at once; the pool grows (raise the capacity)");
  }
  return slot;
}

uint32_t TweenManager::AcquireTween(const TweenTarget& target) {
  bool grew = false;
  const uint32_t slot =
      AcquireSlot(tweens_, {liveTweens_, tweenCapacity_, reportedTweenGrowth_, ""}, grew);
  Tween& tween = tweens_[slot];
  // FindTween compares generations, so a handle kept from the slot's previous use no longer
  // matches the new tween.
  ++tween.generation;
  tween.state = Tween::State::Active;
  tween.target = target;
  // The key is stored beside the slot because Compact must remove the index entry under the same
  // key it was added with. Tweens without a target are listed here but not indexed, so Kill by
  // target does not reach them while KillAll does.
  activeTweens_.push_back({slot, target.Key()});
  if (target.IsSet()) {
    tweenIndex_.Add(target.Key(), slot);
  }
  return slot;
}

// Gradients are copied into a side array and tweens keep an index, not a pointer, because the
// array may move when it grows. That is also why gradients_.data() is fetched anew for each Apply.
uint32_t TweenManager::StoreGradient(const Gradient& gradient) {
  if (!freeGradients_.empty()) {
    const uint32_t index = freeGradients_.back();
    freeGradients_.pop_back();
    gradients_[index] = gradient;
    return index;
  }
  if (gradients_.size() == gradients_.capacity() && !reportedGradientGrowth_) {
    reportedGradientGrowth_ = true;
    Log::Warning("tweens: more than " + std::to_string(gradients_.size()) +
                 " gradient tweens at once; the pool grows");
  }
  gradients_.push_back(gradient);
  return static_cast<uint32_t>(gradients_.size() - 1);
}

// Common start of the tweens that drive a scene object: the object is both the target used for
// lookup and lifetime and the subject written to. The caller fills in the end value afterwards,
// which works because nothing is evaluated before the first step.
TweenHandle TweenManager::Make(Tween::Kind kind, Tween::Property property, SceneObject& object,
                               float duration) {
  const uint32_t slot = AcquireTween(TweenTarget(object));
  Tween& tween = tweens_[slot];
  tween.kind = kind;
  tween.property = property;
  tween.subject = &object;
  tween.duration = SafeDuration(duration);
  return TweenHandle(this, slot, tween.generation);
}

TweenHandle TweenManager::MakeCustom(const TweenTarget& target, const glm::vec4& to, float duration,
                                     Tween::Kind kind) {
  const uint32_t slot = AcquireTween(target);
  Tween& tween = tweens_[slot];
  tween.kind = kind;
  tween.property = Tween::Property::Custom;
  tween.to = to;
  tween.duration = SafeDuration(duration);
  return TweenHandle(this, slot, tween.generation);
}

TweenHandle TweenManager::Move(SceneObject& object, const glm::vec3& to, float duration) {
  TweenHandle handle = Make(Tween::Kind::Value, Tween::Property::Position, object, duration);
  tweens_[handle.slot_].to = Pack3(to);
  return handle;
}

TweenHandle TweenManager::LocalMove(SceneObject& object, const glm::vec3& to, float duration) {
  TweenHandle handle = Make(Tween::Kind::Value, Tween::Property::LocalPosition, object, duration);
  tweens_[handle.slot_].to = Pack3(to);
  return handle;
}

TweenHandle TweenManager::MoveAxis(SceneObject& object, Axis axis, float to, float duration) {
  TweenHandle handle = Make(Tween::Kind::Value, Tween::Property::Position, object, duration);
  Tween& tween = tweens_[handle.slot_];
  // One bit per axis, so Y gives 1 << 1 = 2 and the write leaves x and z alone. Tweens on
  // different axes of one object can therefore run side by side.
  tween.axisMask = static_cast<uint8_t>(1u << static_cast<int>(axis));
  tween.to[static_cast<int>(axis)] = to;
  return handle;
}

TweenHandle TweenManager::LocalMoveAxis(SceneObject& object, Axis axis, float to, float duration) {
  // Reuses the world-space setup and only switches the property. This is sound because the start
  // value is read in Startup, after the property has been changed; ScaleAxis relies on the same
  // thing.
  TweenHandle handle = MoveAxis(object, axis, to, duration);
  tweens_[handle.slot_].property = Tween::Property::LocalPosition;
  return handle;
}

TweenHandle TweenManager::Scale(SceneObject& object, float to, float duration) {
  return Scale(object, glm::vec3(to), duration);
}

TweenHandle TweenManager::Scale(SceneObject& object, const glm::vec3& to, float duration) {
  TweenHandle handle = Make(Tween::Kind::Value, Tween::Property::LocalScale, object, duration);
  tweens_[handle.slot_].to = Pack3(to);
  return handle;
}

TweenHandle TweenManager::ScaleAxis(SceneObject& object, Axis axis, float to, float duration) {
  TweenHandle handle = MoveAxis(object, axis, to, duration);
  tweens_[handle.slot_].property = Tween::Property::LocalScale;
  return handle;
}

TweenHandle TweenManager::MakeRotate(SceneObject& object, Tween::Property property,
                                     const glm::vec3& euler, float duration, RotateMode mode) {
  // Raw Euler angles are kept in this mode because a quaternion cannot hold full turns: (0, 720,
  // 0) would become the same orientation as no turn at all, and the object would not spin.
  if (mode == RotateMode::FastBeyond360) {
    TweenHandle handle = Make(Tween::Kind::Value, property, object, duration);
    tweens_[handle.slot_].to = Pack3(euler);
    return handle;
  }
  TweenHandle handle = Make(Tween::Kind::Quaternion, property, object, duration);
  const glm::quat q = MathUtil::Euler(euler);
  // Packed as x, y, z, w, with w last, unlike the argument order of glm's quaternion constructor.
  tweens_[handle.slot_].to = {q.x, q.y, q.z, q.w};
  return handle;
}

TweenHandle TweenManager::Rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                                 RotateMode mode) {
  return MakeRotate(object, Tween::Property::Rotation, eulerDegrees, duration, mode);
}

TweenHandle TweenManager::LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees,
                                      float duration, RotateMode mode) {
  return MakeRotate(object, Tween::Property::LocalRotation, eulerDegrees, duration, mode);
}

TweenHandle TweenManager::Jump(SceneObject& object, const glm::vec3& to, float power, int jumps,
                               float duration) {
  TweenHandle handle = Make(Tween::Kind::Jump, Tween::Property::Position, object, duration);
  Tween& tween = tweens_[handle.slot_];
  tween.to = Pack3(to);
  tween.jumpPower = power;
  // Zero or negative counts become one jump.
  tween.jumpCount = std::max(1, jumps);
  return handle;
}

TweenHandle TweenManager::LocalJump(SceneObject& object, const glm::vec3& to, float power,
                                    int jumps, float duration) {
  TweenHandle handle = Jump(object, to, power, jumps, duration);
  tweens_[handle.slot_].property = Tween::Property::LocalPosition;
  return handle;
}

TweenHandle TweenManager::MakeShake(SceneObject& object, Tween::Property property, float duration,
                                    const glm::vec3& strength, int vibrato, float randomness,
                                    bool fadeOut) {
  TweenHandle handle = Make(Tween::Kind::Shake, property, object, duration);
  // Each shake takes its own seed from the global generator, so two shakes with equal settings
  // follow different paths.
  tweens_[handle.slot_].shake.Setup(duration, strength, vibrato, randomness, fadeOut,
                                    Random::Global().NextUInt());
  return handle;
}

TweenHandle TweenManager::ShakeScale(SceneObject& object, float duration, float strength,
                                     int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle TweenManager::ShakeScale(SceneObject& object, float duration, const glm::vec3& strength,
                                     int vibrato, float randomness, bool fadeOut) {
  return MakeShake(object, Tween::Property::LocalScale, duration, strength, vibrato, randomness,
                   fadeOut);
}

TweenHandle TweenManager::ShakeRotation(SceneObject& object, float duration, float strength,
                                        int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle TweenManager::ShakeRotation(SceneObject& object, float duration,
                                        const glm::vec3& strength, int vibrato, float randomness,
                                        bool fadeOut) {
  return MakeShake(object, Tween::Property::LocalRotation, duration, strength, vibrato, randomness,
                   fadeOut);
}

TweenHandle TweenManager::ShakePosition(SceneObject& object, float duration, float strength,
                                        int vibrato, float randomness, bool fadeOut) {
  return MakeShake(object, Tween::Property::LocalPosition, duration, glm::vec3(strength), vibrato,
                   randomness, fadeOut);
}

TweenHandle TweenManager::ColorTo(Visual& visual, const Color& to, float duration) {
  TweenHandle handle =
      MakeCustom(TweenTarget(visual), TweenValue<Color>::Pack(to), duration, Tween::Kind::Value);
  Tween& tween = tweens_[handle.slot_];
  // Replaces the Custom property set by MakeCustom: a built-in colour tween writes through subject
  // and needs no getter or setter.
  tween.property = Tween::Property::VisualColor;
  tween.subject = &visual;
  return handle;
}

TweenHandle TweenManager::GradientColor(Visual& visual, const Gradient& gradient, float duration) {
  TweenHandle handle = MakeCustom(TweenTarget(visual), {}, duration, Tween::Kind::Gradient);
  Tween& tween = tweens_[handle.slot_];
  tween.property = Tween::Property::VisualColor;
  tween.subject = &visual;
  // The copy lets the caller's gradient go away after this call. Its place is given back in
  // ReleaseTween, not at the moment the tween ends.
  tween.gradient = StoreGradient(gradient);
  return handle;
}

TweenHandle TweenManager::DelayedCall(float delay, TweenCallback callback,
                                      const TweenTarget& target) {
  // The wait is stored as the tween's duration, not its delay, so the callback runs as an ordinary
  // completion. Completing the handle early therefore runs it at once, while a plain kill drops
  // it.
  TweenHandle handle = MakeCustom(target, {}, delay, Tween::Kind::Delay);
  Tween& tween = tweens_[handle.slot_];
  tween.property = Tween::Property::None;
  tween.onComplete = std::move(callback);
  return handle;
}

SequenceHandle TweenManager::Sequence(const TweenTarget& target) {
  bool grew = false;
  const uint32_t slot = AcquireSlot(
      sequences_, {liveSequences_, sequenceCapacity_, reportedSequenceGrowth_, " sequences"}, grew);
  TweenSequence& sequence = sequences_[slot];
  if (grew) {
    sequence.items.reserve(TweenSequence::kItemsReserved);
  }
  ++sequence.generation;
  sequence.state = TweenSequence::State::Active;
  sequence.target = target;
  activeSequences_.push_back({slot, target.Key()});
  if (target.IsSet()) {
    sequenceIndex_.Add(target.Key(), slot);
  }
  return SequenceHandle(this, slot, sequence.generation);
}

// Dead tweens count as not found even before their slot is freed, so a handle goes inactive as
// soon as its tween ends. The returned pointer is for immediate use: after a compaction the same
// address may belong to another tween.
Tween* TweenManager::FindTween(uint32_t slot, uint32_t generation) {
  if (!tweens_.Contains(slot)) {
    return nullptr;
  }
  Tween& tween = tweens_[slot];
  return tween.state == Tween::State::Active && tween.generation == generation ? &tween : nullptr;
}

TweenSequence* TweenManager::FindSequence(uint32_t slot, uint32_t generation) {
  if (!sequences_.Contains(slot)) {
    return nullptr;
  }
  TweenSequence& sequence = sequences_[slot];
  return sequence.state == TweenSequence::State::Active && sequence.generation == generation
             ? &sequence
             : nullptr;
}

// ---- stepping ----

void TweenManager::StepFrame(const Time& time) {
  // Holding busy_ for the whole pass keeps both lists from shrinking under the index loops. Nested
  // kills and completions raise it further and lower it again.
  ++busy_;
  const float game = time.DeltaTime();
  const float real = time.UnscaledDeltaTime();
  // Tweens made during this pass (by completions) are past `count` and first move next frame.
  const size_t count = activeTweens_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = activeTweens_[i].slot;
    const Tween& tween = tweens_[slot];
    // Tweens inside a sequence are skipped here because the sequence's playhead moves them;
    // stepping them as well would drive them twice.
    if (tween.state == Tween::State::Active && tween.sequence == Tween::kNoSequence) {
      Advance(slot, tween.realTime ? real : game);
    }
  }
  // Read after the tween loop, so a sequence made by a tween's completion moves in this same pass,
  // while one made by a sequence's callback waits for the next frame.
  const size_t sequenceCount = activeSequences_.size();
  for (size_t i = 0; i < sequenceCount; ++i) {
    const uint32_t slot = activeSequences_[i].slot;
    const TweenSequence& sequence = sequences_[slot];
    if (sequence.state == TweenSequence::State::Active) {
      AdvanceSequence(slot, sequence.realTime ? real : game);
    }
  }
  --busy_;
  if (dirty_) {
    Compact();
  }
}

void TweenManager::Advance(uint32_t slot, float dt) {
  Tween& tween = tweens_[slot];
  // A vanished target ends the tween without its completion callback, and the check comes before
  // anything could read or write the subject.
  if (!tween.SubjectAlive()) {
    KillTween(slot, false);
    return;
  }
  tween.elapsed += dt;
  if (tween.elapsed < tween.delay) {
    return;
  }
  if (!tween.started) {
    tween.Startup();
  }
  // Time beyond the delay is not lost: with a delay of 0.5 and elapsed going from 0.4 to 0.6, the
  // first value written is the one at 0.1 seconds.
  float position = tween.elapsed - tween.delay;
  const float total = tween.TotalDuration();
  // Wrapping by two durations keeps a yoyo's direction. With duration 0.5, position 1.1 becomes
  // 0.1, again on a forward pass, whereas wrapping by 0.5 could flip it. Incremental loops are
  // left out because their value depends on how many passes have gone by.
  if (total < 0 && tween.duration > 0 && tween.loopType != LoopType::Incremental &&
      position >= 2 * tween.duration) {
    // Endless restart or yoyo: keep the clock small so it never loses precision.
    position = std::fmod(position, 2 * tween.duration);
    tween.elapsed = tween.delay + position;
  }
  // The duration test also ends an endless tween of zero length, whose total of -1 would otherwise
  // keep it running for good. The position passed on is then raised from -1 to 0. For finite
  // tweens the exact total is applied, so a long frame still lands on the end value.
  const bool done = (total >= 0 && position >= total) || tween.duration <= 0;
  tween.Apply(done ? std::max(total, 0.0f) : position, gradients_.data());
  if (done) {
    FinishTween(slot);
  }
}

void TweenManager::AdvanceSequence(uint32_t slot, float dt) {
  TweenSequence& sequence = sequences_[slot];
  if (!sequence.target.Alive()) {
    KillSequence(slot, false);
    return;
  }
  // Set before any item runs, because items may only be added to a sequence that has not moved,
  // and PlayTo holds references into the item list while callbacks run.
  sequence.started = true;
  sequence.elapsed += dt;
  for (int passes = 0;; ++passes) {
    if (sequence.elapsed < sequence.duration) {
      PlayTo(slot, sequence.elapsed);
      return;
    }
    // Each pass is played exactly to its end before the leftover time carries on. With duration 1,
    // three loops and elapsed at 2.2, two full passes run, and the third is played to 0.2.
    PlayTo(slot, sequence.duration);
    // A callback may have killed the sequence. Finishing it again would lower liveSequences_ a
    // second time, as RetireSequence does not check the state itself.
    if (sequence.state != TweenSequence::State::Active) {
      return;
    }
    // Passes count from 0, so three loops end when pass is 2, and loops of 0 still plays once. A
    // zero-length sequence finishes here even when endless, since subtracting nothing would never
    // bring elapsed below the duration.
    const bool lastPass = sequence.loops >= 0 && sequence.pass >= sequence.loops - 1;
    if (lastPass || sequence.duration <= 0) {
      FinishSequence(slot);
      return;
    }
    sequence.elapsed -= sequence.duration;
    ++sequence.pass;
    RewindPass(slot);
    if (passes == kMaxPassesPerStep) {
      sequence.elapsed =
          std::fmod(sequence.elapsed, sequence.duration);  // a huge step: skip whole passes
    }
  }
}

// Runs what the playhead has reached, in item list order. Finished items are skipped, so repeated
// calls with a growing playhead run each callback once per pass.
void TweenManager::PlayTo(uint32_t slot, float playhead) {
  TweenSequence& sequence = sequences_[slot];
  for (size_t i = 0; i < sequence.items.size(); ++i) {
    TweenSequence::Item& item = sequence.items[i];
    if (item.done || playhead < item.start) {
      continue;
    }
    if (item.tween == TweenSequence::kNoTween) {
      // Marked before the call, so a callback that completes its own sequence, and so enters
      // PlayTo again, does not run itself a second time.
      item.done = true;
      if (item.callback) {
        item.callback();  // in place: nothing is freed or moved while busy_
      }
    } else {
      PlayTweenItem(item, playhead);
    }
    // Items after one that ended the sequence must not run; their tweens are already dead.
    if (sequence.state != TweenSequence::State::Active) {
      return;
    }
  }
}

void TweenManager::PlayTweenItem(TweenSequence::Item& item, float playhead) {
  Tween& tween = tweens_[item.tween];
  // The tween's own elapsed and real-time setting play no part here: its position comes purely
  // from the sequence's playhead, less the item's start and the tween's delay.
  const float local = playhead - item.start;
  if (tween.state != Tween::State::Active) {
    item.done = true;
    return;
  }
  if (local < tween.delay) {
    return;
  }
  // Tells RewindPass that this item's tween may have changed its target during the current pass.
  item.reached = true;
  if (!tween.SubjectAlive()) {
    item.done = true;  // its target is gone: skip it quietly
    return;
  }
  if (!tween.started) {
    tween.Startup();
  }
  const float position = local - tween.delay;
  const float total = tween.TotalDuration();
  tween.Apply(std::min(position, total), gradients_.data());
  if (position >= total) {
    // Only the item is finished. The tween stays active until the whole sequence retires, so a
    // looping sequence can replay it, and its completion callback runs again on each pass.
    item.done = true;
    if (tween.onComplete) {
      tween.onComplete();
    }
  }
}

void TweenManager::RewindPass(uint32_t slot) {
  TweenSequence& sequence = sequences_[slot];
  // Goes backwards so that the earliest tween has the last word on a shared property. If x moves 0
  // to 5 and then 5 to 8, this writes 5 and then 0; forwards, the next pass would begin from 5.
  for (size_t i = sequence.items.size(); i-- > 0;) {
    TweenSequence::Item& item = sequence.items[i];
    if (item.tween != TweenSequence::kNoTween && item.reached) {
      Tween& tween = tweens_[item.tween];
      if (tween.state == Tween::State::Active && tween.started && tween.SubjectAlive()) {
        // Writes the start value captured on the first pass. The started flag stays set, so later
        // passes replay the same values instead of reading the present ones.
        tween.Apply(0, gradients_.data());
      }
    }
    item.reached = false;
    item.done = false;
  }
}

void TweenManager::FinishTween(uint32_t slot) {
  Tween& tween = tweens_[slot];
  // Dead before the callback runs, so the tween's handle already reads as inactive inside it and
  // killing it from there does nothing.
  MarkDead(tween);
  if (tween.onComplete) {
    ++busy_;
    tween.onComplete();  // in place: the slot is not reused while busy_
    --busy_;
  }
}

void TweenManager::FinishSequence(uint32_t slot) {
  RetireSequence(slot);
  TweenSequence& sequence = sequences_[slot];
  if (sequence.onComplete) {
    ++busy_;
    sequence.onComplete();
    --busy_;
  }
}

// ---- stopping ----

void TweenManager::KillTween(uint32_t slot, bool complete) {
  Tween& tween = tweens_[slot];
  if (tween.state != Tween::State::Active) {
    return;
  }
  // Endless tweens and those whose target is gone cannot be completed; they fall through to a
  // plain stop with no callback.
  if (complete && tween.loops >= 0 && tween.SubjectAlive()) {
    // A tween stopped during its delay has not read its start value yet, and a relative end value
    // depends on it.
    if (!tween.started) {
      tween.Startup();
    }
    tween.Apply(tween.TotalDuration(), gradients_.data());
    FinishTween(slot);
    return;
  }
  MarkDead(tween);
}

void TweenManager::KillSequence(uint32_t slot, bool complete) {
  TweenSequence& sequence = sequences_[slot];
  if (sequence.state != TweenSequence::State::Active) {
    return;
  }
  if (complete && sequence.loops >= 0 && sequence.target.Alive()) {
    // This can be called outside StepFrame, where busy_ may be zero. Without the raise, a callback
    // that makes new tweens could trigger Compact while items are still playing.
    ++busy_;
    sequence.started = true;
    // Plays the rest of the current pass, with its remaining callbacks and tween completions.
    // Further loops are not run.
    PlayTo(slot, sequence.duration);
    --busy_;
    if (sequence.state == TweenSequence::State::Active) {
      FinishSequence(slot);
    }
    return;
  }
  RetireSequence(slot);
}

// A sequence ends, completed or killed: it and its tweens are dead (Compact frees the slots).
void TweenManager::RetireSequence(uint32_t slot) {
  TweenSequence& sequence = sequences_[slot];
  for (const TweenSequence::Item& item : sequence.items) {
    if (item.tween != TweenSequence::kNoTween) {
      MarkDead(tweens_[item.tween]);
    }
  }
  sequence.state = TweenSequence::State::Dead;
  --liveSequences_;
  dirty_ = true;
}

template <typename Matches>
int TweenManager::KillWhere(bool complete, const Matches& matches) {
  // A sequence adds one to the result however many tweens it holds, and its tweens are not matched
  // on their own.
  int killed = 0;
  ++busy_;
  // Completions may add entries (and move the arrays): only the first `count` are looked at.
  const size_t count = activeTweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied, not referenced, because a completion may append to the list and move its storage.
    const Active active = activeTweens_[i];
    const Tween& tween = tweens_[active.slot];
    if (tween.state == Tween::State::Active && tween.sequence == Tween::kNoSequence &&
        matches(active, tween.target)) {
      KillTween(active.slot, complete);
      ++killed;
    }
  }
  const size_t sequenceCount = activeSequences_.size();
  for (size_t i = 0; i < sequenceCount; ++i) {
    const Active active = activeSequences_[i];
    const TweenSequence& sequence = sequences_[active.slot];
    if (sequence.state == TweenSequence::State::Active && matches(active, sequence.target)) {
      KillSequence(active.slot, complete);
      ++killed;
    }
  }
  --busy_;
  return killed;
}

template <typename Fn>
void TweenManager::ForEachOf(const TargetIndex& index, const void* key, const Fn& fn) {
  // The last slot is fixed before fn runs, so entries added by completions are not visited. If the
  // list is 4, 7 and completing 4 makes tween 9 on the same target, the walk still stops after 7.
  // Callers that kill hold busy_, which keeps the links of dead slots intact.
  const uint32_t last = index.Last(key);
  for (uint32_t slot = index.First(key); slot != TargetIndex::kNone; slot = index.Next(slot)) {
    fn(slot);
    if (slot == last) {
      break;
    }
  }
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
  const void* key = target.Key();
  // An unset target matches nothing, so it cannot sweep up everything made without a target.
  if (key == nullptr) {
    return 0;
  }
  int killed = 0;
  ++busy_;  // killed entries stay on the lists until the next compaction
  ForEachOf(tweenIndex_, key, [&](uint32_t slot) {
    const Tween& tween = tweens_[slot];
    if (tween.state == Tween::State::Active && tween.sequence == Tween::kNoSequence &&
        tween.target.Matches(target)) {
      KillTween(slot, complete);
      ++killed;
    }
  });
  ForEachOf(sequenceIndex_, key, [&](uint32_t slot) {
    const TweenSequence& sequence = sequences_[slot];
    if (sequence.state == TweenSequence::State::Active && sequence.target.Matches(target)) {
      KillSequence(slot, complete);
      ++killed;
    }
  });
  --busy_;
  return killed;
}

int TweenManager::KillAll(bool complete) {
  return KillWhere(complete, [](const Active&, const TweenTarget&) { return true; });
}

void TweenManager::Retarget(std::vector<Active>& list, TargetIndex& index, uint32_t slot,
                            const TweenTarget& target) {
  for (Active& active : list) {
    if (active.slot != slot) {
      continue;
    }
    // The list entry and the index must change together: Compact removes by the key in the entry,
    // and a stale one would leave a freed slot linked under the old target.
    if (active.key != nullptr) {
      index.Remove(active.key, slot);
    }
    active.key = target.Key();
    if (active.key != nullptr) {
      index.Add(active.key, slot);
    }
  }
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
  if (!target.IsSet()) {
    return false;
  }
  bool found = false;
  ForEachOf(tweenIndex_, target.Key(), [&](uint32_t slot) {
    const Tween& t = tweens_[slot];
    // A tween inside a sequence does not count by its own target; only the sequence's target is
    // considered.
    found = found || (t.state == Tween::State::Active && t.sequence == Tween::kNoSequence &&
                      t.target.Matches(target));
  });
  ForEachOf(sequenceIndex_, target.Key(), [&](uint32_t slot) {
    const TweenSequence& s = sequences_[slot];
    found = found || (s.state == TweenSequence::State::Active && s.target.Matches(target));
  });
  return found;
}

// ---- freeing ----

void TweenManager::MarkDead(Tween& tween) {
  // Repeated calls are harmless, so liveTweens_ drops once per tween. The callables and their
  // captures stay in the record until Compact clears it, which lets FinishTween run the completion
  // after this.
  if (tween.state == Tween::State::Active) {
    tween.state = Tween::State::Dead;
    --liveTweens_;
    dirty_ = true;
  }
}

void TweenManager::ReleaseTween(uint32_t slot) {
  Tween& tween = tweens_[slot];
  // The gradient index has to be saved before Clear resets the field, or its place would not be
  // reused.
  if (tween.gradient != Tween::kNoGradient) {
    freeGradients_.push_back(tween.gradient);
  }
  tween.Clear();
  tweens_.Release(slot);
}

void TweenManager::Compact() {
  if (busy_ > 0) {
    return;
  }
  ++busy_;  // releasing runs destructors of captured values; keep slots fixed meanwhile
  // The predicate does the freeing as well as the test, which works because remove_if applies it
  // exactly once to each entry. Survivors keep their order, so tweens continue to be stepped in
  // the order they were made.
  auto tweenEnd = std::remove_if(activeTweens_.begin(), activeTweens_.end(), [&](const Active& a) {
    if (tweens_[a.slot].state != Tween::State::Dead) {
      return false;
    }
    if (a.key != nullptr) {
      tweenIndex_.Remove(a.key, a.slot);
    }
    ReleaseTween(a.slot);
    return true;
  });
  activeTweens_.erase(tweenEnd, activeTweens_.end());
  auto sequenceEnd =
      std::remove_if(activeSequences_.begin(), activeSequences_.end(), [&](const Active& a) {
        if (sequences_[a.slot].state != TweenSequence::State::Dead) {
          return false;
        }
        if (a.key != nullptr) {
          sequenceIndex_.Remove(a.key, a.slot);
        }
        sequences_[a.slot].Clear();
        sequences_.Release(a.slot);
        return true;
      });
  activeSequences_.erase(sequenceEnd, activeSequences_.end());
  dirty_ = false;
  --busy_;
}

}  // namespace engine
