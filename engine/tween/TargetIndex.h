#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which slots (tweens, or sequences) belong to each target key, each key's slots in the order
// they were made, so that killing a target's tweens costs the number of its tweens. An open
// addressing table (linear probing, no tombstones) of key -> first and last slot, and a link
// pair per slot; both are sized up front, so adding and removing allocates nothing until the
// pools outgrow their capacity.
class TargetIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Room for `slots` slots and as many keys.
  void Reserve(size_t slots);
  // Appends `slot` to `key`'s list (made after every slot already there).
  void Add(const void* key, uint32_t slot);
  // Takes `slot` off `key`'s list; the key goes when its list is empty.
  void Remove(const void* key, uint32_t slot);
  uint32_t First(const void* key) const;
  uint32_t Last(const void* key) const;
  uint32_t Next(uint32_t slot) const { return links_[slot].next; }
  size_t Keys() const { return keys_; }

 private:
  struct Bucket {
    const void* key = nullptr;
    uint32_t first = kNone;
    uint32_t last = kNone;
  };
  struct Links {
    uint32_t previous = kNone;
    uint32_t next = kNone;
  };

  size_t Home(const void* key) const;
  // The bucket holding `key`, or the empty one where it would go.
  size_t Find(const void* key) const;
  void Erase(size_t bucket);
  void Grow();

  std::vector<Bucket> buckets_;
  std::vector<Links> links_;
  size_t keys_ = 0;
};

}  // namespace engine
