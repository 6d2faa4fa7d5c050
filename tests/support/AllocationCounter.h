#pragma once

#include <cstddef>

// Counts every heap allocation made through operator new in the program it is linked into, so a
// test or a benchmark can show that its warm frames allocate nothing. Link the
// hexhold_allocation_counter library into that one program only: it replaces the global
// operator new and delete (every form, so the sanitizers see matching pairs).
namespace testsupport {

std::size_t AllocationCount();

// The allocations made while it lived.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::size_t Count() const { return AllocationCount() - start_; }

 private:
  std::size_t start_;
};

}  // namespace testsupport
