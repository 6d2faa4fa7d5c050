#include "game/effects/UpgradeShake.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Effects {

void UpgradeShake::Play(engine::SceneObject& building, engine::TweenHandle& running,
                        const Settings& settings) {
  running.Complete();
  auto& tweens = building.GetScene().Service<engine::TweenManager>();
  running = tweens.ShakeScale(building, settings.duration, settings.strength, settings.vibrato,
                              settings.randomness, settings.fadeOut);
}

}  // namespace Effects
