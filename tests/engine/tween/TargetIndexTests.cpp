#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TargetIndex.h"

namespace {

using engine::TargetIndex;

std::vector<uint32_t> ListOf(const TargetIndex& index, const void* key) {
  std::vector<uint32_t> slots;
  for (uint32_t s = index.First(key); s != TargetIndex::kNone; s = index.Next(s)) {
    slots.push_back(s);
  }
  return slots;
}

// Adds and removes at random against a plain map of lists; few buckets for many keys, so
// probe runs wrap round the table and removals shift entries back.
TEST(TargetIndex, KeepsEachKeysSlotsInTheOrderAddedThroughAddsAndRemoves) {
  TargetIndex index;
  index.Reserve(8);  // grows as it goes
  std::map<const void*, std::vector<uint32_t>> expected;
  std::vector<char> keys(40);
  std::vector<const void*> owner(300, nullptr);
  engine::Random random(3);
  for (int step = 0; step < 5000; ++step) {
    const auto slot = static_cast<uint32_t>(random.Range(0, 300));
    if (owner[slot] == nullptr) {
      const void* key = &keys[static_cast<size_t>(random.Range(0, 40))];
      index.Add(key, slot);
      expected[key].push_back(slot);
      owner[slot] = key;
    } else {
      index.Remove(owner[slot], slot);
      std::erase(expected[owner[slot]], slot);
      if (expected[owner[slot]].empty()) {
        expected.erase(owner[slot]);
      }
      owner[slot] = nullptr;
    }
    ASSERT_EQ(index.Keys(), expected.size()) << "step " << step;
    for (const char& k : keys) {
      const auto it = expected.find(&k);
      ASSERT_EQ(ListOf(index, &k), it == expected.end() ? std::vector<uint32_t>{} : it->second)
          << "step " << step;
    }
  }
}

}  // namespace
