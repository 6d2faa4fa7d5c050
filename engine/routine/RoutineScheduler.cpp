/*
 * Runs coroutines in reusable slots. Start stores a routine's handle and runs it at once; when it
 * suspends, its awaiter calls SetWait, which records what the slot waits for. The frame and
 * physics passes then walk startOrder_ and resume the entries that Due accepts. Free ends a run
 * and raises the slot's generation, which turns older handles and startOrder_ records stale.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
// Frame times are floats summed into a double clock: a wait of 0.2 s over twenty 0.01 s frames
// must end on the twentieth, not the twenty-first.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Routine::promise_type::Awaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) const noexcept {
  handle.promise().scheduler->SetWait(handle.promise().slot, wait);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
  entries_.reserve(256);
  startOrder_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_) {
    if (entry.handle) {
      entry.handle.destroy();
    }
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) {
    return {};
  }
  uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    // Every slot comes back to the free list one day: room for all of them, now.
    free_.reserve(entries_.capacity());
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Entry& entry = entries_[slot];
  entry.handle = handle;
  entry.owner = owner;
  entry.stopRequested = false;
  // Set before Resume, because the first co_await reaches SetWait through these two fields.
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  // Copied before Resume, which may grow entries_ or free the slot. A routine that finishes
  // without suspending yields a handle that is already stale.
  const RoutineHandle result{slot, entry.generation};
  startOrder_.push_back(result);
  Resume(slot);
  return result;
}

void RoutineScheduler::SetWait(uint32_t slot, const Wait& wait) {
  Entry& entry = entries_[slot];
  entry.kind = wait.kind;
  // The frame and step in which the wait begins, so that Due can demand a later one.
  entry.frame = time_.FrameCount();
  entry.physicsStep = time_.PhysicsStepCount();
  if (wait.kind == WaitKind::GameSeconds) {
    entry.until = time_.GameTime() + wait.seconds;
  } else if (wait.kind == WaitKind::RealSeconds) {
    entry.until = time_.RealTime() + wait.seconds;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.Empty() || handle.slot >= entries_.size()) {
    return false;
  }
  const Entry& entry = entries_[handle.slot];
  return entry.handle && entry.generation == handle.generation && !entry.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) {
    return;
  }
  Entry& entry = entries_[handle.slot];
  // A coroutine cannot be destroyed while it executes, so a running one is only flagged and Resume
  // frees it once control is back.
  if (entry.running) {
    entry.stopRequested = true;  // ends when it next suspends
  } else {
    Free(handle.slot);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& entry = entries_[slot];
    if (entry.handle && entry.owner == owner) {
      Stop({slot, entry.generation});
    }
  }
}

bool RoutineScheduler::Due(const Entry& entry, bool physicsPass) const {
  switch (entry.kind) {
    case WaitKind::NextPhysicsStep:
      return physicsPass && time_.PhysicsStepCount() > entry.physicsStep;
    case WaitKind::NextFrame:
      return !physicsPass && time_.FrameCount() > entry.frame;
    case WaitKind::GameSeconds:
      // The frame test makes even a wait of zero seconds last until the next frame. A 0.5 s wait
      // begun at game time 2.0 sets until to 2.5 and is due from 2.499999.
      return !physicsPass && time_.FrameCount() > entry.frame &&
             time_.GameTime() >= entry.until - kTimeSlack;
    case WaitKind::RealSeconds:
      return !physicsPass && time_.FrameCount() > entry.frame &&
             time_.RealTime() >= entry.until - kTimeSlack;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  ResumeDue(false);
}

void RoutineScheduler::ResumePhysics() {
  ResumeDue(true);
}

void RoutineScheduler::ResumeDue(bool physicsPass) {
  // Routines started during the pass are appended and not due yet: the count is taken first.
  const size_t count = startOrder_.size();
  for (size_t i = 0; i < count; ++i) {
    const RoutineHandle run = startOrder_[i];
    const Entry& entry = entries_[run.slot];
    // A slot may have been freed and reused earlier in this pass: a record with generation 1 is
    // skipped once the slot holds generation 2.
    if (entry.handle && entry.generation == run.generation && !entry.running &&
        Due(entry, physicsPass)) {
      Resume(run.slot);
    }
  }
  std::erase_if(startOrder_, [this](const RoutineHandle& run) {
    const Entry& entry = entries_[run.slot];
    return !entry.handle || entry.generation != run.generation;
  });
}

void RoutineScheduler::Resume(uint32_t slot) {
  Routine::Handle handle = entries_[slot].handle;
  entries_[slot].running = true;
  handle.resume();
  // The vector may have grown while the routine ran: index again.
  Entry& entry = entries_[slot];
  entry.running = false;
  if (handle.done() || entry.stopRequested) {
    Free(slot);
  }
}

// The entry is cleared and its slot given back before the frame is destroyed, as destructors of
// the routine's locals may call the scheduler again and even reuse this slot. Nothing may touch
// entry after destroy.
void RoutineScheduler::Free(uint32_t slot) {
  Entry& entry = entries_[slot];
  Routine::Handle handle = entry.handle;
  entry.handle = {};
  entry.owner = nullptr;
  entry.stopRequested = false;
  ++entry.generation;
  free_.push_back(slot);
  handle.destroy();
}

}  // namespace engine
