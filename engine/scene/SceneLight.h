#pragma once

#include "engine/core/Color.h"

namespace engine {

class Scene;

// How the scene is lit, a per-scene service (scene.Service<SceneLight>()): the game sets it, the
// renderer reads it (a scene without one is lit plain white).
class SceneLight {
 public:
  explicit SceneLight(Scene& /*scene*/) {}

  // Multiplies the lit colour of everything drawn: warm by day, darker and redder while an
  // invasion runs.
  Color tint = Color::White();
};

}  // namespace engine
