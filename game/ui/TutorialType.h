#pragma once

#include <cstdint>

namespace UserInterface {

// What a tutorial step asks the player to do.
enum class TutorialType : int32_t {
  None = 0,
  OpenHex = 1,
  CollectResource = 2,
  SaleOfResources = 3,
  Upgrade = 4,
};

}  // namespace UserInterface
