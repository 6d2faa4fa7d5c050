/*
 * Keeps, for each target pointer, a doubly linked list of slot numbers in the order they were
 * added. Add and Remove look the key up in a hash table, then edit the bucket's two ends and the
 * neighbouring links, so neither walks a list. A null key marks an empty bucket and so cannot be
 * stored, and some bucket must stay empty or a probe for a missing key would not end.
 */
#include "engine/tween/TargetIndex.h"

#include <bit>

namespace engine {

void TargetIndex::Reserve(size_t slots) {
  if (links_.size() < slots) {
    links_.resize(slots);
  }
  // At most half full, so probes stay short.
  const size_t wanted = std::bit_ceil(slots * 2 + 2);
  if (buckets_.size() < wanted) {
    std::vector<Bucket> old;
    old.swap(buckets_);
    buckets_.assign(wanted, Bucket{});
    for (const Bucket& b : old) {
      if (b.key != nullptr) {
        // The mask has changed, so each key is placed afresh; the lists live in links_ and stay as
        // they are.
        buckets_[Find(b.key)] = b;
      }
    }
  }
}

// The mask stands in for a modulo and needs a power-of-two bucket count.
size_t TargetIndex::Home(const void* key) const {
  auto bits = reinterpret_cast<uintptr_t>(key);
  bits ^= bits >> 17;
  bits *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(bits >> 20) & (buckets_.size() - 1);
}

size_t TargetIndex::Find(const void* key) const {
  size_t i = Home(key);
  while (buckets_[i].key != nullptr && buckets_[i].key != key) {
    i = (i + 1) & (buckets_.size() - 1);
  }
  return i;
}

void TargetIndex::Grow() {
  // With 1024 buckets, 1024 * 2 + 2 rounds up to 4096.
  Reserve(buckets_.size());  // twice the slots the table was made for
}

void TargetIndex::Add(const void* key, uint32_t slot) {
  if (slot >= links_.size()) {
    links_.resize(static_cast<size_t>(slot) * 2 + 1);
  }
  if ((keys_ + 1) * 2 > buckets_.size()) {
    Grow();
  }
  Bucket& bucket = buckets_[Find(key)];
  // A new key's bucket still has last == kNone, so its first slot gets no predecessor.
  links_[slot] = {bucket.last, kNone};
  if (bucket.key == nullptr) {
    bucket = {key, slot, slot};
    ++keys_;
    return;
  }
  links_[bucket.last].next = slot;
  bucket.last = slot;
}

void TargetIndex::Remove(const void* key, uint32_t slot) {
  if (buckets_.empty()) {
    return;
  }
  const size_t at = Find(key);
  Bucket& bucket = buckets_[at];
  if (bucket.key == nullptr) {
    return;
  }
  const Links links = links_[slot];
  (links.previous == kNone ? bucket.first : links_[links.previous].next) = links.next;
  (links.next == kNone ? bucket.last : links_[links.next].previous) = links.previous;
  links_[slot] = {};
  if (bucket.first == kNone) {
    Erase(at);
  }
}

void TargetIndex::Erase(size_t bucket) {
  // Backward shift: pull later entries of the same probe run into the gap.
  const size_t mask = buckets_.size() - 1;
  size_t gap = bucket;
  for (size_t i = (gap + 1) & mask; buckets_[i].key != nullptr; i = (i + 1) & mask) {
    const size_t home = Home(buckets_[i].key);
    // Movable when its home is not in (gap, i] going round.
    if (((i - home) & mask) >= ((i - gap) & mask)) {
      buckets_[gap] = buckets_[i];
      gap = i;
    }
  }
  buckets_[gap] = Bucket{};
  --keys_;
}

uint32_t TargetIndex::First(const void* key) const {
  return buckets_.empty() ? kNone : buckets_[Find(key)].first;
}

uint32_t TargetIndex::Last(const void* key) const {
  return buckets_.empty() ? kNone : buckets_[Find(key)].last;
}

}  // namespace engine
