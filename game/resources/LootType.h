#pragma once

#include <cstdint>

namespace ResourcesCode {

// What a loot object lying in the world is.
enum class LootType : int32_t {
  None = 0,
  LootBox = 1,
  Reward = 2,
  Coin = 3,
};

}  // namespace ResourcesCode
