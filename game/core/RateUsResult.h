#pragma once

#include <cstdint>

namespace UserInterface {

// The rate-us panel's answers. Rate is 5, not 2.
enum class RateUsResult : int32_t {
  Closed = 0,
  NoRate = 1,
  Rate = 5,
};

}  // namespace UserInterface
