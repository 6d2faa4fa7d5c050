#pragma once

#include "engine/core/InlineFunction.h"

namespace engine {

// What a tween, sequence or delayed call runs when it completes. Up to 48 bytes of captures
// (a `this` and a few values, or one std::function) are kept inline: making one never allocates.
using TweenCallback = InlineFunction<void(), 48>;

}  // namespace engine
