#pragma once

#include <cstdint>

namespace OrvanType {

// Body text colour of a publisher panel.
enum class OrvanWordColor : int32_t {
  BLACK = 0,
  WHITE = 1,
};

}  // namespace OrvanType
