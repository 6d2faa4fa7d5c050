/*
 * Changes the scene's resolution scale, saving and logging each real change.
 */
#include "app/client/ClientGraphicsSettings.h"

#include <cmath>

#include "app/client/SceneTarget.h"
#include "engine/core/Log.h"

std::span<const float> ClientGraphicsSettings::SceneScales() const {
  return SceneTarget::kScales;
}

// An invalid or unchanged scale is ignored without writing the file. With an empty path the change
// lasts for this run only.
void ClientGraphicsSettings::SetSceneScale(float scale) {
  if (!SceneTarget::Valid(scale) || scale == settings_.sceneScale) {
    return;
  }
  settings_.sceneScale = scale;
  if (!path_.empty()) {
    settings_.Save(path_);
  }
  engine::Log::Info("the scene is drawn at " + std::to_string(std::lround(scale * 100)) +
                    "% of the window's resolution");
}

void ClientGraphicsSettings::StepSceneScale() {
  SetSceneScale(SceneTarget::Next(settings_.sceneScale));
}
