#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Fixed-address storage for pooled records, in blocks of kBlockSize. A slot keeps its address
// for the pool's whole life, so a record can run a callback that makes new records without
// being moved under its feet. Reserve() makes the blocks up front; Acquire() past the reserved
// count adds a block (and says so through `grew`).
template <typename T, size_t kBlockSize = 256>
class SlotPool {
 public:
  void Reserve(size_t count) {
    while (capacity_ < count) {
      AddBlock();
    }
    free_.reserve(capacity_);
  }

  // A free slot's index; `grew` is set when storage had to be added for it.
  uint32_t Acquire(bool& grew) {
    grew = false;
    if (free_.empty()) {
      grew = true;
      AddBlock();
    }
    const uint32_t slot = free_.back();
    free_.pop_back();
    ++used_;
    return slot;
  }

  void Release(uint32_t slot) {
    free_.push_back(slot);
    --used_;
  }

  T& operator[](uint32_t slot) { return blocks_[slot / kBlockSize][slot % kBlockSize]; }
  const T& operator[](uint32_t slot) const { return blocks_[slot / kBlockSize][slot % kBlockSize]; }
  size_t Capacity() const { return capacity_; }
  size_t Used() const { return used_; }
  bool Contains(uint32_t slot) const { return slot < capacity_; }

 private:
  void AddBlock() {
    blocks_.push_back(std::make_unique<T[]>(kBlockSize));
    const size_t first = capacity_;
    capacity_ += kBlockSize;
    free_.reserve(capacity_);
    // Lowest slot handed out first.
    for (size_t i = capacity_; i-- > first;) {
      free_.push_back(static_cast<uint32_t>(i));
    }
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::vector<uint32_t> free_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

}  // namespace engine
