#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "game/core/ShapeLook.h"
#include "game/core/Tunable.h"
#include "game/player/PlayerTuning.h"

namespace Common {
class AssetReader;
}

namespace PlayerCode {

class PlayerController;

// The hero as the scene sets him up, read from scene/hero.json: his tuning (the editor-set values
// of his controller and his character mover), the camera rig's, the shapes of the horse and the
// rider, the guide arrow and the world-space hit-point bar.
//
// File form (see docs/assets.md for every field):
//   {"Controller": {...}, "MoverRadius": 0.6, "Camera": {...}, "Horse": [<look>, ...],
//    "Rider": [<look>, ...], "ResPointHeight": 2.3, "Arrow": <look>, "HitPointBar": {...}}
// The controller's numbers default to those of a new controller.
struct HeroDesign {
  // The controller's editor-set values.
  using Tuning = PlayerTuning;
  // The rig's numbers go to the engine's camera components (which keep their own defaults); they
  // are declared once, in Table().
  struct CameraRig {
    CameraRig();
    static std::span<const Common::Tunable<CameraRig>> Table();

    glm::vec3 angles{50, 0, 0};  // degrees: looking down at the island, north up
    float distance;
    float blendTime;
    float heroDamping;
    // The hero camera's half-height in world units during days (and the tutorial) and during
    // invasions: how much of the island a stop and its building are framed with.
    float periodSize;
    float invasionSize;
    // Half the width shown at least, whatever the phase: an upright phone sees as much across
    // as a turned one, and more of the island's height besides.
    float leastHalfWidth;
  };
  struct HitPointBar {
    float height = 3.7f;
    glm::vec2 size{160, 22};  // canvas units
    float worldUnitsPerUnit = 0.01f;
    float fillInset = 3;  // canvas units
    engine::Color background = engine::Color::White();
    engine::Color fill = engine::Color::White();
  };

  Tuning tuning;
  float moverRadius = 0.6f;
  CameraRig camera;
  std::vector<Common::ShapeLook> horse;
  std::vector<Common::ShapeLook> rider;
  float resPointHeight = 2.3f;
  float rim = 0;  // the light rim that outlines horse and rider against the ground
  Common::ShapeLook arrow;
  HitPointBar hitPointBar;

  // Reads the file; every problem goes to the reader's collector.
  static HeroDesign Read(Common::AssetReader& file);
  // Gives `hero` the controller's editor-set values.
  void Apply(PlayerController& hero) const;

 private:
  void ReadTuning(Common::AssetReader& file);
  void ReadCamera(Common::AssetReader& file);
  void ReadHitPointBar(Common::AssetReader& file);
};

}  // namespace PlayerCode
