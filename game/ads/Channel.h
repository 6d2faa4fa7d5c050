#pragma once

#include <cstdint>

namespace OrvanType {

// The store / ad network a build is made for. NONE switches ads off.
enum class Channel : int32_t {
  NONE = 0,
  OPPO = 1,
  VIVO = 2,
  XIAOMI = 3,
  HUAWEI = 4,
  TOPON = 5,
  P_233 = 6,
};

}  // namespace OrvanType
