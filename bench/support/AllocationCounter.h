#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can show that its warm
// frames allocate nothing. Include from exactly one source file of a benchmark program: it
// replaces the global operator new and delete.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<size_t> allocations{0};
inline size_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_support

// Out of line, so the compiler does not pair an inlined malloc with an inlined free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
