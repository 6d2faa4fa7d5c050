#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/Tunable.h"

namespace UserInterface {

// What the game HUD is tuned with: the "Hud" object of scene/screens.json (its banners, its
// progress bar's colours, the reload gauge and the settings window's scene-resolution row). The
// screens' storage reads it, the HUD derives from it and is tuned by copying it whole; defaults,
// ranges and the reference's lines are declared once, in Table().
struct HudTuning {
  float timeShowStartPeriodInfo;
  engine::Color startPeriodColor;
  float timeShowStartInvasionInfo;
  engine::Color startInvasionColor;
  // The banners grow from this scale to 1.
  float bannerStartScale;
  engine::Color periodColor;
  engine::Color invaisonColor;
  engine::Gradient reloadGradient;
  float unloadingPeriod;
  float unloadingAmount;
  float reloadingAmount;
  float fillDellay;
  // The scene-resolution shares not chosen (the chosen one wears the button colour).
  engine::Color sceneScaleOffColor;

  HudTuning();
  static std::span<const Common::Tunable<HudTuning>> Table();
};

}  // namespace UserInterface
