#pragma once

#include <span>
#include <string>

#include "app/client/ClientSettings.h"
#include "engine/platform/GraphicsSettings.h"

// The scene's resolution as the game's settings window and F6 change it: kept in the client's
// settings (client-settings.json, written at each change when there is a file to write).
class ClientGraphicsSettings : public engine::GraphicsSettings {
 public:
  ClientGraphicsSettings(ClientSettings& settings, const std::string& path)
      : settings_(settings), path_(path) {}

  std::span<const float> SceneScales() const override;
  float SceneScale() const override { return settings_.sceneScale; }
  void SetSceneScale(float scale) override;
  // The next share after the present one, round again after the last (F6).
  void StepSceneScale();

 private:
  ClientSettings& settings_;
  const std::string& path_;
};
