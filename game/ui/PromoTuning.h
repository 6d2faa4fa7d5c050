#pragma once

#include <span>
#include <string>

#include "game/core/Tunable.h"

namespace UserInterface {

// What the loading (promo) panel is tuned with: the "Promo" object of scene/screens.json,
// declared once in Table(); the panel derives from it and is tuned by copying it whole.
struct PromoTuning {
  float fillingTime;
  // The version line's prefix: a text of the language tables ("promo.version").
  std::string builVersionPrefixString = "ver.";

  PromoTuning();
  static std::span<const Common::Tunable<PromoTuning>> Table();
};

}  // namespace UserInterface
