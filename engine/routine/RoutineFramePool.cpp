#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {

namespace {

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = RoutineFramePool::kLargestPooled / RoutineFramePool::kGranule;

// One free list per size class; the blocks go back to the system when the thread ends.
struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  std::size_t count = 0;

  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  ~FreeLists() {
    for (FreeBlock*& head : heads) {
      while (head != nullptr) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
};

FreeLists& Lists() {
  thread_local FreeLists lists;
  return lists;
}

// The size class of a frame, or kClasses when it is too large to pool.
std::size_t ClassOf(std::size_t size) {
  if (size == 0 || size > RoutineFramePool::kLargestPooled) {
    return kClasses;
  }
  return (size - 1) / RoutineFramePool::kGranule;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (index == kClasses) {
    return ::operator new(size);
  }
  FreeLists& lists = Lists();
  if (FreeBlock* block = lists.heads[index]) {
    lists.heads[index] = block->next;
    --lists.count;
    return block;
  }
  return ::operator new((index + 1) * kGranule);
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
  if (frame == nullptr) {
    return;
  }
  const std::size_t index = ClassOf(size);
  if (index == kClasses) {
    ::operator delete(frame);
    return;
  }
  FreeLists& lists = Lists();
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = lists.heads[index];
  lists.heads[index] = block;
  ++lists.count;
}

std::size_t RoutineFramePool::FreeCount() {
  return Lists().count;
}

}  // namespace engine
