#pragma once

#include <cstdint>

namespace ResourcesCode {

// Where a resource node stands: depleted or not yet spawned, free for a workman, or taken by one.
enum class ResourceState : int32_t {
  Unavailable = 0,
  Available = 1,
  Busy = 2,
};

}  // namespace ResourcesCode
