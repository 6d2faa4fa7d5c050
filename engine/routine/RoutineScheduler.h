#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
class Time;

// Runs the scene's timed routines. Each run has a slot; a routine waiting for the next frame or
// for a number of seconds is resumed by the frame pass, one waiting for the next physics step by
// the physics pass. A wait never ends in the frame it began. Routines whose waits end in the
// same pass resume in the order they were started, whatever slots they hold. Stopping a routine
// destroys its frame (its locals are destroyed); a routine that stops itself ends at its next
// suspension.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return entries_.size() - free_.size(); }

  void ResumeFrame();
  void ResumePhysics();

  // Called by a suspending routine through its awaiter.
  void SetWait(uint32_t slot, const Wait& wait);

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    uint64_t frame = 0;
    uint64_t physicsStep = 0;
    uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
  };

  bool Due(const Entry& entry, bool physicsPass) const;
  void ResumeDue(bool physicsPass);
  void Resume(uint32_t slot);
  void Free(uint32_t slot);

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<RoutineHandle> startOrder_;  // runs as started; ended ones are dropped each pass
};

}  // namespace engine
