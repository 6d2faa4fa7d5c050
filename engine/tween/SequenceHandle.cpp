/*
 * Builds and controls a sequence through a light handle that looks it up in the manager on every
 * call; when the lookup finds nothing, calls do nothing. Items go in before the sequence starts,
 * placed by two marks: `duration`, where the next Append begins, and `lastStart`, where a Join
 * begins. Append, Join and Insert differ only in the start time they give to Add.
 */
#include "engine/tween/SequenceHandle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenSequence* SequenceHandle::Get() const {
  return manager_ != nullptr ? manager_->FindSequence(slot_, generation_) : nullptr;
}

bool SequenceHandle::IsActive() const {
  return Get() != nullptr;
}

TweenSequence* SequenceHandle::Editable() const {
  TweenSequence* sequence = Get();
  if (sequence != nullptr && sequence->started) {
    Log::Warning("tweens: a sequence cannot take new items once it has started");
    return nullptr;
  }
  return sequence;
}

SequenceHandle& SequenceHandle::Add(float start, TweenHandle tween, bool updateCursor) {
  TweenSequence* sequence = Editable();
  // A slot number means something only within its own manager, so a tween from another one is
  // ignored.
  Tween* child = tween.manager_ == manager_ ? tween.Get() : nullptr;
  if (sequence == nullptr || child == nullptr) {
    return *this;
  }
  if (child->sequence != Tween::kNoSequence || child->started || child->elapsed > 0) {
    Log::Warning("tweens: a tween can join one sequence, before it has moved");
    return *this;
  }
  if (child->loops < 0) {
    Log::Warning("tweens: an endless tween in a sequence plays one pass");
    // Must come before TotalDuration is read below, since an endless tween has no usable length
    // for the sequence.
    child->loops = 1;
  }
  TweenSequence::Item item;
  item.start = std::max(0.0f, start);
  item.length = child->delay + child->TotalDuration();
  item.tween = tween.slot_;
  child->sequence = slot_;
  // Only grows: an item at 1 with delay 0.5 and 2 s of play ends at 3.5, so a duration of 3
  // becomes 3.5 and one of 4 stays.
  sequence->duration = std::max(sequence->duration, item.start + item.length);
  if (updateCursor) {
    sequence->lastStart = item.start;
  }
  sequence->items.push_back(std::move(item));
  return *this;
}

// Appending tweens of 1 s and 2 s to an empty sequence starts them at 0 and 1; a Join then starts
// at 1 as well.
SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
  const TweenSequence* sequence = Get();
  return sequence != nullptr ? Add(sequence->duration, tween, true) : *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
  const TweenSequence* sequence = Get();
  return sequence != nullptr ? Add(sequence->lastStart, tween, true) : *this;
}

SequenceHandle& SequenceHandle::Insert(float time, TweenHandle tween) {
  return Add(time, tween, true);
}

// Leaves lastStart alone, so a Join after the gap still starts with the item before it.
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenSequence* sequence = Editable()) {
    sequence->duration += std::max(0.0f, seconds);
  }
  return *this;
}

SequenceHandle& SequenceHandle::AddCallback(float time, TweenCallback callback) {
  TweenSequence* sequence = Editable();
  if (sequence == nullptr) {
    return *this;
  }
  TweenSequence::Item item;
  // A negative time means the current end. A time past the end lengthens the sequence to reach it.
  item.start = time < 0 ? sequence->duration : time;
  item.callback = std::move(callback);
  sequence->lastStart = item.start;
  sequence->duration = std::max(sequence->duration, item.start);
  sequence->items.push_back(std::move(item));
  return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int loops) {
  if (TweenSequence* sequence = Get()) {
    // Any negative count is stored as -1, and 0 becomes one pass. Unlike new items, this is
    // accepted after the start.
    sequence->loops = loops < 0 ? -1 : std::max(1, loops);
  }
  return *this;
}

SequenceHandle& SequenceHandle::SetRealTime(bool realTime) {
  if (TweenSequence* sequence = Get()) {
    sequence->realTime = realTime;
  }
  return *this;
}

SequenceHandle& SequenceHandle::SetTarget(const TweenTarget& target) {
  if (TweenSequence* sequence = Get()) {
    sequence->target = target;
    // The manager is given the new target along with its index; setting the field alone would
    // bypass that.
    manager_->Retarget(manager_->activeSequences_, manager_->sequenceIndex_, slot_, target);
  }
  return *this;
}

void SequenceHandle::Kill(bool complete) {
  if (Get() == nullptr) {
    return;
  }
  // A counter rather than a flag, so a Kill made while the manager is already busy leaves it busy
  // afterwards.
  ++manager_->busy_;
  manager_->KillSequence(slot_, complete);
  --manager_->busy_;
}

// The length of one pass; loops are not counted in.
float SequenceHandle::Duration() const {
  const TweenSequence* sequence = Get();
  return sequence != nullptr ? sequence->duration : 0.0f;
}

}  // namespace engine
