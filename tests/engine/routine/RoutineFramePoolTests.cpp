/*
 * Checks that memory for coroutine frames is recycled through free lists, both by running routines
 * and by calling the pool directly. The free count is shared static state, so the tests compare it
 * with an earlier reading instead of expecting a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineFramePool.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Routine;
using engine::RoutineFramePool;
using engine::Wait;

struct Host : engine::Component {};

// The counter is held by reference and must still exist when the wait ends.
Routine Pause(int& ended) {
  co_await Wait::Seconds(0.05f);
  ++ended;
}

TEST(RoutineFramePool, AnEndedRoutinesFrameServesTheNextOne) {
  engine::Scene scene;
  auto& host = scene.CreateObject("o").AddComponent<Host>();
  int ended = 0;
  host.StartRoutine(Pause(ended));
  // Read while the routine is suspended and its frame is in use, so its end must add exactly one.
  const std::size_t before = RoutineFramePool::FreeCount();
  scene.Step(0.1f);
  ASSERT_EQ(ended, 1);
  EXPECT_EQ(RoutineFramePool::FreeCount(), before + 1);  // the frame went back to its list
  engine::RoutineHandle again = host.StartRoutine(Pause(ended));
  EXPECT_EQ(RoutineFramePool::FreeCount(), before);  // and was taken again
  // Stopping a suspended routine gives its frame back at once, without resuming it or waiting for
  // a step.
  host.StopRoutine(again);
  EXPECT_EQ(RoutineFramePool::FreeCount(), before + 1);
}

TEST(RoutineFramePool, SizesBeyondThePooledRangeUseTheHeap) {
  const std::size_t before = RoutineFramePool::FreeCount();
  void* large = RoutineFramePool::Allocate(RoutineFramePool::kLargestPooled + 1);
  // Release takes the same size as Allocate, since the size decides between a free list and the
  // heap.
  RoutineFramePool::Release(large, RoutineFramePool::kLargestPooled + 1);
  EXPECT_EQ(RoutineFramePool::FreeCount(), before);
  void* small = RoutineFramePool::Allocate(10);
  RoutineFramePool::Release(small, 10);
  void* reused = RoutineFramePool::Allocate(RoutineFramePool::kGranule);  // same class as 10
  EXPECT_EQ(reused, small);
  RoutineFramePool::Release(reused, RoutineFramePool::kGranule);
}

}  // namespace
