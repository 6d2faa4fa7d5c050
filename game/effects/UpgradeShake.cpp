/*
 * Restarts the shake through the scene's tween service. The kill must come first, or the new shake
 * would take a half-shaken scale as its resting one.
 */
#include "game/effects/UpgradeShake.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Effects {

void UpgradeShake::Play(engine::SceneObject& building, const Settings& settings) {
  auto& tweens = building.GetScene().Service<engine::TweenManager>();
  tweens.Kill(building, true);
  tweens.ShakeScale(building, settings.duration, settings.strength, settings.vibrato,
                    settings.randomness, settings.fadeOut);
}

}  // namespace Effects
