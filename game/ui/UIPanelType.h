#pragma once

#include <cstdint>

namespace UserInterface {

// Screen-level panels, by what they show.
enum class UIPanelType : int32_t {
  None = 0,
  LevelResult = 1,
  Promo = 2,
  RateUs = 3,
  Main = 4,
  Game = 5,
  GDPR = 6,
  Intro = 7,
};

}  // namespace UserInterface
