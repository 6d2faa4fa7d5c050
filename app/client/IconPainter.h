#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/ui/UiQuad.h"

struct ImDrawList;

// Draws the UI's named icons in code with a few shapes each: the resources (coin, wood, stone,
// coal, iron and the red, green, blue and violet crystals) and a small set of controls (ring,
// circle, gear/settings, close, check, arrow, pointer, display, star, heart, play, video, pause,
// plus, lock, music, sound, vibration). Names are matched without regard to case, '_', '-',
// spaces, a folder or an extension ("Crystal_Red", "icons/coin.png"); the resource names of the
// save game work too ("Caol", "CrystalBlue"). An icon keeps its aspect in the middle of its quad.
class IconPainter {
 public:
  // False for an unknown name; a grey question-mark tile is drawn instead.
  static bool Draw(ImDrawList& list, const engine::UiQuad& quad, std::string_view name,
                   const glm::vec4& tint);
  static bool Knows(std::string_view name);
  // The normalised form of a name ("icons/Crystal_Red.png" -> "crystalred").
  static std::string Normalize(std::string_view name);
};
