#pragma once

#include <cmath>

#include "engine/scene/Scene.h"

namespace testsupport {

// Steps `scene` through `seconds` of frames of `dt` each (the count rounded to the nearest frame).
inline void StepFor(engine::Scene& scene, float seconds, float dt) {
  const long steps = std::lround(seconds / dt);
  for (long i = 0; i < steps; ++i) {
    scene.Step(dt);
  }
}

}  // namespace testsupport
