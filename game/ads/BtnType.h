#pragma once

#include <cstdint>

namespace OrvanType {

// What a publisher button does.
enum class BtnType : int32_t { AGE = 0, PRIVACY = 1, AD_CLICK_EVENT = 2, ACCOMPANYING = 3 };

// How a publisher button is pressed: as a UI button, or as a 3D object tapped on screen.
enum class UseType : int32_t { BUTTON = 0, COLLISION = 1 };

}  // namespace OrvanType
