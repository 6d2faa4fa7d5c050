#pragma once

#include <string>

// Finds the UI font through fontconfig: the font the system matches for Chinese (simplified
// Chinese first), checked to hold Chinese glyphs, since fontconfig falls back to any font.
class FontLocator {
 public:
  struct Font {
    std::string path;  // "" when none was found
    int index = 0;     // the face inside a collection (.ttc)
  };

  // With the system's fontconfig set-up, or with the configuration file `configFile` instead
  // (tests).
  static Font FindChinese(const std::string& configFile = "");
  // The message for when no font was found.
  static std::string MissingMessage();
};
