#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/GraphicsSettings.h"
#include "engine/platform/LanguageSettings.h"

namespace testsupport {

// A platform that keeps the player's language, as the desktop does: the settings window gets its
// language row. It starts in Chinese and remembers every choice asked for.
struct KeptLanguage : engine::LanguageSettings {
  std::string Language() const override { return code; }
  void SetLanguage(std::string_view wanted) override {
    asked.emplace_back(wanted);
    code = std::string(wanted);
  }
  std::string code = "zh";
  std::vector<std::string> asked;
};

// A platform that draws the scene at 100%, 75% or 50% of the window: the settings window gets
// its resolution row.
struct SceneShares : engine::GraphicsSettings {
  std::span<const float> SceneScales() const override { return shares; }
  float SceneScale() const override { return share; }
  void SetSceneScale(float scale) override {
    for (const float offered : shares) {
      share = offered == scale ? scale : share;
    }
  }
  std::array<float, 3> shares{1.0f, 0.75f, 0.5f};
  float share = 1;
};

}  // namespace testsupport
