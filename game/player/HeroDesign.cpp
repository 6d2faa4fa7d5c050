/*
 * Reads the hero's scene description section by section into a HeroDesign and hands the
 * controller's part to a live PlayerController. Read starts from a default design and each section
 * reader fills its own member through a nested reader, with ranges given beside the fields. Apply
 * copies the tuning alone; mover radius, camera, shapes and bar stay in the struct for others to
 * use.
 */
#include "game/player/HeroDesign.h"

#include "game/core/AssetReader.h"
#include "game/player/PlayerController.h"

namespace PlayerCode {

namespace {

using Common::AssetReader;
using Common::Need;
using Common::ShapeLook;

// Caps the speed and rotation factors as well as the distances.
constexpr float kMaxDistance = 1000.0f;
constexpr int kMaxHitPoints = 1000000;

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
    c.Float("SpeedFactor", tuning.speedFactor, Need::Optional, 0, kMaxDistance);
    c.Float("RotationFactor", tuning.rotationFactor, Need::Optional, 0, kMaxDistance);
    // At least 1, because the controller divides by it to fill the hit-point bar.
    c.Int("PlayerHP", tuning.playerHP, Need::Optional, 1, kMaxHitPoints);
    c.Float("EnemyDetectDistance", tuning.enemyDetectDistance, Need::Optional, 0, kMaxDistance);
    c.Int("PlayerAttackPower", tuning.playerAttackPower, Need::Optional, 0, kMaxHitPoints);
    // The lower bound keeps a real pause between two attacks.
    c.Float("AttackDuration", tuning.attackDuration, Need::Optional, 0.01f, 3600.0f);
    c.Float("AttackDistance", tuning.attackDistance, Need::Optional, 0, kMaxDistance);
    // Degrees to either side of the body's facing: 60 gives a wedge 120 degrees wide.
    c.Float("AttackAngle", tuning.attackAngle, Need::Optional, 0, 180.0f);
    c.Float("TargeterRotationSpeed", tuning.targeterRotationSpeed, Need::Optional, 0, kMaxDistance);
    // Both colours default to white, which would make the guide arrow look the same for enemies
    // and for peaceful goals; hence they are required.
    c.Colour("ProgressColor", tuning.progressColor, Need::Required);
    c.Colour("InvasionColor", tuning.invasionColor, Need::Required);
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
    // Scale from canvas to world: at 0.01 a bar of 160 by 22 units measures 1.6 by 0.22 in the
    // world. Zero is excluded, as it would shrink the bar to nothing.
    bar.Float("WorldUnitsPerUnit", hitPointBar.worldUnitsPerUnit, Need::Optional, 0.0001f, 1.0f);
    bar.Float("FillInset", hitPointBar.fillInset, Need::Optional, 0, 100.0f);
    bar.Colour("Background", hitPointBar.background, Need::Required);
    bar.Colour("Fill", hitPointBar.fill, Need::Required);
  });
}

// Call this before the hero's Awake, which turns attackDuration into its reusable wait and copies
// playerHP into the current hit points. A later change of playerHP shows at the next refill, but
// the wait keeps its old length.
void HeroDesign::Apply(PlayerController& hero) const {
  hero.speedFactor = tuning.speedFactor;
  hero.rotationFactor = tuning.rotationFactor;
  hero.playerHP = tuning.playerHP;
  hero.enemyDetectDistance = tuning.enemyDetectDistance;
  hero.playerAttackPower = tuning.playerAttackPower;
  hero.attackDuration = tuning.attackDuration;
  hero.attackDistance = tuning.attackDistance;
  hero.attackAngle = tuning.attackAngle;
  hero.targeterRotationSpeed = tuning.targeterRotationSpeed;
  hero.progressColor = tuning.progressColor;
  hero.invasionColor = tuning.invasionColor;
}

}  // namespace PlayerCode
