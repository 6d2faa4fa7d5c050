#pragma once

#include <cstdint>

namespace ResourcesCode {

// The tool a resource node needs and a workman swings at it.
enum class ToolType : int32_t {
  None = 0,
  Axe = 1,
  Pick = 2,
  Hammer = 3,
  Knife = 4,
  Spear = 5,
};

}  // namespace ResourcesCode
