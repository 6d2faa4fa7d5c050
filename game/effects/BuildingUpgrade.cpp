/*
 * Performs the steps common to every building upgrade: the sound is raised on a channel whatever
 * the two pointers hold, and each pointer guards just its own step.
 */
#include "game/effects/BuildingUpgrade.h"

#include "game/core/Hex.h"
#include "game/effects/ScaleShake.h"
#include "game/effects/SoundManager.h"

namespace Effects {

void BuildingUpgrade::Run(const glm::vec3& at, engine::SceneObject* body, float shakeTime,
                          Common::Hex* hex) {
  SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition.Raise(
      SoundManagerCode::SoundType::Upgrade, at);
  if (body != nullptr) {
    ScaleShake::Building(*body, shakeTime);
  }
  if (hex != nullptr) {
    hex->UpgradeHex();
  }
}

}  // namespace Effects
