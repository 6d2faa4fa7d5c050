/*
 * Builds the hero's settings from a JSON asset and hands the tuning part to a live controller.
 * Read fills a fresh HeroDesign section by section, each helper writing straight into the struct's
 * members, which already hold their defaults. The controller's and the camera rig's numbers are
 * driven by tables of Tunable rows, while the other fields are read one by one with their ranges
 * beside them. Apply is a separate, later step.
 */
#include "game/player/HeroDesign.h"

#include "game/core/AssetReader.h"
#include "game/core/Tunable.h"
#include "game/player/PlayerController.h"

namespace PlayerCode {

namespace {

using Common::AssetReader;
using Common::Need;
using Common::ShapeLook;

constexpr float kMaxDistance = 1000.0f;

}  // namespace

HeroDesign HeroDesign::Read(AssetReader& file) {
  HeroDesign design;
  design.ReadTuning(file);
  file.Float("MoverRadius", design.moverRadius, Need::Optional, 0.05f, 10.0f);
  design.ReadCamera(file);
  ShapeLook::ReadList(file, "Horse", design.horse);
  ShapeLook::ReadList(file, "Rider", design.rider);
  file.Float("ResPointHeight", design.resPointHeight, Need::Optional, -10.0f, 10.0f);
  file.Float("Rim", design.rim, Need::Optional, 0.0f, 1.0f);
  ShapeLook::ReadField(file, "Arrow", design.arrow);
  design.ReadHitPointBar(file);
  return design;
}

void HeroDesign::ReadTuning(AssetReader& file) {
  file.Object("Controller", Need::Required, [&](AssetReader& c) {
    Common::Tunable<PlayerTuning>::ReadAll(PlayerTuning::Table(), c, tuning);
  });
}

// The rig's floats have no initialisers, so their starting values come from the table; a float
// added without a row would stay uninitialised.
HeroDesign::CameraRig::CameraRig() {
  Common::Tunable<CameraRig>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<HeroDesign::CameraRig>> HeroDesign::CameraRig::Table() {
  using T = Common::Tunable<CameraRig>;
  // Static because the returned span only points at the rows and must stay valid after the call.
  static const T table[] = {
      {"Distance",
       &CameraRig::distance,
       30,
       {1.0f, kMaxDistance},
       "units",
       "from the camera to what it looks at"},
      {"BlendTime",
       &CameraRig::blendTime,
       1,
       {0, 60.0f},
       "seconds",
       "the blend from one virtual camera to another"},
      {"HeroDamping",
       &CameraRig::heroDamping,
       0.15f,
       {0, 10.0f},
       "seconds",
       "how softly the hero camera follows"},
      {"PeriodSize",
       &CameraRig::periodSize,
       12,
       {1.0f, kMaxDistance},
       "units",
       "half the height the hero camera shows during a day and the tutorial"},
      {"InvasionSize",
       &CameraRig::invasionSize,
       10,
       {1.0f, kMaxDistance},
       "units",
       "half the height the hero camera shows during an invasion"},
      {"LeastHalfWidth",
       &CameraRig::leastHalfWidth,
       0,
       {0, kMaxDistance},
       "units",
       "half the width the camera shows at least: a narrow (upright) screen shows more height "
       "instead (0: none)"},
  };
  return table;
}

void HeroDesign::ReadCamera(AssetReader& file) {
  file.Object("Camera", Need::Required, [&](AssetReader& c) {
    // Angles has no row in the table, so it is read here and defaults to its member initialiser.
    c.Vector3("Angles", camera.angles, Need::Optional);
    Common::Tunable<CameraRig>::ReadAll(CameraRig::Table(), c, camera);
  });
}

void HeroDesign::ReadHitPointBar(AssetReader& file) {
  file.Object("HitPointBar", Need::Required, [&](AssetReader& bar) {
    bar.Float("Height", hitPointBar.height, Need::Optional, -10.0f, 100.0f);
    bar.Vector2("Size", hitPointBar.size, Need::Optional);
    // Scales canvas units to world units: at 0.01 the default 160 by 22 bar is 1.6 by 0.22 units.
    bar.Float("WorldUnitsPerUnit", hitPointBar.worldUnitsPerUnit, Need::Optional, 0.0001f, 1.0f);
    bar.Float("FillInset", hitPointBar.fillInset, Need::Optional, 0, 100.0f);
    bar.Colour("Background", hitPointBar.background, Need::Required);
    bar.Colour("Fill", hitPointBar.fill, Need::Required);
  });
}

void HeroDesign::Apply(PlayerController& hero) const {
  // Assigning through the base replaces only the tuning and leaves references and running state
  // alone. Awake builds the attack wait from attackDuration, so a later Apply does not change that
  // wait.
  static_cast<PlayerTuning&>(hero) = tuning;
}

}  // namespace PlayerCode
