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
  ShapeLook::ReadField(file, "Arrow", design.arrow);
  design.ReadHitPointBar(file);
  return design;
}

void HeroDesign::ReadTuning(AssetReader& file) {
  file.Object("Controller", Need::Required, [&](AssetReader& c) {
    Common::Tunable<PlayerTuning>::ReadAll(PlayerTuning::Table(), c, tuning);
  });
}

void HeroDesign::ReadCamera(AssetReader& file) {
  file.Object("Camera", Need::Required, [&](AssetReader& c) {
    c.Vector3("Angles", camera.angles, Need::Optional);
    c.Float("Distance", camera.distance, Need::Optional, 1.0f, kMaxDistance);
    c.Float("BlendTime", camera.blendTime, Need::Optional, 0, 60.0f);
    c.Float("HeroDamping", camera.heroDamping, Need::Optional, 0, 10.0f);
  });
}

void HeroDesign::ReadHitPointBar(AssetReader& file) {
  file.Object("HitPointBar", Need::Required, [&](AssetReader& bar) {
    bar.Float("Height", hitPointBar.height, Need::Optional, -10.0f, 100.0f);
    bar.Vector2("Size", hitPointBar.size, Need::Optional);
    bar.Float("WorldUnitsPerUnit", hitPointBar.worldUnitsPerUnit, Need::Optional, 0.0001f, 1.0f);
    bar.Float("FillInset", hitPointBar.fillInset, Need::Optional, 0, 100.0f);
    bar.Colour("Background", hitPointBar.background, Need::Required);
    bar.Colour("Fill", hitPointBar.fill, Need::Required);
  });
}

void HeroDesign::Apply(PlayerController& hero) const {
  static_cast<PlayerTuning&>(hero) = tuning;
}

}  // namespace PlayerCode
